/*
 * Plays show and hide animations on a UI object and lets one tween start others by name. Show and
 * Hide go through PlayTo, which sets the flags, schedules a message and starts the tween after a
 * delay, while the Set methods go through Jump, which places the end state at once. TweenOver
 * closes a run: it tells the listeners and may start a follow-up tween. The static calls by name
 * collect the active tweens afresh and hand each match to the same instance methods.
 */
#include "ui/Tween/UITween.h"

#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "ui/Widget/UITween.h"

using engine::Ref;

namespace {

UITween* Live(const Ref<UITween>& r) { return LiveTween(r); }

// Takes a member function pointer, so callers can name the step to run, such as TweenOver, without
// writing a lambda.
void Later(UITween* self, float delay, bool realTime, void (UITween::*fn)()) {
  LaterWhileLive<UITween>(self, delay, realTime, [fn](UITween& t) { (t.*fn)(); });
}

void SendShowMessage(UITween* t) { t->SendMessage("VUNOUIShow"); }
void SendHideMessage(UITween* t) { t->SendMessage("VUNOUIHide"); }

}  // namespace

// ------------------------------------------------------------------ show / hide

void UITween::PlayTo(bool show) {
  // The flags change at once, before the delay has passed. They tell the direction last asked for,
  // not whether the motion has finished; isTweening is separate.
  isShow = show;
  isHide = !show;
  const float delay = show ? showDelayTime : hideDelayTime;
  {
    Ref<UITween> ref(this);
    // Scheduled ahead of the checks below, so the message goes out even when the kind is unknown
    // or there is nothing to animate.
    engine::Tweens::DelayedCall(
        delay,
        [ref, show] {
          // The object may be gone when the delay ends, so the Ref is resolved again at that
          // point.
          if (UITween* t = Live(ref)) show ? SendShowMessage(t) : SendHideMessage(t);
        },
        ignoreTimeScale);
  }
  // An unknown kind stops here without scheduling TweenOver, unlike a missing part, which still
  // reaches its end.
  if (!ValidType()) {
    engine::Debug::LogError(engine::Format("UITween.{0}: '{1}' (tween '{2}') has an unknown tween kind {3}",
                                           show ? "Show" : "Hide", gameObject()->name(), tweenName,
                                           static_cast<int>(tweenType)));
    return;
  }
  std::string missing;
  if (!HasCommonPart(kind(), &missing)) {
    // Nothing to animate: say so, and still end after the delay so that
    // listeners of the end go on.
    engine::Debug::LogError(engine::Format("UITween.{0}: '{1}' (tween '{2}') has no {3}; it ends without moving",
                                           show ? "Show" : "Hide", gameObject()->name(), tweenName, missing));
    // Marks the tween busy during the delay, so GetIsTweening answers true until TweenOver clears
    // it.
    isTweening = true;
    Later(this, delay, ignoreTimeScale, &UITween::TweenOver);
    return;
  }
  // An unrelated tween first snaps to a fixed start: ShowStart before a show, ShowTarget before a
  // hide. This happens right away, not after the delay. A related one moves on from wherever it
  // stands.
  if (!isRelated) ApplyCommonState(kind(), show ? State::ShowStart : State::ShowTarget);
  engine::Tween t = MakeCommonTween(kind(), show ? State::ShowTarget : State::Hide, show ? showTime : hideTime);
  RunShowOrHide(this, t, show, delay);
}

void UITween::Show() { PlayTo(true); }
void UITween::Hide() { PlayTo(false); }

void UITween::Jump(State s) {
  if (!ValidType()) {
    engine::Debug::LogError(engine::Format("UITween: '{0}' (tween '{1}') has an unknown tween kind {2}",
                                           gameObject()->name(), tweenName, static_cast<int>(tweenType)));
    return;
  }
  std::string missing;
  if (HasCommonPart(kind(), &missing)) {
    // Running tweens on the part are killed first; otherwise they would go on writing over the
    // state applied next.
    if (engine::Object* part = CommonPartObject(kind())) engine::Tweens::Kill(part);
    ApplyCommonState(kind(), s);
  } else {
    engine::Debug::LogError(engine::Format("UITween: '{0}' (tween '{1}') has no {2}", gameObject()->name(),
                                           tweenName, missing));
  }
  // ShowStart matches neither case, so SetShow moves the part but leaves isShow and isHide as they
  // were.
  if (s == State::ShowTarget) {
    isShow = true;
    isHide = false;
  } else if (s == State::Hide) {
    isShow = false;
    isHide = true;
  }
  // Jump does not call TweenOver itself, so a jump tells no listeners and starts no follow-up.
  isTweening = false;
}

