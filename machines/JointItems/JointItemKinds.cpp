/*
 * Gives each kind of joint item its own way to read, apply and refresh its scalar. SetCurrentValue
 * is the common path: it stores the value, then writes actionCurrentValue to the part, or passes
 * the fraction on to the connected items for a length. FreshItem goes the other way and derives
 * the state from a target, by measuring a distance or copying a rotation. Init must run before the
 * first move, since it takes the starting value from the part or, for a length, works out the
 * limits.
 */
#include "machines/JointItems/JointItemKinds.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace JointItems {

// ------------------------------------------------------------------ LineItem

void LineItem::Init() { CaculateLineItemLimit(); }

// With initLength 2 and connected ranges of 1 and 3 the limits become 2 to 6. The sum starts
// afresh on each call, so repeated calls do not pile up; call it again after a connected item's
// limits change.
void LineItem::CaculateLineItemLimit() {
  actionLimit.x = actionLimit.y = initLength;
  for (auto& c : connectedItems)
    if (c) actionLimit.y += c->Length();
}

void LineItem::SetCurrentValue(float value) {
  StoreClamped(value);
  float f = std::clamp(GetPercentValue(), 0.0f, 100.0f) / 100.0f;
  // The loop runs over a copy, so a change to connectedItems during these calls cannot invalidate
  // it.
  auto items = connectedItems;
  for (auto& c : items)
    if (c) c->SetTargetValue(c->lower() + f * c->Length(), true);
}

void LineItem::FreshItem() {
  if (targetConnect) SetCurrentValue(GetDistance());
}

std::string LineItem::SetupProblem() const {
  // The negated test also catches limits that are not numbers. A length with no connected items
  // ends up here too, because Init makes its limits equal.
  if (!(lower() < upper()))
    return engine::Format("has equal or reversed limits ({0} to {1})", lower(), upper());
  return {};
}

float LineItem::GetDistance() {
  engine::Transform* r = root();
  if (!r || !targetConnect) return GetCurrentValue();
  targetPointLocalPosition = r->InverseTransformPoint(targetConnect->position());
  LocalScalePositionToNormalScale(targetPointLocalPosition);
  float d = glm::length(targetPointLocalPosition);
  engine::Debug::Log(engine::Format("{0} Distance {1}", gameObject()->name(), d));
  return d;
}

// ------------------------------------------------------------------ RotateLocalItem

void RotateLocalItem::Init() {
  engine::Transform* r = root();
  if (!r) return;
  float a = GetVectorValue(r->localEulerAngles(), xAxis, yAxis, zAxis);
  float chosen = a;
  // The angle read from the part may be a full turn away from the limits, so the equivalent angle
  // is taken when it lies nearer. With limits -30 to 60 a reading of 350 becomes -10: that is 20
  // from the lower limit, against 290 above the upper one.
  if (a > upper() && std::fabs((a - 360.0f) - lower()) < a - upper())
    chosen = a - 360.0f;
  else if (a < lower() && std::fabs((a + 360.0f) - upper()) < lower() - a)
    chosen = a + 360.0f;
  engine::Debug::Log(engine::Format("{0} --> local euler value {1} --> Limit :{2} --> target Init value {3}",
                                    gameObject()->name(), a, actionLimit, chosen),
                     gameObject());
  SetCurrentValue(chosen);
}

float RotateLocalItem::Wrap(float value) const {
  // floor rounds toward minus infinity, so values below the lower limit wrap as well. With lower
  // at -180, 190 gives 370, then 10, and returns -170; -190 gives -10, then 350, and returns 170.
  float rel = value - lower();
  float m = rel - std::floor(rel / 360.0f) * 360.0f;
  return lower() + std::clamp(m, 0.0f, 360.0f);
}

void RotateLocalItem::SetCurrentValue(float value) {
  if (CheckRotationLoop()) value = Wrap(value);
  StoreClamped(value);
  if (engine::Transform* r = root()) r->localEulerAngles(actionCurrentValue);
  FreshConnectedItem();
}

void RotateLocalItem::SetActionDirection(int targetDirection, float newTargetValue) {
  // A new target on a full-circle range switches looping on. Passing the present targetValue, as a
  // stop does, leaves unlimit as it was.
  if (Length() == 360.0f && newTargetValue != targetValue) unlimit = true;
  JointItem::SetActionDirection(targetDirection, newTargetValue);
}

void RotateLocalItem::SetTargetValue(float value, bool immediatelyFlag) {
  // A move to a definite target must be able to end, so looping is switched off before the base
  // class handles it.
  if (!immediatelyFlag) unlimit = false;
  JointItem::SetTargetValue(value, immediatelyFlag);
}

bool RotateLocalItem::CheckEndActionFlag(float& value, float LowLimit, float highLimit) {
  if (CheckRotationLoop()) {
    // While looping, the value is wrapped in place and no end is ever reported; the turn goes on
    // until unlimit is cleared or the item is stopped.
    value = Wrap(value);
    return false;
  }
  return JointItem::CheckEndActionFlag(value, LowLimit, highLimit);
}

// ------------------------------------------------------------------ TowardSupportItem

