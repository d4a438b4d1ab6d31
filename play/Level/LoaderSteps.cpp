/*
 * Runs the wheel loader's steps on one shared approach. MissionInit resets the zone and takes its
 * message, MissionStart shows the zone, and Update polls it through Tick, which calls AutoStopCar
 * at the first hit on the zone's center and MissionComplete once the zone reports success. In the
 * collect and clear steps MissionComplete starts an animation, and the base
 * MissionNode::MissionComplete runs when that chain ends, is skipped or cannot start. The chain
 * goes on through callbacks held by the vehicle queue and the landfill, so filled_ and done_ keep
 * a late callback from finishing a step twice.
 */
#include "play/Level/LoaderSteps.h"

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/tween/Tween.h"
#include "machines/GarbageAnimationControl.h"
#include "play/CarParkGameRule.h"
#include "play/CarParkUICtrl.h"
#include "play/GarbageStation/GarbageStationManager.h"
#include "play/GarbageStation/LandFillManage.h"
#include "play/Level/ParkApproach.h"
#include "play/ParkArea.h"
#include "roads/EnviormentControl.h"

using engine::GameObject;
using engine::Ref;
using namespace parking;

namespace {
constexpr float kLoaderStopTime = 1.2f;
constexpr float kFillFadeTime = 1.5f;

void Active(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
// The landfill's special camera off and the main camera it remembered back.
void LandfillCameraBack(LandFillManage* landfill) {
  if (!landfill) return;
  Active(landfill->speciviewCamera.get(), false);
  Active(landfill->mainCamera.get(), true);
}
}  // namespace

KELVOR_REGISTER(LoaderStopNode) {
  r.Field("parkArea", &LoaderStopNode::parkArea)
      .Field("endPosition1", &LoaderStopNode::endPosition1)
      .Field("ParkCompleteSendMessge", &LoaderStopNode::ParkCompleteSendMessge)
      .Field("doonce", &LoaderStopNode::doonce)
      .Field("stopUpdate", &LoaderStopNode::stopUpdate);
}

KELVOR_REGISTER(LoaderCollectGarbageNode) {
  r.Field("parkArea", &LoaderCollectGarbageNode::parkArea)
      .Field("endPosition1", &LoaderCollectGarbageNode::endPosition1)
      .Field("ParkCompleteSendMessge", &LoaderCollectGarbageNode::ParkCompleteSendMessge)
      .Field("getGarbageCamera", &LoaderCollectGarbageNode::getGarbageCamera)
      .Field("doonce", &LoaderCollectGarbageNode::doonce)
      .Field("stopUpdate", &LoaderCollectGarbageNode::stopUpdate);
}

KELVOR_REGISTER(LoaderClearGarbageNode) {
  r.Field("parkArea", &LoaderClearGarbageNode::parkArea)
      .Field("endPosition1", &LoaderClearGarbageNode::endPosition1)
      .Field("ParkCompleteSendMessge", &LoaderClearGarbageNode::ParkCompleteSendMessge)
      .Field("loaderClearCamera", &LoaderClearGarbageNode::loaderClearCamera)
      .Field("audioStringLoader", &LoaderClearGarbageNode::audioStringLoader)
      .Field("audioStringDig", &LoaderClearGarbageNode::audioStringDig)
      .Field("doonce", &LoaderClearGarbageNode::doonce)
      .Field("stopUpdate", &LoaderClearGarbageNode::stopUpdate);
}

// ------------------------------------------------------------------- stop
void LoaderStopNode::MissionInit() {
  MissionNode::MissionInit();
  parking::Init(parkArea.get(), ParkCompleteSendMessge);
}

void LoaderStopNode::MissionStart() {
  MissionNode::MissionStart();
  parking::Start(*this, parkArea.get());
}

// Tick latches doonce before it calls this, so the 1.2 second glide to endPosition1 is not started
// again on later frames while the vehicle is still in the zone.
void LoaderStopNode::AutoStopCar() { AutoStop(endPosition1.get(), kLoaderStopTime); }

void LoaderStopNode::Update() {
  if (!isActive()) return;
  Tick(parkArea.get(), stopUpdate, doonce, [this] { MissionComplete(); }, [this] { AutoStopCar(); });
}

// Release comes first, so the glide tween is gone and the player's control is back before the base
// class ends the step.
void LoaderStopNode::MissionComplete() {
  Release();
  MissionNode::MissionComplete();
}

// ---------------------------------------------------------------- collect
void LoaderCollectGarbageNode::MissionInit() {
  MissionNode::MissionInit();
  parking::Init(parkArea.get(), ParkCompleteSendMessge);
}

void LoaderCollectGarbageNode::MissionStart() {
  MissionNode::MissionStart();
  parking::Start(*this, parkArea.get());
}

// The camera chosen here stays until FillEnd goes back to the player's view.
void LoaderCollectGarbageNode::AutoStopCar() {
  AutoStop(endPosition1.get(), kLoaderStopTime);
  View(getGarbageCamera);
}

void LoaderCollectGarbageNode::Update() {
  if (!isActive()) return;
  Tick(parkArea.get(), stopUpdate, doonce, [this] { MissionComplete(); }, [this] { AutoStopCar(); });
}

// Only starts the drop: the skip button replaces the controls, and the step stays open until
// FillEnd calls the base completion.
void LoaderCollectGarbageNode::MissionComplete() {
  GarbageAnimationControl* q = Queue();
  SkipButton(true);
  Hud(false);
  if (!q || !q->enterGarbageStation) {
    // The zone stands at no station (a layout fault): there is no drop point
    // to fill from; the bucket is filled at once so that the level goes on.
    engine::Debug::LogError("LoaderCollectGarbageNode \"" + gameObject()->name() +
                                "\": the loader is in no garbage station; its bucket is filled without the drop",
                            this);
    FillEnd();
    return;
  }
  // The queue may call back much later, so the lambda holds a Ref and tests it instead of using a
  // bare this.
  Ref<LoaderCollectGarbageNode> self(this);
  q->PlayLoaderAnimation([self] {
    if (self) self->FillEnd();
  });
}

void LoaderCollectGarbageNode::FillEnd() {
  // The queue keeps its drop-end callback: a later drop must not fill again.
  if (filled_) return;
  // Set before any other work, so a call that comes back in during the steps below returns at the
  // guard.
  filled_ = true;
  GarbageAnimationControl* q = Queue();
  if (q) {
    q->CloseDropGarbage(true);
    q->ToggleCopyGarbage(true);
    Active(q->topCollider.get(), true);
    // The counterpart is in the clear step's AutoStopCar, which passes false before the loader
    // glides to its dump position.
    q->ToggleGarbageRigidbodyParent(true);
  }
  // Undoes AutoStop's freeze. It stands outside the queue test because the vehicle is also frozen
  // when no queue was found.
  Release();
  Hud(true);
  SkipButton(false);
  PlayerView();
  if (q) {
    CarParkUICtrl* ui = Rule() ? Rule()->uiCtrl.get() : nullptr;
    // During a skip, or without a UI to draw the mask, inskip is cleared at once; otherwise the
    // mask's callback clears it. The base completion below does not depend on that callback.
    if (q->inskip || !ui) {
      q->inskip = false;
    } else {
      Ref<GarbageAnimationControl> queue(q);
      ui->ShowBlackMask(kFillFadeTime, [queue] {
        if (queue) queue->inskip = false;
      });
    }
  }
  MissionNode::MissionComplete();
}

// ------------------------------------------------------------------ clear
LandFillManage* LoaderClearGarbageNode::Landfill() {
  // Goes from the most specific source to the least: the landfill the queue has entered, the one
  // the environment names if it has the right type, then a scene search. The search can find
  // nothing, so callers must test the result.
  if (GarbageAnimationControl* q = Queue())
    if (LandFillManage* in = q->enterLandFill.get()) return in;
  // The city's landfill, as its environment names it.
  if (CarParkGameRule* rule = CarParkGameRule::single.get())
    if (EnviormentControl* env = rule->enviormentControl.get())
      if (auto* landfill = dynamic_cast<LandFillManage*>(env->landFillmanageANimation.get())) return landfill;
  return engine::FindObjectOfType<LandFillManage>();
}

void LoaderClearGarbageNode::MissionInit() {
  MissionNode::MissionInit();
  parking::Init(parkArea.get(), ParkCompleteSendMessge);
}

void LoaderClearGarbageNode::MissionStart() {
  MissionNode::MissionStart();
  parking::Start(*this, parkArea.get());
}

void LoaderClearGarbageNode::AutoStopCar() {
  if (GarbageAnimationControl* q = Queue()) {
    q->ToggleGarbageRigidbodyParent(false);
    q->ToggleCopyGarbage(true);
  }
  AutoStop(endPosition1.get(), kLoaderStopTime);
  View(loaderClearCamera);
  // Installed at the stop, before MissionComplete shows the skip button, so the button already has
  // this step's action behind it.
  SkipAction();
}

void LoaderClearGarbageNode::SkipAction() {
  CarParkGameRule* r = Rule();
  if (!r) return;
  Ref<LoaderClearGarbageNode> self(this);
  r->specialSkipAction = [self] {
    if (self) self->SkipLandfill();
  };
}

void LoaderClearGarbageNode::Update() {
  if (!isActive()) return;
  Tick(parkArea.get(), stopUpdate, doonce, [this] { MissionComplete(); }, [this] { AutoStopCar(); });
}

// Starts the chain that ends the step: the dump animation leads to DumpEnd, the landfill's
// animation to WorkEnd, and that to CompleteOnce. SkipLandfill can cut in at each stage, which is
// why each of them tests done_ first.
void LoaderClearGarbageNode::MissionComplete() {
  if (done_) return;
  SkipButton(true);
  Hud(false);
  GarbageAnimationControl* q = Queue();
  if (!q) {
    engine::Debug::LogError("LoaderClearGarbageNode \"" + gameObject()->name() + "\": no vehicle queue to dump with",
                            this);
    WorkEnd();
    return;
  }
  Ref<LoaderClearGarbageNode> self(this);
  // Set before the animation starts, so that an end reported at once still reaches DumpEnd.
  q->endAnimation = [self] {
    if (self) self->DumpEnd();
  };
  q->ClearTankGarbageAnimation();
  q->NextMission();
  PlayPlaylist(audioStringLoader);
}

void LoaderClearGarbageNode::DumpEnd() {
  if (done_) return;
  GarbageAnimationControl* q = Queue();
  // The queue keeps its end callback: the next use of the queue must not
  // run this step's dump end again.
  if (q) q->endAnimation = nullptr;
  // The vehicle gets its control and physics back before it is hidden below, so it is not left
  // frozen when it is shown again.
  Release();
  LandFillManage* landfill = Landfill();
  if (!landfill) {
    engine::Debug::LogError("LoaderClearGarbageNode \"" + gameObject()->name() +
                                "\": no landfill to work the load; the step ends with the loader shown",
                            this);
    if (q) q->ToggleCopyGarbage(false);
    WorkEnd();
    return;
  }
  Active(Vehicle(), false);
  Ref<LoaderClearGarbageNode> self(this);
  // Set before PlayAnimation for the same reason as the queue's callback: without it nothing but a
  // skip would end the step.
  landfill->endAnimation = [self] {
    if (self) self->WorkEnd();
  };
  if (q) q->ToggleCopyGarbage(false);
  landfill->PlayAnimation();
  PlayPlaylist(audioStringDig);
}

// The common end of the unskipped paths: the landfill's animation has finished, there was no queue
// to dump with, or no landfill was found. Queue and landfill may therefore both be null here.
void LoaderClearGarbageNode::WorkEnd() {
  if (done_) return;
  SkipButton(false);
  Hud(true);
  GarbageAnimationControl* q = Queue();
  if (q) q->inskip = false;
  // This is the landfill the queue stands in and may be null, while Landfill() below can fall back
  // to another one. The skip flag is cleared on the entered one, the callback and cameras on the
  // one that was played.
  LandFillManage* in = q ? q->enterLandFill.get() : nullptr;
  if (in) in->inskip = false;
  LandFillManage* landfill = Landfill();
  if (landfill) landfill->endAnimation = nullptr;
  LandfillCameraBack(landfill);
  StopPlaylist();
  if (CarParkGameRule* r = Rule()) r->specialSkipAction = nullptr;
  CompleteOnce();
}

// Can run at any point after the stop, so it undoes the effects of all stages whether or not they
// were reached, then completes the step.
void LoaderClearGarbageNode::SkipLandfill() {
  if (done_) return;
  SkipButton(false);
  Hud(true);
  GarbageAnimationControl* q = Queue();
  LandFillManage* landfill = Landfill();
  // Cleared first: the skip runs the rest of both queues at once, and their
  // ends must not carry on with the dump or the work.
  if (q) q->endAnimation = nullptr;
  if (landfill) landfill->endAnimation = nullptr;
  if (q) q->Skip();
  Release();
  // DumpEnd may already have hidden the loader; a skip must bring it back before the player's
  // camera returns to it.
  Active(Vehicle(), true);
  if (q) q->ToggleCopyGarbage(false);
  LandfillCameraBack(landfill);
  PlayerView();
  if (q) q->inskip = false;
  if (LandFillManage* in = q ? q->enterLandFill.get() : nullptr) in->inskip = false;
  StopPlaylist();
  CompleteOnce();
}

void LoaderClearGarbageNode::CompleteOnce() {
  if (done_) return;
  // Set before the base call, so a callback or skip that arrives while the mission moves on finds
  // the step done.
  done_ = true;
  MissionNode::MissionComplete();
}
