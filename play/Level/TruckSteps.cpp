/*
 * Drives the truck through the collect, unload and closing-view steps as chains of callbacks
 * rather than by waiting in one function. The two parking steps poll their zone through Tick; once
 * the truck is parked, control passes between the vehicle's queue, the station's queue and timed
 * tweens, and a stage stores its successor in endAnimation before it calls NextMission. The steps
 * act on one shared vehicle, queue and HUD, so what a stage locks or hides has to be given back by
 * a later stage or by the skip. The flags ended_ and done_ turn late callbacks into no-ops after
 * completion.
 */
#include "play/Level/TruckSteps.h"

#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/vehicle/VehicleController.h"
#include "machines/Cab/CarMachineCtrl.h"
#include "machines/GarbageAnimationControl.h"
#include "machines/LevelTruck/KelvorBehaviourControl.h"
#include "play/CarParkGameRule.h"
#include "play/CarParkUICtrl.h"
#include "play/GarbageStation/GarbageStationManager.h"
#include "machines/LevelTruck/KelvorCarAnimator.h"
#include "play/Level/ParkApproach.h"
#include "play/ParkArea.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;

KELVOR_REGISTER(CollectionGarbageNode) {
  r.Field("targetGarbageCan", &CollectionGarbageNode::targetGarbageCan)
      .Field("parkArea", &CollectionGarbageNode::parkArea)
      .Field("endPosition1", &CollectionGarbageNode::endPosition1)
      .Field("ParkCompleteSendMessge", &CollectionGarbageNode::ParkCompleteSendMessge)
      .Field("CollectCameraString", &CollectionGarbageNode::CollectCameraString)
      .Field("garbageCanType", &CollectionGarbageNode::garbageCanType)
      .Field("audioString", &CollectionGarbageNode::audioString)
      .Field("doonce", &CollectionGarbageNode::doonce)
      .Field("stopUpdate", &CollectionGarbageNode::stopUpdate);
}

KELVOR_REGISTER(ClearGarbageNode) {
  r.Field("parkArea", &ClearGarbageNode::parkArea)
      .Field("endPosition1", &ClearGarbageNode::endPosition1)
      .Field("ParkCompleteSendMessge", &ClearGarbageNode::ParkCompleteSendMessge)
      .Field("upCameraString", &ClearGarbageNode::upCameraString)
      .Field("backCameraString", &ClearGarbageNode::backCameraString)
      .Field("forwardCameraString", &ClearGarbageNode::forwardCameraString)
      .Field("autoStopTime", &ClearGarbageNode::autoStopTime)
      .Field("backTime", &ClearGarbageNode::backTime)
      .Field("forwardTime", &ClearGarbageNode::forwardTime)
      .Field("watchTime", &ClearGarbageNode::watchTime)
      .Field("audiString", &ClearGarbageNode::audiString)
      .Field("doonce", &ClearGarbageNode::doonce)
      .Field("stopUpdate", &ClearGarbageNode::stopUpdate);
}

KELVOR_REGISTER(FinishAnimatioonNode) {
  r.Field("ParkCompleteSendMessge", &FinishAnimatioonNode::ParkCompleteSendMessge)
      .Field("camera", &FinishAnimatioonNode::camera)
      .Field("mainCamera", &FinishAnimatioonNode::mainCamera);
}

template <>
std::string EasyPrefabTypeName<GarbageCanType>() {
  return "GarbageCanType";
}

using namespace parking;

// ---------------------------------------------------------------- collect
void CollectionGarbageNode::GetExData() {
  MissionNode::GetExData();
  RegisterValue(garbageCanType, "garbageCanType");
}

void CollectionGarbageNode::SetExData(const std::vector<EasyPrefabsStringData>& list) {
  MissionNode::SetExData(list);
  // The key has to match the one registered in GetExData, so rename both together.
  ApplyEnum(list, "garbageCanType", garbageCanType);
}

// Gives the can its type first and then switches it off, so that it stays out of the level until
// MissionStart switches it on.
void CollectionGarbageNode::MissionInit() {
  MissionNode::MissionInit();
  if (GarbagecanControl* can = targetGarbageCan.get()) {
    can->SetGarbageType(garbageCanType);
    can->SetGarbage(garbageCanType);
  }
  parking::Init(parkArea.get(), ParkCompleteSendMessge);
  if (targetGarbageCan) targetGarbageCan->ToggleGarbageCanActive(false);
}

