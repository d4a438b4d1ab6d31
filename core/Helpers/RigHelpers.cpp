/*
 * Implements small scene behaviours that write transforms, IK goals and layers from values set on
 * the component. The work sits in methods that can also be called by name, while Awake, Start,
 * Update or OnAnimatorIK trigger it according to flags. The ground search is the most layered
 * part: a ray query picks a hit, SnapOnce turns it into a position, and the outermost overload
 * first settles the object underneath. The end of the file registers enums, fields and methods by
 * name, so those strings must match the names used in data.
 */
#include "core/Helpers/RigHelpers.h"

#include <algorithm>
#include <limits>

#include "core/MorlanMethodLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using engine::Debug;

namespace {
// Start values for searching a maximum or a minimum: any ordinary coordinate replaces them at the
// first comparison.
constexpr float kLowest = -3.4028235e38f;
constexpr float kHighest = 3.4028235e38f;
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
}  // namespace

// ---------------------------------------------------------------- IK targets

void AnimatorIKControl::ToggleTargetTransformRender(bool flag) {
  for (auto& c : iKConfigures) {
    if (!c.targetTransform) continue;
    // The renderer is found by its registered name, so that this helper does
    // not depend on the drawing library.
    auto* r = dynamic_cast<engine::Behaviour*>(c.targetTransform->gameObject()->GetComponent("MeshRenderer"));
    // Null when the lookup gives nothing or the component is not a Behaviour; such targets are
    // skipped.
    if (r) r->enabled(flag);
  }
}

void AnimatorIKControl::Start() { DisableRender(); }

// Copies the configured targets into pose, which has one slot per goal and per hint. Entries are
// applied in list order, so if two active entries name the same goal, the later one stands.
void AnimatorIKControl::OnAnimatorIK(int) {
  if (!animator) return;
  for (auto& c : iKConfigures) {
    if (!c.ikActive || !c.targetTransform) continue;
    // The mask keeps the index within 0 to 3, matching the four goals: an out-of-range 5 becomes 1
    // instead of reaching past the slots.
    auto& g = pose.goals[static_cast<size_t>(c.targetIk) & 3u];
    // One weight drives both position and rotation, so a goal cannot follow just one of them.
    g.positionWeight = g.rotationWeight = c.weight;
    g.position = c.targetTransform->position();
    g.rotation = c.targetTransform->rotation();
  }
  for (auto& h : iKHintConfigures) {
    auto& out = pose.hints[static_cast<size_t>(h.targetIkHint) & 3u];
    if (h.ikActive && h.targetTransform) {
      out.position = h.targetTransform->position();
      out.weight = h.weight;
    } else {
      // Only the weight is cleared; the position from the last active pass stays in the slot.
      out.weight = 0.0f;
    }
  }
}

// Sets all entries, inactive ones included. The value reaches the pose when OnAnimatorIK next
// copies it, and it is not clamped here.
void AnimatorIKControl::SetIkControlWeight(float w) {
  for (auto& c : iKConfigures) c.weight = w;
}
// Changes every entry with this goal, not just the first; if none matches, nothing happens.
void AnimatorIKControl::SetTargetIkControlWeight(AvatarIKGoal goal, float w) {
  for (auto& c : iKConfigures)
    if (c.targetIk == goal) c.weight = w;
}
void AnimatorIKControl::SetIkHintControlWeight(float w) {
  for (auto& h : iKHintConfigures) h.weight = w;
}
void AnimatorIKControl::SetTargetIkHintControlWeight(AvatarIKHint hint, float w) {
  for (auto& h : iKHintConfigures)
    if (h.targetIkHint == hint) h.weight = w;
}

// ---------------------------------------------------------------- look-at