void TowardSupportItem::Reset() {
  if (engine::Transform* p = transform()->parent()) {
    std::string n = gameObject()->name();
    // The target is looked up by name under the parent: "ArmRoot" looks for "ArmTarget". Only the
    // first "Root" is replaced.
    auto at = n.find("Root");
    if (at != std::string::npos) n.replace(at, 4, "Target");
    targetConnect = p->Find(n);
  }
  JointItem::Reset();
}

void TowardSupportItem::FreshItem() {
  TowardLookAtForward();
  FreshConnectedItem();
}

void TowardSupportItem::TowardLookAtForward() {
  if (!targetConnect) return;
  switch (targetRotaitonOption) {
    case ConnectItemRotaitonOption::SameRotation: transform()->rotation(targetConnect->rotation()); break;
    case ConnectItemRotaitonOption::InverseRotation:
      targetConnect->Rotate(glm::vec3(0.0f, 180.0f, 0.0f), engine::Space::Self);
      break;
    case ConnectItemRotaitonOption::None: break;
  }
}

}  // namespace JointItems

// ------------------------------------------------------------------ MoveLocalItem

void MoveLocalItem::Init() {
  // The whole vector is read because SetCurrentValue writes all three coordinates back; without
  // this the coordinates off the chosen axis would jump to stale values.
  if (engine::Transform* r = root()) actionCurrentValue = r->localPosition();
}

void MoveLocalItem::SetCurrentValue(float value) {
  StoreClamped(value);
  if (engine::Transform* r = root()) r->localPosition(actionCurrentValue);
  FreshConnectedItem();
}

// ------------------------------------------------------------------ ScaleLocalItem

void ScaleLocalItem::Reset() {
  JointItem::Reset();
  AutoFindTarget();
}

void ScaleLocalItem::Init() {
  if (engine::Transform* r = root()) actionCurrentValue = r->localScale();
}

void ScaleLocalItem::SetCurrentValue(float value) {
  StoreClamped(value);
  if (engine::Transform* r = root()) r->localScale(actionCurrentValue);
  FreshConnectedItem();
}

void ScaleLocalItem::FreshItem() {
  // A part scaled to zero cannot map the target into its local space, so it gets a scale of 1
  // before the distance is measured.
  if (GetCurrentValue() == 0.0f) SetCurrentValue(1.0f);
  if (unitLength == 0.0f) return;  // no unit to measure in
  SetCurrentValue(GetDistance() / unitLength);
}

float ScaleLocalItem::GetDistance() {
  engine::Transform* r = root();
  // Without a target this returns the length that matches the present scale, so FreshItem's
  // division gives the same scale back.
  if (!r || !targetConnect) return GetCurrentValue() * unitLength;
  targetPointLocalPosition = r->InverseTransformPoint(targetConnect->position());
  LocalScalePositionToNormalScale(targetPointLocalPosition);
  return glm::length(targetPointLocalPosition);
}

void ScaleLocalItem::AutoFindTarget() {
  // An object "Rod" looks for "RodTarget" below itself first, then beside itself under its parent.
  // If neither exists, any earlier target is replaced by null.
  std::string n = gameObject()->name() + "Target";
  engine::Transform* t = transform()->Find(n);
  if (!t && transform()->parent()) t = transform()->parent()->Find(n);
  targetConnect = t;
}

// Call this while the part fits its target: a distance of 3 at scale 1.5 gives a unitLength of 2,
// after which a distance of 5 refreshes to scale 2.5. A scale of zero leaves unitLength unchanged.
void ScaleLocalItem::CaculateUnitLength() {
  actionCurrentValue = transform()->localScale();
  float v = GetCurrentValue();
  if (std::fabs(v) > FLT_MIN) unitLength = GetDistance() / v;
}

// ------------------------------------------------------------------ registration

KELVOR_REGISTER_AS(JointItems::LineItem, "LineItem") {
  using JointItems::LineItem;
  r.Field("targetConnect", &LineItem::targetConnect)
      .Field("targetPointLocalPosition", &LineItem::targetPointLocalPosition)
      .Field("initLength", &LineItem::initLength);
  r.Method("CaculateLineItemLimit", &LineItem::CaculateLineItemLimit);
}

KELVOR_REGISTER_AS(JointItems::RotateLocalItem, "RotateLocalItem") {
  using JointItems::RotateLocalItem;
  r.Field("unlimit", &RotateLocalItem::unlimit);
  r.Method("ToggleUnlimit", &RotateLocalItem::ToggleUnlimit);
}

KELVOR_REGISTER_AS(JointItems::TowardSupportItem, "TowardSupportItem") {
  using JointItems::TowardSupportItem;
  r.Field("targetConnect", &TowardSupportItem::targetConnect)
      .Field("targetRotaitonOption", &TowardSupportItem::targetRotaitonOption);
  r.Method("TowardLookAtForward", &TowardSupportItem::TowardLookAtForward);
}

KELVOR_REGISTER(MoveLocalItem) {}

KELVOR_REGISTER(ScaleLocalItem) {
  r.Field("targetConnect", &ScaleLocalItem::targetConnect)
      .Field("targetPointLocalPosition", &ScaleLocalItem::targetPointLocalPosition)
      .Field("unitLength", &ScaleLocalItem::unitLength);
  r.Method("AutoFindTarget", &ScaleLocalItem::AutoFindTarget);
  r.Method("CaculateUnitLength", &ScaleLocalItem::CaculateUnitLength);
}
