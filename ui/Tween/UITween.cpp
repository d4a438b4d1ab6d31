#include "ui/Tween/UITween.h"

#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/Widget/UITween.h"

using engine::Ref;

namespace {

UITween* Live(const Ref<UITween>& r) {
  UITween* t = r.get();
  if (!t || t->destroyRequested()) return nullptr;
  engine::GameObject* go = t->gameObject();
  if (!go || go->destroyRequested()) return nullptr;
  return t;
}

void Later(UITween* self, float delay, bool realTime, void (UITween::*fn)()) {
  Ref<UITween> ref(self);
  engine::Tweens::DelayedCall(
      delay,
      [ref, fn] {
        if (UITween* t = Live(ref)) (t->*fn)();
      },
      realTime);
}

void SendShowMessage(UITween* t) { t->SendMessage("VUNOUIShow"); }
void SendHideMessage(UITween* t) { t->SendMessage("VUNOUIHide"); }

}  // namespace

// ------------------------------------------------------------------ parts

engine::RectTransform* UITween::GetRectTrandform() {
  if (!rectTransform) rectTransform = gameObject()->rectTransform();
  return rectTransform.get();
}
engine::ui::Graphic* UITween::GetImage() {
  if (!image) image = GetComponent<engine::ui::Graphic>();
  return image.get();
}
engine::SpriteRenderer* UITween::GetSpriteRender() { return GetComponent<engine::SpriteRenderer>(); }

bool UITween::ValidType() const {
  int k = static_cast<int>(tweenType);
  return k >= 0 && k <= 4;
}

bool UITween::HasPart(std::string* missing) {
  switch (tweenType) {
    case UITweenType::uiPosition:
      if (isTransfromPosition || GetRectTrandform()) return true;
      *missing = "UI rect";
      return false;
    case UITweenType::uiRectTransfrom:
      if (GetRectTrandform()) return true;
      *missing = "UI rect";
      return false;
    case UITweenType::uiColor:
      if (isSprite ? GetSpriteRender() != nullptr : GetImage() != nullptr) return true;
      *missing = isSprite ? "sprite renderer" : "UI graphic";
      return false;
    default: return true;
  }
}

engine::Object* UITween::PartObject() {
  if (tweenType == UITweenType::uiColor)
    return isSprite ? static_cast<engine::Object*>(GetSpriteRender()) : static_cast<engine::Object*>(GetImage());
  return transform();
}

void UITween::SetColorOfPart(const engine::Color& c) {
  if (isSprite) {
    if (engine::SpriteRenderer* s = GetSpriteRender()) s->color = c;
  } else if (engine::ui::Graphic* g = GetImage()) {
    g->color(c);
  }
}
engine::Color UITween::ColorOfPart() {
  if (isSprite) {
    engine::SpriteRenderer* s = GetSpriteRender();
    return s ? s->color : engine::Color::clear();
  }
  engine::ui::Graphic* g = GetImage();
  return g ? g->color() : engine::Color::clear();
}

void UITween::ApplyState(State s) {
  auto pick = [s](const auto& a, const auto& b, const auto& c) { return s == State::ShowStart ? a : s == State::ShowTarget ? b : c; };
  switch (tweenType) {
    case UITweenType::uiPosition: {
      glm::vec3 v = pick(showStartPosition, showTargetPosition, hidePosition);
      if (isTransfromPosition)
        transform()->localPosition(v);
      else if (auto* rt = GetRectTrandform())
        rt->anchoredPosition3D(v);
      break;
    }
    case UITweenType::uiScale: transform()->localScale(pick(showStartScale, showTargetScale, hideScale)); break;
    case UITweenType::uiRotate: transform()->localEulerAngles(pick(showStartAngle, showTargetAngle, hideAngle)); break;
    case UITweenType::uiRectTransfrom:
      if (auto* rt = GetRectTrandform()) rt->sizeDelta(pick(showStartSize, showTargetSize, hideSize));
      break;
    case UITweenType::uiColor: SetColorOfPart(pick(showStartColor, showTargetColor, hideColor)); break;
  }
}

