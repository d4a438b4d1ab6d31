#pragma once
// The five kinds of joint item: a measured length driving connected items, a
// local angle, a support that aligns with its target, a local coordinate and
// a local scale factor.
#include "machines/JointItems/JointItem.h"

namespace JointItems {

// A length: the distance from itemRoot to targetConnect. Applying it sets the
// connected items to the same fraction of their ranges; no transform moves.
class LineItem : public JointItem {
  KELVOR_TYPE(LineItem, JointItem)

 public:
  engine::Ref<engine::Transform> targetConnect;
  glm::vec3 targetPointLocalPosition{0.0f};
  float initLength = 0.0f;

  void Init() override;
  void SetCurrentValue(float value) override;
  void FreshItem() override;
  using JointItem::FreshItem;
  std::string SetupProblem() const override;

  float GetDistance();
  // lower = upper = initLength, then the connected items' ranges added on top.
  void CaculateLineItemLimit();
};

// One local Euler angle (degrees) of itemRoot. With a 360-degree range an
// open-ended direction turns it round and round (unlimit).
class RotateLocalItem : public JointItem {
  KELVOR_TYPE(RotateLocalItem, JointItem)

 public:
  bool unlimit = false;

  void Init() override;
  void SetCurrentValue(float value) override;
  void SetActionDirection(int targetDirection, float newTargetValue) override;
  using JointItem::SetActionDirection;
  void SetTargetValue(float value, bool immediatelyFlag) override;
  using JointItem::SetTargetValue;
  bool CheckEndActionFlag(float& value, float LowLimit, float highLimit) override;
  using JointItem::CheckEndActionFlag;

  void ToggleUnlimit(bool unlimitFlag) { unlimit = unlimitFlag; }
  bool CheckRotationLoop() const { return unlimit && Length() == 360.0f; }

 private:
  float Wrap(float value) const;
};

// A plain value; on refresh it aligns with its target.
class TowardSupportItem : public JointItem {
  KELVOR_TYPE(TowardSupportItem, JointItem)

 public:
  engine::Ref<engine::Transform> targetConnect;
  ConnectItemRotaitonOption targetRotaitonOption = ConnectItemRotaitonOption::None;

  void Reset() override;
  void FreshItem() override;
  using JointItem::FreshItem;
  void TowardLookAtForward();
};

}  // namespace JointItems

// One local coordinate of itemRoot.
class MoveLocalItem : public JointItems::JointItem {
  KELVOR_TYPE(MoveLocalItem, JointItems::JointItem)

 public:
  void Init() override;
  void SetCurrentValue(float value) override;
};

// A scale factor of itemRoot: the distance to targetConnect over unitLength.
class ScaleLocalItem : public JointItems::JointItem {
  KELVOR_TYPE(ScaleLocalItem, JointItems::JointItem)

 public:
  engine::Ref<engine::Transform> targetConnect;
  glm::vec3 targetPointLocalPosition{0.0f};
  float unitLength = 1.0f;

  void Reset() override;
  void Init() override;
  void SetCurrentValue(float value) override;
  void FreshItem() override;
  using JointItems::JointItem::FreshItem;

  float GetDistance();
  void AutoFindTarget();
  void CaculateUnitLength();
};
