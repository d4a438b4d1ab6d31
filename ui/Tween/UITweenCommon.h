#pragma once
// What the two show and hide tweens share: the older named tween (::UITween,
// ui/Tween/UITween.h) and the window framework's (Tavrin::Widget::UITween,
// ui/Widget/UITween.h). Both animate one property of their object between
// three states (show start, show target, hide). Their settings, the parts
// they look up, the five kinds both number alike (position, scale, rotation,
// rect size, colour) and the scene-data fields of those settings live here.
// What differs (the registry, the calls by name, the framework's extra kinds
// and its start and end events) stays with each class.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {
class SpriteRenderer;
}

// The settings both tweens share (not the kind: each class has its own list).
struct UITweenSettings {
  std::string tweenName;
  float showTime = 0.5f;
  float hideTime = 0.5f;
  float showDelayTime = 0.0f;
  float hideDelayTime = 0.0f;
  engine::Ease showEase = engine::Ease::Linear;
  bool useShowAnmation = false;
  bool useHideAnmation = false;
  engine::AnimationCurve showAnimationCurve;
  engine::AnimationCurve hideAnimationgCurve;
  engine::Ease hideEase = engine::Ease::Linear;
  bool ignoreTimeScale = true;
  int showLoopTime = 1;
  engine::LoopType showLoopType = engine::LoopType::Restart;
  int hideLoopTime = 1;
  engine::LoopType hideLoopType = engine::LoopType::Restart;
  bool autoPlay = false;
  bool autoPlayThisID = false;
  bool isTweening = false;
  bool isRelated = false;
  bool isTransfromPosition = false;
  bool isSprite = false;
  bool isShow = false;
  bool isHide = false;
  bool useTweenOverCall = false;
  std::string ShowOverNextIDToPlayer;
  std::string HideOverNextIDToPlayer;
  float ShowOverNextIDToPlayerDelay = 0.0f;
  float HideOverNextIDToPlayerDelay = 0.0f;
  bool showOverIsUseShow = true;
  bool HideOverIsUseShow = true;
  glm::vec3 showStartPosition{0.0f}, showTargetPosition{0.0f}, hidePosition{0.0f};
  glm::vec3 showStartAngle{0.0f}, showTargetAngle{0.0f}, hideAngle{0.0f};
  glm::vec3 showStartScale{0.0f}, showTargetScale{0.0f}, hideScale{0.0f};
  glm::vec2 showStartSize{0.0f}, showTargetSize{0.0f}, hideSize{0.0f};
  engine::Color showStartColor{0, 0, 0, 0}, showTargetColor{0, 0, 0, 0}, hideColor{0, 0, 0, 0};
};

class UITweenCommon : public engine::Behaviour, public UITweenSettings {
 public:
  // ---- caches (looked up on the tween's own object while empty)
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::ui::Graphic> image;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  engine::RectTransform* GetRectTrandform();
  engine::ui::Graphic* GetImage();
  engine::SpriteRenderer* GetSpriteRender();

  // The scene-data fields of the shared settings, in their declared order.
  template <class T>
  static void RegisterSettings(engine::TypeBuilder<T>& r);

 protected:
  enum class State { ShowStart, ShowTarget, Hide };
  // The kinds both classes number alike (0..4).
  enum class Kind : int { Position = 0, Scale = 1, Rotate = 2, RectSize = 3, Color = 4 };
  static bool IsCommonKind(int kind) { return kind >= 0 && kind <= 4; }

  template <class V>
  static const V& Pick(State s, const V& start, const V& target, const V& hide) {
    return s == State::ShowStart ? start : s == State::ShowTarget ? target : hide;
  }

  // The part a common kind animates is there; otherwise *missing (when
  // given) names what is not.
  bool HasCommonPart(Kind k, std::string* missing);
  // The object whose tweens animate the part (the transform, or the tinted
  // graphic or sprite).
  engine::Object* CommonPartObject(Kind k);
  // Puts the part in the state's value at once.
  void ApplyCommonState(Kind k, State s);
  // A tween of the part to the state's value. Colour runs on this component
  // and carries the tinted part as its id; partGone (when given) is asked
  // before each write and skips it when the part went away.
  engine::Tween MakeCommonTween(Kind k, State s, float duration, std::function<bool()> partGone = nullptr);
  // Sets a show or hide tween going as the settings say (delay, loops, time
  // base, relative values, ease or curve) and marks the tween running; self's
  // TweenOver runs when it completes while self lives.
  template <class T>
  void RunShowOrHide(T* self, engine::Tween& t, bool show, float delay);
  void SetColorOfPart(const engine::Color& c);
  engine::Color ColorOfPart();
};

// The tween if it still lives and is not on its way out.
template <class T>
T* LiveTween(const engine::Ref<T>& r) {
  T* t = r.get();
  if (!t || t->destroyRequested()) return nullptr;
  engine::GameObject* go = t->gameObject();
  if (!go || go->destroyRequested()) return nullptr;
  return t;
}

// A delayed call that runs fn only while the tween lives.
template <class T>
engine::Tween LaterWhileLive(T* self, float delay, bool realTime, std::function<void(T&)> fn) {
  engine::Ref<T> ref(self);
  return engine::Tweens::DelayedCall(
      delay,
      [ref, fn = std::move(fn)] {
        if (T* t = LiveTween(ref)) fn(*t);
      },
      realTime);
}

template <class T>
void UITweenCommon::RunShowOrHide(T* self, engine::Tween& t, bool show, float delay) {
  t.SetDelay(delay)
      .SetLoops(show ? showLoopTime : hideLoopTime, show ? showLoopType : hideLoopType)
      .SetUpdate(ignoreTimeScale);
  if (isRelated) t.SetRelative(true);
  t.OnComplete([ref = engine::Ref<T>(self)] {
    if (T* p = LiveTween(ref)) p->TweenOver();
  });
  isTweening = true;
  if (show ? useShowAnmation : useHideAnmation)
    t.SetEase(show ? showAnimationCurve : hideAnimationgCurve);
  else
    t.SetEase(show ? showEase : hideEase);
}

template <class T>
void UITweenCommon::RegisterSettings(engine::TypeBuilder<T>& r) {
  r.Field("tweenName", &T::tweenName)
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
      .Field("showLoopType", &T::showLoopType)
      .Field("hideLoopTime", &T::hideLoopTime)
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
      .Field("hideColor", &T::hideColor);
}
