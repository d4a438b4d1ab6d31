// The older named tween: searches active tweens at every call, always
// replays, real time at time scale 0, jumps and the press feedback.
#include <string>

#include "UiTweenFixture.h"
#include "ui/Tween/UITween.h"
#include "ui/Widget/UITween.h"

using engine::Runtime;

namespace {

// Tests the older tween by position. Its three x values differ, so a single coordinate tells the
// show start (-100), the shown place (0) and the hidden place (100) apart.
struct OldTween : uitweentest::Fixture {
  UITween* Make(const std::string& name, const std::string& tweenName) {
    auto* t = Rect(name)->AddComponent<UITween>();
    t->tweenType = UITween::UITweenType::uiPosition;
    t->tweenName = tweenName;
    // Shorter than the 0.3 seconds the tests usually run, so a play started before such a run has
    // ended after it.
    t->showTime = t->hideTime = 0.2f;
    t->showStartPosition = {-100, 0, 0};
    t->showTargetPosition = {0, 0, 0};
    t->hidePosition = {100, 0, 0};
    return t;
  }
  static float X(UITween* t) { return t->gameObject()->rectTransform()->anchoredPosition3D().x; }
};

TEST_F(OldTween, ByNameAlwaysReplaysAndSkipsInactiveObjects) {
  UITween* a = Make("a", "Pause");
  UITween* b = Make("b", "Pause");
  UITween* off = Make("off", "Pause");
  off->gameObject()->SetActive(false);
  int overs = 0;
  a->OnOver.AddListener([&] { ++overs; });

  UITween::ShowTween("Pause");
  EXPECT_TRUE(a->isTweening && b->isTweening);
  EXPECT_FALSE(off->isShow);
  Runtime::RunSeconds(0.3);
  EXPECT_FLOAT_EQ(X(a), 0.0f);
  EXPECT_EQ(overs, 1);

  // Already shown: plays again from the show start value.
  UITween::ShowTween("Pause");
  // No frame has run since the call, so the start value is applied by ShowTween itself.
  EXPECT_FLOAT_EQ(X(a), -100.0f);
  EXPECT_TRUE(UITween::GetIsTweening("Pause"));
  Runtime::RunSeconds(0.3);
  EXPECT_EQ(overs, 2);

  // SetShow keeps the marks, so ShowAllThisName does nothing.
  UITween::SetTweenShow("Pause");
  EXPECT_FLOAT_EQ(X(a), -100.0f);
  EXPECT_TRUE(a->isShow);
  a->ShowAllThisName();
  EXPECT_FALSE(a->isTweening);
  EXPECT_FALSE(UITween::GetIsTweening("Nothing"));
}

TEST_F(OldTween, RealTimeShowPlaysAtTimeScaleZero) {
  UITween* t = Make("a", "Tip");
  // With the 0.2 s show, the motion runs from 0.4 s to 0.6 s. The checks fall at 0.3 s (waiting),
  // 0.5 s (moving) and 0.8 s (ended).
  t->showDelayTime = 0.4f;
  // Counts the show sound, which belongs to the start of the motion and not to the call of Show.
  auto* probe = t->gameObject()->AddComponent<UiSoundProbe>();
  engine::Time::timeScale(0.0f);
  t->Show();
  Runtime::RunSeconds(0.3);
  EXPECT_EQ(probe->shows, 0);
  EXPECT_TRUE(t->isTweening);  // set when created, not when moving
  Runtime::RunSeconds(0.2);
  EXPECT_EQ(probe->shows, 1);
  Runtime::RunSeconds(0.3);
  EXPECT_FLOAT_EQ(X(t), 0.0f);
  EXPECT_FALSE(t->isTweening);
}

TEST_F(OldTween, AJumpStopsTheRunningShowWithoutItsEnd) {
  UITween* t = Make("a", "Win");
  int overs = 0;
  t->OnOver.AddListener([&] { ++overs; });
  t->Show();
  // Half of the 0.2 s show. The later 0.3 s run passes its planned end, where a show still alive
  // would pull x back to 0 and raise OnOver.
  Runtime::RunSeconds(0.1);
  UITween::SetTweenHide("Win");
  EXPECT_FLOAT_EQ(X(t), 100.0f);
  EXPECT_TRUE(t->isHide);
  Runtime::RunSeconds(0.3);
  EXPECT_FLOAT_EQ(X(t), 100.0f);
  EXPECT_EQ(overs, 0);
}

// A colour tween needs a graphic to paint. Without one the end event must still come, or code
// waiting on OnOver would never go on.
TEST_F(OldTween, MissingGraphicIsLoggedAndTheEndStillComes) {
  auto* t = Rect("plain")->AddComponent<UITween>();
  t->tweenType = UITween::UITweenType::uiColor;
  t->tweenName = "Col";
  int overs = 0;
  t->OnOver.AddListener([&] { ++overs; });
  engine::LogCapture cap;
  UITween::ShowTween("Col");
  EXPECT_TRUE(cap.Contains("has no UI graphic"));
  Runtime::RunSeconds(0.1);
  EXPECT_EQ(overs, 1);
}

TEST_F(OldTween, ChangeToNewVersionCopiesTheSettings) {
  UITween* t = Make("a", "Old");
  t->tweenType = UITween::UITweenType::uiColor;
  // Differs from the 0.2 set in Make, so the check below proves a copy of the current setting.
  t->showTime = 0.7f;
  t->ChangeToNewVersion();
  auto* n = t->gameObject()->GetComponent<Tavrin::Widget::UITween>();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->tweenName, "Old");
  EXPECT_FLOAT_EQ(n->showTime, 0.7f);
  EXPECT_EQ(n->tweenType, Tavrin::Widget::UITween::UITweenType::uiColor);
  // Separate classes: a name reaches only its own class.
  UITween::ShowTween("Old");
  EXPECT_FALSE(n->isShow);
}

}  // namespace
