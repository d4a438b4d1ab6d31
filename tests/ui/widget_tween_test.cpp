// The framework tween: calls by name and the registry, state tests, real
// time, replaced shows and hides, missing parts and the single-tween forms.
#include <string>
#include <vector>

#include "UiTweenFixture.h"
#include "engine/runtime/ObjectData.h"
#include "ui/Widget/UITween.h"

using engine::Runtime;
using Tavrin::Widget::UITween;
using K = UITween::UITweenType;

// Makes the two methods callable by name, which is how the tween's sound message reaches the
// probe. The tests read the probe's counter to see when it came.
KELVOR_REGISTER(UiSoundProbe) {
  r.Method("VUNOUIShow", &UiSoundProbe::VUNOUIShow).Method("VUNOUIHide", &UiSoundProbe::VUNOUIHide);
}

namespace {

struct WidgetTween : uitweentest::Fixture {
  // A scale tween: start 0, target 1, hide 2 (x of the local scale tells the state).
  UITween* Make(const std::string& name, const std::string& tweenName, float time = 0.2f) {
    auto* go = Rect(name);
    auto* t = go->AddComponent<UITween>();
    t->tweenType = K::uiScale;
    t->tweenName = tweenName;
    // Show and hide share one duration, so a test can work out both ends from a single number.
    t->showTime = t->hideTime = time;
    t->showStartScale = glm::vec3(0.0f);
    t->showTargetScale = glm::vec3(1.0f);
    t->hideScale = glm::vec3(2.0f);
    return t;
  }
  static float X(UITween* t) { return t->transform()->localScale().x; }
};

TEST_F(WidgetTween, ByNameReachesEnabledTweensAndHonoursThePreState) {
  UITween* a = Make("a", "Star1");
  UITween* b = Make("b", "Star1");
  UITween* c = Make("c", "Star1");
  UITween* off = Make("off", "Star1");
  off->gameObject()->SetActive(false);
  // Four tweens exist, but the one on the inactive object has left the registry, so calls by name
  // do not reach it.
  EXPECT_EQ(UITween::totalTweenList().size(), 3u);

  UITween::SetTweenHide("Star1");
  for (UITween* t : {a, b, c}) EXPECT_FLOAT_EQ(X(t), 2.0f);
  EXPECT_FALSE(off->isHide);

  // Without ingorePreState a shown tween is skipped; with it the show replays.
  UITween::ShowTween("Star1", false);
  Runtime::RunSeconds(0.5);
  EXPECT_FLOAT_EQ(X(a), 1.0f);
  // 0.5 is none of the three state values. It survives if the show is skipped and is overwritten
  // with 0 if the show replays.
  a->transform()->localScale(glm::vec3(0.5f));
  UITween::ShowTween("Star1", false);
  Runtime::Step();
  EXPECT_FALSE(a->isTweening);
  EXPECT_FLOAT_EQ(X(a), 0.5f);
  UITween::ShowTween("Star1", true);
  EXPECT_TRUE(a->isTweening);
  EXPECT_FLOAT_EQ(X(a), 0.0f);  // from the show start value again

  // A jump to the show start marks hidden, so a state-tested show plays.
  Runtime::RunSeconds(0.5);
  // The tweens are fully shown by now. Without the hidden mark set by this jump, the state-tested
  // show below would be skipped.
  UITween::SetTweenShow("Star1");
  EXPECT_TRUE(a->isHide);
  UITween::ShowTween("Star1", false);
  EXPECT_TRUE(a->isTweening && a->isShow);

  // Unknown and empty names do nothing.
  UITween::ShowTween("NoSuchTween", true);
  UITween::HideTween("", true);
  EXPECT_FALSE(UITween::GetIsTweening(""));
  EXPECT_FALSE(UITween::GetIsTweening("NoSuchTween"));
}

TEST_F(WidgetTween, IsTweeningDuringTheStartDelayAndHideWithoutPreState) {
  UITween* t = Make("a", "Pause");
  // The delay of 0.3 and the show time of 0.2 end at 0.5 s. The check at 0.1 s falls in the delay,
  // the one at 0.7 s after the end.
  t->showDelayTime = 0.3f;
  UITween::ShowTween("Pause", true);
  Runtime::RunSeconds(0.1);
  EXPECT_TRUE(UITween::GetIsTweening("Pause"));
  // The start value is applied at the call, not when the delay ends, so the object does not flash
  // at its old scale.
  EXPECT_FLOAT_EQ(X(t), 0.0f);
  Runtime::RunSeconds(0.6);
  EXPECT_FALSE(UITween::GetIsTweening("Pause"));

  // The tween is shown here, so the state test lets the hide through. The mark changes at once,
  // the scale only as the hide runs.
  UITween::HideTween("Pause", false);
  EXPECT_TRUE(t->isHide);
  Runtime::RunSeconds(0.4);
  EXPECT_FLOAT_EQ(X(t), 2.0f);
  UITween::HideTween("Pause", false);  // already hidden: skipped
  EXPECT_FALSE(t->isTweening);
}

TEST_F(WidgetTween, RealTimeRunsAtTimeScaleZeroAndTheStartEventAlwaysDoes) {
  UITween* rt = Make("rt", "RT");
  rt->showDelayTime = 0.4f;
  auto* probeRt = rt->gameObject()->AddComponent<UiSoundProbe>();
  UITween* gt = Make("gt", "GT");
  // Only this tween follows game time. The other keeps the default and has to finish while the
  // time scale is 0.
  gt->ignoreTimeScale = false;
  gt->showDelayTime = 0.4f;
  auto* probeGt = gt->gameObject()->AddComponent<UiSoundProbe>();
  int starts = 0;
  gt->TweenStartEvent.AddListener([&] { ++starts; });

  engine::Time::timeScale(0.0f);
  rt->Show();
  gt->Show();
  // 0.3 s is still inside the delay of 0.4 s and 0.5 s is past it, so the two checks enclose the
  // moment of the start event.
  Runtime::RunSeconds(0.3);
  EXPECT_EQ(starts, 0);
  Runtime::RunSeconds(0.2);
  EXPECT_EQ(starts, 1);         // real time
  EXPECT_EQ(probeGt->shows, 0);  // message waits for game time
  EXPECT_EQ(probeRt->shows, 1);
  Runtime::RunSeconds(0.3);
  // After 0.8 s of real time the first tween is past its end at 0.4 + 0.2 = 0.6 s. The other has
  // had no game time and still holds its start value.
  EXPECT_FLOAT_EQ(X(rt), 1.0f);
  EXPECT_FALSE(rt->isTweening);
  EXPECT_FLOAT_EQ(X(gt), 0.0f);
  EXPECT_TRUE(gt->isTweening);

  engine::Time::timeScale(1.0f);
  // Game time starts from zero here, and 0.8 s again covers the 0.6 s of delay and show.
  Runtime::RunSeconds(0.8);
  EXPECT_EQ(probeGt->shows, 1);
  EXPECT_FLOAT_EQ(X(gt), 1.0f);
}

TEST_F(WidgetTween, AJumpKeepsThePendingStartEventAndMessage) {
  // Only a new show or hide drops them; a jump to a state does not.
  for (int jump = 0; jump < 3; ++jump) {
    SCOPED_TRACE(jump);
    UITween* t = Make("delayed", "Delayed");
    t->showDelayTime = 0.3f;
    auto* probe = t->gameObject()->AddComponent<UiSoundProbe>();
    int starts = 0;
    t->TweenStartEvent.AddListener([&] { ++starts; });
    t->Show();
    Runtime::RunSeconds(0.1);
    // The jump comes at 0.1 s, while the start event and the message still wait for the delay to
    // end at 0.3 s.
    if (jump == 0) t->SetTarget();
    if (jump == 1) t->SetHide();
    if (jump == 2) t->SetShow();
    const int startsAtJump = starts;  // SetShow raises the start event itself
    // This runs to 0.5 s, past the delay, so a dropped message would give 0 and a doubled one 2.
    Runtime::RunSeconds(0.4);
    EXPECT_EQ(probe->shows, 1);
    EXPECT_EQ(starts, startsAtJump + 1);
    // The listener holds a reference to the local counter, so the tween has to go before the pass
    // ends. It also keeps the name free for the next pass.
    engine::Object::DestroyImmediate(t->gameObject());
  }
}

TEST_F(WidgetTween, ALaterHideReplacesTheRunningShow) {
  UITween* t = Make("panel", "Panel", 0.3f);
  // The tween's own object is its root target, so the end of a hide switches off the tween itself
  // and takes it out of the registry.
  t->rootTarget = t->gameObject();
  int callbacks = 0, overs = 0;
  t->TweenOverEvent.AddListener([&] { ++overs; });
  t->Show();
  Runtime::RunSeconds(0.1);
  // The callback is set while the show runs, so it would be called too early if the replaced show
  // still completed.
  t->OverCallBack = [&] { ++callbacks; };
  t->Hide();
  // The show's end would have come here; the hide owns the completion.
  Runtime::RunSeconds(0.25);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(overs, 0);
  EXPECT_TRUE(t->gameObject()->activeSelf());
  Runtime::RunSeconds(0.2);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(overs, 1);
  EXPECT_FLOAT_EQ(X(t), 2.0f);
  EXPECT_FALSE(t->gameObject()->activeSelf());  // hideActive false
  EXPECT_FALSE(t->internalRegistered());

  // Not reached by name while inactive, but a direct show brings it back.
  UITween::ShowTween("Panel", true);
  EXPECT_FALSE(t->gameObject()->activeSelf());
  t->Show();
  EXPECT_TRUE(t->gameObject()->activeSelf());
  EXPECT_TRUE(t->internalRegistered());
}

TEST_F(WidgetTween, ATweenThatLeavesTheRegistryDoesNotMakeTheWalkSkipTheNext) {
  UITween* first = Make("first", "Star2");
  // Hiding this tween switches off its own object, so it leaves the list in the middle of the
  // walk. A walk by plain index would then step over the second tween.
  first->rootTarget = first->gameObject();
  UITween* second = Make("second", "Star2");
  UITween::SetTweenHide("Star2");
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_TRUE(second->isHide);
  EXPECT_FLOAT_EQ(X(second), 2.0f);
}

TEST_F(WidgetTween, ATweenSwitchedOnDuringACallByNameIsReached) {
  // A panel whose parts are switched on by its first tween's root target:
  // the parts join the registry during the call and take part in it.
  UITween* panel = Make("panel", "Panel");
  auto* parts = Rect("parts");
  panel->rootTarget = parts;
  UITween* part = Make("part", "Panel");
  part->transform()->SetParent(parts->transform(), false);
  UITween* inner = Make("inner", "Panel");
  // The inner tween sits below the other part, so both join the registry through one switch of
  // their common parent.
  inner->transform()->SetParent(part->transform(), false);
  parts->SetActive(false);
  // Both parts left the registry when their parent went off, so the call below starts with the
  // panel alone.
  EXPECT_EQ(UITween::totalTweenList().size(), 1u);

  UITween::ShowTween("Panel", false);
  EXPECT_TRUE(parts->activeSelf());
  for (UITween* t : {panel, part, inner}) EXPECT_TRUE(t->isTweening && t->isShow) << t->gameObject()->name();
  Runtime::RunSeconds(0.5);
  for (UITween* t : {panel, part, inner}) EXPECT_FLOAT_EQ(X(t), 1.0f) << t->gameObject()->name();
}

TEST_F(WidgetTween, AMissingPartIsLoggedAndTheCompletionStillComes) {
  auto* go = Rect("noGroup");
  auto* t = go->AddComponent<UITween>();
  t->tweenType = K::CanvasGroupAlpha;
  t->tweenName = "Alpha";
  // The delay keeps the tween running for a moment after the call, so the log and the running
  // state can be checked before the completion.
  t->hideDelayTime = 0.1f;
  int callbacks = 0;
  t->OverCallBack = [&] { ++callbacks; };
  engine::LogCapture cap;
  t->Hide();
  EXPECT_TRUE(cap.Contains("has no canvas group"));
  // A tween with nothing to animate still counts as running until its completion, so code waiting
  // for the callback is not left hanging.
  EXPECT_TRUE(t->isTweening);
  Runtime::RunSeconds(0.2);
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(t->isTweening);

  // The capture aid adds the group and stores its alpha.
  t->UpdateTargetValue();
  ASSERT_NE(go->GetComponent<engine::ui::CanvasGroup>(), nullptr);
  EXPECT_FLOAT_EQ(t->showTargetAlpha, 1.0f);
}

TEST_F(WidgetTween, SingleAndCollectionForms) {
  UITween* shown = Make("shown", "A");
  UITween* hidden = Make("hidden", "B");
  shown->SetTarget();
  hidden->SetHide();
  auto* dead = Make("dead", "C");
  UITween::TweenList list{shown, dead, hidden};
  // The list still holds an entry for the destroyed tween. The collection form passes over it
  // without a log, while the single form below logs a null.
  engine::Object::DestroyImmediate(dead->gameObject());
  {
    engine::LogCapture cap;
    UITween::ShowTween(false, list);
    EXPECT_FALSE(shown->isTweening);
    EXPECT_TRUE(hidden->isTweening);
    EXPECT_FALSE(cap.Contains("Target Item is null"));
  }
  {
    engine::LogCapture cap;
    // The cast selects the form that takes one tween.
    UITween::ShowTween(static_cast<UITween*>(nullptr), true);
    EXPECT_TRUE(cap.Contains("Target Item is null. --> "));
  }
  // Toggle without tween jumps every tween of the name, shown ones too.
  Runtime::RunSeconds(0.5);
  // 0.3 marks the object as moved away from its target. The tween is already shown, so only a jump
  // that ignores the state brings the scale back to 1.
  shown->transform()->localScale(glm::vec3(0.3f));
  UITween::ToggleToState("A", true, false, true);
  EXPECT_FLOAT_EQ(X(shown), 1.0f);

  // HideAllThisName tests its own mark only.
  hidden->SetHide();
  shown->tweenName = "B";
  // The tween that makes the call is already hidden, so the whole call is dropped and the shown
  // tween of the same name is left alone.
  hidden->HideAllThisName();
  EXPECT_FALSE(shown->isHide);
}

TEST_F(WidgetTween, PerformOnHideTweensRunsItsCallbackWhenTheHideEnds) {
  UITween* t = Make("a", "A", 0.1f);
  int order = 0, over = 0, cb = 0;
  // Both callbacks draw from one counter, so the values record their order: the tween's own
  // callback first, then the one passed in.
  t->OverCallBack = [&] { over = ++order; };
  t->PerformOnHideTweens([&] { cb = ++order; });
  Runtime::RunSeconds(0.2);
  EXPECT_EQ(over, 1);
  EXPECT_EQ(cb, 2);
}

TEST_F(WidgetTween, ChainingAndCopyingTheConfiguration) {
  UITween* first = Make("first", "First", 0.1f);
  UITween* next = Make("next", "Next", 0.1f);
  first->useTweenOverCall = true;
  first->ShowOverNextIDToPlayer = "Next";
  // The first show ends at 0.1 s and the next starts 0.1 s later, at 0.2 s. The checks at 0.15 s
  // and 0.25 s lie on either side.
  first->ShowOverNextIDToPlayerDelay = 0.1f;
  first->Show();
  Runtime::RunSeconds(0.15);
  EXPECT_FALSE(next->isShow);
  Runtime::RunSeconds(0.1);
  EXPECT_TRUE(next->isShow);

  UITween* prefab = Make("prefab", "Tpl");
  prefab->rootTarget = prefab->gameObject();
  prefab->showTime = 0.9f;
  UITween* copy = Make("copy", "Other");
  UITween::PaterConfigureFromPrefabTween(copy, prefab);
  EXPECT_EQ(copy->tweenName, "Tpl");
  EXPECT_FLOAT_EQ(copy->showTime, 0.9f);
  // The template pointed at its own object. The copy must point at its own as well, or its hide
  // would switch off the template.
  EXPECT_EQ(copy->rootTarget.get(), copy->gameObject());
}

TEST_F(WidgetTween, LoadsFromSceneData) {
  auto objs = engine::BuildObjects(engine::Json::parse(R"({"objects":[
      {"id":"p","name":"Panel","rect":{},"components":[
        {"type":"CanvasGroup"},
        {"type":"Tavrin.Widget.UITween","fields":{"tweenType":"CanvasGroupAlpha","tweenName":"Fade",
          "showTime":0.2,"startAlpha":0,"showTargetAlpha":1,"hideAlpha":0,"showEase":"OutSine",
          "showLoopType":"Yoyo","rootTarget":"p"}}]}]})"),
                                   engine::BuildOptions{});
  ASSERT_EQ(objs.size(), 1u);
  auto* t = objs[0]->GetComponent<UITween>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->tweenType, K::CanvasGroupAlpha);
  EXPECT_EQ(t->showEase, engine::Ease::OutSine);
  // The id "p" in the data is resolved to the built object, although it is named from inside that
  // same object.
  EXPECT_EQ(t->rootTarget.get(), objs[0]);
  UITween::ShowTween("Fade", true);
  Runtime::RunSeconds(0.3);
  EXPECT_FLOAT_EQ(objs[0]->GetComponent<engine::ui::CanvasGroup>()->alpha(), 1.0f);
}

}  // namespace

