/*
 * Drives the level steps that wait for parking or send a message. Collect and unload steps show
 * their zone in MissionStart, poll its succeed flag in Update while they are active, then hide it
 * and complete; a notification step posts and completes within MissionStart. MissionInit hides
 * things that MissionStart shows, so it has to run first. The collect step also hands its can to
 * the truck and, in one case, posts the level's win itself.
 */
#include "play/Level/LevelMissionSteps.h"

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "play/CarParkGameRule.h"
#include "machines/LevelTruck/KelvorBehaviourControl.h"
#include "machines/LevelTruck/TrashcanControl.h"
#include "play/Level/ParkApproach.h"
#include "play/Level/TrashcanConnectInfo.h"
#include "play/ParkArea.h"
#include "play/TrashcanCreator.h"

using engine::Ref;

KELVOR_REGISTER(CollectionTrashNode) {
  r.Field("targetTrashCan", &CollectionTrashNode::targetTrashCan)
      .Field("parkArea", &CollectionTrashNode::parkArea)
      .Field("ParkCompleteSendMessge", &CollectionTrashNode::ParkCompleteSendMessge)
      .Field("canSpot", &CollectionTrashNode::canSpot)
      .Field("canWeight", &CollectionTrashNode::canWeight);
}
KELVOR_REGISTER(NewCollectionTrashNode) {}
KELVOR_REGISTER(ClearTrashNode) {
  r.Field("parkArea", &ClearTrashNode::parkArea)
      .Field("setParkAreaMessage", &ClearTrashNode::setParkAreaMessage)
      .Field("targetKelvor", &ClearTrashNode::targetKelvor);
}
KELVOR_REGISTER(NotificationNode) { r.Field("notificationName", &NotificationNode::notificationName); }
KELVOR_REGISTER(CollectionGroupNode) {}
KELVOR_REGISTER(InitTrashNode) {}
KELVOR_REGISTER(CarShowNode) {}

// ---------------------------------------------------------------- collect
float CollectionTrashNode::CanWeight() const {
  // Either link may be empty, a step without a zone or a zone without a can; both count as weight
  // 0.
  TrashcanConnectInfo* zone = targetTrashCan.get();
  return zone && zone->targetTranscan ? zone->targetTranscan->trashWeight : 0.0f;
}

void CollectionTrashNode::GetExData() {
  MissionNode::GetExData();
  RegisterValue(canSpot, "canSpot");
  RegisterValue(canWeight, "canWeight");
}

void CollectionTrashNode::SetExData(const std::vector<EasyPrefabsStringData>& list) {
  // The base call comes first because it takes in the list, and canWeight is read straight after
  // it. A weight of 0 or less leaves the can's own value alone.
  MissionNode::SetExData(list);
  // Settings arrive before the level's content root adds up the can weights.
  if (canWeight > 0.0f)
    if (TrashcanConnectInfo* zone = targetTrashCan.get())
      if (TrashcanControl* can = zone->targetTranscan.get()) can->trashWeight = canWeight;
}

void CollectionTrashNode::MissionInit() {
  MissionNode::MissionInit();
  // Only logged: initialisation goes on, but Update returns early without a zone, so the step
  // cannot complete by parking.
  if (!parkArea)
    engine::Debug::LogError("CollectionTrashNode \"" + gameObject()->name() + "\" has no parking zone", this);
  parking::Init(parkArea.get(), ParkCompleteSendMessge);
  if (targetTrashCan) targetTrashCan->Hide();
}

void CollectionTrashNode::MissionStart() {
  MissionNode::MissionStart();
  if (TrashcanConnectInfo* zone = targetTrashCan.get()) {
    zone->CheckKelvor();
    zone->Show();
  }
  if (parkArea) parkArea->gameObject()->SetActive(true);
}

void CollectionTrashNode::Update() {
  if (!isActive()) return;
  ParkArea* p = parkArea.get();
  // The activeSelf test goes with the SetActive(false) below: once the zone is hidden, a succeed
  // flag that stays true cannot run the rest again.
  if (!p || !p->succeed || !p->gameObject()->activeSelf()) return;
  p->gameObject()->SetActive(false);
  if (TrashcanConnectInfo* zone = targetTrashCan.get()) {
    zone->CheckKelvor();
    // The truck must know its can before the parking message goes out, since a handler may start
    // the collect at once.
    if (zone->kelvor) zone->kelvor->currentTargetTrashcan = zone->targetTranscan;
  }
  if (!ParkCompleteSendMessge.empty())
    engine::NotificationCenter::DefaultCenter().PostNotification(this, ParkCompleteSendMessge);
  MissionComplete();
  // The truck posts the win when the collect that finishes the level ends. A
  // can emptied before its step ran has no collect left to end: the level
  // would wait for the clock. The step that finishes such a level wins it.
  TrashcanConnectInfo* zone = targetTrashCan.get();
  KelvorBehaviourControl* k = zone ? zone->kelvor.get() : nullptr;
  CarParkGameRule* rule = CarParkGameRule::single.get();
  TrashcanCreator* root = rule ? rule->levelTrashcanCreator.get() : nullptr;
  // A truck in action is left to post the win itself, which avoids a second message. No truck at
  // all counts as idle. CheckMissionFinish is asked last, only when the can is already emptied and
  // a content root exists.
  if (zone && zone->targetTranscan && zone->targetTranscan->HasClear() && !(k && k->inActionState()) && root &&
      root->CheckMissionFinish())
    engine::NotificationCenter::DefaultCenter().PostNotification(this, "MissionComplete");
}

// ----------------------------------------------------------------- unload
void ClearTrashNode::MissionInit() {
  MissionNode::MissionInit();
  if (parkArea) parkArea->gameObject()->SetActive(false);
}

void ClearTrashNode::MissionStart() {
  // The zone is switched on before the message is posted, so listeners find it active. The sender
  // is the zone, not this step, which matters to anyone who reads or filters by sender.
  if (parkArea) parkArea->gameObject()->SetActive(true);
  MissionNode::MissionStart();
  if (!setParkAreaMessage.empty() && parkArea)
    engine::NotificationCenter::DefaultCenter().PostNotification(parkArea.get(), setParkAreaMessage);
}

void ClearTrashNode::Update() {
  if (!isActive()) return;
  ParkArea* p = parkArea.get();
  // Unlike the collect step, this one does not require the zone to be active still, so a zone
  // hidden by other code after success also completes the step.
  if (!p || !p->succeed) return;
  if (p->gameObject()->activeSelf()) p->gameObject()->SetActive(false);
  MissionComplete();
}

void ClearTrashNode::MissionComplete() {
  // Repeats the hiding done in Update for callers that complete the step without parking. It
  // precedes the base call, so whatever that sets off finds the zone already hidden.
  if (parkArea) parkArea->gameObject()->SetActive(false);
  MissionNode::MissionComplete();
}

// ----------------------------------------------------------- notification
void NotificationNode::MissionStart() {
  MissionNode::MissionStart();
  // Only the post depends on the name; the step completes either way, after the message has gone
  // out.
  if (!notificationName.empty()) engine::NotificationCenter::DefaultCenter().PostNotification(this, notificationName);
  MissionComplete();
}
