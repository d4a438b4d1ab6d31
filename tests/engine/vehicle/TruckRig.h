#pragma once
// A heavy truck built in code on a flat ground: a 12 t body with six wheel
// colliders and the vehicle controller, as the driving tests and the vehicle
// benchmark use it. The truck stands at the origin facing +z.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleController.h"

namespace truckrig {

inline engine::GameObject* Ground(float size = 3000.0f) {
  auto* g = engine::GameObject::Create("Ground");
  g->transform()->position({0, -0.5f, 0});
  g->AddComponent<engine::BoxCollider>()->size({size, 1, size});
  return g;
}

inline void TruckWheel(engine::GameObject* truck, const std::string& name, glm::vec3 at) {
  auto* w = engine::GameObject::Create(name);
  w->transform()->SetParent(truck->transform(), false);
  w->transform()->localPosition(at);
  auto* wc = w->AddComponent<engine::WheelCollider>();
  wc->radius = 0.5f;
  wc->suspensionDistance = 0.3f;
  wc->suspensionSpring.spring = 200000.0f;
  wc->suspensionSpring.damper = 20000.0f;
  wc->rollInfluence = 0.3f;
  wc->mass = 80.0f;
}

// The truck's root carries the body and the controller; `controller` false
// leaves the wheels alone (driven directly).
inline engine::GameObject* Truck(glm::vec3 at = {0, 0.2f, 0}, bool controller = true) {
  auto* t = engine::GameObject::Create("Truck");
  t->transform()->position(at);
  auto* rb = t->AddComponent<engine::Rigidbody>();
  rb->mass(12000.0f);
  rb->angularDrag(0.05f);
  auto* body = engine::GameObject::Create("Body");
  body->transform()->SetParent(t->transform(), false);
  body->transform()->localPosition({0, 1.5f, 0});
  body->AddComponent<engine::BoxCollider>()->size({2.4f, 1.8f, 7.0f});
  const float y = 0.75f;
  TruckWheel(t, "WheelFL", {-1.05f, y, 2.6f});
  TruckWheel(t, "WheelFR", {1.05f, y, 2.6f});
  TruckWheel(t, "WheelML", {-1.05f, y, -1.3f});
  TruckWheel(t, "WheelMR", {1.05f, y, -1.3f});
  TruckWheel(t, "WheelRL", {-1.05f, y, -2.6f});
  TruckWheel(t, "WheelRR", {1.05f, y, -2.6f});
  if (controller) {
    auto* vc = t->AddComponent<engine::VehicleController>();
    vc->useCenterOfMass = true;
    vc->centerOfMass = {0, 0.9f, 0};
  } else {
    rb->centerOfMass({0, 0.9f, 0});
  }
  return t;
}

}  // namespace truckrig
