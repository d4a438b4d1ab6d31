/*
 * Declares scene behaviours that keep their settings in public fields with usable defaults and
 * apply them through one or two public methods. Those methods are called by hand or from the
 * lifecycle overrides: Awake and Start for work done once, Update for work that follows a moving
 * target. AnimatorIKControl differs in that its data leaves through a pose that the animator
 * collects after the IK callback. Where Reset is defined, it fills in references, by a search in
 * AxisForward and with the object's own transform in the tracking classes.
 */
#pragma once
// Small components that place, orient or rig their objects: IK targets fed
// to an animator's IK pass (AnimatorIKControl), a look-at toward a target
// (AxisForward), one-shot adjustments of position, rotation or scale
// (TransformAdjust, TransformAdjustRandom), snapping onto the ground by ray
// cast (SetGroundPosition), the layer or parent at start (SetGameObjectLayer,
// SetParentTransform), the centre of a group (TransformCenterPositionTrack)
// and a per-axis copy of another object's pose (TransformTrack).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace engine {
// A forward declaration is enough because colliders appear here only as pointers; code that
// dereferences one needs the full type.
class Collider;
}

// The values run from 0 to 3, the same range as the indices of IKPose::goals, so a new goal would
// also need a larger array there.
enum class AvatarIKGoal : int { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
// Likewise these values match the index range of IKPose::hints.
enum class AvatarIKHint : int { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };

struct IKConfigure {
  // The explicit public: after the macro keeps the fields accessible whatever access level the
  // macro leaves behind.
  KELVOR_STRUCT(IKConfigure)
 public:
  bool ikActive = false;
  AvatarIKGoal targetIk = AvatarIKGoal::LeftFoot;
  engine::Ref<engine::Transform> targetTransform;
  float weight = 1.0f;
};

struct IKHintConfigure {
  KELVOR_STRUCT(IKHintConfigure)
 public:
  bool ikActive = false;
  AvatarIKHint targetIkHint = AvatarIKHint::LeftKnee;
  engine::Ref<engine::Transform> targetTransform;
  float weight = 1.0f;
};

// What one IK pass asks of the skeleton: per goal a position, a rotation and
// their weights; per hint a position and a weight. The animator reads it
// after calling OnAnimatorIK.
struct IKPose {
  struct Goal {
    glm::vec3 position{0.0f};
    // The quaternion constructor takes w first, so these values are the identity rotation, not a
    // turn about x. With both weights at zero, a goal nobody fills in carries no influence.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
  };
  struct Hint {
    glm::vec3 position{0.0f};
    float weight = 0.0f;
  };
  std::array<Goal, 4> goals{};
  std::array<Hint, 4> hints{};
};

class AnimatorIKControl : public engine::Behaviour {
  KELVOR_TYPE(AnimatorIKControl, engine::Behaviour)

 public:
  // The animator whose IK pass this feeds; nothing happens without one.
  engine::Ref<engine::Component> animator;
  std::vector<IKConfigure> iKConfigures;
  std::vector<IKHintConfigure> iKHintConfigures;
  IKPose pose;

  // Both argument-free forms go through ToggleTargetTransformRender, so a change there covers
  // showing and hiding alike.
  void EnableRender() { ToggleTargetTransformRender(true); }
  void DisableRender() { ToggleTargetTransformRender(false); }
  void ToggleTargetTransformRender(bool flag);
  void OnAnimatorIK(int layerIndex) override;
  void SetIkControlWeight(float targetHeigh);
  void SetTargetIkControlWeight(AvatarIKGoal targetIk, float targetHeigh);
  void SetIkHintControlWeight(float targetHeigh);
  void SetTargetIkHintControlWeight(AvatarIKHint targetIkHint, float targetHeigh);

  void Start() override;
};

class AxisForward : public engine::Behaviour {
  KELVOR_TYPE(AxisForward, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> targetTransform;
  float rotationAdjust = 0.0f;

  void AutoFindTarget();
  void RenameTarget();
  void LookForwardWithAxis();
  // Reset repeats the same search as a direct call to AutoFindTarget, so the two cannot drift
  // apart.
  void Reset() { AutoFindTarget(); }
  void Update() override;
};

// The numbers in these three enums are written out, so reordering the names leaves existing
// integer values with the same meaning.
enum class TransformAdjustSpace : int { World = 0, Self = 1, Local = 2 };
enum class TransformProperties : int { Position = 0, Rotaition = 1, Scale = 2 };
enum class TransformAdjustCalculation : int { Addition = 0, multiply = 1, SetValue = 2 };

class TransformAdjust : public engine::Behaviour {
  KELVOR_TYPE(TransformAdjust, engine::Behaviour)

 public:
  TransformAdjustSpace targetSpace = TransformAdjustSpace::Self;
  TransformProperties targetProperties = TransformProperties::Position;
  TransformAdjustCalculation targetCaculation = TransformAdjustCalculation::Addition;
  glm::vec3 adjustValue{0.0f};

  void Adjust();
  // Reader and writer share one name and differ only in their parameter. Taking the address of
  // CurrentValue therefore needs a cast that picks one of them.
  glm::vec3 CurrentValue() const;
  void CurrentValue(const glm::vec3& value);
};

class TransformAdjustRandom : public TransformAdjust {
  KELVOR_TYPE(TransformAdjustRandom, TransformAdjust)

