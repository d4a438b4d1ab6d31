#pragma once
// The Level mission steps around the Level-mode truck: collect a can (done
// when the truck parks in the can's zone), unload at the station (done when
// it parks in the station's zone), post a notification, and the grouping and
// placeholder steps.
#include <string>

#include "play/MissionNode.h"

class ParkArea;
class TrashcanConnectInfo;
class KelvorBehaviourControl;

class CollectionTrashNode : public MissionNode {
  KELVOR_TYPE(CollectionTrashNode, MissionNode)

 public:
  engine::Ref<TrashcanConnectInfo> targetTrashCan;
  engine::Ref<ParkArea> parkArea;
  std::string ParkCompleteSendMessge;
  // Layout settings of the generated levels: the city's can spot the step
  // stands at (checked by the level's content root), and the can's weight
  // (0 keeps the template's).
  std::string canSpot;
  float canWeight = 0.0f;

  void GetExData() override;
  void SetExData(const std::vector<EasyPrefabsStringData>& list) override;
  // Whether the step's can counts towards the level's mission target.
  virtual bool CountsTowardsTarget() const { return true; }
  // The weight of the step's can (0 without one).
  float CanWeight() const;

  void MissionInit() override;
  void MissionStart() override;
  void Update() override;
};

// A collect whose can does not count towards the mission target.
class NewCollectionTrashNode : public CollectionTrashNode {
  KELVOR_TYPE(NewCollectionTrashNode, CollectionTrashNode)

 public:
  bool CountsTowardsTarget() const override { return false; }
};

class ClearTrashNode : public MissionNode {
  KELVOR_TYPE(ClearTrashNode, MissionNode)

 public:
  engine::Ref<ParkArea> parkArea;
  std::string setParkAreaMessage = "SetBackwardParkArea";
  engine::Ref<KelvorBehaviourControl> targetKelvor;

  void MissionInit() override;
  void MissionStart() override;
  void MissionComplete() override;
  void Update() override;
};

class NotificationNode : public MissionNode {
  KELVOR_TYPE(NotificationNode, MissionNode)

 public:
  std::string notificationName;
  void MissionStart() override;
};

class CollectionGroupNode : public MissionNode {
  KELVOR_TYPE(CollectionGroupNode, MissionNode)
};
class InitTrashNode : public MissionNode {
  KELVOR_TYPE(InitTrashNode, MissionNode)
};
class CarShowNode : public MissionNode {
  KELVOR_TYPE(CarShowNode, MissionNode)
};
