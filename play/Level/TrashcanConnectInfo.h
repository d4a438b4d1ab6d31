#pragma once
// A Level-mode can's pick-up zone and its companions: the zone shows the
// arrow while the can fits into the truck, fills a progress ring while the
// truck waits within reach and then hands the can to the truck's sequencer
// and starts the collect. Beside it: the trigger that tells the zone the
// truck is at the can, the falling can body, the weighted can table.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "machines/LevelTruck/TrashcanPickUpZone.h"

namespace engine {
class Rigidbody;
class Collider;
}  // namespace engine
class KelvorBehaviourControl;
class TrashcanControl;
class ParkInfo;
class TrashcanAutoDrop;

class TrashcanConnectInfo : public TrashcanPickUpZone {
  KELVOR_TYPE(TrashcanConnectInfo, TrashcanPickUpZone)

 public:
  int createdWaveCountIndex = 0;
  engine::Ref<engine::Transform> walkerPivot;
  // The bouncing arrow over the can (shown by activating its object).
  engine::Ref<engine::Behaviour> trashcanConnectArrow;
  // The can's map marker (shown by enabling it).
  engine::Ref<engine::Behaviour> trashcanMiniMapPoint;
  engine::Ref<TrashcanControl> targetTranscan;
  engine::Ref<KelvorBehaviourControl> kelvor;
  bool showConnectProcess = false;
  engine::Ref<ParkInfo> parkinfoCircle;
  glm::vec3 distanceVector{0.0f};
  float currentTime = 0.0f;
  float requireTime = 1.0f;
  float angleOffet = 0.0f;
  bool enableCollection = false;
  glm::vec3 beforeTrashPos{0.0f};
  engine::Ref<TrashcanAutoDrop> TrashcanRigidbody;
  bool isStay = false;

  void Show();
  void Hide() override;
  void CheckKelvor();
  void ToggleTrashcanConnectArrow(bool showFlag);
  void RecivedKelvor(const engine::Notification& n);
  // The solid collider object of the can's falling body, or null.
  engine::GameObject* ColliderObject() const override;

  void Awake() override;
  void Update() override;
};

class TouchTrashcanAutoStart : public engine::Behaviour {
  KELVOR_TYPE(TouchTrashcanAutoStart, engine::Behaviour)

 public:
  engine::Ref<TrashcanConnectInfo> trashcan;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

class TrashcanAutoDrop : public engine::Behaviour {
  KELVOR_TYPE(TrashcanAutoDrop, engine::Behaviour)

 public:
  engine::Ref<engine::Rigidbody> trashrigi;
  std::vector<engine::Ref<engine::GameObject>> grounds;
  engine::Ref<engine::GameObject> collider;
  bool isGround = false;

  void AddGround(engine::GameObject* obj);
  void RemoveGround(engine::GameObject* obj);
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

// A can without pick-up zone (street dressing): at start it shows one of its
// trash models, drawn at random, destroys the others and opens its lid.
class TrashcanBarrier : public engine::Behaviour {
  KELVOR_TYPE(TrashcanBarrier, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> canCap;
  glm::vec3 closeCanCapRotation{0.0f};  // local Euler angles, degrees
  glm::vec3 openCanCapRotation{0.0f};
  std::vector<engine::Ref<engine::GameObject>> trashes;

  void RandomTrash();
  // Editing aids: apply a stored lid rotation, or store the lid's current one
  // (each angle brought into 0 to 360).
  void SetOpenCanCapRotation();
  void GetOpenCanCapRotation();
  void SetCloseCanCapRotation();
  void GetCloseCanCapRotation();
  void Start() override { RandomTrash(); }
};

class TrashcanLoader : public engine::Behaviour {
  KELVOR_TYPE(TrashcanLoader, engine::Behaviour)

 public:
  std::vector<engine::Ref<TrashcanConnectInfo>> trashcanConnectInfoPrefabList;
  std::vector<glm::vec2> probabilityVactor;

  void SortList();
  void CheckSortList();
  TrashcanConnectInfo* GetRandomTrashcanPrefab(float maxWeight);
  int GetMaxTrashcanPrefabIndex(float maxWeight) const;
  float GetMaximunTrashWeight();
  float GetMinimumTrashWeight();

 private:
  static float Weight(const engine::Ref<TrashcanConnectInfo>& t);
};
