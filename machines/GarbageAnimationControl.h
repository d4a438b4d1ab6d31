#pragma once
// The machine action queue of a player vehicle (the garbage truck or the
// wheel loader), on the shared action step queue (ActionStepQueue.h). Mission
// code fills the queue with the steps of one automatic operation, sets the
// end callback and calls NextMission once; each step runs one joint sequence
// of the vehicle (or changes the scene at once) and then its continuation,
// and the end callback runs when the queue is empty. In skip mode every
// sequence started jumps to its end inside the call; Skip also reaches the
// station or landfill the vehicle stands in (they link their skip group on
// trigger enter), for the driven machine's kind.
//
// The controller also keeps the loose load in the vehicle's bed, runs the
// loader's garbage drop at the station and flashes the work lights.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "machines/GarbagecanControl.h"
#include "machines/JointItems/ActionStepQueue.h"
#include "machines/JointItems/JointItemSequenceAction.h"

class CarMachineCtrl;
// The sites of the play scene a vehicle stands in (play/GarbageStation/):
// the machines only hold them for the play code.
class GarbageStationManager;
class LandFillManage;

class GarbageAnimationControl : public engine::Behaviour, public JointItems::ActionStepQueue {
  KELVOR_TYPE(GarbageAnimationControl, engine::Behaviour)

 public:
  Sequence openCapClampSequence;
  Sequence closeCapClampSequence;
  Sequence getGarbageSequence;
  Sequence giveGarbageCanSequence;
  Sequence repeatedlyHitCapClampSequence;
  Sequence openTankSequence;
  Sequence closeTankSequence;
  Sequence clearGarbageSequence;
  engine::Ref<engine::GameObject> connectParent;
  engine::Ref<engine::GameObject> garbageTank;
  engine::Ref<engine::GameObject> garbageGroup;
  std::vector<engine::Ref<engine::GameObject>> dropGroups;
  engine::Ref<engine::GameObject> copyGarbage;
  std::vector<engine::Ref<engine::GameObject>> copyDropGroups;
  std::vector<engine::Ref<engine::GameObject>> copyAllDropGroups;
  engine::Ref<GarbagecanControl> currentTargetTrashcan;
  // Set and cleared by the station and the landfill on trigger enter and
  // exit, for the play code; the machines read only stationDropPoint.
  engine::Ref<GarbageStationManager> enterGarbageStation;
  engine::Ref<LandFillManage> enterLandFill;
  engine::Ref<engine::GameObject> stationDropPoint;  // where the loader's heaps appear (the station's dropPoint)
  bool isWorking = false;
  engine::Ref<CarMachineCtrl> carCtrl;
  engine::Ref<engine::GameObject> workOftenLight;
  engine::Ref<engine::GameObject> workLight1;
  engine::Ref<engine::GameObject> workLight2;
  float timer = 0.0f;
  float workingTime = 1.5f;
  engine::Ref<engine::GameObject> topCollider;
  Continuation dropEndAction;
  float dropTime = 0.0f;

  void Start() override;
  void Update() override;

  // ---- queue (NextMission, CheckSkipSequence: ActionStepQueue)
  void PlaySequenceAnimation(Continuation callback);
  void AddCollectAnimation();
  void ClearTankGarbageAnimation();
  void OpenTankAnimation();
  void CloseTankAnimation();
  void Skip();

  // ---- steps
  void OpenCapClampAction(Continuation next);
  void AdjustGarbageCanTrasform(Continuation next);
  void GetGarbageAction(Continuation next);
  void RepeatedlyHitCapClampAction(Continuation next);
  void ResetGarbageTransform(Continuation next);
  void GiveGarbageAction(Continuation next);
  void RecovyGarbageCanTrasform(Continuation next);
  void CloseCapClampAction(Continuation next);
  void OpenTankAction(Continuation next);
  void closeTankAction(Continuation next);
  void ClearGarbageAction(Continuation next);

  // ---- other operations
  void CloseClampAction();
  void PlayLoaderAnimation(Continuation endAction);
  void PlayAnimation();
  void DoMoveBackAction(engine::Transform* target, Continuation endAction);
  void CloseDropGarbage(bool isdestroy);
  void ToggleCopyGarbage(bool flag);
  void ToogleCopyGarbageActive(bool flag);
  void ToggleGarbageRigidbodyParent(bool isnull);
  void ToggleLightBool(bool flag) { isWorking = flag; }
  void ToogleLight() { isWorking = !isWorking; }
  // The vehicle's cab controller on the same object, found on first use.
  CarMachineCtrl* CarCtrl();

 private:
  // Runs a sequence step: the continuation becomes the sequence's
  // completion callback, inskip its skip flag.
  void RunSequence(const Sequence& sequence, const char* field, Continuation next);
  Step Bind(void (GarbageAnimationControl::*step)(Continuation));
  int clampHookId_ = 0;
  engine::Ref<JointItems::JointItemSequenceAction> clampHookOn_;
};
