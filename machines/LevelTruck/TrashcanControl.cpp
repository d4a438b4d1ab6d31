/*
 * Takes a can from its random filling at start to its release from the truck. ConnectTrashcan
 * hangs it under a given transform and switches its collider object off; DisconnectTrashcan moves
 * it back to the top level and switches the collider on again. Both store their callback and run
 * it at once, and the matching Finish method runs the stored one.
 */
#include "machines/LevelTruck/TrashcanControl.h"

#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "machines/LevelTruck/TrashcanPickUpZone.h"

using engine::Ref;
using engine::Transform;

KELVOR_REGISTER(TrashcanPickUpZone) {}

KELVOR_REGISTER(TrashcanControl) {
  r.Field("trashWeight", &TrashcanControl::trashWeight)
      .Field("arrowPosition", &TrashcanControl::arrowPosition)
      .Field("canBody", &TrashcanControl::canBody)
      .Field("canCap", &TrashcanControl::canCap)
      .Field("canCapHingeJointTempParent", &TrashcanControl::canCapHingeJointTempParent)
      .Field("canCapHingeJointTempParentTargetRotaiton", &TrashcanControl::canCapHingeJointTempParentTargetRotaiton)
      .Field("trashcanTriggerTransform", &TrashcanControl::trashcanTriggerTransform)
      .Field("trashcanConnectInfo", &TrashcanControl::trashcanConnectInfo)
      .Field("trashes", &TrashcanControl::trashes)
      .Field("currentTrash", &TrashcanControl::currentTrash)
      .Field("_hasClearFlag", &TrashcanControl::_hasClearFlag);
  r.Method("AdjustCanCapHingeJoint", &TrashcanControl::AdjustCanCapHingeJoint);
  r.Method("FinishConnectTrashcan", &TrashcanControl::FinishConnectTrashcan);
  r.Method("FinishDisconnectTrashcan", &TrashcanControl::FinishDisconnectTrashcan);
}

void TrashcanControl::Start() {
  // The method is found by the name registered above, so a rename has to change both strings.
  Invoke("AdjustCanCapHingeJoint", 0.05f);
  RandomTrash();
}

void TrashcanControl::HasClear(bool v) {
  _hasClearFlag = v;
  // Setting the flag back to false does not bring the zone or the arrow back.
  if (!v) return;
  if (trashcanConnectInfo) trashcanConnectInfo->Hide();
  if (arrowPosition) arrowPosition->localScale(glm::vec3(0.0f));
}

void TrashcanControl::RandomTrash() {
  if (trashes.empty()) return;
  const int pick = engine::Random::Range(0, static_cast<int>(trashes.size()));
  for (int i = static_cast<int>(trashes.size()) - 1; i >= 0; --i) {
    engine::GameObject* g = trashes[i].get();
    // Null entries are skipped; if the pick falls on one, currentTrash keeps its earlier value.
    if (!g) continue;
    if (i == pick) {
      currentTrash = trashes[i];
      g->SetActive(true);
    } else {
      engine::Object::Destroy(g);
    }
  }
}

void TrashcanControl::AdjustCanCapHingeJoint() {
  const glm::vec3& e = canCapHingeJointTempParentTargetRotaiton;
  if (canCapHingeJointTempParent) canCapHingeJointTempParent->localRotation(engine::Quat::Euler(e.x, e.y, e.z));
}

void TrashcanControl::SetTrashParent(Transform* p) {
  for (int i = static_cast<int>(trashes.size()) - 1; i >= 0; --i)
    if (engine::GameObject* g = trashes[i].get()) g->transform()->SetParent(p, true);
}

void TrashcanControl::ConnectTrashcan(Transform* targetParent, std::function<void()> callback) {
  Transform* t = transform();
  t->SetParent(targetParent, true);
  // Local x and z go to zero to centre the can on its new parent, while the local height it has
  // after the world-preserving reparent is kept.
  t->localPosition({0.0f, t->localPosition().y, 0.0f});
  t->localRotation(engine::Quat::identity());
  if (trashcanConnectInfo)
    if (engine::GameObject* c = trashcanConnectInfo->ColliderObject()) c->SetActive(false);
  connectTrashcanCallBack = std::move(callback);
  // The call goes through a local copy, so a callback that assigns connectTrashcanCallBack again
  // does not destroy the function being run.
  if (auto cb = connectTrashcanCallBack) cb();
}

void TrashcanControl::DisconnectTrashcan(std::function<void()> callback) {
  transform()->SetParent(nullptr, true);
  if (trashcanConnectInfo)
    if (engine::GameObject* c = trashcanConnectInfo->ColliderObject()) c->SetActive(true);
  disconnectTrashcanCallBack = std::move(callback);
  if (auto cb = disconnectTrashcanCallBack) cb();
}

void TrashcanControl::FinishConnectTrashcan() {
  if (auto cb = connectTrashcanCallBack) cb();
}
void TrashcanControl::FinishDisconnectTrashcan() {
  if (auto cb = disconnectTrashcanCallBack) cb();
}
