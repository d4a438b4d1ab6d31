#pragma once
// The wheel loader's steps of a level, each on the parking approach of the
// truck steps (ParkApproach.h): drive to a zone and stop; stop at a garbage
// station and have its garbage dropped into the bucket; stop at the landfill,
// empty the bucket, hide the loader and watch the landfill work it under its
// special camera. They carry only the base step's layout settings.
#include <string>

#include "play/MissionNode.h"

class ParkArea;
class LandFillManage;

class LoaderStopNode : public MissionNode {
  KELVOR_TYPE(LoaderStopNode, MissionNode)

 public:
  engine::Ref<ParkArea> parkArea;
  engine::Ref<engine::GameObject> endPosition1;
  std::string ParkCompleteSendMessge;
  bool doonce = false;
  bool stopUpdate = false;

  void MissionInit() override;
  void MissionStart() override;
  void MissionComplete() override;
  void AutoStopCar();
  void Update() override;
};

class LoaderCollectGarbageNode : public MissionNode {
  KELVOR_TYPE(LoaderCollectGarbageNode, MissionNode)

 public:
  engine::Ref<ParkArea> parkArea;
  engine::Ref<engine::GameObject> endPosition1;
  std::string ParkCompleteSendMessge;
  std::string getGarbageCamera = "LoaderGetGarbage";
  bool doonce = false;
  bool stopUpdate = false;

  void MissionInit() override;
  void MissionStart() override;
  void MissionComplete() override;
  void AutoStopCar();
  void Update() override;

 private:
  void FillEnd();
  bool filled_ = false;
};

class LoaderClearGarbageNode : public MissionNode {
  KELVOR_TYPE(LoaderClearGarbageNode, MissionNode)

 public:
  engine::Ref<ParkArea> parkArea;
  engine::Ref<engine::GameObject> endPosition1;
  std::string ParkCompleteSendMessge;
  std::string loaderClearCamera = "LoaderClearCamera";
  std::string audioStringLoader;
  std::string audioStringDig;
  bool doonce = false;
  bool stopUpdate = false;

  void MissionInit() override;
  void MissionStart() override;
  void MissionComplete() override;
  void AutoStopCar();
  void SkipAction();
  void Update() override;

  // The landfill the loader works with: the one it stands in, else the
  // play scene's (the first one loaded).
  static LandFillManage* Landfill();

 private:
  void DumpEnd();
  void WorkEnd();
  void SkipLandfill();
  void CompleteOnce();
  bool done_ = false;
};