void AxisForward::AutoFindTarget() {
  // For an object named "Arm" the target must be named "ArmTarget". It is looked for below the
  // object first and then below its parent, which finds a sibling.
  std::string want = gameObject()->name() + "Target";
  engine::Transform* t = transform()->Find(want);
  if (!t && transform()->parent()) t = transform()->parent()->Find(want);
  // Assigned even when nothing was found: an earlier target is then dropped, and
  // LookForwardWithAxis does nothing until a new one is set.
  targetTransform = t;
}

// Gives the target the name that AutoFindTarget looks for, so the link can be found again after
// the object itself was renamed.
void AxisForward::RenameTarget() {
  if (targetTransform) targetTransform->gameObject()->name(gameObject()->name() + "Target");
}

void AxisForward::LookForwardWithAxis() {
  if (!targetTransform) return;
  // The up direction comes from the root, so the roll follows the whole rig when it leans instead
  // of staying with the world's vertical.
  transform()->LookAt(targetTransform->position(), transform()->root()->up());
  // The extra roll about the object's own z axis must follow LookAt, which sets the orientation
  // anew and would discard a turn made before it. For the same reason the roll does not add up
  // from frame to frame.
  transform()->Rotate(glm::vec3(0.0f, 0.0f, rotationAdjust), engine::Space::Self);
}

void AxisForward::Update() { LookForwardWithAxis(); }

// ---------------------------------------------------------------- adjustments

glm::vec3 TransformAdjust::CurrentValue() const {
  engine::Transform* t = transform();
  // Only World reads world values; Self and Local both read the local ones. Scale ignores the
  // space and is always local.
  switch (targetProperties) {
    case TransformProperties::Position:
      return targetSpace == TransformAdjustSpace::World ? t->position() : t->localPosition();
    case TransformProperties::Rotaition:
      return targetSpace == TransformAdjustSpace::World ? t->eulerAngles() : t->localEulerAngles();
    case TransformProperties::Scale:
      return t->localScale();
  }
  // Reached only if the property holds a value outside the enum.
  return glm::vec3(0.0f);
}

// Chooses the space by the same rules as the getter. Adjust depends on this when it reads a value,
// changes it and writes it back.
void TransformAdjust::CurrentValue(const glm::vec3& v) {
  engine::Transform* t = transform();
  switch (targetProperties) {
    case TransformProperties::Position:
      if (targetSpace == TransformAdjustSpace::World)
        t->position(v);
      else
        t->localPosition(v);
      break;
    case TransformProperties::Rotaition:
      if (targetSpace == TransformAdjustSpace::World)
        t->eulerAngles(v);
      else
        t->localEulerAngles(v);
      break;
    case TransformProperties::Scale:
      t->localScale(v);
      break;
  }
}

void TransformAdjust::Adjust() {
  engine::Transform* t = transform();
  switch (targetCaculation) {
    case TransformAdjustCalculation::SetValue:
      CurrentValue(adjustValue);
      return;
    case TransformAdjustCalculation::multiply:
      // Multiplies axis by axis: (2, 3, 4) with (1, 0.5, 2) gives (2, 1.5, 8). Use 1, not 0, for
      // an axis that should stay.
      CurrentValue(CurrentValue() * adjustValue);
      return;
    case TransformAdjustCalculation::Addition:
      // Leaves the switch because adding depends on the space, which is handled below.
      break;
  }
  // World and Self move or turn along axes, while Local adds to the stored local numbers. With an
  // object turned 90 degrees about y and an adjustValue of (0, 0, 1), Self moves it along its own
  // forward direction, but Local raises localPosition.z by 1, along the parent's axis.
  bool axes = targetSpace != TransformAdjustSpace::Local;
  engine::Space space = targetSpace == TransformAdjustSpace::World ? engine::Space::World : engine::Space::Self;
  if (axes && targetProperties == TransformProperties::Position) {
    t->Translate(adjustValue, space);
  } else if (axes && targetProperties == TransformProperties::Rotaition) {
    t->Rotate(adjustValue, space);
  } else {
    // Also the path for Scale in every space, since there is no axis-based call for it.
    CurrentValue(CurrentValue() + adjustValue);
  }
}

