#pragma once
// The older named show and hide tween that most game screens use. It keeps no
// registry: every call by name searches the loaded scenes for the active
// tweens of that name, and a show or hide by name always plays, whatever
// state the tween is in. A name reaches only tweens of this class.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class SpriteRenderer;
}
namespace Tavrin::Widget {
class UITween;
}

class UITween : public engine::Behaviour {
  KELVOR_TYPE(UITween, engine::Behaviour)

 public:
  enum class UITweenType : int { uiPosition = 0, uiScale = 1, uiRotate = 2, uiRectTransfrom = 3, uiColor = 4 };
  using TweenOverEvent = engine::ui::UIEvent<>;

  UITweenType tweenType = UITweenType::uiPosition;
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
  int hideLoopTime = 1;
  engine::LoopType showLoopType = engine::LoopType::Restart;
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
  TweenOverEvent OnOver;
  // Declared for the scene data; nothing reads it.
  bool saveInPlay = false;

  // Caches.
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::ui::Graphic> image;
  engine::Ref<Tavrin::Widget::UITween> newVersionTween;

  using TweenArray = std::vector<engine::Ref<UITween>>;

  // ---- calls by name (active tweens of the loaded scenes)
  static void ShowTween(const std::string& tweenId);
  static void HideTween(const std::string& tweenId);
  static void SetTweenShow(const std::string& tweenId);
  static void SetTweenTarget(const std::string& tweenId);
  static void SetTweenHide(const std::string& tweenId);
  static bool GetIsTweening(const std::string& tweenId);
  // The same over a given array; every element when ignoreName.
  static void ShowTween(const std::string& tweenId, const TweenArray& tweens, bool ignoreName);
  static void HideTween(const std::string& tweenId, const TweenArray& tweens, bool ignoreName);
  static void SetTweenShow(const std::string& tweenId, const TweenArray& tweens, bool ignoreName);
  static void SetTweenTarget(const std::string& tweenId, const TweenArray& tweens, bool ignoreName);
  static void SetTweenHide(const std::string& tweenId, const TweenArray& tweens, bool ignoreName);
  static bool GetIsTweening(const std::string& tweenId, const TweenArray& tweens, bool ignoreName);
  // The active tweens of the loaded scenes, in search order.
  static TweenArray FindActive();

  // ---- instance operations
  void Show();
  void Hide();
  void SetShow();
  void SetTarget();
  void SetHide();
  void TweenOver();
  void ShowOverPlayNextTween();
  void HideOverPlayNextTween();
  void ShowAllThisName();
  void HideAllThisName();
  void ShowUIByName();
  void HideUIByName();
  engine::RectTransform* GetRectTrandform();
  engine::ui::Graphic* GetImage();
  engine::SpriteRenderer* GetSpriteRender();
  // Editing aid: adds the framework tween to this object with these settings.
  void ChangeToNewVersion();

  void Awake() override;
  void Start() override;

 private:
  enum class State { ShowStart, ShowTarget, Hide };
  bool ValidType() const;
  bool HasPart(std::string* missing);
  engine::Object* PartObject();
  void ApplyState(State s);
  engine::Tween MakeTween(State end, float duration);
  void PlayTo(bool show);
  void Jump(State s);
  void SetColorOfPart(const engine::Color& c);
  engine::Color ColorOfPart();
};

// Press feedback: scales a button up while it is held, back when released.

class ButtonScaleTween : public engine::Behaviour,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerUpHandler,
                         public engine::ui::IPointerExitHandler {
  KELVOR_TYPE(ButtonScaleTween, engine::Behaviour)

 public:
  glm::vec3 scaleTarget{1.1f, 1.1f, 1.1f};
  float tweenTime = 0.3f;
  engine::Ease ease = engine::Ease::OutExpo;
  glm::vec3 oldScale{1.0f, 1.0f, 1.0f};

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnPointerExit(engine::ui::PointerEventData& e) override;
};

// Holds a reference to one older tween for the scene data; no behaviour.
class TweenSaver : public engine::Behaviour {
  KELVOR_TYPE(TweenSaver, engine::Behaviour)

 public:
  engine::Ref<UITween> tween;
};
