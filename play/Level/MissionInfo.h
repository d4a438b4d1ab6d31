#pragma once
// The Level-mode mission values of the HUD: the mission target and progress,
// the truck's capacity, and the two gauges (ImageSlot) that show the truck's
// load and the progress. The load itself is the truck's (TruckLoad): the
// HUD observes it as the truck's load sink.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "engine/tween/Tween.h"
#include "machines/MachinePlayScene.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui
class ImageSlot;
class TrashcanCreator;
class KelvorBehaviourControl;
class TrashcanControl;

class MissionInfo : public engine::Behaviour, public TruckLoadSink {
  KELVOR_TYPE(MissionInfo, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Text> infoText;
  float missionTargetValue = 0.0f;
  float missionCurrentValue = 0.0f;
  engine::Ref<ImageSlot> missionImageSlot;
  // The truck's capacity in this level, handed to the truck's load.
  float kelvorFullCapacityValue = 0.0f;
  engine::Ref<ImageSlot> kelvorImageSlot;
  engine::Ref<TrashcanCreator> currentLevelCreator;
  engine::Ref<KelvorBehaviourControl> carTarget;

  // The truck's load (its owner is the truck: KelvorBehaviourControl::load);
  // 0 without a truck.
  float kelvorCurrentTrashWeightValue() const;

  void Init();
  void SetTrashCurrentWeightChange(float add, float duration, float delay);
  void SetTrashCurrentWeightChange(float add) { SetTrashCurrentWeightChange(add, 0.0f, 0.0f); }
  void SetMissionCurrentWeightChange(float add, float duration, float delay);
  void SetMissionCurrentWeightChange(float add) { SetMissionCurrentWeightChange(add, 0.0f, 0.0f); }
  bool HaveEngoughtEmptySpace(const TrashcanControl* can) const;
  bool CheckWin();
  void RecivedKelvor(const engine::Notification& n);
  // Observes the truck's load (its gauge) and gives it the level's capacity.
  void ObserveTruck(KelvorBehaviourControl* truck);

  // TruckLoadSink
  void TruckLoadChanged(float load) override;
  void TruckLoadDelivered(float weight, float duration) override;

  void Awake() override;
  void OnDestroy() override;

 private:
  void FeedLoad();
  void FeedMission();
  engine::Tween missionTween_;
};
