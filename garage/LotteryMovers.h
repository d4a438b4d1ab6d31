#pragma once
// The three ways a lottery (Lottery.h) moves, each with its own cell class,
// and the marquee lamps around it:
// - LotteryAxisMoveControl: an endless slot-machine reel; the cell nearest a
//   fixed pointer wins;
// - LotteryFrameMoveControl: fixed cells and a highlight frame hopping from
//   cell to cell, fading out and in, slowing down as the lottery's curve says;
// - LotteryWheelControl: a turning disc of sectors under a fixed pointer angle;
// - FlashLightControl: a ring of lamps in one of three blinking patterns, on
//   real time.
// The prize is drawn before the motion starts; the motion ends with the drawn
// cell under the pointer. The wheel's pointer index is wrapped into the cell
// range, so every angle names a cell.
#include <vector>

#include "engine/ui/Canvas.h"
#include "garage/Lottery.h"

class LotteryAxisMoveElement : public LotteryBaseElement {
  KELVOR_TYPE(LotteryAxisMoveElement, LotteryBaseElement)
};
class LotteryFrameMoveElement : public LotteryBaseElement {
  KELVOR_TYPE(LotteryFrameMoveElement, LotteryBaseElement)
};
class LotteryWheelElement : public LotteryBaseElement {
  KELVOR_TYPE(LotteryWheelElement, LotteryBaseElement)

 public:
  engine::Ref<engine::Transform> bgItemParent;
  std::vector<engine::Ref<engine::ui::Image>> bgFills;

  void SetAngleView(float angle);
  void SetColorView(const std::vector<engine::Color>& colors);
};

class LotteryAxisMoveControl : public LotteryBaseControl {
  KELVOR_TYPE(LotteryAxisMoveControl, LotteryBaseControl)

 public:
  // The scroll-bar directions: left-to-right 0, right-to-left 1,
  // bottom-to-top 2, top-to-bottom 3.
  int moveDirection = 1;
  engine::Ref<engine::Transform> axisMoveRoot, centerPivot, minLimit, maxLimit, tempPivot;
  float elementOffset = 200.0f;
  int additionRoundCount = 2;
  bool keepClampItemPosition = true;

  void ExcuteAction() override;
  void ApplyLayout() override;
  int GetCurrentPointElementIndex() override;
  void ClampItemPositions();
  int GetNearstItems(const engine::Transform* t) const;
  float GetPosition(const glm::vec3& p) const;
  void SetPosition(glm::vec3& p, float value) const;
  void AdjustPosition(glm::vec3& p, float value) const;
  // +1 for right-to-left and top-to-bottom, -1 for the other two.
  float Sense() const { return moveDirection == 1 || moveDirection == 3 ? 1.0f : -1.0f; }

 protected:
  void StartHook() override;
  void FrameHook() override;

 private:
  engine::Tween motion_;
};

class LotteryFrameMoveControl : public LotteryBaseControl {
  KELVOR_TYPE(LotteryFrameMoveControl, LotteryBaseControl)

 public:
  std::vector<engine::Ref<engine::Transform>> itemPositionParents, itemPositions;
  bool clockwise = true;
  float frameShowTweenDuration = 0.5f;
  float frameHideTweenDuration = 0.1f;
  engine::Ref<engine::ui::CanvasGroup> frameCanvasGroup;
  bool skipUnavailableItems = true;
  int additionRoundCount = 2;
  float tempDuration = 0.0f;
  int preValue = 0;
  int targetValue = 0;

  void ExcuteAction() override;
  void ApplyLayout() override;
  int GetCurrentPointElementIndex() override;
  void ShowFrame(int elementIndex, std::function<void()> callback);
  void HideFrame(std::function<void()> callback);
  void FadeFrame(float endValue, float fadeDuration, std::function<void()> callback);
  void CheckChangeElement();
  int ClampElementIndex(int index) const;
  int GetNearstItems(const engine::Transform* t) const;
  void GetItemPositions();
  static void GetChildPosition(std::vector<engine::Ref<engine::Transform>>& list, engine::Transform* parent,
                               bool includeDisactive);

 protected:
  void StartHook() override;

 private:
  engine::Tween fade_, pause_;
};

class LotteryWheelControl : public LotteryBaseControl {
  KELVOR_TYPE(LotteryWheelControl, LotteryBaseControl)

 public:
  struct WheelColorData {
    KELVOR_STRUCT(WheelColorData)
    std::vector<engine::Color> bgColor;
  };

  float selectorRotationOffset = 0.0f;
  float elementAngleValue = 30.0f;
  engine::Ref<engine::Transform> rotationRoot;
  int additionRoundCount = 2;
  int rotateMode = 1;  // the tween library's rotate mode: 1 = beyond 360 degrees
  std::vector<WheelColorData> wheelColorDatas;

  void ExcuteAction() override;
  void ApplyLayout() override;
  int GetCurrentPointElementIndex() override;
  // The z angle the disc stops at for a target cell.
  float StopAngle(int target) const;
  // The cell under the pointer for a disc angle (degrees, any value): the
  // nearest sector, halves to the even one, wrapped into the cell range.
  int IndexAtAngle(float discAngle) const;

 private:
  engine::Tween motion_;
};

class FlashLight : public engine::Behaviour {
  KELVOR_TYPE(FlashLight, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::GameObject>> onStateFlags, offStateFlags;
  bool lit = false;
  void SetLightState(bool on);
};

class FlashLightControl : public engine::Behaviour {
  KELVOR_TYPE(FlashLightControl, engine::Behaviour)

 public:
  enum class LightState : int { Normal = 0, Random = 1, RuningHorseLamp = 2 };
  LightState lightState = LightState::Normal;
  engine::Ref<engine::Transform> lightsParent;
  std::vector<engine::Ref<FlashLight>> lightItems;
  int nowIndex = 0;
  int horseLampCount = 0;
  float stateInterval = 2.0f;
  float stateTimeLeft = 0.0f;

  void Start() override;
  void Update() override;
  void ChangeState();
  void FreshState();
  void FreshNormalState();
  void FreshRandomState();
  void FreshHorseLampState();
  void SetLightState(FlashLight* light, bool on);
  void ToggleAllLight(bool on);
  void GetItems();
};
