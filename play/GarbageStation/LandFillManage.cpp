/*
 * Chains the landfill's joint sequences in two independent runs. PlayAnimation switches to the
 * special camera, fills the action step queue with five excavator and dump steps and starts it;
 * the NPC loop repeats two other steps for as long as isWorking is set. A step hands its
 * continuation to its sequence, so the end of one movement starts the next. A ParkCube collider
 * entering the trigger links this object to the current GarbageAnimationControl and starts the NPC
 * loop, and leaving undoes the link. The queue's steps read inskip, the loop's steps autoSkip.
 */
#include "play/GarbageStation/LandFillManage.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Scene.h"
#include "machines/GarbageAnimationControl.h"
#include "play/CarParkGameRule.h"

namespace {
constexpr const char* kVehicleCube = "ParkCube";
constexpr const char* kMainCameraTag = "MainCamera";

// Looked up anew on each call and null when there is no game rule or the rule has no control, so
// callers must test the result.
GarbageAnimationControl* CurrentQueue() {
  CarParkGameRule* rule = CarParkGameRule::single.get();
  return rule ? rule->garbageAnimationControl.get() : nullptr;
}
}  // namespace

KELVOR_REGISTER(LandFillManage) {
  using L = LandFillManage;
  r.Field("speciviewCamera", &L::speciviewCamera)
      .Field("mainCamera", &L::mainCamera)
      .Field<bool>("inskip", &L::inskip)
      .Field("autoSkip", &L::autoSkip)
      .Field("exvactorOneStepWorkSequence", &L::exvactorOneStepWorkSequence)
      .Field("exvactorTwoStepWorkSequence", &L::exvactorTwoStepWorkSequence)
      .Field("exvactorGiveStepWorkSequence", &L::exvactorGiveStepWorkSequence)
      .Field("dumpWorkSequence", &L::dumpWorkSequence)
      .Field("recovyPlaneSequence", &L::recovyPlaneSequence)
      .Field("exvactorNpcOneSequence", &L::exvactorNpcOneSequence)
      .Field("exvactorNpcTwoSequence", &L::exvactorNpcTwoSequence);
  r.Method("PlayAnimation", &L::PlayAnimation);
  r.Method("AddExvactorAnimation", &L::AddExvactorAnimation);
  r.Method("NextMission", &L::NextMission);
  r.Method("Recovy", &L::Recovy);
  r.Method("Skip", &L::Skip);
  r.Method("CheckSkipSequence", &L::CheckSkipSequence);
  r.Method("PlayOpenAnimation", &L::PlayOpenAnimation);
}

// ------------------------------------------------------------------ lifecycle

void LandFillManage::OnEnable() {
  // After every scene load the garbage plane returns to its start.
  engine::Ref<LandFillManage> self(this);
  sceneLoadedId_ = engine::SceneManager::AddSceneLoaded([self](engine::Scene&, engine::LoadSceneMode) {
    if (self) self->Recovy();
  });
}

void LandFillManage::OnDisable() {
  // Zero means that no handler is registered; resetting the id keeps a later disable from removing
  // the same handler twice.
  if (sceneLoadedId_) engine::SceneManager::RemoveSceneLoaded(sceneLoadedId_);
  sceneLoadedId_ = 0;
}

// Only references that are set go into allSequence. The list is built once here, so a sequence
// assigned to a field later is not in it.
void LandFillManage::Start() {
  // Unlike the station, the NPC excavator's sequences are included: a skip of
  // the loader also jumps a running NPC movement to its end.
  for (const Sequence* s : {&exvactorOneStepWorkSequence, &exvactorTwoStepWorkSequence, &exvactorGiveStepWorkSequence,
                            &dumpWorkSequence, &recovyPlaneSequence, &exvactorNpcOneSequence, &exvactorNpcTwoSequence})
    if (*s) allSequence.push_back(*s);
}

// Runs the cycle that EnterCycle put off. Without this call pending_ would stay set, Busy() would
// stay true, and a restart would only replace the list without moving anything.
void LandFillManage::Update() { workLoop_.Update(); }

void LandFillManage::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject()->name() != kVehicleCube) return;
  if (GarbageAnimationControl* queue = CurrentQueue()) {
    queue->enterLandFill = this;
    queue->LinkSkipGroup(*this, NowControlCarType::loader);
  }
  isWorking = true;
  StartWorkANimation();
}

void LandFillManage::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject()->name() != kVehicleCube) return;
  // Cleared only while the queue still points here, so leaving this landfill does not wipe the
  // link to another one entered in the meantime.
  if (GarbageAnimationControl* queue = CurrentQueue(); queue && queue->enterLandFill == this)
    queue->enterLandFill.reset();
  if (GarbageAnimationControl* queue = CurrentQueue()) queue->UnlinkSkipGroup(*this);
  // The loop is not cut off: the flag is read only once workActionList is empty. If the vehicle
  // leaves during the first NPC step, the second still runs and then the loop ends.
  isWorking = false;
}

