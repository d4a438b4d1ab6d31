#pragma once
// Free Run content: the switch between the Free Run and the normal object
// sets, the random subset of checkpoints kept visible, and the checkpoint
// pick-up (also the reward of the guide points of the other modes).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class Collider;
class Material;
class MeshRenderer;
}  // namespace engine
class MissionNode;

class EnterFreeModeManager : public engine::Behaviour {
  KELVOR_TYPE(EnterFreeModeManager, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::GameObject>> inNormalMode;
  std::vector<engine::Ref<engine::GameObject>> inFreeMode;

  void Start() override;
};

class FreeModeRandomPoint : public engine::Behaviour {
  KELVOR_TYPE(FreeModeRandomPoint, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::GameObject>> points;      // the pool: not shown now
  std::vector<engine::Ref<engine::GameObject>> usingPoins;  // shown now, in drawing order
  int num = 0;                                              // collected since the last top-up
  engine::Ref<engine::Transform> startPoint;
  int totalPoints = 10;
  int changePointsNumber = 3;

  void startRandomPoint();
  void reverseRandomPoint();
  void removePoint(engine::GameObject* obj);

  void Start() override { startRandomPoint(); }

 private:
  // Shows `count` checkpoints drawn from the pool, never more than it holds.
  void Draw(int count, const char* why);
  bool warned_ = false;
};

class GuideNodeReward : public engine::Behaviour {
  KELVOR_TYPE(GuideNodeReward, engine::Behaviour)

 public:
  engine::Ref<MissionNode> targetMissionNode;
  engine::Ref<engine::GameObject> eatEffect;
  std::string eatSound = "Checkpoint";
  engine::Ref<engine::Behaviour> miniPoint;  // the checkpoint's map marker (a MiniMapPoint)
  std::vector<engine::Ref<engine::Material>> materials;
  std::vector<engine::Ref<engine::MeshRenderer>> garbageCanMesh;
  bool doOnce = true;

  // The map marker, looked up among the children on first use when unset.
  engine::Behaviour* MiniPointInMap();
  // Gives every renderer of garbageCanMesh one material drawn from materials.
  void SetGarbageType();

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