// Draws each axis on its own, so equal start and end values pin an axis. The draw replaces
// adjustValue, and Adjust then applies it in the chosen mode; with Addition, repeated calls pile
// up.
void TransformAdjustRandom::RandomValue() {
  for (int i = 0; i < 3; ++i) adjustValue[i] = engine::Random::Range(randomStartValue[i], randomEndValue[i]);
  Adjust();
}

// ---------------------------------------------------------------- ground

glm::vec3 SetGroundPosition::GetGroundPosition(const glm::vec3& source, float detectOffset, uint32_t layerMask,
                                               glm::vec3& normal, engine::Collider*& hitCollider,
                                               GroundPositionType type) {
  // With no usable hit the source position comes back unchanged and hitCollider is null. The
  // normal is written only on a hit, so callers preset it to recognise that case.
  glm::vec3 result = source;
  float best = kLowest;
  hitCollider = nullptr;
  // Starts detectOffset above the source and reaches as far below it: a source at height 10 with
  // an offset of 3 is searched from 13 down to 7.
  auto hits = engine::Physics::RaycastAll(source + kUp * detectOffset, -kUp, 2.0f * detectOffset, layerMask,
                                          engine::QueryTriggerInteraction::Collide);
  for (auto& h : hits) {
    engine::Collider* c = h.collider();
    // The query reports triggers as well, but this overload accepts only solid colliders.
    if (!c || c->isTrigger()) continue;
    // Heights are compared with the source, and a hit exactly level with it passes both filters.
    if (type == GroundPositionType::Higher && h.point.y < source.y) continue;
    if (type == GroundPositionType::Lower && h.point.y > source.y) continue;
    // Keeps the highest hit left after the filter. With the source at 5 and hits at 7, 4 and 2,
    // Higher and Both give 7 and Lower gives 4. Hits arrive in no assumed order, so all are
    // compared.
    if (h.point.y < best) continue;
    result = h.point;
    normal = h.normal;
    hitCollider = c;
    best = h.point.y;
  }
  return result;
}

glm::vec3 SetGroundPosition::GetGroundPosition(const glm::vec3& source, float detectOffset, uint32_t layerMask,
                                               engine::Collider*& hitCollider, GroundPositionType type) {
  glm::vec3 normal(0.0f);
  return GetGroundPosition(source, detectOffset, layerMask, normal, hitCollider, type);
}

// A variant that can only raise the point: it starts from the source and accepts higher hits
// alone. With the source at 5, hits at 4 and 6 give 6, while a single hit at 4 leaves 5.
glm::vec3 SetGroundPosition::GetGroundPosition(const glm::vec3& source, float detectOffset, uint32_t layerMask) {
  glm::vec3 result = source;
  auto hits = engine::Physics::RaycastAll(source + kUp * detectOffset, -kUp, 2.0f * detectOffset, layerMask,
                                          engine::QueryTriggerInteraction::Collide);
  for (auto& h : hits) {
    engine::Collider* c = h.collider();
    if (!c) continue;
    // Triggers count here if their object's name contains "Ground"; the match is case-sensitive.
    bool counts = !c->isTrigger() || c->gameObject()->name().find("Ground") != std::string::npos;
    if (counts && h.point.y > result.y) result = h.point;
  }
  return result;
}