void CollectionGarbageNode::MissionStart() {
  MissionNode::MissionStart();
  if (targetGarbageCan) targetGarbageCan->ToggleGarbageCanActive(true);
  // The queue belongs to the vehicle and is shared by the steps, so its target is set at the start
  // and not at init, where the step initialised last would win.
  if (GarbageAnimationControl* q = Queue()) q->currentTargetTrashcan = targetGarbageCan;
  parking::Start(*this, parkArea.get());
}

void CollectionGarbageNode::AutoStopCar() { AutoStop(endPosition1.get(), 1.2f); }

// Only the active step may act on the truck. Tick gets two continuations: the first for a
// completed park, the second for the automatic stop.
void CollectionGarbageNode::Update() {
  if (!isActive()) return;
  Tick(parkArea.get(), stopUpdate, doonce, [this] { MissionComplete(); }, [this] { AutoStopCar(); });
}

// Starts the collect instead of ending the step: the base completion runs later in CollectEnd,
// called by the queue through endAnimation. Only without a queue does the step complete here,
// since nothing would ever call back.
void CollectionGarbageNode::MissionComplete() {
  GarbageAnimationControl* q = Queue();
  if (!q) {
    engine::Debug::LogError("CollectionGarbageNode \"" + gameObject()->name() + "\": no vehicle queue to collect with",
                            this);
    MissionNode::MissionComplete();
    return;
  }
  Ref<CollectionGarbageNode> self(this);
  // Must be in place before NextMission below. A queue that ends within that call would otherwise
  // find no callback, and the step would stay open with the HUD hidden.
  q->endAnimation = [self] {
    if (self) self->CollectEnd();
  };
  View(CollectCameraString);
  SkipButton(true);
  Hud(false);
  q->AddCollectAnimation();
  // Before the queue starts: a queue that ends at once (in skip) stops it again.
  PlayPlaylist(audioString);
  q->NextMission();
}

void CollectionGarbageNode::CollectEnd() {
  if (ended_) return;
  ended_ = true;
  // Tweens still running on the vehicle would go on moving it against the player once control is
  // back, so they go first.
  if (GameObject* v = Vehicle()) engine::Tweens::Kill(v->transform());
  Control(true);
  Kinematic(false);
  PlayerView();
  SkipButton(false);
  Hud(true);
  // Leaves the shared queue neutral for the next step: no skip in progress and no callback into
  // this one.
  if (GarbageAnimationControl* q = Queue()) {
    q->inskip = false;
    q->endAnimation = nullptr;
  }
  StopPlaylist();
  MissionNode::MissionComplete();
}

// ----------------------------------------------------------------- unload
void ClearGarbageNode::GetExData() {
  MissionNode::GetExData();
  RegisterValue(autoStopTime, "autoStopTime");
  RegisterValue(backTime, "backTime");
  RegisterValue(forwardTime, "forwardTime");
}

// The station is known only through the vehicle's queue, and is null without a queue or when the
// queue has entered none. It is looked up afresh at each stage, so callers must test the result
// each time.
GarbageStationManager* ClearGarbageNode::Station() const {
  GarbageAnimationControl* q = Queue();
  return q ? q->enterGarbageStation.get() : nullptr;
}

void ClearGarbageNode::MissionInit() {
  MissionNode::MissionInit();
  parking::Init(parkArea.get(), ParkCompleteSendMessge);
}

void ClearGarbageNode::MissionStart() {
  MissionNode::MissionStart();
  parking::Start(*this, parkArea.get());
}

void ClearGarbageNode::AutoStopCar() {
  AutoStop(endPosition1.get(), autoStopTime);
  // The copied garbage is switched off for the ride and comes back in MissionComplete, just before
  // the tank is emptied.
  if (GarbageAnimationControl* q = Queue()) q->ToogleCopyGarbageActive(false);
  View(upCameraString);
}

void ClearGarbageNode::Update() {
  if (!isActive()) return;
  Tick(parkArea.get(), stopUpdate, doonce, [this] { ParkOkInStation(); }, [this] { AutoStopCar(); });
}

// First stage after the stop: the truck is attached to the lift and the station's queue runs the
// ride. When that queue ends, endAnimation leads on to BackOut.
void ClearGarbageNode::ParkOkInStation() {
  GarbageStationManager* st = Station();
  if (!st) {
    // The zone stands on no station's lift (a layout fault): the unload
    // cannot run; the step ends rather than leaving the truck locked.
    engine::Debug::LogError("ClearGarbageNode \"" + gameObject()->name() + "\": the truck is in no garbage station",
                            this);
    Control(true);
    Kinematic(false);
    CompleteOnce();
    return;
  }
  Ref<ClearGarbageNode> self(this);
  st->endAnimation = [self] {
    if (self) self->BackOut();
  };
  Kinematic(false);
  if (GameObject* v = Vehicle())
    if (st->lift) v->transform()->SetParent(st->lift->transform(), true);
  st->AddEnterAnimation();
  st->NextMission();
  SkipButton(true);
  Hud(false);
  SkipBackAction();
}

