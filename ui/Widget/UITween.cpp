/*
 * Animates one property of an object between show start, show target and hide, and lets callers
 * address tweens directly, in lists or by a shared name. Show and Hide go through PlayTo, which
 * drops the previous run, starts a new tween and ends in TweenOver, where callbacks, the end
 * event, root activity and follow-up tweens are handled. Jump reaches a state without a tween.
 * Calls by name use a registry per runtime world that OnEnable fills and OnDisable empties, so in
 * play a disabled tween is not found by name. Capture works the other way and stores the part's
 * present value as a state.
 */
#include "ui/Widget/UITween.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/WorldFacilities.h"
#include "engine/runtime/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/render/SpriteRenderer.h"

namespace Tavrin::Widget {

using engine::Ref;

namespace {
// The registry of one runtime world.
struct TweenRegistry {
  // Entries can go empty when their tween dies, so whoever walks the list has to test them.
  UITween::TweenList list;
};
void Unregister(const UITween* t) {
  // Entries that have gone empty are swept out along with the given tween. A world without a
  // registry has nothing to remove.
  if (auto* reg = engine::WorldFacilities::Find<TweenRegistry>())
    std::erase_if(reg->list, [t](const engine::Ref<UITween>& r) { return !r || r.get() == t; });
}
}  // namespace

// This is the live list, not a copy. Playing a tween can switch objects on or off and so edit it,
// which is why loops that play tweens walk a Snapshot instead.
UITween::TweenList& UITween::totalTweenList() { return engine::WorldFacilities::Get<TweenRegistry>().list; }
bool UITween::ShowDebug = true;

namespace {

engine::Tween Later(UITween* self, float delay, bool realTime, std::function<void(UITween&)> fn) {
  // This wrapper fixes the type to UITween, so callers can pass a plain lambda; the template alone
  // could not deduce its type from one.
  return LaterWhileLive(self, delay, realTime, std::move(fn));
}

void LogMissingItem() {
  engine::Debug::LogError("Target Item is null. --> " + engine::Format("{0}", engine::Time::time()));
}

std::string KindName(UITween::UITweenType k) {
  switch (k) {
    case UITween::UITweenType::uiPosition: return "uiPosition";
    case UITween::UITweenType::uiScale: return "uiScale";
    case UITween::UITweenType::uiRotate: return "uiRotate";
    case UITween::UITweenType::uiRectTransfrom: return "uiRectTransfrom";
    case UITween::UITweenType::uiColor: return "uiColor";
    case UITween::UITweenType::CanvasGroupAlpha: return "CanvasGroupAlpha";
    case UITween::UITweenType::FillAmount: return "FillAmount";
    case UITween::UITweenType::uiColorGradient: return "uiColorGradient";
  }
  // A kind outside the enum is printed as its number, so a value of 12 reads "12" in the log.
  return std::to_string(static_cast<int>(k));
}

}  // namespace

// ------------------------------------------------------------------ parts

engine::ui::Image* UITween::GetUIImage() {
  if (!_uiImage) _uiImage = GetComponent<engine::ui::Image>();
  return _uiImage.get();
}
engine::ui::CanvasGroup* UITween::GetCanvasGroup() {
  if (!canvasGroup) canvasGroup = GetComponent<engine::ui::CanvasGroup>();
  return canvasGroup.get();
}

// Looks for the component the current kind needs, filling the cache on the way. The gradient kind
// tints the same graphic or sprite as the colour kind. An unknown kind falls to the common check,
// which refuses it and names the kind itself as what is missing.
bool UITween::HasPart(std::string* missing) {
  using K = UITweenType;
  auto need = [&](bool ok, const char* what) {
    if (!ok && missing) *missing = what;
    return ok;
  };
  switch (tweenType) {
    case K::uiColorGradient: return HasCommonPart(Kind::Color, missing);
    case K::CanvasGroupAlpha: return need(GetCanvasGroup() != nullptr, "canvas group");
    case K::FillAmount: return need(GetUIImage() != nullptr, "UI image");
    default: return HasCommonPart(static_cast<Kind>(tweenType), missing);
  }
}

engine::Object* UITween::PartObject() {
  using K = UITweenType;
  switch (tweenType) {
    case K::CanvasGroupAlpha: return GetCanvasGroup();
    case K::FillAmount: return GetUIImage();
    // A gradient tween carries no id and has this component as its target, so the component is the
    // key by which it can be stopped.
    case K::uiColorGradient: return this;
    default: return IsCommonKind(static_cast<int>(tweenType)) ? CommonPartObject(static_cast<Kind>(tweenType)) : nullptr;
  }
}

void UITween::KillPartTweens() {
  // Stops tweens by the animated part, so one started by another component on the same part ends
  // too. An unknown kind has no part and nothing is stopped.
  if (engine::Object* part = PartObject()) engine::Tweens::Kill(part);
}

void UITween::ApplyState(State s) {
  using K = UITweenType;
  switch (tweenType) {
    case K::CanvasGroupAlpha: AlphaValue(Pick(s, startAlpha, showTargetAlpha, hideAlpha)); break;
    case K::FillAmount: FillAmountValue(Pick(s, startFillAmont, showTargetFillAmont, hideFillAmont)); break;
    case K::uiColorGradient:
      // The three gradient settings are positions along colorGradient, not colours; the colour is
      // worked out from the position when it is written.
      GradientValue(Pick(s, showStartColorGradient, showTargetColorGradient, hideColorGradient));
      break;
    default:
      if (IsCommonKind(static_cast<int>(tweenType))) ApplyCommonState(static_cast<Kind>(tweenType), s);
      break;
  }
}

// Builds the tween towards a state but sets no delay, loops or ease; RunShowOrHide adds those.
// HasPart must have answered true beforehand, since the rect kinds use the rect without testing
// it. An unknown kind gives an empty tween.
engine::Tween UITween::MakeTween(State s, float d) {
  using K = UITweenType;
  const bool common = IsCommonKind(static_cast<int>(tweenType));
  if (common && tweenType != K::uiColor) return MakeCommonTween(static_cast<Kind>(tweenType), s, d);
  // The other kinds run on this component (so they end with it) and carry the
  // animated part as their id (so a jump, or anyone stopping the part's
  // tweens, stops them). A part removed meanwhile is written no more.
  engine::Object* part = PartObject();
  // Says once that the part went away while the tween ran.
  auto logged = std::make_shared<bool>(false);
  // The check looks the component up again on each write, so if a new part of the same type is
  // added while the tween runs, writing resumes on it. The flag is shared because the closure gets
  // copied, and separate flags could each log the message.
  auto partGone = [this, logged] {
    if (HasPart(nullptr)) return false;
    if (!*logged) {
      *logged = true;
      engine::Debug::LogError(engine::Format("Tavrin.Widget.UITween: the part animated by '{0}' (tween '{1}', {2}) was removed while it ran",
                                             gameObject()->name(), tweenName, KindName(tweenType)));
    }
    return true;
  };
  engine::Tween t;
  switch (tweenType) {
    case K::uiColor: return MakeCommonTween(Kind::Color, s, d, partGone);
    case K::CanvasGroupAlpha:
      t = engine::To(
          this, [this] { return AlphaValue(); },
          [this, partGone](float a) {
            if (!partGone()) AlphaValue(a);
          },
          Pick(s, startAlpha, showTargetAlpha, hideAlpha), d);
      break;
    case K::FillAmount:
      t = engine::To(
          this, [this] { return FillAmountValue(); },
          [this, partGone](float f) {
            if (!partGone()) FillAmountValue(f);
          },
          Pick(s, startFillAmont, showTargetFillAmont, hideFillAmont), d);
      break;
    case K::uiColorGradient:
      t = engine::To(
          this, [this] { return currentGradient; },
          [this, partGone](float g) {
            // What is animated is the position along the gradient. Going from 0 to 1 with linear
            // ease, halfway through it is 0.5 and the tint is the gradient's colour there. The
            // position moves on even while there is no part to tint.
            currentGradient = g;
            if (!partGone()) UpdateCurrentGradientColorValue();
          },
          Pick(s, showStartColorGradient, showTargetColorGradient, hideColorGradient), d);
      break;
    default: return {};
  }
  // Without the id, KillPartTweens could not find a tween of the alpha or the fill, because its
  // target is this component and not the part.
  if (part && part != this) t.SetId(part);
  return t;
}

void UITween::CancelPending() {
  // Holds the start message and the start event while they wait out the delay of a show or hide.
  for (auto& p : pending_) p.Kill();
  pending_.clear();
}

// ------------------------------------------------------------------ show / hide

void UITween::PlayTo(bool show) {
  // The root goes on first, for a hide as well, so the animation can be seen. If the root is an
  // inactive parent of this object, this also enables the tween and registers it.
  if (rootTarget) rootTarget->SetActive(true);
  // The flags change when the request is made, not when the tween ends. A tween still on its way
  // to being shown therefore already counts as shown for calls that respect the previous state.
  isShow = show;
  isHide = !show;
  // The newest request wins: the running show or hide stops where it is,
  // without completing, and its start message and event are dropped.
  waitForDestroyTweener.Kill();
  CancelPending();

  const float delay = show ? showDelayTime : hideDelayTime;
  // The message is sent for a show and a hide alike and follows ignoreTimeScale. The start event
  // below belongs to a show alone and waits in real time, so at a time scale other than 1 the two
  // can come at different moments.
  pending_.push_back(Later(this, delay, ignoreTimeScale,
                           [show](UITween& t) { t.SendMessage(show ? "VUNOUIShow" : "VUNOUIHide"); }));
  if (show) pending_.push_back(Later(this, delay, true, [](UITween& t) { t.TweenStartEvent.Invoke(); }));

  std::string missing;
  if (!HasPart(&missing)) {
    // Nothing to animate: say so, and still finish after the delay so that
    // whoever waits for the end (a window being hidden) goes on.
    engine::Debug::LogError(engine::Format("Tavrin.Widget.UITween.{0}: '{1}' (tween '{2}') has no {3} for {4}; it ends without moving",
                                           show ? "Show" : "Hide", gameObject()->name(), tweenName, missing,
                                           KindName(tweenType)));
    // Counts as running during the wait, so GetIsTweening answers true until TweenOver. The wait
    // is kept in the same handle as a real tween, so a new request or a jump can stop it.
    isTweening = true;
    waitForDestroyTweener = Later(this, delay, ignoreTimeScale, [](UITween& t) { t.TweenOver(); });
    return;
  }

  // The starting value is written now, before the delay, so the part waits in that state. A hide
  // otherwise leaves from wherever the part is, which lets it take over smoothly from an
  // interrupted show. Relative tweens skip this because their values are offsets: with a position
  // target of 50 in y, a part standing at 100 ends at 150.
  if (!isRelated) {
    if (show)
      ApplyState(State::ShowStart);
    else if (isHideFromTarget)
      ApplyState(State::ShowTarget);
  }
  engine::Tween t = MakeTween(show ? State::ShowTarget : State::Hide, show ? showTime : hideTime);
  RunShowOrHide(this, t, show, delay);
  // Kept so that the next show, hide or jump can stop this run before it completes.
  waitForDestroyTweener = t;
}

void UITween::Show() { PlayTo(true); }
void UITween::Hide() { PlayTo(false); }

// Puts the part in a state at once. Show start counts as hidden, because it is the state before a
// show: after SetShow the root takes hideActive, and a ShowTween that respects the previous state
// still plays.
void UITween::Jump(State s) {
  if (s == State::ShowTarget) {
    isShow = true;
    isHide = false;
  } else {
    isShow = false;
    isHide = true;
  }
  // Both events fire before the part is written, so a listener that reads it sees the old value. A
  // jump to the show target fires neither.
  if (s == State::ShowStart) TweenStartEvent.Invoke();
  if (s == State::Hide) TweenOverEvent.Invoke();
  // The running show or hide stops; its pending start message and event stay
  // (only a new show or hide drops them).
  waitForDestroyTweener.Kill();
  std::string missing;
  if (HasPart(&missing)) {
    // Other tweens on the same part have to stop first; left running, their next write would
    // overwrite the value set here.
    KillPartTweens();
    ApplyState(s);
  } else {
    engine::Debug::LogError(engine::Format("Tavrin.Widget.UITween.{0}: '{1}' (tween '{2}') has no {3} for {4}",
                                           s == State::ShowStart ? "SetShow" : s == State::ShowTarget ? "SetTarget" : "SetHide",
                                           gameObject()->name(), tweenName, missing, KindName(tweenType)));
  }
  isTweening = false;
  SetActive();
}

void UITween::SetShow() { Jump(State::ShowStart); }
void UITween::SetTarget() { Jump(State::ShowTarget); }
void UITween::SetHide() { Jump(State::Hide); }

void UITween::TweenOver() {
  // The handle is let go before any callback runs, so a show or hide started from one can store
  // its own tween here without losing it afterwards.
  waitForDestroyTweener = engine::Tween();
  if (OverCallBack) {
    // Moved out and cleared before the call, so it runs once, and a callback that registers
    // another one does not have it wiped on return.
    auto cb = std::move(OverCallBack);
    OverCallBack = nullptr;
    cb();
  }
  TweenOverEvent.Invoke();
  isTweening = false;
  SetActive();
  // Follow-ups belong to a finished run alone: jumps do not come through here, so they start no
  // next tween.
  if (!useTweenOverCall) return;
  if (isShow && !ShowOverNextIDToPlayer.empty()) {
    // With no delay the next tween starts inside this call; otherwise it starts after the wait,
    // provided this tween is still alive then.
    if (ShowOverNextIDToPlayerDelay == 0.0f)
      ShowOverPlayNextTween();
    else
      Later(this, ShowOverNextIDToPlayerDelay, ignoreTimeScale, [](UITween& t) { t.ShowOverPlayNextTween(); });
  }
  if (isHide && !HideOverNextIDToPlayer.empty()) {
    if (HideOverNextIDToPlayerDelay == 0.0f)
      HideOverPlayNextTween();
    else
      Later(this, HideOverNextIDToPlayerDelay, ignoreTimeScale, [](UITween& t) { t.HideOverPlayNextTween(); });
  }
}

// Before the first show, hide or jump, both flags hold what the scene data gave them; if neither
// is set, the root is left alone. When the root is this tween's own object or a parent, switching
// it off disables the tween and takes it out of the registry, so calls by name no longer reach it.
void UITween::SetActive() {
  if (!rootTarget) return;
  if (isShow) rootTarget->SetActive(showActive);
  // The root is tested again because switching it can run other components' code, which may have
  // destroyed it.
  if (isHide && rootTarget) rootTarget->SetActive(hideActive);
}

void UITween::ShowOverPlayNextTween() {
  // The setting chooses whether the named tweens are shown or hidden next. Passing true plays them
  // even if they are already in that state.
  if (showOverIsUseShow)
    ShowTween(ShowOverNextIDToPlayer, true);
  else
    HideTween(ShowOverNextIDToPlayer, true);
}
void UITween::HideOverPlayNextTween() {
  if (HideOverIsUseShow)
    ShowTween(HideOverNextIDToPlayer, true);
  else
    HideTween(HideOverNextIDToPlayer, true);
}

// ------------------------------------------------------------------ calls by name

UITween::TweenList UITween::Snapshot(const TweenList& list) { return list; }

template <class F>
void UITween::ForEachNamed(const std::string& tweenId, F&& fn) {
  // An empty name matches nothing. Tweens are unnamed by default, so without this test a blank
  // setting would play all of those at once.
  if (tweenId.empty()) return;
  if (!engine::Application::isPlaying()) {
    // Preview in the editing tool: every tween of the loaded scenes, no state test.
    for (UITween* t : engine::FindObjectsOfType<UITween>(true))
      if (t->tweenName == tweenId) fn(*t, false);
    return;
  }
  // Over a snapshot: tweens that leave the registry during the pass (their
  // object switched off by another tween) are passed over, the others are
  // all reached. Then the tweens that joined during the pass (switched on by
  // another tween's root target, such as a panel's parts), each once.
  TweenList snap = Snapshot(totalTweenList());
  // These pointers are compared and not followed, so it does not matter if a tween dies during the
  // pass.
  std::vector<const UITween*> seen;
  seen.reserve(snap.size());
  for (auto& r : snap) seen.push_back(r.get());
  for (auto& r : snap) {
    UITween* t = r.get();
    // registered_ goes false in OnDisable, which makes it the sign that an earlier call in this
    // pass switched the tween off, even though the snapshot still lists it.
    if (!t || !t->registered_ || t->tweenName != tweenId) continue;
    fn(*t, true);
  }
  // Repeats until a pass finds no newcomer. If tween A switches on a panel holding B, and B
  // switches on one holding C, the first round reaches B, the second C, and the third finds
  // nothing and ends the loop.
  for (bool joined = true; joined;) {
    joined = false;
    for (auto& r : Snapshot(totalTweenList())) {
      UITween* t = r.get();
      if (!t || std::find(seen.begin(), seen.end(), t) != seen.end()) continue;
      // Noted before the name is tested, so newcomers with other names are also looked at once and
      // do not keep the loop going.
      seen.push_back(t);
      joined = true;
      if (!t->registered_ || t->tweenName != tweenId) continue;
      fn(*t, true);
    }
  }
}

void UITween::ShowTween(const std::string& tweenId, bool ingorePreState) {
  ForEachNamed(tweenId, [&](UITween& t, bool test) {
    // The state test applies in play; in the editing preview matching tweens play whatever their
    // flags say. Passing ingorePreState as true replays those already shown or on their way there.
    if (test && !ingorePreState && t.isShow) return;
    t.Show();
  });
}
void UITween::HideTween(const std::string& tweenId, bool ingorePreState) {
  ForEachNamed(tweenId, [&](UITween& t, bool test) {
    if (test && !ingorePreState && t.isHide) return;
    t.Hide();
  });
}
void UITween::SetTweenShow(const std::string& tweenId) {
  // Jumps take no account of the previous state, so their events fire again even if the tween is
  // already there.
  ForEachNamed(tweenId, [](UITween& t, bool) { t.SetShow(); });
}
void UITween::SetTweenTarget(const std::string& tweenId) {
  ForEachNamed(tweenId, [](UITween& t, bool) { t.SetTarget(); });
}
void UITween::SetTweenHide(const std::string& tweenId) {
  ForEachNamed(tweenId, [](UITween& t, bool) { t.SetHide(); });
}
// One running tween of that name is enough. As the mark is set on request, a tween still waiting
// out its delay counts too. The live list is walked directly because nothing in the loop can
// change it.
bool UITween::GetIsTweening(const std::string& tweenId) {
  if (tweenId.empty()) return false;
  for (auto& r : totalTweenList()) {
    UITween* t = r.get();
    if (t && t->registered_ && t->tweenName == tweenId && t->isTweening) return true;
  }
  return false;
}

// ------------------------------------------------------------------ collections

void UITween::ShowTween(const std::vector<std::string>& tweenIds, bool ingorePreState) {
  // Names are handled in order, and a name listed twice is asked twice: with ingorePreState true
  // its tweens restart, while with false the second request finds them already shown and passes
  // over them.
  for (const auto& id : tweenIds) ShowTween(id, ingorePreState);
}
void UITween::ShowTween(bool ingorePreState, const std::vector<std::string>& tweenIds) {
  ShowTween(tweenIds, ingorePreState);
}
void UITween::ShowTween(const TweenList& tweens, bool ingorePreState) {
  // The copy matters because showing a tween can change the very list passed in, for instance the
  // registry. Unlike calls by name, this does not ask whether a tween is registered, so tweens on
  // disabled objects are played as well.
  for (auto& r : Snapshot(tweens)) {
    UITween* t = r.get();
    if (!t || (!ingorePreState && t->isShow)) continue;
    t->Show();
  }
}
void UITween::ShowTween(bool ingorePreState, const TweenList& tweens) { ShowTween(tweens, ingorePreState); }
void UITween::ShowTween(UITween* tween, bool ingorePreState) {
  // A null or dead tween is logged here, whereas the list forms pass over empty entries without a
  // word.
  if (!engine::IsAlive(tween)) return LogMissingItem();
  if (!ingorePreState && tween->isShow) return;
  tween->Show();
}

void UITween::HideTween(const std::vector<std::string>& tweenIds, bool ingorePreState) {
  for (const auto& id : tweenIds) HideTween(id, ingorePreState);
}
void UITween::HideTween(bool ingorePreState, const std::vector<std::string>& tweenIds) {
  HideTween(tweenIds, ingorePreState);
}
void UITween::HideTween(const TweenList& tweens, bool ingorePreState) {
  for (auto& r : Snapshot(tweens)) {
    UITween* t = r.get();
    if (!t || (!ingorePreState && t->isHide)) continue;
    t->Hide();
  }
}
void UITween::HideTween(bool ingorePreState, const TweenList& tweens) { HideTween(tweens, ingorePreState); }
void UITween::HideTween(UITween* tween, bool ingorePreState) {
  if (!engine::IsAlive(tween)) return LogMissingItem();
  if (!ingorePreState && tween->isHide) return;
  tween->Hide();
}

void UITween::SetTweenShow(const std::vector<std::string>& tweenIds) {
  for (const auto& id : tweenIds) SetTweenShow(id);
}
void UITween::SetTweenShow(const TweenList& tweens) {
  // As with the list form of ShowTween, a copy is walked because a jump switches root targets and
  // can thereby edit the list.
  for (auto& r : Snapshot(tweens))
    if (UITween* t = r.get()) t->SetShow();
}
void UITween::SetTweenShow(UITween* tween) {
  if (!engine::IsAlive(tween)) return LogMissingItem();
  tween->SetShow();
}
void UITween::SetTweenTarget(const std::vector<std::string>& tweenIds) {
  for (const auto& id : tweenIds) SetTweenTarget(id);
}
void UITween::SetTweenTarget(const TweenList& tweens) {
  for (auto& r : Snapshot(tweens))
    if (UITween* t = r.get()) t->SetTarget();
}
void UITween::SetTweenTarget(UITween* tween) {
  if (!engine::IsAlive(tween)) return LogMissingItem();
  tween->SetTarget();
}
void UITween::SetTweenHide(const std::vector<std::string>& tweenIds) {
  for (const auto& id : tweenIds) SetTweenHide(id);
}
void UITween::SetTweenHide(const TweenList& tweens) {
  for (auto& r : Snapshot(tweens))
    if (UITween* t = r.get()) t->SetHide();
}
void UITween::SetTweenHide(UITween* tween) {
  if (!engine::IsAlive(tween)) return LogMissingItem();
  tween->SetHide();
}

// Chooses among four outcomes: show or hide, each with a tween or as a jump. The shown jump goes
// to the show target, since SetTweenShow would leave the tween in the state before a show.
// ingorePreState has no effect on the jumps.
void UITween::ToggleToState(const std::string& name, bool showFlag, bool ingorePreState, bool withoutTween) {
  if (showFlag) {
    if (withoutTween)
      SetTweenTarget(name);
    else
      ShowTween(name, ingorePreState);
  } else {
    if (withoutTween)
      SetTweenHide(name);
    else
      HideTween(name, ingorePreState);
  }
}
void UITween::ToggleToState(const TweenList& tweens, bool showFlag, bool ingorePreState, bool withoutTween) {
  if (showFlag) {
    if (withoutTween)
      SetTweenTarget(tweens);
    else
      ShowTween(tweens, ingorePreState);
  } else {
    if (withoutTween)
      SetTweenHide(tweens);
    else
      HideTween(tweens, ingorePreState);
  }
}
void UITween::ToggleToState(bool showFlag, bool ingorePreState, bool withoutTween, const TweenList& tweens) {
  ToggleToState(tweens, showFlag, ingorePreState, withoutTween);
}

// ------------------------------------------------------------------ by own name

void UITween::ShowAllThisName() {
  // Only this tween's own flag is tested. If it is not shown but two others of the same name are,
  // all three play again.
  if (!isShow) ShowTween(tweenName, true);
}
void UITween::HideAllThisName() {
  if (!isHide) HideTween(tweenName, true);
}
// Unlike ShowAllThisName, this replays the whole name even when this tween is already shown.
void UITween::ShowUIByName() { ShowTween(tweenName, true); }
void UITween::HideUIByName() { HideTween(tweenName, true); }
void UITween::SetUIShowByName() { SetTweenShow(tweenName); }
void UITween::SetUITargetByName() { SetTweenTarget(tweenName); }
void UITween::SetUIHideByName() { SetTweenHide(tweenName); }

void UITween::PerformOnHideTweens(std::function<void()> callback) {
  if (callback) {
    // A callback already waiting is chained, not replaced. If a hide is asked for twice before it
    // ends, the first run is stopped, and both callbacks run, in the order given, when the second
    // completes. The callback is tied to the next completion, so a show started in between would
    // run it too.
    if (OverCallBack) {
      OverCallBack = [first = std::move(OverCallBack), second = std::move(callback)] {
        first();
        second();
      };
    } else {
      OverCallBack = std::move(callback);
    }
  }
  // The callback is stored before the hide starts, so it is in place however soon the hide ends.
  // An empty callback still hides.
  Hide();
}

// ------------------------------------------------------------------ editing aids

glm::vec3 UITween::GetPositionValue() {
  if (isTransfromPosition) return transform()->localPosition();
  engine::RectTransform* rt = GetRectTrandform();
  // Without a rect the local position is read instead, while the writing overload below changes
  // nothing in that case unless isTransfromPosition is set.
  return rt ? rt->anchoredPosition3D() : transform()->localPosition();
}
// Despite its name, the overload with an argument writes the value; the other pairs here follow
// the same pattern.
void UITween::GetPositionValue(const glm::vec3& v) {
  if (isTransfromPosition) return transform()->localPosition(v);
  if (engine::RectTransform* rt = GetRectTrandform()) rt->anchoredPosition3D(v);
}
glm::vec3 UITween::GetRotationValue() { return transform()->localEulerAngles(); }
void UITween::GetRotationValue(const glm::vec3& v) { transform()->localEulerAngles(v); }
glm::vec3 UITween::GetScaleValue() { return transform()->localScale(); }
void UITween::GetScaleValue(const glm::vec3& v) { transform()->localScale(v); }
glm::vec2 UITween::GetUiRectSizeValue() {
  engine::RectTransform* rt = GetRectTrandform();
  return rt ? rt->sizeDelta() : glm::vec2(0.0f);
}
void UITween::GetUiRectSizeValue(const glm::vec2& v) {
  if (engine::RectTransform* rt = GetRectTrandform()) rt->sizeDelta(v);
}
engine::Color UITween::GetColorValue() { return ColorOfPart(); }
void UITween::GetColorValue(const engine::Color& c) { SetColorOfPart(c); }
float UITween::AlphaValue() {
  engine::ui::CanvasGroup* g = GetCanvasGroup();
  // Zero is also what a fully transparent group reports, so use HasPart to learn whether a group
  // exists.
  return g ? g->alpha() : 0.0f;
}
void UITween::AlphaValue(float a) {
  if (engine::ui::CanvasGroup* g = GetCanvasGroup()) g->alpha(a);
}
float UITween::FillAmountValue() {
  engine::ui::Image* i = GetUIImage();
  return i ? i->fillAmount() : 0.0f;
}
void UITween::FillAmountValue(float f) {
  if (engine::ui::Image* i = GetUIImage()) i->fillAmount(f);
}
void UITween::GradientValue(float g) {
  // The position is stored even if there is nothing to tint, and a later gradient tween starts
  // from it.
  currentGradient = g;
  UpdateCurrentGradientColorValue();
}
void UITween::UpdateCurrentGradientColorValue() { SetColorOfPart(engine::Color(colorGradient.Evaluate(currentGradient))); }

void UITween::CheckAndAddCanvasGroup() {
  if (!GetCanvasGroup()) canvasGroup = gameObject()->AddComponent<engine::ui::CanvasGroup>();
}

void UITween::Capture(State s) {
  // Writes the value into one of three settings, a for show start, b for show target and c for
  // hide, so each case below lists its settings in that order.
  auto store = [s](auto& a, auto& b, auto& c, const auto& v) { (s == State::ShowStart ? a : s == State::ShowTarget ? b : c) = v; };
  using K = UITweenType;
  const bool hasColourPart = isSprite ? GetSpriteRender() != nullptr : GetImage() != nullptr;
  switch (tweenType) {
    case K::uiPosition: store(showStartPosition, showTargetPosition, hidePosition, GetPositionValue()); break;
    case K::uiScale: store(showStartScale, showTargetScale, hideScale, GetScaleValue()); break;
    case K::uiRotate: store(showStartAngle, showTargetAngle, hideAngle, GetRotationValue()); break;
    case K::uiRectTransfrom: store(showStartSize, showTargetSize, hideSize, GetUiRectSizeValue()); break;
    case K::uiColor:
      if (hasColourPart) store(showStartColor, showTargetColor, hideColor, GetColorValue());
      break;
    case K::CanvasGroupAlpha:
      // Capturing an alpha can change the object: a canvas group is added if there is none, so
      // there is a value to read.
      CheckAndAddCanvasGroup();
      store(startAlpha, showTargetAlpha, hideAlpha, AlphaValue());
      break;
    case K::FillAmount:
      if (GetUIImage()) store(startFillAmont, showTargetFillAmont, hideFillAmont, FillAmountValue());
      break;
    case K::uiColorGradient:
      if (hasColourPart) hideColor = GetColorValue();
      store(showStartColorGradient, showTargetColorGradient, hideColorGradient, currentGradient);
      break;
  }
}
void UITween::UpdateShowStartValue() { Capture(State::ShowStart); }
void UITween::UpdateTargetValue() { Capture(State::ShowTarget); }
void UITween::UpdateHideValue() { Capture(State::Hide); }

void UITween::UpdateShowStartValue(const TweenList& tweens) {
  for (auto& r : Snapshot(tweens))
    if (UITween* t = r.get()) t->UpdateShowStartValue();
}
void UITween::UpdateTargetValue(const TweenList& tweens) {
  for (auto& r : Snapshot(tweens))
    if (UITween* t = r.get()) t->UpdateTargetValue();
}
void UITween::UpdateHideValue(const TweenList& tweens) {
  for (auto& r : Snapshot(tweens))
    if (UITween* t = r.get()) t->UpdateHideValue();
}
void UITween::UpdateCurrentGradientColorValue(const TweenList& tweens) {
  for (auto& r : Snapshot(tweens))
    if (UITween* t = r.get()) t->UpdateCurrentGradientColorValue();
}

void UITween::PaterConfigureFromPrefabTween(UITween* target, UITween* prefab) {
  if (!engine::IsAlive(target) || !engine::IsAlive(prefab)) return LogMissingItem();
  UITween& t = *target;
  const UITween& p = *prefab;
  t.tweenType = p.tweenType;
  // Copies the whole shared block in one go. That includes the name, so the target then answers to
  // the same calls by name, and the state flags isShow, isHide and isTweening.
  static_cast<UITweenSettings&>(t) = p;
  t.startAlpha = p.startAlpha;
  t.showTargetAlpha = p.showTargetAlpha;
  t.hideAlpha = p.hideAlpha;
  t.hideActive = p.hideActive;
  t.showActive = p.showActive;
  t.OverCallBack = p.OverCallBack;
  t.TweenStartEvent = p.TweenStartEvent;
  t.TweenOverEvent = p.TweenOverEvent;
  // A prefab tween that switches its own object is translated to the target's own object; copied
  // as it is, the target would switch the prefab instead. Another root is shared unchanged, and an
  // empty one clears the target's.
  if (!p.rootTarget)
    t.rootTarget.reset();
  else if (p.rootTarget.get() == p.gameObject())
    t.rootTarget = t.gameObject();
  else
    t.rootTarget = p.rootTarget;
}

// ------------------------------------------------------------------ lifecycle

void UITween::Awake() {
  // isTweening is a registered field, so a value loaded as true has to be reset: no tween is
  // running yet. The loaded isShow and isHide are kept and applied to the root.
  isTweening = false;
  SetActive();
}

void UITween::OnEnable() {
  TweenList& list = totalTweenList();
  // Removing an earlier entry first keeps the tween in the list once. Being added at the end,
  // tweens are reached by name in the order they were last enabled.
  std::erase_if(list, [this](const Ref<UITween>& r) { return !r || r.get() == this; });
  list.push_back(Ref<UITween>(this));
  registered_ = true;
}

void UITween::OnDisable() {
  registered_ = false;
  Unregister(this);
}

void UITween::Start() {
  // With both settings on, this tween is asked twice, and the second request restarts the first
  // along with all others of its name. The call by name does nothing if tweenName is empty.
  if (autoPlay) Show();
  if (autoPlayThisID) ShowTween(tweenName, true);
}

void UITween::OnDestroy() {
  waitForDestroyTweener.Kill();
  CancelPending();
  // A waiting callback is dropped without being called, so a listener hears nothing from a tween
  // destroyed before its hide ends.
  OverCallBack = nullptr;
  registered_ = false;
  Unregister(this);
}

}  // namespace Tavrin::Widget

