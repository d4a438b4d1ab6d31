// Tween groups (stagger timings, pending shows and hides, cancelled steps),
// tween buttons and the reveal sequence.
#include <string>
#include <vector>

#include "UiTweenFixture.h"
#include "ui/Tween/UITBtnTrigger.h"
#include "ui/Tween/UITweenList.h"
#include "ui/Tween/WidgetAnimation.h"
#include "ui/Widget/UITween.h"

using engine::Runtime;
using Tavrin::Widget::UITween;

namespace {

// Step i of the group holds tweens[i] and nothing else, so an index into tweens is also the index
// of the step.
struct TweenGroup : uitweentest::Fixture {
  UITweenList* group = nullptr;
  std::vector<UITween*> tweens;

  // The name serves both as the object's name and as tweenName, the key by which the button's ids
  // and the reveal's endUITween refer to a tween.
  UITween* MakeTween(const std::string& name) {
    auto* t = Rect(name)->AddComponent<UITween>();
    t->tweenType = UITween::UITweenType::uiScale;
    t->tweenName = name;
    t->showTime = t->hideTime = 0.1f;
    t->showTargetScale = glm::vec3(1.0f);
    return t;
  }
  // Appends to tweens without emptying it, so a test that builds a second group has to clear the
  // list first or the indexes no longer match the steps.
  void MakeGroup(const std::vector<float>& delays, float interval) {
    group = Rect("group")->AddComponent<UITweenList>();
    group->showInterval = interval;
    group->hideInterval = interval;
    for (size_t i = 0; i < delays.size(); ++i) {
      UITween* t = MakeTween("step" + std::to_string(i));
      tweens.push_back(t);
      TweenElement e;
      e.delayTime = delays[i];
      e.items.emplace_back(t);
      group->elementList.push_back(e);
    }
  }
  // Real time from now at which each tween's show (or hide) begins; -1 when never.
  std::vector<double> StartTimes(bool show, double seconds) {
    const double t0 = Now();
    std::vector<double> at(tweens.size(), -1.0);
    // Keeps only the first sighting of each tween: once at[i] is 0 or more it is not written
    // again, so a tween that later finishes or restarts does not move its start time.
    auto sample = [&] {
      for (size_t i = 0; i < tweens.size(); ++i)
        if (at[i] < 0 && (show ? tweens[i]->isShow : tweens[i]->isHide)) at[i] = Now() - t0;
    };
    // A step with no delay begins inside ShowTweens or HideTweens itself. Sampling before the
    // first frame records it at about 0 instead of one frame late.
    sample();
    while (Now() - t0 < seconds) {
      Runtime::Step();
      sample();
    }
    return at;
  }
};

TEST_F(TweenGroup, StepsStartAtTheirSummedDelaysPlusOneIntervalPerStartedStep) {
  struct Case {
    const char* what;
    std::vector<float> delays;
    float interval;
    int inactive;  // index of an inactive step, -1 for none
    std::vector<double> starts;
    float total;
  };
  // First row: step 1 starts at 0.1 + 0.3 = 0.4, step 2 at 0.4 + 0.2 + 0.3 = 0.9, and the total
  // adds the last interval, 1.2. An inactive step drops out with both its delay and its interval:
  // 0.3 + 0.2 = 0.5, total 0.8. A negative interval adds nothing, which leaves the bare delays 0.1
  // and 0.3.
  const std::vector<Case> cases = {
      {"all active", {0.0f, 0.1f, 0.2f}, 0.3f, -1, {0.0, 0.4, 0.9}, 1.2f},
      {"middle inactive", {0.0f, 0.1f, 0.2f}, 0.3f, 1, {0.0, -1.0, 0.5}, 0.8f},
      {"negative interval", {0.0f, 0.1f, 0.2f}, -1.0f, -1, {0.0, 0.1, 0.3}, 0.3f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The test framework runs SetUp once per test, not per row, so each row rebuilds the scene by
    // hand. The old tween pointers belong to the scene just torn down and are dropped with it.
    TearDown();
    SetUp();
    tweens.clear();
    MakeGroup(c.delays, c.interval);
    if (c.inactive >= 0) tweens[static_cast<size_t>(c.inactive)]->gameObject()->SetActive(false);
    engine::Time::timeScale(0.0f);  // the waits run on real time
    EXPECT_NEAR(group->ShowTweens(), c.total, 1e-5);
    // Every step jumped to its show start first, the skipped one included.
    for (UITween* t : tweens) EXPECT_FLOAT_EQ(t->transform()->localScale().x, 0.0f);
    auto at = StartTimes(true, 1.2);
    for (size_t i = 0; i < at.size(); ++i) {
      if (c.starts[i] < 0)
        EXPECT_LT(at[i], 0.0) << "step " << i;
      else
        EXPECT_NEAR(at[i], c.starts[i], 0.025) << "step " << i;
    }
  }
}

TEST_F(TweenGroup, APendingHideReplacesAPendingShow) {
  MakeGroup({0.0f, 0.0f}, 0.0f);
  group->ShowTweens(0.5f);
  Runtime::RunSeconds(0.2);
  // The show was due at 0.5 s. The hide is asked for at 0.2 s and due 0.2 s later, at 0.4 s.
  // Watching for 0.6 s runs to 0.8 s, past the moment when a show left pending would have fired.
  group->HideTweens(0.2f);
  auto hideAt = StartTimes(false, 0.6);
  EXPECT_NEAR(hideAt[0], 0.2, 0.025);
  EXPECT_FALSE(tweens[0]->isShow);
  EXPECT_FALSE(group->delayToShow || group->delayToHide);
  // With nothing pending the countdown rests at -1, not at 0.
  EXPECT_FLOAT_EQ(group->delayLeft, -1.0f);
}

TEST_F(TweenGroup, AHideCancelsShowStepsThatHaveNotStarted) {
  MakeGroup({0.0f, 0.0f, 0.0f}, 0.3f);
  group->ShowTweens();
  // At 0.1 s only step 0 has begun; steps 1 and 2 were due at 0.3 s and 0.6 s. If the hide left
  // them queued, step 2 would hide at once and then show again at 0.6 s.
  Runtime::RunSeconds(0.1);
  EXPECT_TRUE(tweens[0]->isShow);
  group->HideTweens();  // reversed: step 2 hides at once, step 0 last
  Runtime::RunSeconds(1.0);
  for (UITween* t : tweens) EXPECT_TRUE(t->isHide) << t->gameObject()->name();
}

TEST_F(TweenGroup, ButtonHidesEveryNamedTweenWhateverItsState) {
  UITween* a = MakeTween("A");
  UITween* b = MakeTween("B");
  // B is put in its hidden state beforehand, so the press has to start a hide tween without first
  // asking whether the tween is shown.
  b->SetHide();
  auto* btn = Rect("btn")->AddComponent<UITBtnTrigger>();
  btn->useShow = false;
  btn->ids = {"A", "", "B"};
  btn->type = UITBtnTrigger::UITweenButtonEventType::OnDown;
  engine::ui::PointerEventData e;
  btn->OnPointerClick(e);  // not its event
  EXPECT_FALSE(a->isHide);
  btn->OnPointerDown(e);
  EXPECT_TRUE(a->isHide && a->isTweening);
  EXPECT_TRUE(b->isTweening);  // hidden already, hidden again
}

TEST_F(TweenGroup, RevealWaitsItsPreStepOnGameTime) {
  UITween* reward = MakeTween("Reward");
  auto* go = Rect("reveal");
  // The object stays off until every field and listener is set, so that it comes to life with auto
  // play already disabled.
  go->SetActive(false);
  auto* w = go->AddComponent<WidgetAnimation>();
  w->isAutoPlay = false;
  w->preTime = 0.2f;
  w->animationTime = 0.3f;
  w->isIgnorTimeScale = true;
  w->endUITween = "Reward";
  std::vector<std::string> seen;
  w->preEndSetEvent.AddListener([&] { seen.push_back("preEnd"); });
  w->startEvent.AddListener([&] { seen.push_back("start"); });
  w->startAction = [&] { seen.push_back("startAction"); };
  w->endAction = [&] { seen.push_back("endAction"); };
  go->SetActive(true);

  // The argument decides whether the end step runs: with false the sequence stops after
  // startAction, and endAction is not called even after a full second.
  w->PlayAnimationStart(false);
  Runtime::RunSeconds(1.0);
  EXPECT_EQ(seen, (std::vector<std::string>{"preEnd", "start", "startAction"}));

  seen.clear();
  engine::Time::timeScale(0.0f);
  // preEnd fires before the wait, so it is seen even with time stopped. The 0.2 s wait then stands
  // still although isIgnorTimeScale is set.
  w->PlayAnimationStart(true);
  Runtime::RunSeconds(1.0);
  EXPECT_EQ(seen, (std::vector<std::string>{"preEnd"}));  // game time stands still
  engine::Time::timeScale(1.0f);
  // Once time runs again, 0.6 s covers the whole 0.2 s wait and the 0.3 s animation, after which
  // the end step also shows the tween named in endUITween.
  Runtime::RunSeconds(0.6);
  EXPECT_EQ(seen, (std::vector<std::string>{"preEnd", "start", "startAction", "endAction"}));
  EXPECT_TRUE(reward->isShow);
}

}  // namespace
