#pragma once
// The steps that drive the garbage truck's machine action queue through a
// level: collect a can after an automatic stop in its zone, and unload at a
// garbage station (stop on the lift, ride up, back out to the stop point,
// empty the tank, drive out).
#include <string>

#include "machines/GarbagecanControl.h"
#include "play/MissionNode.h"

class ParkArea;
class GarbageAnimationControl;
class GarbageStationManager;

class CollectionGarbageNode : public MissionNode {
  KELVOR_TYPE(CollectionGarbageNode, MissionNode)

 public:
  engine::Ref<GarbagecanControl> targetGarbageCan;
  engine::Ref<ParkArea> parkArea;
  engine::Ref<engine::GameObject> endPosition1;
  std::string ParkCompleteSendMessge;
  std::string CollectCameraString = "TruckCollectGarbage";
  GarbageCanType garbageCanType = GarbageCanType::Harmful;
  std::string audioString = "truckCollectGarbage";
  bool doonce = false;
  bool stopUpdate = false;

  void GetExData() override;
  void SetExData(const std::vector<EasyPrefabsStringData>& list) override;
  void MissionInit() override;
  void MissionStart() override;
  void MissionComplete() override;
  void AutoStopCar();
  void Update() override;

 private:
  void CollectEnd();
  bool ended_ = false;
};

class ClearGarbageNode : public MissionNode {
  KELVOR_TYPE(ClearGarbageNode, MissionNode)

 public:
  engine::Ref<ParkArea> parkArea;
  engine::Ref<engine::GameObject> endPosition1;
  std::string ParkCompleteSendMessge;
  std::string upCameraString = "UpFloor";
  std::string backCameraString = "BackCamera";
  std::string forwardCameraString = "ForwardCamera";
  float autoStopTime = 1.2f;
  float backTime = 3.0f;
  float forwardTime = 1.0f;
  float watchTime = 3.0f;
  std::string audiString = "tuckClearGarbage";
  bool doonce = false;
  bool stopUpdate = false;

  void GetExData() override;
  void MissionInit() override;
  void MissionStart() override;
  void MissionComplete() override;
  void AutoStopCar();
  void ParkOkInStation();
  void SkipBackAction();
  void Update() override;

 private:
  void BackOut();
  void DriveOut();
  void AfterFade();
  void FinishWatch();
  void SkipUnload();
  // The base completion runs once: a skip during the drive-out fade completes
  // the step, and the fade's own continuation must not complete it again.
  void CompleteOnce();
  GarbageStationManager* Station() const;
  bool done_ = false;
  bool tankCleared_ = false;
};

// The closing view of a level: the main camera is hidden and the step's own
// camera shown while the black mask fades out over 5 s; then the main camera
// comes back and the step completes.
class FinishAnimatioonNode : public MissionNode {
  KELVOR_TYPE(FinishAnimatioonNode, MissionNode)

 public:
  std::string ParkCompleteSendMessge;  // not used
  engine::Ref<engine::GameObject> camera;
  engine::Ref<engine::GameObject> mainCamera;
  static constexpr float kShowTime = 5.0f;

  void MissionInit() override;
  void MissionStart() override;
  void MissionComplete() override;

 private:
  bool done_ = false;
};
