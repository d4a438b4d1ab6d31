#pragma once
// The stops of the career loop, each a parking zone under the career content
// root that finds its CareerManager on its parent object:
//   CareerGarbageCan          a can: pull the truck in, collect, book the can
//   CareerClearGarbage        an unload point at a garbage station: lift,
//                             back-out, empty the tank, switch to the loader
//   CareerLoaderClearGarbage  a landfill point: dump, the landfill's work,
//                             the reward and the switch back to the truck
// They share the parking approach of the Level steps (play/Level/ParkApproach.h).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "machines/GarbagecanControl.h"
#include "play/EasyPrefabNode.h"

class CareerManager;
class GarbageStationManager;
class LandFillManage;
class ParkArea;

class CareerGarbageCan : public EasyPrefabExData {
  KELVOR_TYPE(CareerGarbageCan, EasyPrefabExData)

 public:
  engine::Ref<GarbagecanControl> targetGarbageCan;
  engine::Ref<ParkArea> parkArea;
  engine::Ref<engine::GameObject> endPosition1;
  bool doonce = false;
  bool stopUpdate = false;
  std::string audioString = "truckCollectGarbage";
  std::string CollectCameraString = "TruckCollectGarbage";
  GarbageCanType garbagetype = GarbageCanType::Harmful;
  engine::Ref<CareerManager> parentManager;
  engine::Ref<engine::GameObject> imageInMap;  // the can's marker on the big map

  CareerManager* ParentManager();
  void AutoStopCar();
  void ChangeGarage();
  void MissionComplete();
  void ResetGarbage();
  void SetShow();
  void SetHide();
  void GetExData() override;
  void SetExData(const std::vector<EasyPrefabsStringData>& list) override;

  void Start() override;
  void Update() override;

 private:
  void CollectEnd();
  void CanBackHome();
  bool collecting_ = false;
  // Where the can model stands on its spot: the truck's arm hands it back
  // as a top-level object wherever its give-back leaves it.
  engine::Ref<engine::Transform> canHome_;
  glm::vec3 canHomePosition_{0.0f};
  glm::quat canHomeRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

class CareerClearGarbage : public EasyPrefabExData {
  KELVOR_TYPE(CareerClearGarbage, EasyPrefabExData)

 public:
  engine::Ref<ParkArea> parkArea;
  engine::Ref<engine::GameObject> endPosition1;
  engine::Ref<engine::Transform> passTransform;
  bool doonce = false;
  bool stopUpdate = false;
  std::string upCameraString = "UpFloor";
  std::string backCameraString = "BackCamera";
  std::string forwardCameraString = "ForwardCamera";
  std::string audiString = "tuckClearGarbage";
  float autoStopTime = 1.2f;
  float backTime = 3.0f;
  float forwardTime = 1.0f;
  float watchTime = 3.0f;
  engine::Ref<CareerManager> parentManager;
  std::string getGarbageCamera = "LoaderGetGarbage";

  CareerManager* ParentManager();
  void AutoStopCar();
  void ParkOkInStation();
  void SkipBackAction();
  void MissionComplete();
  void ChangeToLoader();
  void AutoPlayCollectAnimation();
  void ResetInfo();
  void SetShow();
  void SetHide();

  void Update() override;

 private:
  void BackOut();
  void DriveOut();
  void AfterFade();
  void FinishWatch();
  void SkipUnload();
  void LoaderFilled();
  // The station of this unload, captured at park success: the truck may
  // leave the station's trigger during the watch.
  engine::Ref<GarbageStationManager> station_;
  bool switched_ = false;  // ChangeToLoader ran for this unload
  bool loaderFilled_ = false;
};

class CareerLoaderClearGarbage : public engine::Behaviour {
  KELVOR_TYPE(CareerLoaderClearGarbage, engine::Behaviour)

 public:
  engine::Ref<ParkArea> parkArea;
  engine::Ref<engine::GameObject> endPosition1;
  engine::Ref<engine::Transform> passTransform;
  std::string loaderClearCamera = "LoaderClearCamera";
  std::string audioStringLoader;
  std::string audioStringDig;
  engine::Ref<CareerManager> parentManager;
  bool doonce = false;
  bool stopUpdate = false;

  CareerManager* ParentManager();
  void AutoStopCar();
  void SkipAction();
  void MissionComplete();
  void ChangeToTruck();
  void ResetInfo();
  void SetShow();
  void SetHide();

  void Update() override;

 private:
  void DumpEnd();
  void WorkEnd();
  void SkipLandfill();
  LandFillManage* Landfill() const;
  bool dumping_ = false;  // between park success and the switch back
};

// A loader pick-up without the station's cuts, for scene bindings.
class CareerLoaderCollectGarbage : public engine::Behaviour {
  KELVOR_TYPE(CareerLoaderCollectGarbage, engine::Behaviour)

 public:
  engine::Ref<ParkArea> parkArea;
  engine::Ref<engine::GameObject> endPosition1;
  std::string getGarbageCamera = "LoaderGetGarbage";

  void AutoPlayCollectAnimation();
};