engine::Tween UITween::MakeTween(State s, float d) {
  auto pick = [s](const auto& a, const auto& b, const auto& c) { return s == State::ShowStart ? a : s == State::ShowTarget ? b : c; };
  switch (tweenType) {
    case UITweenType::uiPosition: {
      glm::vec3 end = pick(showStartPosition, showTargetPosition, hidePosition);
      if (isTransfromPosition) return engine::TweenLocalPosition(transform(), end, d);
      engine::RectTransform* rt = GetRectTrandform();
      return engine::To(
          rt, [rt] { return rt->anchoredPosition3D(); }, [rt](glm::vec3 v) { rt->anchoredPosition3D(v); }, end, d);
    }
    case UITweenType::uiScale:
      return engine::TweenLocalScale(transform(), pick(showStartScale, showTargetScale, hideScale), d);
    case UITweenType::uiRotate:
      return engine::TweenLocalRotation(transform(), pick(showStartAngle, showTargetAngle, hideAngle), d,
                                        engine::RotateMode::Fast);
    case UITweenType::uiRectTransfrom:
      return engine::TweenSizeDelta(GetRectTrandform(), pick(showStartSize, showTargetSize, hideSize), d);
    case UITweenType::uiColor: {
      // Runs on this component, carries the tinted part as its id.
      engine::Object* part = PartObject();
      engine::Tween t = engine::To(
          this, [this] { return ColorOfPart().vec(); }, [this](glm::vec4 c) { SetColorOfPart(engine::Color(c)); },
          pick(showStartColor, showTargetColor, hideColor).vec(), d);
      if (part) t.SetId(part);
      return t;
    }
  }
  return {};
}

// ------------------------------------------------------------------ show / hide

void UITween::PlayTo(bool show) {
  isShow = show;
  isHide = !show;
  const float delay = show ? showDelayTime : hideDelayTime;
  {
    Ref<UITween> ref(this);
    engine::Tweens::DelayedCall(
        delay,
        [ref, show] {
          if (UITween* t = Live(ref)) show ? SendShowMessage(t) : SendHideMessage(t);
        },
        ignoreTimeScale);
  }
  if (!ValidType()) {
    engine::Debug::LogError(engine::Format("UITween.{0}: '{1}' (tween '{2}') has an unknown tween kind {3}",
                                           show ? "Show" : "Hide", gameObject()->name(), tweenName,
                                           static_cast<int>(tweenType)));
    return;
  }
  std::string missing;
  if (!HasPart(&missing)) {
    // Nothing to animate: say so, and still end after the delay so that
    // listeners of the end go on.
    engine::Debug::LogError(engine::Format("UITween.{0}: '{1}' (tween '{2}') has no {3}; it ends without moving",
                                           show ? "Show" : "Hide", gameObject()->name(), tweenName, missing));
    isTweening = true;
    Later(this, delay, ignoreTimeScale, &UITween::TweenOver);
    return;
  }
  if (!isRelated) ApplyState(show ? State::ShowStart : State::ShowTarget);
  engine::Tween t = MakeTween(show ? State::ShowTarget : State::Hide, show ? showTime : hideTime);
  t.SetDelay(delay)
      .SetLoops(show ? showLoopTime : hideLoopTime, show ? showLoopType : hideLoopType)
      .SetUpdate(ignoreTimeScale);
  if (isRelated) t.SetRelative(true);
  Ref<UITween> self(this);
  t.OnComplete([self] {
    if (UITween* p = Live(self)) p->TweenOver();
  });
  isTweening = true;
  if (show ? useShowAnmation : useHideAnmation)
    t.SetEase(show ? showAnimationCurve : hideAnimationgCurve);
  else
    t.SetEase(show ? showEase : hideEase);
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
  if (HasPart(&missing)) {
    if (engine::Object* part = PartObject()) engine::Tweens::Kill(part);
    ApplyState(s);
  } else {
    engine::Debug::LogError(engine::Format("UITween: '{0}' (tween '{1}') has no {2}", gameObject()->name(),
                                           tweenName, missing));
  }
  if (s == State::ShowTarget) {
    isShow = true;
    isHide = false;
  } else if (s == State::Hide) {
    isShow = false;
    isHide = true;
  }
  isTweening = false;
}

