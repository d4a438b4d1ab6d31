#pragma once
// Makes a list advance by itself while nobody touches the screen: after a
// pause it steps a paged list or glides a scroll area's content by one
// cell, again at a fixed interval, turning back or starting over at the
// ends. Any touch restarts the pause. The paged list is any component that
// answers AutoAdvancePager (the promotion library's page select does).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIEvent.h"
#include "services/ui/ScrollRectAdjust.h"

// A list of pages that the idle auto-advance can step.
class AutoAdvancePager {
 public:
  virtual ~AutoAdvancePager() = default;
  virtual int PagerNowPage() const = 0;
  virtual int PagerMaxPage() const = 0;
  virtual void PagerStep(int step) = 0;
  virtual void PagerSetPage(int page) = 0;  // clamped to the pages
};

class EmptyTouchAutoActionDeal : public engine::Behaviour {
  KELVOR_TYPE(EmptyTouchAutoActionDeal, engine::Behaviour)

 public:
  enum class LoopType : int { Restart = 0, Yoyo = 1 };

  engine::Ref<engine::ui::Text> testInfo;
  bool ignoreTimeScale = true;
  float detectTouchDelay = 0.0f;
  float detectTouchDelayLeft = 0.0f;
  float actionIntervalAfterPointUp = 2.0f;
  float actionIntervalAfterPreAction = 1.0f;
  float nextActionTimeLeft = -1.0f;
  engine::ui::UIEvent<> addtionActionAfterAutoAction;
  int moveDirection = 1;
  LoopType moveLoopType = LoopType::Restart;
  int maxPageOffset = 0;
  // A component that is an AutoAdvancePager.
  engine::Ref<engine::Behaviour> pageSelect;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  int elementOffset = 100;
  float scrollContentTweenDuration = 0.5f;
  bool alwayCaculatePositionRange = false;
  ScrollAxis scrollAxis = ScrollAxis::Horizontal;
  glm::vec2 contentPositionRange{0.0f};
  engine::Tween preTweener;

  // Touches on the screen, else pressed mouse buttons among left and right.
  static int currentScreenTouchCount();
  // Tests and tools: a stand-in for the touch count (negative: none).
  static int touchCountOverride;
  float deltaTime() const;

  void TriggerAutoAction();
  void CheckTriggePageStepAction();
  void CheckTriggerScrollRectScrollContent();
  void CaculateScrollRectContentPositionRange();
  void CheckPageSelectOrScrollItemInfo();
  void CheckTimeValues();
  void FreshTestInfo();
  AutoAdvancePager* pager() const;

  void Awake() override;
  void Start() override;
  void Update() override {
    CheckTimeValues();
    FreshTestInfo();
  }

 private:
  float RestartPause() const { return actionIntervalAfterPointUp > 0.0f ? actionIntervalAfterPointUp : actionIntervalAfterPreAction; }
};
