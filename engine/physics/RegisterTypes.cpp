// The types of engine_physics registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/CharacterController.h"

KELVOR_LIBRARY_TYPES(engine_physics) {
  r.Add<engine::Collider>();
  r.Add<engine::BoxCollider>();
  r.Add<engine::SphereCollider>();
  r.Add<engine::CapsuleCollider>();
  r.Add<engine::MeshCollider>();
  r.Add<engine::Rigidbody>();
  r.Add<engine::JointSpring>();
  r.Add<engine::WheelFrictionCurve>();
  r.Add<engine::WheelCollider>();
  r.Add<engine::CharacterController>();
}