void UITween::SetShow() { Jump(State::ShowStart); }
void UITween::SetTarget() { Jump(State::ShowTarget); }
void UITween::SetHide() { Jump(State::Hide); }

void UITween::TweenOver() {
  isTweening = false;
  OnOver.Invoke();
  if (!useTweenOverCall) return;
  if (isShow && !ShowOverNextIDToPlayer.empty()) {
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
  for (UITween* t : engine::FindObjectsOfType<UITween>()) out.emplace_back(t);
  return out;
}

namespace {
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
  bool any = false;
  ForNamed(id, tweens, ignoreName, [&](UITween& t) { any = any || t.isTweening; });
  return any;
}

// ------------------------------------------------------------------ editing aid

void UITween::ChangeToNewVersion() {
  using NewTween = Tavrin::Widget::UITween;
  if (!newVersionTween) newVersionTween = gameObject()->AddComponent<NewTween>();
  NewTween& n = *newVersionTween;
  if (ValidType()) n.tweenType = static_cast<NewTween::UITweenType>(static_cast<int>(tweenType));
  n.tweenName = tweenName;
  n.showTime = showTime;
  n.hideTime = hideTime;
  n.showDelayTime = showDelayTime;
  n.hideDelayTime = hideDelayTime;
  n.showEase = showEase;
  n.hideEase = hideEase;
  n.useShowAnmation = useShowAnmation;
  n.useHideAnmation = useHideAnmation;
  n.showAnimationCurve = showAnimationCurve;
  n.hideAnimationgCurve = hideAnimationgCurve;
  n.ignoreTimeScale = ignoreTimeScale;
  n.showLoopTime = showLoopTime;
  n.showLoopType = showLoopType;
  n.hideLoopTime = hideLoopTime;
  n.hideLoopType = hideLoopType;
  n.autoPlay = autoPlay;
  n.autoPlayThisID = autoPlayThisID;
  n.isTweening = isTweening;
  n.isRelated = isRelated;
  n.isTransfromPosition = isTransfromPosition;
  n.isSprite = isSprite;
  n.isShow = isShow;
  n.isHide = isHide;
  n.useTweenOverCall = useTweenOverCall;
  n.ShowOverNextIDToPlayer = ShowOverNextIDToPlayer;
  n.HideOverNextIDToPlayer = HideOverNextIDToPlayer;
  n.ShowOverNextIDToPlayerDelay = ShowOverNextIDToPlayerDelay;
  n.HideOverNextIDToPlayerDelay = HideOverNextIDToPlayerDelay;
  n.showOverIsUseShow = showOverIsUseShow;
  n.HideOverIsUseShow = HideOverIsUseShow;
  n.showStartPosition = showStartPosition;
  n.showTargetPosition = showTargetPosition;
  n.hidePosition = hidePosition;
  n.showStartAngle = showStartAngle;
  n.showTargetAngle = showTargetAngle;
  n.hideAngle = hideAngle;
  n.showStartScale = showStartScale;
  n.showTargetScale = showTargetScale;
  n.hideScale = hideScale;
  n.showStartSize = showStartSize;
  n.showTargetSize = showTargetSize;
  n.hideSize = hideSize;
  n.showStartColor = showStartColor;
  n.showTargetColor = showTargetColor;
  n.hideColor = hideColor;
}

// ------------------------------------------------------------------ lifecycle

void UITween::Awake() {
  isTweening = false;
  GetRectTrandform();
}

void UITween::Start() {
  if (autoPlay) Show();
  if (autoPlayThisID) ShowTween(tweenName);
}

// ------------------------------------------------------------------ ButtonScaleTween

void ButtonScaleTween::OnPointerDown(engine::ui::PointerEventData&) {
  engine::TweenLocalScale(transform(), scaleTarget, tweenTime).SetEase(ease).SetUpdate(true);
}
void ButtonScaleTween::OnPointerUp(engine::ui::PointerEventData&) {
  engine::TweenLocalScale(transform(), oldScale, tweenTime).SetEase(ease).SetUpdate(true);
}
void ButtonScaleTween::OnPointerExit(engine::ui::PointerEventData&) {
  engine::TweenLocalScale(transform(), oldScale, tweenTime).SetEase(ease).SetUpdate(true);
}

// ------------------------------------------------------------------ registration

namespace {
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
  r.Field("tweenType", &T::tweenType)
      .Field("tweenName", &T::tweenName)
      .Field("showTime", &T::showTime)
      .Field("hideTime", &T::hideTime)
      .Field("showDelayTime", &T::showDelayTime)
      .Field("hideDelayTime", &T::hideDelayTime)
      .Field("showEase", &T::showEase)
      .Field("useShowAnmation", &T::useShowAnmation)
      .Field("useHideAnmation", &T::useHideAnmation)
      .Field("showAnimationCurve", &T::showAnimationCurve)
      .Field("hideAnimationgCurve", &T::hideAnimationgCurve)
      .Field("hideEase", &T::hideEase)
      .Field("ignoreTimeScale", &T::ignoreTimeScale)
      .Field("showLoopTime", &T::showLoopTime)
      .Field("hideLoopTime", &T::hideLoopTime)
      .Field("showLoopType", &T::showLoopType)
      .Field("hideLoopType", &T::hideLoopType)
      .Field("autoPlay", &T::autoPlay)
      .Field("autoPlayThisID", &T::autoPlayThisID)
      .Field("isTweening", &T::isTweening)
      .Field("isRelated", &T::isRelated)
      .Field("isTransfromPosition", &T::isTransfromPosition)
      .Field("isSprite", &T::isSprite)
      .Field("isShow", &T::isShow)
      .Field("isHide", &T::isHide)
      .Field("useTweenOverCall", &T::useTweenOverCall)
      .Field("ShowOverNextIDToPlayer", &T::ShowOverNextIDToPlayer)
      .Field("HideOverNextIDToPlayer", &T::HideOverNextIDToPlayer)
      .Field("ShowOverNextIDToPlayerDelay", &T::ShowOverNextIDToPlayerDelay)
      .Field("HideOverNextIDToPlayerDelay", &T::HideOverNextIDToPlayerDelay)
      .Field("showOverIsUseShow", &T::showOverIsUseShow)
      .Field("HideOverIsUseShow", &T::HideOverIsUseShow)
      .Field("showStartPosition", &T::showStartPosition)
      .Field("showTargetPosition", &T::showTargetPosition)
      .Field("hidePosition", &T::hidePosition)
      .Field("showStartAngle", &T::showStartAngle)
      .Field("showTargetAngle", &T::showTargetAngle)
      .Field("hideAngle", &T::hideAngle)
      .Field("showStartScale", &T::showStartScale)
      .Field("showTargetScale", &T::showTargetScale)
      .Field("hideScale", &T::hideScale)
      .Field("showStartSize", &T::showStartSize)
      .Field("showTargetSize", &T::showTargetSize)
      .Field("hideSize", &T::hideSize)
      .Field("showStartColor", &T::showStartColor)
      .Field("showTargetColor", &T::showTargetColor)
      .Field("hideColor", &T::hideColor)
      .Field("OnOver", &T::OnOver)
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
