/*
 * Holds the level's mission values and passes them to the two gauges. A truck announces itself by
 * notification, is given the level's capacity and from then on reports back as a load sink: load
 * changes refresh the truck gauge, deliveries raise the mission progress. Init resets the progress
 * and sizes both gauges, and works whether the truck was announced before or after it.
 */
#include "play/Level/MissionInfo.h"

#include "core/Main.h"
#include "core/ModeInfo.h"
#include "engine/ui/Graphic.h"
#include "machines/LevelTruck/KelvorBehaviourControl.h"
#include "machines/LevelTruck/TrashcanControl.h"
#include "play/CarParkGameRule.h"
#include "play/Level/ImageSlot.h"
#include "play/TrashcanCreator.h"

using engine::Ref;

KELVOR_REGISTER(MissionInfo) {
  r.Field("infoText", &MissionInfo::infoText)
      .Field("missionTargetValue", &MissionInfo::missionTargetValue)
      .Field("missionCurrentValue", &MissionInfo::missionCurrentValue)
      .Field("missionImageSlot", &MissionInfo::missionImageSlot)
      .Field("kelvorFullCapacityValue", &MissionInfo::kelvorFullCapacityValue)
      .Field("kelvorImageSlot", &MissionInfo::kelvorImageSlot)
      .Field("currentLevelCreator", &MissionInfo::currentLevelCreator)
      .Field("carTarget", &MissionInfo::carTarget);
  r.Method("Init", &MissionInfo::Init);
  r.Method("RecivedKelvor", &MissionInfo::RecivedKelvor);
}

void MissionInfo::Awake() {
  engine::NotificationCenter::DefaultCenter().AddObserver(this, "RecivedKelvor");
}
// The tween's callbacks use a bare pointer to this object, so it must not outlive it.
void MissionInfo::OnDestroy() { missionTween_.Kill(); }

// The truck is the notification's sender; senders of other types are ignored.
void MissionInfo::RecivedKelvor(const engine::Notification& n) {
  auto* k = dynamic_cast<KelvorBehaviourControl*>(n.sender.get());
  if (!k) return;
  ObserveTruck(k);
}

// Passing null only clears carTarget, after which the load reads as 0.
void MissionInfo::ObserveTruck(KelvorBehaviourControl* truck) {
  carTarget = Ref<KelvorBehaviourControl>(truck);
  if (!truck) return;
  truck->load.capacity(kelvorFullCapacityValue);
  truck->load.Observe(this, this);
}

float MissionInfo::kelvorCurrentTrashWeightValue() const { return carTarget ? carTarget->load.value() : 0.0f; }

void MissionInfo::TruckLoadChanged(float) { FeedLoad(); }

// What the truck unloads counts as mission progress, spread over the same duration as the
// unloading.
void MissionInfo::TruckLoadDelivered(float weight, float duration) {
  SetMissionCurrentWeightChange(weight, duration, 0.0f);
}

void MissionInfo::Init() {
  // The creator has to be fetched before the target weight is read from it; without one the target
  // is 0.
  if (CarParkGameRule* rule = CarParkGameRule::single.get()) currentLevelCreator = rule->levelTrashcanCreator;
  missionCurrentValue = 0.0f;
  TrashcanCreator* root = currentLevelCreator.get();
  missionTargetValue = root ? root->targetTrashWeight() : 0.0f;
  if (missionImageSlot) missionImageSlot->Init(missionTargetValue, missionTargetValue);
  // The load gauge shows the truck's load against its capacity from the start.
  if (carTarget) ObserveTruck(carTarget.get());
  if (kelvorImageSlot) kelvorImageSlot->Init(kelvorFullCapacityValue, kelvorFullCapacityValue);
  FeedLoad();
  ModeInfo* mode = ModeInfo::GetSington();
  Main* m = Main::Sington();
  // The first level is played without the progress gauge. The values behind it are still kept up.
  if (mode && mode->IsInLevelMode() && m && m->GetUserData()->nowlevel() == 1 && missionImageSlot)
    missionImageSlot->gameObject()->SetActive(false);
}

void MissionInfo::FeedLoad() {
  if (kelvorImageSlot) kelvorImageSlot->FreshInfo(kelvorCurrentTrashWeightValue());
}
void MissionInfo::FeedMission() {
  if (missionImageSlot) missionImageSlot->FreshInfo(missionCurrentValue);
}

void MissionInfo::SetTrashCurrentWeightChange(float add, float duration, float delay) {
  if (KelvorBehaviourControl* truck = carTarget.get()) truck->load.Change(add, duration, delay);
}

void MissionInfo::SetMissionCurrentWeightChange(float add, float duration, float delay) {
  missionTween_.Kill();
  // With no time to spread it over, the change is applied before the call returns, so a caller can
  // read the new value straight away.
  if (duration + delay <= 0.0f) {
    missionCurrentValue += add;
    FeedMission();
    return;
  }
  const float end = missionCurrentValue + add;
  MissionInfo* self = this;
  missionTween_ = engine::To(
                      this, [self] { return self->missionCurrentValue; },
                      [self](float v) {
                        self->missionCurrentValue = v;
                        self->FeedMission();
                      },
                      end, duration)
                      .SetEase(engine::Ease::Linear)
                      .SetUpdate(true)
                      .SetDelay(delay);
}

// An exact fit is accepted: with a capacity of 100 and a load of 60, a can of 40 fits and one of
// 41 does not. Without a truck the load counts as 0, and a null can never fits.
bool MissionInfo::HaveEngoughtEmptySpace(const TrashcanControl* can) const {
  return can && kelvorFullCapacityValue >= can->trashWeight + kelvorCurrentTrashWeightValue();
}

bool MissionInfo::CheckWin() { return currentLevelCreator && currentLevelCreator->CheckMissionFinish(); }

