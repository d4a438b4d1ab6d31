#pragma once
// The show and hide tween of the window framework (what it shares with the
// older named tween is in ui/Tween/UITweenCommon.h). Each component animates one
// property of its object between three states (show start, show target,
// hide). Every enabled tween sits in the class-wide registry
// `totalTweenList`; the calls by name search that registry only and can skip
// tweens already in the requested state.
//
// A newer show or hide of one tween replaces the running one: the previous
// tween and its pending start message/event are stopped without completing,
// so the completion (and the one-shot `OverCallBack`) always belongs to the
// latest request and its end state.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"
#include "ui/Tween/UITweenCommon.h"

namespace Tavrin::Widget {

class UITween : public UITweenCommon {
  KELVOR_TYPE(UITween, engine::Behaviour)

 public:
  enum class UITweenType : int {
    uiPosition = 0,
    uiScale = 1,
    uiRotate = 2,
    uiRectTransfrom = 3,
    uiColor = 4,
    CanvasGroupAlpha = 5,
    FillAmount = 6,
    uiColorGradient = 7,
  };
  using TweenList = std::vector<engine::Ref<UITween>>;

  // ---- settings (the shared ones: UITweenSettings)
  UITweenType tweenType = UITweenType::uiPosition;
  // A hide starts from the show target (else from where the part is).
  bool isHideFromTarget = true;
  float startAlpha = 0.0f, showTargetAlpha = 0.0f, hideAlpha = 0.0f;
  float startFillAmont = 0.0f, showTargetFillAmont = 0.0f, hideFillAmont = 0.0f;
  engine::Gradient colorGradient;
  float currentGradient = 0.0f;
  float showStartColorGradient = 0.0f, showTargetColorGradient = 0.0f, hideColorGradient = 0.0f;
  bool hideActive = false;
  bool showActive = true;
  engine::Ref<engine::GameObject> rootTarget;
  engine::Ref<UITween> m_handler;
  // One-shot: run (after being cleared) by the next completion.
  std::function<void()> OverCallBack;
  engine::ui::UIEvent<> TweenStartEvent;
  engine::ui::UIEvent<> TweenOverEvent;
  // The tween of the last show or hide; stopped when the component goes.
  engine::Tween waitForDestroyTweener;

  // ---- caches (looked up on the tween's own object while empty; the
  // rect, graphic and sprite ones are UITweenCommon's)
  engine::Ref<engine::ui::Image> _uiImage;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;

  // ---- registry
  // Every enabled tween of the current runtime world, in the order enabled,
  // each once (a per-world state of the runtime).
  static TweenList& totalTweenList();
  static bool ShowDebug;

  // ---- instance operations
  void Show();
  void Hide();
  void SetShow();
  void SetTarget();
  void SetHide();
  void TweenOver();
  void SetActive();
  void ShowOverPlayNextTween();
  void HideOverPlayNextTween();
  engine::ui::Image* GetUIImage();
  engine::ui::CanvasGroup* GetCanvasGroup();

  // ---- calls by one name
  static void ShowTween(const std::string& tweenId, bool ingorePreState);
  static void HideTween(const std::string& tweenId, bool ingorePreState);
  static void SetTweenShow(const std::string& tweenId);
  static void SetTweenTarget(const std::string& tweenId);
  static void SetTweenHide(const std::string& tweenId);
  static bool GetIsTweening(const std::string& tweenId);

  // ---- collection and single-tween forms
  static void ShowTween(const std::vector<std::string>& tweenIds, bool ingorePreState);
  static void ShowTween(bool ingorePreState, const std::vector<std::string>& tweenIds);
  static void ShowTween(const TweenList& tweens, bool ingorePreState);
  static void ShowTween(bool ingorePreState, const TweenList& tweens);
  static void ShowTween(UITween* tween, bool ingorePreState);
  static void HideTween(const std::vector<std::string>& tweenIds, bool ingorePreState);
  static void HideTween(bool ingorePreState, const std::vector<std::string>& tweenIds);
  static void HideTween(const TweenList& tweens, bool ingorePreState);
  static void HideTween(bool ingorePreState, const TweenList& tweens);
  static void HideTween(UITween* tween, bool ingorePreState);
  static void SetTweenShow(const std::vector<std::string>& tweenIds);
  static void SetTweenShow(const TweenList& tweens);
  static void SetTweenShow(UITween* tween);
  static void SetTweenTarget(const std::vector<std::string>& tweenIds);
  static void SetTweenTarget(const TweenList& tweens);
  static void SetTweenTarget(UITween* tween);
  static void SetTweenHide(const std::vector<std::string>& tweenIds);
  static void SetTweenHide(const TweenList& tweens);
  static void SetTweenHide(UITween* tween);
  static void ToggleToState(const std::string& tweenName, bool showFlag, bool ingorePreState, bool withoutTween);
  static void ToggleToState(const TweenList& tweens, bool showFlag, bool ingorePreState, bool withoutTween);
  static void ToggleToState(bool showFlag, bool ingorePreState, bool withoutTween, const TweenList& tweens);

  // ---- by the tween's own name (bound to buttons and events)
  void ShowAllThisName();
  void HideAllThisName();
  void ShowUIByName();
  void HideUIByName();
  void SetUIShowByName();
  void SetUITargetByName();
  void SetUIHideByName();
  // Hides this tween; `callback` runs when the hide ends (after any
  // `OverCallBack` already set).
  void PerformOnHideTweens(std::function<void()> callback);

  // ---- editing aids
  glm::vec3 GetPositionValue();
  void GetPositionValue(const glm::vec3& v);
  glm::vec3 GetRotationValue();
  void GetRotationValue(const glm::vec3& v);
  glm::vec3 GetScaleValue();
  void GetScaleValue(const glm::vec3& v);
  glm::vec2 GetUiRectSizeValue();
  void GetUiRectSizeValue(const glm::vec2& v);
  engine::Color GetColorValue();
  void GetColorValue(const engine::Color& c);
  engine::Color uIComponentColor() { return GetColorValue(); }
  void uIComponentColor(const engine::Color& c) { GetColorValue(c); }
  float AlphaValue();
  void AlphaValue(float a);
  float FillAmountValue();
  void FillAmountValue(float f);
  void GradientValue(float g);
  void UpdateCurrentGradientColorValue();
  void UpdateShowStartValue();
  void UpdateTargetValue();
  void UpdateHideValue();
  void CheckAndAddCanvasGroup();
  UITween* GetTweenHandler() { return m_handler.get(); }
  static void UpdateShowStartValue(const TweenList& tweens);
  static void UpdateTargetValue(const TweenList& tweens);
  static void UpdateHideValue(const TweenList& tweens);
  static void UpdateCurrentGradientColorValue(const TweenList& tweens);
  static void PaterConfigureFromPrefabTween(UITween* target, UITween* prefab);

  // ---- lifecycle
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

  bool internalRegistered() const { return registered_; }

 private:
  // The part the kind animates, or a description of what is missing.
  bool HasPart(std::string* missing);
  engine::Object* PartObject();
  void ApplyState(State s);
  engine::Tween MakeTween(State end, float duration);
  void KillPartTweens();
  void CancelPending();
  void PlayTo(bool show);
  void Jump(State s);
  void Capture(State s);
  template <class F>
  static void ForEachNamed(const std::string& tweenId, F&& fn);
  static TweenList Snapshot(const TweenList& list);

  std::vector<engine::Tween> pending_;  // start message and start event of the running show/hide
  bool registered_ = false;
};

}  // namespace Tavrin::Widget