// SetShow places the tween where a show begins; the fully shown state is SetTarget.
void UITween::SetShow() { Jump(State::ShowStart); }
void UITween::SetTarget() { Jump(State::ShowTarget); }
void UITween::SetHide() { Jump(State::Hide); }

void UITween::TweenOver() {
  // Cleared before the listeners run, so that they see the tween as finished, and so that a new
  // Show or Hide from a listener is not marked as ended afterwards.
  isTweening = false;
  OnOver.Invoke();
  if (!useTweenOverCall) return;
  if (isShow && !ShowOverNextIDToPlayer.empty()) {
    // A delay of exactly 0 plays the follow-up within this call; any other value goes through the
    // timer.
    if (ShowOverNextIDToPlayerDelay == 0.0f)
      ShowOverPlayNextTween();
    else
      Later(this, ShowOverNextIDToPlayerDelay, ignoreTimeScale, &UITween::ShowOverPlayNextTween);
  }
  if (isHide && !HideOverNextIDToPlayer.empty()) {
    if (HideOverNextIDToPlayerDelay == 0.0f)
      HideOverPlayNextTween();
    else
      Later(this, HideOverNextIDToPlayerDelay, ignoreTimeScale, &UITween::HideOverPlayNextTween);
  }
}

// The follow-up goes by name, so it reaches every active tween with that name, including this one
// if it carries it. showOverIsUseShow picks whether they show or hide.
void UITween::ShowOverPlayNextTween() {
  if (showOverIsUseShow)
    ShowTween(ShowOverNextIDToPlayer);
  else
    HideTween(ShowOverNextIDToPlayer);
}
void UITween::HideOverPlayNextTween() {
  if (HideOverIsUseShow)
    ShowTween(HideOverNextIDToPlayer);
  else
    HideTween(HideOverNextIDToPlayer);
}

void UITween::ShowAllThisName() {
  // Only this tween's own flag is tested. If it is hidden, all active tweens of its name play,
  // even those already shown. ShowUIByName does the same without the test.
  if (!isShow) ShowTween(tweenName);
}
void UITween::HideAllThisName() {
  if (!isHide) HideTween(tweenName);
}
void UITween::ShowUIByName() { ShowTween(tweenName); }
void UITween::HideUIByName() { HideTween(tweenName); }

// ------------------------------------------------------------------ calls by name

UITween::TweenArray UITween::FindActive() {
  TweenArray out;
  // Each pointer is kept as a Ref, because a callback run for one tween may destroy another that
  // is still waiting in the list.
  for (UITween* t : engine::FindObjectsOfType<UITween>()) out.emplace_back(t);
  return out;
}

namespace {
// Shared loop of the calls by name: skips entries that are gone, then calls fn on each match in
// list order. With ignoreName the id plays no part.
template <class F>
void ForNamed(const std::string& id, const UITween::TweenArray& tweens, bool ignoreName, F&& fn) {
  for (auto& r : tweens) {
    UITween* t = r.get();
    if (!t) continue;
    if (!ignoreName && t->tweenName != id) continue;
    fn(*t);
  }
}
}  // namespace

// The short forms search anew on each call and match by name. A caller with many calls to make can
// do one FindActive and pass the result to the longer forms.
void UITween::ShowTween(const std::string& id) { ShowTween(id, FindActive(), false); }
void UITween::HideTween(const std::string& id) { HideTween(id, FindActive(), false); }
void UITween::SetTweenShow(const std::string& id) { SetTweenShow(id, FindActive(), false); }
void UITween::SetTweenTarget(const std::string& id) { SetTweenTarget(id, FindActive(), false); }
void UITween::SetTweenHide(const std::string& id) { SetTweenHide(id, FindActive(), false); }
bool UITween::GetIsTweening(const std::string& id) { return GetIsTweening(id, FindActive(), false); }

void UITween::ShowTween(const std::string& id, const TweenArray& tweens, bool ignoreName) {
  ForNamed(id, tweens, ignoreName, [](UITween& t) { t.Show(); });
}
void UITween::HideTween(const std::string& id, const TweenArray& tweens, bool ignoreName) {
  ForNamed(id, tweens, ignoreName, [](UITween& t) { t.Hide(); });
}
void UITween::SetTweenShow(const std::string& id, const TweenArray& tweens, bool ignoreName) {
  ForNamed(id, tweens, ignoreName, [](UITween& t) { t.SetShow(); });
}
void UITween::SetTweenTarget(const std::string& id, const TweenArray& tweens, bool ignoreName) {
  ForNamed(id, tweens, ignoreName, [](UITween& t) { t.SetTarget(); });
}
void UITween::SetTweenHide(const std::string& id, const TweenArray& tweens, bool ignoreName) {
  ForNamed(id, tweens, ignoreName, [](UITween& t) { t.SetHide(); });
}
bool UITween::GetIsTweening(const std::string& id, const TweenArray& tweens, bool ignoreName) {
  // Stays false when no tween matches, so an unknown name reads as not tweening.
  bool any = false;
  ForNamed(id, tweens, ignoreName, [&](UITween& t) { any = any || t.isTweening; });
  return any;
}