// Uses the component's own offset and layer mask. Besides returning the point it may turn the
// object, when setUpDirection is on.
glm::vec3 SetGroundPosition::GetGroundPosition(const glm::vec3& source, engine::Collider*& groundCollider,
                                               GroundPositionType type) {
  // Zero means "no ground found", which the slope step below tests for.
  glm::vec3 normal(0.0f);
  glm::vec3 result =
      GetGroundPosition(source, static_cast<float>(groundDetectOffset), groundLayer, normal, groundCollider, type);
  // Tilted onto the slope with the heading kept; without a ground normal the
  // orientation stays as it is.
  if (setUpDirection && glm::dot(normal, normal) > 0.0f) {
    // Must be read before the up direction is set, because that changes the yaw. If it goes from
    // 30 to 50, the object is turned back by 20 about its own up axis, which keeps the new tilt.
    float yaw = transform()->eulerAngles().y;
    transform()->up(glm::normalize(normal));
    float newYaw = transform()->eulerAngles().y;
    transform()->Rotate(glm::vec3(0.0f, -(newYaw - yaw), 0.0f), engine::Space::Self);
  }
  return result;
}

glm::vec3 SetGroundPosition::GetGroundPosition(const glm::vec3& source, GroundPositionType type) {
  engine::Collider* c = nullptr;
  return GetGroundPosition(source, c, type);
}

// Measures from the current position and stores the result, raised by upOffset, in groundPosiiton.
// It does not move the object, though the call inside may tilt it.
glm::vec3 SetGroundPosition::SnapOnce(engine::Collider*& found) {
  glm::vec3 p = GetGroundPosition(transform()->position(), found, positionType);
  groundPosiiton = p + kUp * upOffset;
  return groundPosiiton;
}

// Places a whole stack from the bottom up: if the ground found belongs to another
// SetGroundPosition, that one is settled first. Without actionFlag this object's position is only
// computed and returned, yet an object below is still moved.
glm::vec3 SetGroundPosition::GetGroundPosition(bool actionFlag, bool hideSelf) {
  engine::GameObject* go = gameObject();
  bool wasActive = go->activeSelf();
  // An inactive object's colliders take no part in ray queries, so the object does not find itself
  // as its ground.
  if (hideSelf && wasActive) go->SetActive(false);
  engine::Collider* found = nullptr;
  SnapOnce(found);
  if (checkGroudObject && found) {
    // The argument true asks for inactive objects too. The comparison with this stops the method
    // from calling itself on the same component.
    auto* below = found->gameObject()->GetComponentInParent<SetGroundPosition>(true);
    if (below && below != this) {
      below->GetGroundPosition(true, true);
      // Measured again because the object below may just have moved, which makes the first result
      // stale.
      SnapOnce(found);
    }
  }
  if (actionFlag) transform()->position(groundPosiiton);
  // Switches the object on again only if this call switched it off; one that was inactive before
  // stays inactive.
  if (wasActive && hideSelf) go->SetActive(true);
  return groundPosiiton;
}

void SetGroundPosition::Awake() {
  if (setTOGroundInAwake) SetTOGround();
}

// Independent of the Awake flag: with both set, the object is placed twice.
void SetGroundPosition::Start() {
  if (setTOGroundStart) SetTOGround();
}

// ---------------------------------------------------------------- layer and parent

void SetGameObjectLayer::SetToTargetLayer() {
  int layer = engine::LayerMask::NameToLayer(targetlayerName);
  // An unknown name gives a negative number. The object then keeps its layer, and the error names
  // both object and layer.
  if (layer < 0) {
    Debug::LogError("SetGameObjectLayer on " + gameObject()->name() + ": no layer named \"" + targetlayerName + "\"",
                    this);
    return;
  }
  MorlanMethod::SetGameObjectLayer(gameObject(), layer, includeChildren);
}

// initInAwake picks one of Awake and Start, so the layer is set once by these two, never twice.
void SetGameObjectLayer::Awake() {
  if (initInAwake) SetToTargetLayer();
}
void SetGameObjectLayer::Start() {
  if (!initInAwake) SetToTargetLayer();
}

// Awake and Start share this under the same either-or flag as SetGameObjectLayer.
void SetParentTransform::Init() { transform()->SetParent(targetParent.get(), worldPositionStays); }

