#pragma once
// A joint item: one scalar of a machine part (a local angle, coordinate,
// scale factor or measured length) kept between two limits and moved toward
// a target at a set speed, every frame or every physics step. Targets are
// addressed in percent of the range. A move started with BeginAction calls a
// one-shot callback once the item and all of its sub-item moves are done.
//
// Connected items are refreshed whenever this item applies a value (a piston
// follows an arm); watched items (checkFreshRelativeList) make an item follow
// others instead of moving by speed.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "machines/JointItems/JointItemConfigure.h"

namespace JointItems {

// When an item steps.
enum class UpdateType : int {
  Normal = 0,           // every frame, scaled frame time
  IgnoreTimeScale = 1,  // every frame, unscaled frame time
  Fixed = 2,            // every physics step, fixed step time
};

enum class ConnectItemRotaitonOption : int { InverseRotation = -1, None = 0, SameRotation = 1 };

class JointItem : public engine::Behaviour {
  KELVOR_TYPE(JointItem, engine::Behaviour)

 public:
  using CallBack = std::function<void(engine::GameObject*)>;

  engine::Ref<engine::Transform> itemRoot;
  int actionDirection = 0;  // -1, 0 (idle) or +1
  glm::vec3 actionCurrentValue{0.0f};
  glm::vec2 actionLimit{0.0f, 0.0f};  // lower (x), upper (y)
  float actionSpeed = 0.0f;
  float targetValue = 0.0f;
  bool xAxis = false;
  bool yAxis = false;
  bool zAxis = false;  // not consulted: z is the fallback axis
  UpdateType updateType = UpdateType::Normal;
  CallBack endActionCallBack;
  bool autoFreshItem = false;
  std::vector<engine::Ref<JointItem>> connectedItems;
  std::vector<JointItemConfigure> subJointItem;
  std::vector<engine::Ref<engine::GameObject>> subJointItemFinishGameObject;
  std::vector<engine::Ref<JointItem>> checkFreshRelativeList;
  std::vector<float> checkFreshRelativeValueList;

  float Length() const;
  float lower() const { return actionLimit.x; }
  float upper() const { return actionLimit.y; }

  // ---- overridable operations
  virtual void Reset();
  void Start() override;
  virtual void Init() {}
  void Update() override;
  void FixedUpdate() override;
  virtual void FreshItem();
  virtual void FreshItem(bool ignorePreState);
  virtual bool CheckNeedFreshItem();
  virtual void FreshConnectedItem();
  virtual bool CheckEndActionFlag(float& value, float LowLimit, float highLimit);
  virtual void SetActionDirection(int targetDirection, float newTargetValue);
  virtual void SetTargetValue(float value, bool immediatelyFlag);
  virtual void SetCurrentValue(float value);

  // ---- moves
  void BeginAction(float percent, CallBack callback);
  // The same; place names the caller (a sequence step) in error lines.
  void BeginAction(float percent, CallBack callback, const std::string& place);
  void Skip();
  void StepAction(float action);
  float StepDelta() const;
  void EndAction();
  void FinishItem(engine::GameObject* object);
  bool CheckEndActionFlag(float& value);
  void SetActionDirection(int targetDirection);
  void SetTargetValue(float value);
  void SetPercentValue(float percent, bool immediatelyFlag);
  void SetPercentValue(float percent);

  // ---- values
  float GetCurrentValue() const;
  float GetPercentValue() const;
  float GetValueFromPercent(float percent) const;
  float GetPercentFromValue(float value) const;
  int CompareWithCurrentValue(float value) const;
  void RecaculateActionSpeed(float duration);
  void RecaculateActionSpeed(float targetPercent, float duration);
  bool InActionState() const;
  void LocalScalePositionToNormalScale(glm::vec3& v) const;

  // What keeps this item from moving as configured (no part, bad limits);
  // empty when it can move. Kinds add their own needs.
  virtual std::string SetupProblem() const;

  // ---- utilities
  static float GetVectorValue(const glm::vec3& vector, bool xflag, bool yflag, bool zflag);
  static glm::vec3 SetVectorValue(glm::vec3& vector, float targetValue, bool xflag, bool yflag, bool zflag);
  // When the callback is set: runs clear (if set), then the callback; this
  // form writes the debug line "use invo clear call back" before the call.
  static void InvokeAndClearCallBack(std::function<void()> callback, const std::function<void()>& clear);
  static void InvokeAndClearCallBack(CallBack callback, engine::GameObject* item, const std::function<void()>& clear);

 protected:
  void StoreClamped(float value);
  // The transform that the kind writes, or null (never throws).
  engine::Transform* root() const { return itemRoot.get(); }

 private:
  bool keepReports_ = false;  // inside Skip's jump
};

}  // namespace JointItems
