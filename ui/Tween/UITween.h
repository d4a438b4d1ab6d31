#pragma once
// The older named show and hide tween that most game screens use (what it
// shares with the framework's tween is in UITweenCommon.h). It keeps no
// registry: every call by name searches the loaded scenes for the active
// tweens of that name, and a show or hide by name always plays, whatever
// state the tween is in. A name reaches only tweens of this class.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIEvent.h"
#include "ui/Tween/UITweenCommon.h"

namespace Tavrin::Widget {
class UITween;
}

class UITween : public UITweenCommon {
  KELVOR_TYPE(UITween, engine::Behaviour)

 public:
  enum class UITweenType : int { uiPosition = 0, uiScale = 1, uiRotate = 2, uiRectTransfrom = 3, uiColor = 4 };
  using TweenOverEvent = engine::ui::UIEvent<>;

  UITweenType tweenType = UITweenType::uiPosition;
  // The rest of the settings: UITweenSettings.
  TweenOverEvent OnOver;
  // Declared for the scene data; nothing reads it.
  bool saveInPlay = false;

  // The framework tween made by ChangeToNewVersion.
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
  // Editing aid: adds the framework tween to this object with these settings.
  void ChangeToNewVersion();

  void Awake() override;
  void Start() override;

 private:
  bool ValidType() const { return IsCommonKind(static_cast<int>(tweenType)); }
  Kind kind() const { return static_cast<Kind>(tweenType); }
  void PlayTo(bool show);
  void Jump(State s);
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