void SetParentTransform::Awake() {
  if (initInAwake) Init();
}
void SetParentTransform::Start() {
  if (!initInAwake) Init();
}

// ---------------------------------------------------------------- group centre

void TransformCenterPositionTrack::TrackCenterPosition() {
  // The bounds start inside out, so the first item sets both corners.
  glm::vec3 lo(kHighest), hi(kLowest);
  bool any = false;
  for (auto& item : itemList) {
    if (!item) continue;
    glm::vec3 p = item->position();
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    any = true;
  }
  // Without a single item the bounds are still the start values, so the last position is kept.
  if (!any) return;
  // The middle of the bounding box, not the average: items at x = 0, 1 and 10 give 5, and extra
  // items between the outermost ones change nothing.
  position = (lo + hi) * 0.5f;
  if (centerTransform) centerTransform->position(position);
}

// Applies compare to each axis and returns the results; no limits are built in. With a maximum
// function, (1, 5, 2) and (3, 4, 2) give (3, 5, 2). An empty function returns current as it is.
glm::vec3 TransformCenterPositionTrack::ClampPosition(const glm::vec3& current, const glm::vec3& position,
                                                      const compareFunction& compare) {
  if (!compare) return current;
  return {compare(current.x, position.x), compare(current.y, position.y), compare(current.z, position.z)};
}

// Tracks once at Start as well, so the centre is set before the first Update.
void TransformCenterPositionTrack::Start() {
  if (autoTrack) TrackCenterPosition();
}
void TransformCenterPositionTrack::Update() {
  if (autoTrack) TrackCenterPosition();
}

// ---------------------------------------------------------------- per-axis copy

glm::vec3 TransformTrack::GetTargetValue(const glm::vec3& target, const glm::vec3& source, const glm::vec3& flag) {
  // The flag is both switch and factor: zero or less keeps the source axis, and a positive value
  // scales the target. Target (10, 20, 30), source (1, 2, 3) and flag (1, 0, 0.5) give (10, 2,
  // 15).
  glm::vec3 out;
  for (int i = 0; i < 3; ++i) out[i] = flag[i] > 0.0f ? target[i] * flag[i] : source[i];
  return out;
}

void TransformTrack::TrackInfo() {
  // Position and rotation are handled separately; each half needs both of its transforms and is
  // skipped otherwise.
  if (targetTrackPositionTransform && currentPositionTransform) {
    bool local = trackPositionUseLocalSpace;
    glm::vec3 target = local ? targetTrackPositionTransform->localPosition() : targetTrackPositionTransform->position();
    glm::vec3 source = local ? currentPositionTransform->localPosition() : currentPositionTransform->position();
    // Holds the value from before the write. If the rotation half runs too, it overwrites this
    // with its own.
    tempValue = source;
    targetPositionValue = GetTargetValue(target, source, trackPositionFlag);
    if (local)
      currentPositionTransform->localPosition(targetPositionValue);
    else
      currentPositionTransform->position(targetPositionValue);
  }
  if (targetTrackRotationTransform && currentRotationTransform) {
    // The rotation has its own space flag, so it can be local while the position follows in world
    // space.
    bool local = trackRotationUseLocalSpace;
    glm::vec3 target =
        local ? targetTrackRotationTransform->localEulerAngles() : targetTrackRotationTransform->eulerAngles();
    glm::vec3 source = local ? currentRotationTransform->localEulerAngles() : currentRotationTransform->eulerAngles();
    tempValue = source;
    // Works on Euler angles axis by axis, so a flag of 0.5 halves the angle itself and does not
    // blend between two orientations.
    targetRotaitionValue = GetTargetValue(target, source, trackRotationFlag);
    if (local)
      currentRotationTransform->localEulerAngles(targetRotaitionValue);
    else
      currentRotationTransform->eulerAngles(targetRotaitionValue);
  }
}

// ---------------------------------------------------------------- registration