// Puts SkipUnload in place of the ordinary skip for the length of the unload. FinishWatch removes
// it at the regular end; after a skip the delayed call at the end of SkipUnload does.
void ClearGarbageNode::SkipBackAction() {
  if (CarParkGameRule* r = Rule()) {
    Ref<ClearGarbageNode> self(this);
    r->specialSkipAction = [self] {
      if (self) self->SkipUnload();
    };
  }
}

// Second stage, run when the lift's queue ends. If BackOntoStopPoint returns false, no drive will
// report back, so the tank is emptied at once. The first lambda answers false when the step is
// gone or already completed by a skip, which keeps a late drive from starting the emptying.
void ClearGarbageNode::BackOut() {
  if (done_) return;
  GarbageStationManager* st = Station();
  if (st) st->endAnimation = nullptr;
  Ref<ClearGarbageNode> self(this);
  if (!BackOntoStopPoint(st, backCameraString, backTime, [self] { return self && !self->done_; },
                         [self] { self->MissionComplete(); }))
    MissionComplete();
}

namespace {
// The Level truck's load goes into the mission's progress when its tank is
// emptied at the station, so that the truck can collect again and the
// level's target fills.
void HandOverLevelLoad() {
  CarParkGameRule* r = CarParkGameRule::single.get();
  KelvorBehaviourControl* truck = r ? r->kelvor.get() : nullptr;
  // A rule without a Level truck, or a truck with a load of 0, has nothing to hand over.
  if (!truck || truck->load.value() <= 0.0f) return;
  truck->load.Unload(0.0f);
}
}  // namespace

// Third stage, not the end of the step: it empties the tank and leaves DriveOut as the queue's
// continuation. The base completion is reached through CompleteOnce, or directly from a skip.
// Without a queue there is nothing to animate, so the step closes here.
void ClearGarbageNode::MissionComplete() {
  if (done_) return;
  GarbageAnimationControl* q = Queue();
  if (!q) {
    CompleteOnce();
    return;
  }
  Ref<ClearGarbageNode> self(this);
  q->endAnimation = [self] {
    if (self) self->DriveOut();
  };
  q->ToogleCopyGarbageActive(true);
  // Set before the queue starts, so that a skip during the emptying does not hand over the load
  // and queue the animation a second time.
  tankCleared_ = true;
  HandOverLevelLoad();
  q->ClearTankGarbageAnimation();
  PlayPlaylist(audiString);
  q->NextMission();
}

// Fourth stage. The station's closeGameobject is off while the truck leaves; FinishWatch or
// SkipUnload switches it on again. With the default times the fade takes 1 s and the watch that
// follows 3 s, so the step completes about 4 s after this call; without a UI the fade is left out.
void ClearGarbageNode::DriveOut() {
  if (done_) return;
  if (GarbageAnimationControl* q = Queue()) q->endAnimation = nullptr;
  if (GarbageStationManager* st = Station())
    if (st->closeGameobject) st->closeGameobject->SetActive(false);
  View(forwardCameraString);
  CarParkGameRule* r = Rule();
  CarParkUICtrl* ui = r ? r->uiCtrl.get() : nullptr;
  Ref<ClearGarbageNode> self(this);
  auto then = [self] {
    if (self) self->AfterFade();
  };
  if (ui)
    ui->ShowBlackMask(forwardTime, then);
  else
    then();
}

void ClearGarbageNode::AfterFade() {
  if (done_) return;  // a skip during the fade already completed the step
  if (GameObject* v = Vehicle()) engine::Tweens::Kill(v->transform());
  Control(true);
  Kinematic(false);
  if (GarbageStationManager* st = Station()) st->RecovyAnimationStation();
  if (GarbageAnimationControl* q = Queue()) q->ToggleCopyGarbage(false);
  StopPlaylist();
  Ref<ClearGarbageNode> self(this);
  // The player can already drive during this wait, but the HUD and the step's completion follow
  // only in FinishWatch. The id "complete" lets SkipUnload cancel the wait.
  engine::Tweens::DelayedCall(watchTime, [self] {
    if (self) self->FinishWatch();
  }, true).SetId("complete");
}

void ClearGarbageNode::FinishWatch() {
  if (done_) return;
  if (GarbageStationManager* st = Station()) {
    if (st->closeGameobject) st->closeGameobject->SetActive(true);
    st->inskip = false;
  }
  if (GarbageAnimationControl* q = Queue()) q->inskip = false;
  SkipButton(false);
  Hud(true);
  if (CarParkGameRule* r = Rule()) r->specialSkipAction = nullptr;
  CompleteOnce();
}