namespace {
TEST_F(WidgetTween, APartRemovedWhileTheTweenRunsIsLoggedOnceAndTheEndComes) {
  auto* go = Rect("img");
  auto* img = go->AddComponent<engine::ui::Image>();
  auto* t = go->AddComponent<UITween>();
  t->tweenType = K::uiColor;
  t->showTime = 0.2f;
  t->showTargetColor = engine::Color(1, 0, 0, 1);
  int overs = 0;
  t->TweenOverEvent.AddListener([&] { ++overs; });
  t->Show();
  Runtime::RunSeconds(0.05);
  // The capture opens before the image goes, so it counts every error the loss causes. The show
  // has about 0.15 s left, many frames that each find the image missing, yet only one error may
  // appear.
  engine::LogCapture cap;
  engine::Object::DestroyImmediate(img);
  Runtime::RunSeconds(0.3);
  EXPECT_EQ(cap.Count(engine::LogType::Error), 1);
  EXPECT_EQ(overs, 1);
}
}  // namespace

namespace {
TEST_F(WidgetTween, AChainToItsOwnNameReplaysTheShowWithoutEnd) {
  UITween* t = Make("loop", "Loop", 0.1f);
  t->useTweenOverCall = true;
  t->ShowOverNextIDToPlayer = "Loop";
  int starts = 0;
  t->TweenStartEvent.AddListener([&] { ++starts; });
  t->Show();
  Runtime::RunSeconds(1.0);
  // A pass takes 0.1 s, so one second holds about ten starts. The bound of 8 leaves room for
  // passes that end on a frame boundary.
  EXPECT_GE(starts, 8);
  EXPECT_TRUE(t->isTweening);
}
}  // namespace
