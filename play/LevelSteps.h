#pragma once
// Level mission steps that place the player's vehicle and wait for a park.
#include <string>

#include "play/CarParkGameRule.h"
#include "play/MissionNode.h"

class ParkArea;

// Places the player's vehicle (truck or loader) at the step, optionally
// loaded, and completes at once.
class InitKelvorNode : public MissionNode {
  KELVOR_TYPE(InitKelvorNode, MissionNode)

 public:
  engine::Ref<engine::Transform> viewRoot;  // the marker model, scaled to zero at init
  CarType initCarType = CarType::GarbageTruck;
  float offsetY = 1.0f;
  bool isHaveGarbage = false;

  void GetExData() override;
  void SetExData(const std::vector<EasyPrefabsStringData>& list) override;
  void MissionInit() override;
  void MissionStart() override;
};

// Park in the step's zone, with an icon, for a hold time.
class ParkCarNode : public MissionNode {
  KELVOR_TYPE(ParkCarNode, MissionNode)

 public:
  engine::Ref<ParkArea> parckAre;
  std::string parkInfoBar;
  bool eat = false, package = false, gas = false, rest = false, police = false, hosiptal = false;
  float keepTime = 1.0f;
  bool isOther = false;

  void GetExData() override;
  void MissionInit() override;
  void MissionStart() override;
  void MissionComplete() override;
  void Update() override;
};

template <>
std::string EasyPrefabTypeName<CarType>();