// ------------------------------------------------------------------ editing aid

void UITween::ChangeToNewVersion() {
  using NewTween = Tavrin::Widget::UITween;
  // A second call reuses the component made before and just writes the settings over it.
  if (!newVersionTween) newVersionTween = gameObject()->AddComponent<NewTween>();
  NewTween& n = *newVersionTween;
  // The cast goes by number, so both enums must keep the same values for the same kinds. An
  // unknown kind leaves the new tween's own kind unchanged.
  if (ValidType()) n.tweenType = static_cast<NewTween::UITweenType>(static_cast<int>(tweenType));
  // The cast selects the settings base, so only that part is copied. tweenType and OnOver are
  // declared in this class and are not carried by this assignment.
  static_cast<UITweenSettings&>(n) = *this;
}

// ------------------------------------------------------------------ lifecycle

void UITween::Awake() {
  isTweening = false;
  GetRectTrandform();
}

void UITween::Start() {
  // autoPlay shows this tween alone, while autoPlayThisID shows the active tweens that share its
  // name.
  if (autoPlay) Show();
  if (autoPlayThisID) ShowTween(tweenName);
}

// ------------------------------------------------------------------ ButtonScaleTween

void ButtonScaleTween::OnPointerDown(engine::ui::PointerEventData&) {
  engine::TweenLocalScale(transform(), scaleTarget, tweenTime).SetEase(ease).SetUpdate(true);
}
void ButtonScaleTween::OnPointerUp(engine::ui::PointerEventData&) {
  // Returns to the configured oldScale, not to the scale found at the press. An object that rests
  // at 0.8 needs oldScale set to 0.8, or it would settle at the default of 1.
  engine::TweenLocalScale(transform(), oldScale, tweenTime).SetEase(ease).SetUpdate(true);
}
// Leaving the button also restores the scale, so a pointer that slides off while held does not
// leave it enlarged.
void ButtonScaleTween::OnPointerExit(engine::ui::PointerEventData&) {
  engine::TweenLocalScale(transform(), oldScale, tweenTime).SetEase(ease).SetUpdate(true);
}

// ------------------------------------------------------------------ registration

namespace {
// Registers the kind names during static initialisation; the bool only gives the lambda something
// to initialise.
[[maybe_unused]] const bool kOldTweenTypeRegistered = [] {
  using K = UITween::UITweenType;
  engine::RegisterEnum<K>("UITween.UITweenType", {{"uiPosition", K::uiPosition},
                                                   {"uiScale", K::uiScale},
                                                   {"uiRotate", K::uiRotate},
                                                   {"uiRectTransfrom", K::uiRectTransfrom},
                                                   {"uiColor", K::uiColor}});
  return true;
}();
}  // namespace

KELVOR_REGISTER(UITween) {
  using T = UITween;
  r.Field("tweenType", &T::tweenType);
  // The settings shared with the framework's tween are registered in one common place; the fields
  // added around this call belong to this class alone.
  UITweenCommon::RegisterSettings(r);
  r.Field("OnOver", &T::OnOver)
      .Field("saveInPlay", &T::saveInPlay);
  r.Method("Show", &T::Show)
      .Method("Hide", &T::Hide)
      .Method("SetShow", &T::SetShow)
      .Method("SetTarget", &T::SetTarget)
      .Method("SetHide", &T::SetHide)
      .Method("TweenOver", &T::TweenOver)
      .Method("ShowOverPlayNextTween", &T::ShowOverPlayNextTween)
      .Method("HideOverPlayNextTween", &T::HideOverPlayNextTween)
      .Method("ShowAllThisName", &T::ShowAllThisName)
      .Method("HideAllThisName", &T::HideAllThisName)
      .Method("ShowUIByName", &T::ShowUIByName)
      .Method("HideUIByName", &T::HideUIByName)
      .Method("ChangeToNewVersion", &T::ChangeToNewVersion);
}

KELVOR_REGISTER(ButtonScaleTween) {
  r.Field("scaleTarget", &ButtonScaleTween::scaleTarget)
      .Field("tweenTime", &ButtonScaleTween::tweenTime)
      .Field("ease", &ButtonScaleTween::ease)
      .Field("oldScale", &ButtonScaleTween::oldScale);
}

KELVOR_REGISTER(TweenSaver) { r.Field("tween", &TweenSaver::tween); }