 public:
  glm::vec3 randomStartValue{0.0f};
  glm::vec3 randomEndValue{0.0f};

  void RandomValue();
  // The draw happens through this override alone, so a subclass with its own Start has to call
  // RandomValue or this Start to keep it.
  void Start() override { RandomValue(); }
};

enum class GroundPositionType : int { Higher = 0, Lower = 1, Both = 2 };

class SetGroundPosition : public engine::Behaviour {
  KELVOR_TYPE(SetGroundPosition, engine::Behaviour)

 public:
  uint32_t groundLayer = 0;
  int groundDetectOffset = 1;
  float upOffset = 0.05f;
  bool setTOGroundInAwake = false;
  bool setTOGroundStart = false;
  bool setUpDirection = false;
  glm::vec3 groundPosiiton{0.0f};
  bool checkGroudObject = false;
  GroundPositionType positionType = GroundPositionType::Both;

  // Picks the two-bool overload with both flags on and discards the returned point, which suits
  // callers that want only the effect.
  void SetTOGround() { GetGroundPosition(true, true); }
  glm::vec3 GetGroundPosition(bool actionFlag, bool hideSelf);
  // groundCollider is a reference to a pointer, so the caller must pass a named engine::Collider*
  // variable; a literal nullptr does not bind to it. The same holds for the other overloads that
  // report a collider.
  glm::vec3 GetGroundPosition(const glm::vec3& sourcePosition, engine::Collider*& groundCollider,
                              GroundPositionType targetPositionType);
  glm::vec3 GetGroundPosition(const glm::vec3& sourcePosition, GroundPositionType targetPositionType);
  // The static overloads take the offset and mask as arguments instead of reading
  // groundDetectOffset and groundLayer, so they can be called without a component. This form also
  // hands back a normal through a reference.
  static glm::vec3 GetGroundPosition(const glm::vec3& sourcePosition, float detectOffset, uint32_t layerMask,
                                     glm::vec3& normal, engine::Collider*& hitCollider,
                                     GroundPositionType targetPositionType);
  static glm::vec3 GetGroundPosition(const glm::vec3& sourcePosition, float detectOffset, uint32_t layerMask,
                                     engine::Collider*& hitCollider, GroundPositionType targetPositionType);
  static glm::vec3 GetGroundPosition(const glm::vec3& sourcePosition, float detectOffset, uint32_t layerMask);

  void Awake() override;
  void Start() override;

 private:
  glm::vec3 SnapOnce(engine::Collider*& found);
};

class SetGameObjectLayer : public engine::Behaviour {
  KELVOR_TYPE(SetGameObjectLayer, engine::Behaviour)

 public:
  std::string targetlayerName = "Ground";
  bool includeChildren = true;
  bool initInAwake = true;

  void SetToTargetLayer();
  void Awake() override;
  void Start() override;
};

class SetParentTransform : public engine::Behaviour {
  KELVOR_TYPE(SetParentTransform, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> targetParent;
  // Off by default, whereas the field of the same name in SetGameObjectLayer is on; do not assume
  // that both components act at the same moment.
  bool initInAwake = false;
  bool worldPositionStays = true;

  void Init();
  void Awake() override;
  void Start() override;
};

class TransformCenterPositionTrack : public engine::Behaviour {
  KELVOR_TYPE(TransformCenterPositionTrack, engine::Behaviour)

 public:
  using compareFunction = std::function<float(float, float)>;
  engine::Ref<engine::Transform> centerTransform;
  glm::vec3 position{0.0f};
  std::vector<engine::Ref<engine::Transform>> itemList;
  bool autoTrack = true;

  void TrackCenterPosition();
  // Takes everything it needs as arguments and touches no member. The comparison receives two
  // floats and returns one, so a lambda choosing the smaller or the larger value fits.
  static glm::vec3 ClampPosition(const glm::vec3& current, const glm::vec3& position, const compareFunction& compare);
  void Reset() { centerTransform = transform(); }
  void Start() override;
  void Update() override;
};

class TransformTrack : public engine::Behaviour {
  KELVOR_TYPE(TransformTrack, engine::Behaviour)

 public:
  glm::vec3 tempValue{0.0f};
  engine::Ref<engine::Transform> targetTrackPositionTransform;
  engine::Ref<engine::Transform> currentPositionTransform;
  glm::vec3 targetPositionValue{0.0f};
  glm::vec3 trackPositionFlag{1.0f};
  bool trackPositionUseLocalSpace = false;
  engine::Ref<engine::Transform> targetTrackRotationTransform;
  engine::Ref<engine::Transform> currentRotationTransform;
  glm::vec3 targetRotaitionValue{0.0f};
  glm::vec3 trackRotationFlag{1.0f};
  bool trackRotationUseLocalSpace = false;

  void TrackInfo();
  static glm::vec3 GetTargetValue(const glm::vec3& target, const glm::vec3& source, const glm::vec3& flag);
  // Points both driven transforms at this object but leaves the two tracked targets alone, so
  // those still have to be assigned separately.
  void Reset() { currentPositionTransform = currentRotationTransform = transform(); }
  // Runs on every Update without a switch such as autoTrack in TransformCenterPositionTrack.
  void Update() override { TrackInfo(); }
};