// ------------------------------------------------------------------ steps

LandFillManage::Step LandFillManage::Bind(void (LandFillManage::*step)(Continuation)) { return JointItems::BindStep(this, step); }

// The flag is read when the step starts, not when it is queued, so a step begun after Skip()
// already starts with it.
void LandFillManage::RunMissionStep(const Sequence& sequence, const char* field, Continuation next) {
  SiteWorkLoop::RunMissionStep(sequence, *gameObject(), field, std::move(next), inskip);
}

// Goes through the workLoop_ object, unlike the mission steps, because the loop must remember the
// running sequence for Busy().
void LandFillManage::RunWorkStep(const Sequence& sequence, const char* field, Continuation next) {
  workLoop_.RunWorkStep(sequence, *gameObject(), field, std::move(next), autoSkip);
}

void LandFillManage::ExvactorOneStepWorkAction(Continuation next) {
  RunMissionStep(exvactorOneStepWorkSequence, "exvactorOneStepWorkSequence", std::move(next));
}
void LandFillManage::ExvactorTwoStepWorkAction(Continuation next) {
  RunMissionStep(exvactorTwoStepWorkSequence, "exvactorTwoStepWorkSequence", std::move(next));
}
void LandFillManage::ExvactorGiveStepWorkAction(Continuation next) {
  RunMissionStep(exvactorGiveStepWorkSequence, "exvactorGiveStepWorkSequence", std::move(next));
}
void LandFillManage::DumpWorkAction(Continuation next) {
  RunMissionStep(dumpWorkSequence, "dumpWorkSequence", std::move(next));
}
void LandFillManage::ExvactorNpcOneAction(Continuation next) {
  RunWorkStep(exvactorNpcOneSequence, "exvactorNpcOneSequence", std::move(next));
}
void LandFillManage::ExvactorNpcTwoAction(Continuation next) {
  RunWorkStep(exvactorNpcTwoSequence, "exvactorNpcTwoSequence", std::move(next));
}

// ------------------------------------------------------------------ operations

void LandFillManage::PlayAnimation() {
  // With no active main camera (an earlier work whose end did not restore
  // it), the camera remembered then is kept, so that it can still come back.
  if (engine::GameObject* main = engine::GameObject::FindWithTag(kMainCameraTag)) mainCamera = main;
  if (mainCamera) mainCamera->SetActive(false);
  if (speciviewCamera) speciviewCamera->SetActive(true);
  AddExvactorAnimation();
  NextMission();
}

// The giving movement is queued twice, once after each of the two digging steps, and the dump
// comes last.
void LandFillManage::AddExvactorAnimation() {
  ReplaceQueue({Bind(&LandFillManage::ExvactorOneStepWorkAction), Bind(&LandFillManage::ExvactorGiveStepWorkAction),
                       Bind(&LandFillManage::ExvactorTwoStepWorkAction), Bind(&LandFillManage::ExvactorGiveStepWorkAction),
                       Bind(&LandFillManage::DumpWorkAction)});
}

// Passes no continuation, so the reset stands outside both chains and starts nothing when it ends.
void LandFillManage::Recovy() {
  if (recovyPlaneSequence) recovyPlaneSequence->BeginSequenceAction(nullptr, false);
}

void LandFillManage::Skip() {
  // Set before the check, so that both the check and the steps that start after it see the flag.
  inskip = true;
  CheckSkipSequence();
}

// Starts the loop without a vehicle. In this class only a ParkCube leaving the trigger clears
// isWorking, so until then the loop keeps refilling itself.
void LandFillManage::PlayOpenAnimation() {
  isWorking = true;
  StartWorkANimation();
}

// ------------------------------------------------------------------ NPC excavator loop

void LandFillManage::StartWorkANimation() {
  workActionList = {Bind(&LandFillManage::ExvactorNpcOneAction), Bind(&LandFillManage::ExvactorNpcTwoAction)};
  // A movement still running continues from the new list when it ends.
  // Starting a second chain beside it would drive the same joint items twice
  // at once, and a joint item keeps one completion callback, so one of the
  // two runs would never end.
  if (workLoop_.Busy()) return;
  WorkAnimationCycle();
}

void LandFillManage::WorkAnimationCycle() {
  if (!workLoop_.EnterCycle()) return;
  // With both steps queued, the first cycle runs One and leaves {Two}, the next runs Two and
  // leaves nothing, and the third arrives here: it refills the list while isWorking holds,
  // otherwise the chain ends.
  if (workActionList.empty()) {
    if (!isWorking) return;
    workActionList = {Bind(&LandFillManage::ExvactorNpcOneAction), Bind(&LandFillManage::ExvactorNpcTwoAction)};
  }
  workLoop_.RunNext(workActionList);
}
