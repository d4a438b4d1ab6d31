#pragma once
// Parking and death zones. A ParkArea has four side triggers and a centre
// trigger (ParkTriger); a park succeeds when a vehicle's probe ("ParkCube")
// is inside the centre, touches no side, is (almost) at rest and, unless
// reverse parking is allowed, faces the zone's direction, for the zone's hold
// time. A floating bar (ParkInfo) shows the hold time filling. DeadZone and
// DeathTrigger end the game; ParkTextrues scrolls a marker texture and
// TransferMatrix rescales a part when its zone's park succeeded.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Color.h"

class KelvorBehaviourControl;

namespace engine {
class Collider;
class RectTransform;
namespace ui {
class Image;
}
}  // namespace engine

class ParkInfo : public engine::Behaviour {
  KELVOR_TYPE(ParkInfo, engine::Behaviour)

 public:
  enum class ParkType : int {
    ParkingInfo = 0,
    CollectionTrash = 1,
    ClearTrash = 2,
    ConnectInfo = 3,
    DisconnectInfo = 4,
    EatInfo = 5,
    PackageInfo = 6,
    GasInfo = 7,
    RestInfo = 8,
    PoliceInfo = 9,
    HospitalInfo = 10,
  };

  ParkType targetParkType = ParkType::ParkingInfo;
  engine::Ref<engine::Transform> root;
  bool inShowState = true;
  engine::Ref<engine::ui::Image> processImage;
  std::vector<engine::Ref<engine::ui::Image>> parkTypeImages;

  void SetBar(float t);
  void SetType(ParkType type);
  void SetType() { SetType(targetParkType); }
  void Show();
  void Hide();
  int GetTypeIndex(ParkType type) const;
  void Start() override { SetType(); }
};

class ParkTriger : public engine::Behaviour {
  KELVOR_TYPE(ParkTriger, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::Transform>> triggerInList;

  int hitCount() const { return static_cast<int>(triggerInList.size()); }
  void hitCount(int value) {
    if (value == 0) triggerInList.clear();
  }
  engine::Transform* target() const;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

class ParkArea : public engine::Behaviour {
  KELVOR_TYPE(ParkArea, engine::Behaviour)

 public:
  std::vector<engine::Ref<ParkTriger>> Sides;
  engine::Ref<ParkTriger> center;
  engine::Ref<engine::GameObject> parkareashow;
  float angle = 0.0f;
  bool supportInverseParking = true;
  float time = 0.0f;
  float completeTime = 2.0f;
  float progress = 0.0f;
  bool succeed = false;
  bool hasShowWarning = false;
  bool clearTrashParkArea = false;
  std::string ParkCompleteSendMessge = "ParkComplete";
  std::string ParkFailSendMessage = "ParkFail";
  float targetSpeed = 0.0f;
  engine::Ref<engine::GameObject> parkinfo;
  ParkInfo::ParkType parkType = ParkInfo::ParkType::ParkingInfo;
  engine::Ref<ParkInfo> bar;
  // The Level truck's sequencer (the sender of "RecivedKelvor"; else the
  // play scene's): the station's zone needs a loaded truck.
  engine::Ref<KelvorBehaviourControl> kelvorTarget;

  void RecivedKelvor(const engine::Notification& n);
  void ResetShow();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  bool SidesEmpty() const;
  bool warnedSides_ = false, warnedBar_ = false;
};

class DeadZone : public engine::Behaviour {
  KELVOR_TYPE(DeadZone, engine::Behaviour)

 public:
  engine::Color color{1.0f, 0.0f, 0.0f, 0.5f};
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

class DeathTrigger : public engine::Behaviour {
  KELVOR_TYPE(DeathTrigger, engine::Behaviour)

 public:
  std::string triggerLayerName = "PlayerCar";
  void OnTriggerEnter(engine::Collider& other) override;
};

class ParkTextrues : public engine::Behaviour {
  KELVOR_TYPE(ParkTextrues, engine::Behaviour)

 public:
  glm::vec2 vec{0.0f};
  float speed = 1.0f;
  engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
  void Start() override;
  void Update() override;
};

class TransferMatrix : public engine::Behaviour {
  KELVOR_TYPE(TransferMatrix, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> tempMatrix;
  glm::vec3 targetScale{1.0f};
  glm::vec3 normalScale{1.0f};
  engine::Ref<ParkArea> targetParkArea;
  bool oldState = true;

  void GetNormalScale();
  void GetTargetScale();
  void SetNormalScale();
  void SetTargetScale();
  void Update() override;
};