namespace {
// Nothing reads the constant; its initialiser runs at program load for the sake of registering the
// enum names.
[[maybe_unused]] const bool kUITweenTypeRegistered = [] {
  using K = Tavrin::Widget::UITween::UITweenType;
  engine::RegisterEnum<K>("Tavrin.Widget.UITween.UITweenType",
                          {{"uiPosition", K::uiPosition},
                           {"uiScale", K::uiScale},
                           {"uiRotate", K::uiRotate},
                           {"uiRectTransfrom", K::uiRectTransfrom},
                           {"uiColor", K::uiColor},
                           {"CanvasGroupAlpha", K::CanvasGroupAlpha},
                           {"FillAmount", K::FillAmount},
                           {"uiColorGradient", K::uiColorGradient}});
  return true;
}();
}  // namespace

using WidgetTween = Tavrin::Widget::UITween;
KELVOR_REGISTER_AS(Tavrin::Widget::UITween, "Tavrin.Widget.UITween") {
  using T = WidgetTween;
  r.Field("tweenType", &T::tweenType);
  // The shared settings go between the kind and this class's own fields, so fields added to
  // UITweenSettings are registered once for both tween classes.
  UITweenCommon::RegisterSettings(r);
  r.Field("isHideFromTarget", &T::isHideFromTarget)
      .Field("startAlpha", &T::startAlpha)
      .Field("showTargetAlpha", &T::showTargetAlpha)
      .Field("hideAlpha", &T::hideAlpha)
      .Field("startFillAmont", &T::startFillAmont)
      .Field("showTargetFillAmont", &T::showTargetFillAmont)
      .Field("hideFillAmont", &T::hideFillAmont)
      .Field("colorGradient", &T::colorGradient)
      .Field("currentGradient", &T::currentGradient)
      .Field("showStartColorGradient", &T::showStartColorGradient)
      .Field("showTargetColorGradient", &T::showTargetColorGradient)
      .Field("hideColorGradient", &T::hideColorGradient)
      .Field("hideActive", &T::hideActive)
      .Field("showActive", &T::showActive)
      .Field("rootTarget", &T::rootTarget)
      .Field("m_handler", &T::m_handler)
      .Field("TweenStartEvent", &T::TweenStartEvent)
      .Field("TweenOverEvent", &T::TweenOverEvent);
  // The casts further down pick the overload without arguments, which acts on this tween, from the
  // overloads that take a list.
  r.Method("Show", &T::Show)
      .Method("Hide", &T::Hide)
      .Method("SetShow", &T::SetShow)
      .Method("SetTarget", &T::SetTarget)
      .Method("SetHide", &T::SetHide)
      .Method("TweenOver", &T::TweenOver)
      .Method("SetActive", &T::SetActive)
      .Method("ShowOverPlayNextTween", &T::ShowOverPlayNextTween)
      .Method("HideOverPlayNextTween", &T::HideOverPlayNextTween)
      .Method("ShowAllThisName", &T::ShowAllThisName)
      .Method("HideAllThisName", &T::HideAllThisName)
      .Method("ShowUIByName", &T::ShowUIByName)
      .Method("HideUIByName", &T::HideUIByName)
      .Method("SetUIShowByName", &T::SetUIShowByName)
      .Method("SetUITargetByName", &T::SetUITargetByName)
      .Method("SetUIHideByName", &T::SetUIHideByName)
      .Method("CheckAndAddCanvasGroup", &T::CheckAndAddCanvasGroup)
      .Method("UpdateCurrentGradientColorValue", static_cast<void (T::*)()>(&T::UpdateCurrentGradientColorValue))
      .Method("UpdateShowStartValue", static_cast<void (T::*)()>(&T::UpdateShowStartValue))
      .Method("UpdateTargetValue", static_cast<void (T::*)()>(&T::UpdateTargetValue))
      .Method("UpdateHideValue", static_cast<void (T::*)()>(&T::UpdateHideValue))
      .Method("GradientValue", &T::GradientValue);
}
