/*
 * Keeps the arrow at the vehicle anchor and turns it towards the mission target each frame. Start
 * fixes the mode once; in Level mode LateUpdate then reads the target from the creator's current
 * node, and otherwise uses the missionTarget set from outside. The tilt worked out at the end of a
 * frame is applied by the rotation of the next.
 */
#include "play/Level/MissionArrow.h"

#include <cmath>

#include "core/ModeInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "play/MissionNode.h"
#include "play/TrashcanCreator.h"

using engine::Ref;

KELVOR_REGISTER(MissionArrow) {
  r.Field("target", &MissionArrow::target)
      .Field("arrow", &MissionArrow::arrow)
      .Field("angleOffset", &MissionArrow::angleOffset)
      .Field("value1", &MissionArrow::value1)
      .Field("value2", &MissionArrow::value2)
      .Field("show", &MissionArrow::show)
      .Field("mission", &MissionArrow::mission)
      .Field("distanceRange", &MissionArrow::distanceRange)
      .Field("missionTarget", &MissionArrow::missionTarget);
}

void MissionArrow::Start() {
  ModeInfo* mode = ModeInfo::GetSington();
  isInLevelMode = mode && mode->IsInLevelMode();
}

namespace {
// Unit direction on the ground plane, or zero when the input is almost vertical; callers test for
// zero to avoid an undefined angle.
glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.0f;
  const float l = glm::length(v);
  return l > 0.00001f ? v / l : glm::vec3(0.0f);
}
}  // namespace

void MissionArrow::LateUpdate() {
  if (isInLevelMode) {
    if (!mission) mission = Ref<TrashcanCreator>(engine::FindObjectOfType<TrashcanCreator>());
    TrashcanCreator* root = mission.get();
    if (!root || !root->nowMissionNode) return;
    // Read again each frame, so the arrow follows as soon as the mission moves to its next node.
    missionTarget = Ref<engine::GameObject>(root->nowMissionNode->gameObject());
    if (!target) {
      engine::Debug::Log("notargetorlevelsingle", this);
      if (arrow) arrow->SetActive(false);
      return;
    }
  } else {
    if (!missionTarget) {
      if (arrow) arrow->SetActive(false);
      return;
    }
    // Outside Level mode a missing anchor hides the arrow rather than
    // reading a vehicle that is not there.
    if (!target) {
      if (arrow) arrow->SetActive(false);
      return;
    }
    if (arrow) arrow->SetActive(true);
  }
  engine::Transform* t = transform();
  t->position(target->position());
  const glm::vec3 to = missionTarget->transform()->position() - t->position();
  const glm::vec3 flat = Flat(to);
  // Yaw is measured from +z towards +x: a target straight along +x gives 90 degrees, one along -z
  // gives 180.
  float yaw = flat == glm::vec3(0.0f) ? 0.0f : glm::degrees(std::atan2(flat.x, flat.z));
  t->rotation(engine::Quat::Euler(0.0f, yaw, 0.0f) * engine::Quat::Euler(angleOffset.x, angleOffset.y, angleOffset.z));
  glm::vec3 mt = missionTarget->transform()->position();
  // Levelling the heights makes the range test purely horizontal.
  mt.y = t->position().y;
  const float d = glm::length(mt - t->position());
  const bool visible = show && d >= distanceRange.x && d <= distanceRange.y;
  // Hides by scale and leaves the active state alone, so the range test goes on and can show the
  // arrow again.
  t->localScale(glm::vec3(visible ? 1.0f : 0.0f));
  const glm::vec3 a = Flat(target->forward());
  const glm::vec3 b = Flat(engine::Quat::Euler(0.0f, yaw, 0.0f) * glm::vec3(0, 0, 1));
  float angle = (a == glm::vec3(0.0f) || b == glm::vec3(0.0f)) ? 0.0f : engine::Vec::Angle(a, b);
  angle -= 90.0f;
  // g is 0 with the target square to the side and 1 with it straight ahead or behind. With the
  // default values, 45 degrees gives g = 0.5 and a tilt of x = 7.5, z = 10.
  const float g = std::abs(angle) / 90.0f;
  angleOffset.x = value1 * g;
  angleOffset.z = value2 * (1.0f - g);
}