// Can come at any stage from the lift ride to the final wait, so it relies on none of them having
// run: it puts truck, tank, station and HUD into their end state itself.
void ClearGarbageNode::SkipUnload() {
  if (done_) return;
  GarbageStationManager* st = Station();
  GameObject* v = Vehicle();
  GarbageAnimationControl* q = Queue();
  if (v) {
    // Off the lift before anything else, or the truck would be carried along when the lift's
    // animation is brought to its end.
    v->transform()->SetParent(nullptr, true);
    View(backCameraString);
    if (st && st->stopPoint) {
      // At the stop point's own place (its height too), not at a fixed
      // height that drops the truck from high above the station.
      v->transform()->position(st->stopPoint->transform()->position());
    }
  }
  if (q) {
    // Cleared before the queue is skipped, so that its end does not lead into DriveOut.
    q->endAnimation = nullptr;
    // A skip before the third stage still has to empty the tank, or the truck would leave the
    // station with its load and the level's progress would miss it.
    if (!tankCleared_) {
      tankCleared_ = true;
      HandOverLevelLoad();
      q->ClearTankGarbageAnimation();
      q->NextMission();
    }
  }
  if (st && st->closeGameobject) st->closeGameobject->SetActive(true);
  // Marked done first: the skip may run the lift's end (the back-out) now.
  done_ = true;
  if (q) q->Skip();
  // Comes after Skip, so that tweens which the skipped animations started on the truck are removed
  // too.
  if (v) engine::Tweens::Kill(v->transform());
  engine::Tweens::Kill("TruckMove");
  engine::Tweens::Kill("complete");
  Control(true);
  Kinematic(false);
  if (v)
    if (auto* wheels = v->GetComponentInChildren<WheelsControl>(true)) wheels->enabled(false);
  SkipButton(false);
  Hud(true);
  if (q) {
    q->inskip = false;
    q->endAnimation = nullptr;
  }
  if (st) st->inskip = false;
  StopPlaylist();
  // The lambda holds no reference to this step, which is complete by then; it looks up the queue,
  // station and rule again when it runs.
  engine::Tweens::DelayedCall(5.0f, [] {
    if (GarbageAnimationControl* queue = Queue())
      if (GarbageStationManager* s = queue->enterGarbageStation.get()) s->RecovyAnimationStation();
    if (CarParkGameRule* r = Rule()) r->specialSkipAction = nullptr;
  }, false);
  // Calls the base directly: done_ is already true, so CompleteOnce would return without
  // completing.
  MissionNode::MissionComplete();
}

void ClearGarbageNode::CompleteOnce() {
  if (done_) return;
  done_ = true;
  MissionNode::MissionComplete();
}

// ----------------------------------------------------------- closing view
void FinishAnimatioonNode::MissionInit() {
  MissionNode::MissionInit();
  if (GameObject* c = camera.get()) c->SetActive(false);
}

void FinishAnimatioonNode::MissionStart() {
  MissionNode::MissionStart();
  if (done_) return;  // completed by its base start
  engine::Camera* main = engine::Camera::main();
  // The main camera is hidden only if the step has a different one to show; otherwise the screen
  // would be left without a view.
  if (main && camera && main->gameObject() != camera.get()) {
    // Kept because MissionComplete has to switch this very object on again after it has been
    // inactive.
    mainCamera = Ref<GameObject>(main->gameObject());
    mainCamera->SetActive(false);
  }
  if (GameObject* c = camera.get())
    c->SetActive(true);
  else
    engine::Debug::LogError("FinishAnimatioonNode \"" + gameObject()->name() + "\": no closing camera; the view stays", this);
  Ref<FinishAnimatioonNode> self(this);
  auto then = [self] {
    if (self) self->MissionComplete();
  };
  CarParkGameRule* r = Rule();
  // Without a UI a plain delay of the same 5 s takes the fade's place, so the step ends after the
  // same time.
  if (CarParkUICtrl* ui = r ? r->uiCtrl.get() : nullptr)
    ui->ShowBlackMask(kShowTime, then);
  else
    engine::Tweens::DelayedCall(kShowTime, then, true);
}

// The flag is set before the base call, so a second call, such as a late fade callback, neither
// switches cameras nor completes again.
void FinishAnimatioonNode::MissionComplete() {
  if (done_) return;
  done_ = true;
  if (GameObject* c = camera.get()) c->SetActive(false);
  if (GameObject* m = mainCamera.get()) m->SetActive(true);
  MissionNode::MissionComplete();
}