namespace {
// The lambda runs once during static initialisation; the constant exists only to trigger it. The
// texts, including "Rotaition" and "multiply", are the names by which the values are known, so
// their spelling must be kept.
[[maybe_unused]] const bool kRigEnums = [] {
  engine::RegisterEnum<AvatarIKGoal>("AvatarIKGoal", {{"LeftFoot", AvatarIKGoal::LeftFoot},
                                                      {"RightFoot", AvatarIKGoal::RightFoot},
                                                      {"LeftHand", AvatarIKGoal::LeftHand},
                                                      {"RightHand", AvatarIKGoal::RightHand}});
  engine::RegisterEnum<AvatarIKHint>("AvatarIKHint", {{"LeftKnee", AvatarIKHint::LeftKnee},
                                                      {"RightKnee", AvatarIKHint::RightKnee},
                                                      {"LeftElbow", AvatarIKHint::LeftElbow},
                                                      {"RightElbow", AvatarIKHint::RightElbow}});
  engine::RegisterEnum<TransformAdjustSpace>("TransformAdjustSpace", {{"World", TransformAdjustSpace::World},
                                                                      {"Self", TransformAdjustSpace::Self},
                                                                      {"Local", TransformAdjustSpace::Local}});
  engine::RegisterEnum<TransformProperties>("TransformProperties", {{"Position", TransformProperties::Position},
                                                                    {"Rotaition", TransformProperties::Rotaition},
                                                                    {"Scale", TransformProperties::Scale}});
  engine::RegisterEnum<TransformAdjustCalculation>("TransformAdjustCalculation",
                                                   {{"Addition", TransformAdjustCalculation::Addition},
                                                    {"multiply", TransformAdjustCalculation::multiply},
                                                    {"SetValue", TransformAdjustCalculation::SetValue}});
  engine::RegisterEnum<GroundPositionType>("GroundPositionType", {{"Higher", GroundPositionType::Higher},
                                                                  {"Lower", GroundPositionType::Lower},
                                                                  {"Both", GroundPositionType::Both}});
  return true;
}();
}  // namespace

// Registered as a struct because it is the element type of iKConfigures, whose entries need named
// fields of their own.
KELVOR_REGISTER_STRUCT(IKConfigure) {
  r.Field("ikActive", &IKConfigure::ikActive)
      .Field("targetIk", &IKConfigure::targetIk)
      .Field("targetTransform", &IKConfigure::targetTransform)
      .Field("weight", &IKConfigure::weight);
}

KELVOR_REGISTER_STRUCT(IKHintConfigure) {
  r.Field("ikActive", &IKHintConfigure::ikActive)
      .Field("targetIkHint", &IKHintConfigure::targetIkHint)
      .Field("targetTransform", &IKHintConfigure::targetTransform)
      .Field("weight", &IKHintConfigure::weight);
}

KELVOR_REGISTER(AnimatorIKControl) {
  using T = AnimatorIKControl;
  r.Field("animator", &T::animator).Field("iKConfigures", &T::iKConfigures).Field("iKHintConfigures", &T::iKHintConfigures);
  // The weight setters registered here act on the whole list; the variants for a single goal or
  // hint are not registered.
  r.Method("EnableRender", &T::EnableRender)
      .Method("DisableRender", &T::DisableRender)
      .Method("ToggleTargetTransformRender", &T::ToggleTargetTransformRender)
      .Method("SetIkControlWeight", &T::SetIkControlWeight)
      .Method("SetIkHintControlWeight", &T::SetIkHintControlWeight);
}

KELVOR_REGISTER(AxisForward) {
  r.Field("targetTransform", &AxisForward::targetTransform).Field("rotationAdjust", &AxisForward::rotationAdjust);
  r.Method("AutoFindTarget", &AxisForward::AutoFindTarget)
      .Method("RenameTarget", &AxisForward::RenameTarget)
      .Method("LookForwardWithAxis", &AxisForward::LookForwardWithAxis);
}

KELVOR_REGISTER(TransformAdjust) {
  using T = TransformAdjust;
  r.Field("targetSpace", &T::targetSpace)
      .Field("targetProperties", &T::targetProperties)
      .Field("targetCaculation", &T::targetCaculation)
      .Field("adjustValue", &T::adjustValue);
  r.Method("Adjust", &T::Adjust);
}

// Adds just the two range ends; the mode, the space and adjustValue are registered with
// TransformAdjust.
KELVOR_REGISTER(TransformAdjustRandom) {
  r.Field("randomStartValue", &TransformAdjustRandom::randomStartValue)
      .Field("randomEndValue", &TransformAdjustRandom::randomEndValue);
  r.Method("RandomValue", &TransformAdjustRandom::RandomValue);
}

KELVOR_REGISTER(SetGroundPosition) {
  using T = SetGroundPosition;
  // groundPosiiton is a result, rewritten by each SnapOnce; the other fields are settings that the
  // code here only reads.
  r.Field("groundLayer", &T::groundLayer)
      .Field("groundDetectOffset", &T::groundDetectOffset)
      .Field("upOffset", &T::upOffset)
      .Field("setTOGroundInAwake", &T::setTOGroundInAwake)
      .Field("setTOGroundStart", &T::setTOGroundStart)
      .Field("setUpDirection", &T::setUpDirection)
      .Field("groundPosiiton", &T::groundPosiiton)
      .Field("checkGroudObject", &T::checkGroudObject)
      .Field("positionType", &T::positionType);
  r.Method("SetTOGround", &T::SetTOGround);
}

KELVOR_REGISTER(SetGameObjectLayer) {
  using T = SetGameObjectLayer;
  r.Field("targetlayerName", &T::targetlayerName)
      .Field("includeChildren", &T::includeChildren)
      .Field("initInAwake", &T::initInAwake);
  r.Method("SetToTargetLayer", &T::SetToTargetLayer);
}

KELVOR_REGISTER(SetParentTransform) {
  using T = SetParentTransform;
  r.Field("targetParent", &T::targetParent)
      .Field("initInAwake", &T::initInAwake)
      .Field("worldPositionStays", &T::worldPositionStays);
  r.Method("Init", &T::Init);
}

KELVOR_REGISTER(TransformCenterPositionTrack) {
  using T = TransformCenterPositionTrack;
  // position is rewritten by each tracking pass that finds an item, so a value set by hand lasts
  // only until then.
  r.Field("centerTransform", &T::centerTransform)
      .Field("position", &T::position)
      .Field("itemList", &T::itemList)
      .Field("autoTrack", &T::autoTrack);
  r.Method("TrackCenterPosition", &T::TrackCenterPosition);
}

KELVOR_REGISTER(TransformTrack) {
  using T = TransformTrack;
  // tempValue, targetPositionValue and targetRotaitionValue are results of TrackInfo and get
  // overwritten; the transforms, flags and space switches are its inputs.
  r.Field("tempValue", &T::tempValue)
      .Field("targetTrackPositionTransform", &T::targetTrackPositionTransform)
      .Field("currentPositionTransform", &T::currentPositionTransform)
      .Field("targetPositionValue", &T::targetPositionValue)
      .Field("trackPositionFlag", &T::trackPositionFlag)
      .Field("trackPositionUseLocalSpace", &T::trackPositionUseLocalSpace)
      .Field("targetTrackRotationTransform", &T::targetTrackRotationTransform)
      .Field("currentRotationTransform", &T::currentRotationTransform)
      .Field("targetRotaitionValue", &T::targetRotaitionValue)
      .Field("trackRotationFlag", &T::trackRotationFlag)
      .Field("trackRotationUseLocalSpace", &T::trackRotationUseLocalSpace);
  r.Method("TrackInfo", &T::TrackInfo);
}
