/*
 * Runs the stops of the career loop: a can is emptied into the truck, the truck unloads in a
 * station and gives way to the loader, and the loader dumps at the landfill and gives way to the
 * truck. Update hands the zone and its two flags to Tick with a work callback and a pull-in
 * callback. The work then advances through endAnimation callbacks, while a skip hook on the game
 * rule can jump to the end, so member flags let just one path finish a visit. Queue() must be read
 * again after LoadVehicleInLevel, because the driven vehicle has changed.
 */
#include "play/Career/CareerStops.h"

#include "core/Main.h"
#include "core/Data/GDERecords.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "machines/GarbageAnimationControl.h"
#include "machines/LevelTruck/KelvorCarAnimator.h"
#include "play/CareerLoop.h"
#include "play/CarParkGameRule.h"
#include "play/CarParkUICtrl.h"
#include "play/GarbageStation/GarbageStationManager.h"
#include "play/GarbageStation/LandFillManage.h"
#include "play/Level/MissionArrow.h"
#include "play/Level/ParkApproach.h"
#include "play/ParkArea.h"
#include "roads/EnviormentControl.h"
#include "services/SDKManager.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using namespace parking;

// Progress state such as canHome_ and collecting_ is not registered here; Start and the mission
// methods fill it while the game runs.
KELVOR_REGISTER(CareerGarbageCan) {
  r.Field("targetGarbageCan", &CareerGarbageCan::targetGarbageCan)
      .Field("parkArea", &CareerGarbageCan::parkArea)
      .Field("endPosition1", &CareerGarbageCan::endPosition1)
      .Field("doonce", &CareerGarbageCan::doonce)
      .Field("stopUpdate", &CareerGarbageCan::stopUpdate)
      .Field("audioString", &CareerGarbageCan::audioString)
      .Field("CollectCameraString", &CareerGarbageCan::CollectCameraString)
      .Field("garbagetype", &CareerGarbageCan::garbagetype)
      .Field("parentManager", &CareerGarbageCan::parentManager)
      .Field("imageInMap", &CareerGarbageCan::imageInMap);
  r.Method("AutoStopCar", &CareerGarbageCan::AutoStopCar)
      .Method("ChangeGarage", &CareerGarbageCan::ChangeGarage)
      .Method("MissionComplete", &CareerGarbageCan::MissionComplete)
      .Method("ResetGarbage", &CareerGarbageCan::ResetGarbage)
      .Method("SetShow", &CareerGarbageCan::SetShow)
      .Method("SetHide", &CareerGarbageCan::SetHide);
}

KELVOR_REGISTER(CareerClearGarbage) {
  r.Field("parkArea", &CareerClearGarbage::parkArea)
      .Field("endPosition1", &CareerClearGarbage::endPosition1)
      .Field("passTransform", &CareerClearGarbage::passTransform)
      .Field("doonce", &CareerClearGarbage::doonce)
      .Field("stopUpdate", &CareerClearGarbage::stopUpdate)
      .Field("upCameraString", &CareerClearGarbage::upCameraString)
      .Field("backCameraString", &CareerClearGarbage::backCameraString)
      .Field("forwardCameraString", &CareerClearGarbage::forwardCameraString)
      .Field("audiString", &CareerClearGarbage::audiString)
      .Field("autoStopTime", &CareerClearGarbage::autoStopTime)
      .Field("backTime", &CareerClearGarbage::backTime)
      .Field("forwardTime", &CareerClearGarbage::forwardTime)
      .Field("watchTime", &CareerClearGarbage::watchTime)
      .Field("parentManager", &CareerClearGarbage::parentManager)
      .Field("getGarbageCamera", &CareerClearGarbage::getGarbageCamera);
  r.Method("AutoStopCar", &CareerClearGarbage::AutoStopCar)
      .Method("ParkOkInStation", &CareerClearGarbage::ParkOkInStation)
      .Method("SkipBackAction", &CareerClearGarbage::SkipBackAction)
      .Method("MissionComplete", &CareerClearGarbage::MissionComplete)
      .Method("ChangeToLoader", &CareerClearGarbage::ChangeToLoader)
      .Method("AutoPlayCollectAnimation", &CareerClearGarbage::AutoPlayCollectAnimation)
      .Method("ResetInfo", &CareerClearGarbage::ResetInfo)
      .Method("SetShow", &CareerClearGarbage::SetShow)
      .Method("SetHide", &CareerClearGarbage::SetHide);
}

KELVOR_REGISTER(CareerLoaderClearGarbage) {
  r.Field("parkArea", &CareerLoaderClearGarbage::parkArea)
      .Field("endPosition1", &CareerLoaderClearGarbage::endPosition1)
      .Field("passTransform", &CareerLoaderClearGarbage::passTransform)
      .Field("loaderClearCamera", &CareerLoaderClearGarbage::loaderClearCamera)
      .Field("audioStringLoader", &CareerLoaderClearGarbage::audioStringLoader)
      .Field("audioStringDig", &CareerLoaderClearGarbage::audioStringDig)
      .Field("parentManager", &CareerLoaderClearGarbage::parentManager)
      .Field("doonce", &CareerLoaderClearGarbage::doonce)
      .Field("stopUpdate", &CareerLoaderClearGarbage::stopUpdate);
  r.Method("AutoStopCar", &CareerLoaderClearGarbage::AutoStopCar)
      .Method("SkipAction", &CareerLoaderClearGarbage::SkipAction)
      .Method("MissionComplete", &CareerLoaderClearGarbage::MissionComplete)
      .Method("ChangeToTruck", &CareerLoaderClearGarbage::ChangeToTruck)
      .Method("ResetInfo", &CareerLoaderClearGarbage::ResetInfo)
      .Method("SetShow", &CareerLoaderClearGarbage::SetShow)
      .Method("SetHide", &CareerLoaderClearGarbage::SetHide);
}

KELVOR_REGISTER(CareerLoaderCollectGarbage) {
  r.Field("parkArea", &CareerLoaderCollectGarbage::parkArea)
      .Field("endPosition1", &CareerLoaderCollectGarbage::endPosition1)
      .Field("getGarbageCamera", &CareerLoaderCollectGarbage::getGarbageCamera);
  r.Method("AutoPlayCollectAnimation", &CareerLoaderCollectGarbage::AutoPlayCollectAnimation);
}

namespace {

// Shared by the can and the landfill zone; the unload zone uses its own autoStopTime field
// instead.
constexpr float kPullInSeconds = 1.2f;
// Length of the mask before the loader is filled and of the one after it, which holds back the
// reset of inskip.
constexpr float kLoaderFillFade = 1.5f;

void Active(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

// Looks at the direct parent only and keeps the result in the caller's field, so a manager already
// set there wins. While nothing is found the field stays empty and the next call looks again;
// callers must handle null.
CareerManager* ParentOf(engine::Component& c, Ref<CareerManager>& cached) {
  if (!cached) {
    Transform* parent = c.transform()->parent();
    if (parent) cached = Ref<CareerManager>(parent->gameObject()->GetComponent<CareerManager>());
  }
  return cached.get();
}

// Clears the mission arrow and the route when they point at `target`.
void ClearArrowAt(GameObject* target) {
  CarParkGameRule* r = Rule();
  if (!r) return;
  GameObject* v = r->car.get();
  MissionArrow* arrow = v ? v->GetComponentInChildren<MissionArrow>(true) : nullptr;
  // An arrow that already points elsewhere keeps its target and route, so finishing one stop does
  // not wipe guidance to another.
  if (arrow && arrow->missionTarget.get() == target) {
    arrow->missionTarget = nullptr;
    r->nowtarget = nullptr;
    r->ClearExtraPoint();
  }
}

// Unlike ClearArrowAt this does not compare targets: whatever the arrow points at is dropped. It
// leaves nowtarget as it is.
void ClearArrow() {
  CarParkGameRule* r = Rule();
  if (!r) return;
  GameObject* v = r->car.get();
  if (MissionArrow* arrow = v ? v->GetComponentInChildren<MissionArrow>(true) : nullptr) arrow->missionTarget = nullptr;
  r->ClearExtraPoint();
}

// The truck's own queue (also while the loader is driven).
GarbageAnimationControl* TruckQueue() {
  CarParkGameRule* r = Rule();
  GameObject* truck = r ? r->garbageTruck.get() : nullptr;
  return truck ? truck->GetComponentInChildren<GarbageAnimationControl>(true) : nullptr;
}

// Tries the game rule's city first, then a city found by search, and takes its landfill if the
// cast succeeds. Otherwise it falls back to a search for a landfill, so the result can still be
// null.
LandFillManage* CityLandfill() {
  CarParkGameRule* r = Rule();
  EnviormentControl* city = r ? r->enviormentControl.get() : nullptr;
  if (!city) city = engine::FindObjectOfType<EnviormentControl>();
  if (city)
    if (auto* l = dynamic_cast<LandFillManage*>(city->landFillmanageANimation.get())) return l;
  return engine::FindObjectOfType<LandFillManage>();
}

// Swaps the landfill's special view for its main camera, for both the normal and the skipped end
// of a visit.
void LandfillCameraBack(LandFillManage* landfill) {
  if (!landfill) return;
  Active(landfill->speciviewCamera.get(), false);
  Active(landfill->mainCamera.get(), true);
}

// The flags are references to the component's own members, the same ones it passes to Tick. They
// are cleared even without a zone; the hit count and the success mark need one.
void ResetZone(ParkArea* zone, bool& doonce, bool& stopUpdate) {
  if (zone && zone->center) zone->center->hitCount(0);
  doonce = false;
  stopUpdate = false;
  if (zone) zone->succeed = false;
}

void ShowZone(ParkArea* zone, bool show) {
  if (zone) zone->gameObject()->SetActive(show);
}

// The career HUD's load row: the parent of the first load slot.
void LoadRow(bool show) {
  // Hides or shows the whole row through its parent object, which assumes that the first slot sits
  // directly under the row. ChangeToLoader hides it and ChangeToTruck brings it back.
  CarParkGameRule* r = Rule();
  CarParkUICtrl* ui = r ? r->uiCtrl.get() : nullptr;
  if (!ui || ui->fillNum.empty() || !ui->fillNum.front()) return;
  if (Transform* p = ui->fillNum.front()->transform()->parent()) p->gameObject()->SetActive(show);
}

// Hidden once the loader is filled and shown again in ChangeToTruck.
void TankGroup(bool show) {
  CarParkGameRule* r = Rule();
  CarParkUICtrl* ui = r ? r->uiCtrl.get() : nullptr;
  if (ui) Active(ui->tankGroupRoot.get(), show);
}

}  // namespace

// ------------------------------------------------------------------- cans
CareerManager* CareerGarbageCan::ParentManager() { return ParentOf(*this, parentManager); }

// The key must stay equal to the one in SetExData, or a stored type would not be matched when it
// is read back.
void CareerGarbageCan::GetExData() {
  EasyPrefabExData::GetExData();
  RegisterValue(garbagetype, "garbageCanType");
}

void CareerGarbageCan::SetExData(const std::vector<EasyPrefabsStringData>& list) {
  EasyPrefabExData::SetExData(list);
  ApplyEnum(list, "garbageCanType", garbagetype);
}

// Remembers the can's parent and local pose as its home, so the can must stand on its spot when
// this runs. Without a can, canHome_ stays empty and CanBackHome does nothing.
void CareerGarbageCan::Start() {
  if (!targetGarbageCan) return;
  targetGarbageCan->SetGarbageType(garbagetype);
  Transform* can = targetGarbageCan->transform();
  canHome_ = Ref<Transform>(can->parent());
  canHomePosition_ = can->localPosition();
  canHomeRotation_ = can->localRotation();
}

// Acts only if the can now hangs under another parent than its home; a can still under its home
// parent is left as it is, even if it has moved there.
void CareerGarbageCan::CanBackHome() {
  GarbagecanControl* model = targetGarbageCan.get();
  if (!model || !canHome_ || model->transform()->parent() == canHome_.get()) return;
  Transform* can = model->transform();
  // The parent is set before the local pose, because the stored position and rotation are relative
  // to the home parent.
  can->SetParent(canHome_.get(), false);
  can->localPosition(canHomePosition_);
  can->localRotation(canHomeRotation_);
  // The body gets the restored world pose too, and its velocity is zeroed so that it does not
  // carry on the motion it had before.
  if (auto* body = model->GetComponent<engine::Rigidbody>()) {
    body->position(can->position());
    body->rotation(can->rotation());
    body->velocity(glm::vec3(0.0f));
  }
}

void CareerGarbageCan::Update() {
  Tick(parkArea.get(), stopUpdate, doonce, [this] { MissionComplete(); }, [this] { AutoStopCar(); });
}

// Swaps the can's garbage for a fresh copy while the vehicle is pulled in, before the work step
// uses the can.
void CareerGarbageCan::AutoStopCar() {
  AutoStop(endPosition1.get(), kPullInSeconds);
  ChangeGarage();
}

// Replaces the garbage in the can by a clone of the manager's template for garbagetype. If the can
// or the template is missing, the old garbage stays.
void CareerGarbageCan::ChangeGarage() {
  CareerManager* m = ParentManager();
  GarbagecanControl* can = targetGarbageCan.get();
  GameObject* tpl = m ? m->LoadTemplate(static_cast<int>(garbagetype)) : nullptr;
  if (!can || !tpl) return;
  GameObject* old = can->copyGarbage.get();
  GameObject* fresh = engine::Instantiate(tpl, tpl->transform()->position(), tpl->transform()->rotation());
  if (!fresh) return;
  // The clone takes over the parent and world pose of the old garbage. With no old garbage it
  // stays unparented at the template's pose.
  if (old) {
    fresh->transform()->SetParent(old->transform()->parent(), true);
    fresh->transform()->SetPositionAndRotation(old->transform()->position(), old->transform()->rotation());
  }
  // Set after the parenting, since keeping the world pose can change the local scale: under a
  // parent of scale 2, a clone of scale 1 would get 0.5, and this line puts back 1.
  fresh->transform()->localScale(tpl->transform()->localScale());
  fresh->SetActive(true);
  // The old garbage goes only now, after its parent and pose have been read; the can's reference
  // then moves to the clone.
  if (old) engine::Object::Destroy(old);
  can->copyGarbage = Ref<GameObject>(fresh);
}

// Starts the truck's collect animation and leaves the rest to CollectEnd. Without a queue or game
// rule the vehicle is released at once and the can is not counted as collected.
void CareerGarbageCan::MissionComplete() {
  GarbageAnimationControl* q = Queue();
  CarParkGameRule* r = Rule();
  if (!q || !r) {
    engine::Debug::LogError("CareerGarbageCan \"" + gameObject()->name() + "\": no truck queue to collect with", this);
    Release();
    return;
  }
  q->currentTargetTrashcan = targetGarbageCan;
  q->endAnimation = nullptr;
  // Drops a skip hook left by another stop, so that a skip here does not run that stop's ending.
  r->specialSkipAction = nullptr;
  Ref<CareerGarbageCan> self(this);
  // Set before the queue starts, so even a queue that ends at once reaches CollectEnd. The
  // callback tests self because the can may be gone by then.
  q->endAnimation = [self] {
    if (self) self->CollectEnd();
  };
  collecting_ = true;
  View(CollectCameraString);
  SkipButton(true);
  Hud(false);
  q->AddCollectAnimation();
  q->NextMission();
  PlayPlaylist(audioString);
}

// Undoes what MissionComplete set up: vehicle, camera, skip button, HUD and queue callback.
// collecting_ makes a second call for the same collection do nothing.
void CareerGarbageCan::CollectEnd() {
  if (!collecting_) return;
  collecting_ = false;
  Release();
  ClearArrowAt(gameObject());
  StopPlaylist();
  PlayerView();
  SkipButton(false);
  Hud(true);
  if (GarbageAnimationControl* q = Queue()) {
    q->inskip = false;
    q->endAnimation = nullptr;
  }
  // The can stands on its spot again, out of the truck's way.
  CanBackHome();
  if (CareerManager* m = ParentManager())
    m->RemoveCurrentGarageCan(this);
  else
    engine::Debug::LogError("CareerGarbageCan \"" + gameObject()->name() + "\": no CareerManager on its parent", this);
}

void CareerGarbageCan::ResetGarbage() { ResetZone(parkArea.get(), doonce, stopUpdate); }

// Also refills the can with garbage of its type, so a can shown again is not left with the state
// of its last visit.
void CareerGarbageCan::SetShow() {
  ShowZone(parkArea.get(), true);
  if (targetGarbageCan) targetGarbageCan->Copygarbage(garbagetype);
}

void CareerGarbageCan::SetHide() { ShowZone(parkArea.get(), false); }

// ----------------------------------------------------------------- unload
CareerManager* CareerClearGarbage::ParentManager() { return ParentOf(*this, parentManager); }

// Touches only the zone's state; switched_ and loaderFilled_ are reset in ParkOkInStation when the
// next unload begins.
void CareerClearGarbage::ResetInfo() { ResetZone(parkArea.get(), doonce, stopUpdate); }
void CareerClearGarbage::SetShow() { ShowZone(parkArea.get(), true); }
void CareerClearGarbage::SetHide() { ShowZone(parkArea.get(), false); }

// The work step here is ParkOkInStation, not MissionComplete: the tank is emptied only after the
// lift animation and the move back out.
void CareerClearGarbage::Update() {
  Tick(parkArea.get(), stopUpdate, doonce, [this] { ParkOkInStation(); }, [this] { AutoStopCar(); });
}

// The garbage copy is hidden for the station animation; MissionComplete shows it again just before
// the tank is emptied.
void CareerClearGarbage::AutoStopCar() {
  AutoStop(endPosition1.get(), autoStopTime);
  if (GarbageAnimationControl* q = Queue()) q->ToogleCopyGarbageActive(false);
  View(upCameraString);
}

// Only installs the hook: the skip itself is SkipUnload, run when the hook is called.
void CareerClearGarbage::SkipBackAction() {
  CarParkGameRule* r = Rule();
  if (!r) return;
  Ref<CareerClearGarbage> self(this);
  r->specialSkipAction = [self] {
    if (self) self->SkipUnload();
  };
}

// Starts the unload chain: station animation, BackOut, MissionComplete, DriveOut, AfterFade,
// FinishWatch, ChangeToLoader. Each step is started by the callback of the one before, and
// SkipUnload can replace what is left of the chain.
void CareerClearGarbage::ParkOkInStation() {
  GarbageAnimationControl* q = Queue();
  // The station is kept for the whole chain, because after the switch Queue() belongs to the
  // loader, which may not know the station.
  station_ = q ? q->enterGarbageStation : Ref<GarbageStationManager>();
  switched_ = false;
  loaderFilled_ = false;
  GarbageStationManager* st = station_.get();
  if (!st) {
    // The zone stands on no station's lift (a content fault): the unload
    // cannot run; the truck is given back.
    engine::Debug::LogError("CareerClearGarbage \"" + gameObject()->name() + "\": the truck is in no garbage station",
                            this);
    Release();
    ResetInfo();
    return;
  }
  SkipBackAction();
  Ref<CareerClearGarbage> self(this);
  st->endAnimation = [self] {
    if (self) self->BackOut();
  };
  Kinematic(false);
  // Hung under the lift with its world pose kept, so the truck follows the lift's movement.
  if (GameObject* v = Vehicle())
    if (st->lift) v->transform()->SetParent(st->lift->transform(), true);
  st->AddEnterAnimation();
  st->NextMission();
  SkipButton(true);
  Hud(false);
}

void CareerClearGarbage::BackOut() {
  GarbageStationManager* st = station_.get();
  if (st) st->endAnimation = nullptr;
  Ref<CareerClearGarbage> self(this);
  // When the helper returns false, the tank is emptied at once; otherwise its last callback starts
  // MissionComplete. The first lambda reports whether this component still exists.
  if (!BackOntoStopPoint(st, backCameraString, backTime, [self] { return static_cast<bool>(self); },
                         [self] { self->MissionComplete(); }))
    MissionComplete();
}

// Empties the tank through the truck's queue and goes on in DriveOut. Without a queue it jumps
// straight to FinishWatch, so the loader still arrives.
void CareerClearGarbage::MissionComplete() {
  GarbageAnimationControl* q = Queue();
  if (!q) {
    FinishWatch();
    return;
  }
  Ref<CareerClearGarbage> self(this);
  q->endAnimation = [self] {
    if (self) self->DriveOut();
  };
  q->ToogleCopyGarbageActive(true);
  q->ClearTankGarbageAnimation();
  q->NextMission();
  PlayPlaylist(audiString);
}

void CareerClearGarbage::DriveOut() {
  if (GarbageAnimationControl* q = Queue()) q->endAnimation = nullptr;
  // Stays hidden while the truck drives out; FinishWatch and SkipUnload both show it again.
  if (GarbageStationManager* st = station_.get())
    if (st->closeGameobject) st->closeGameobject->SetActive(false);
  View(forwardCameraString);
  CarParkGameRule* r = Rule();
  CarParkUICtrl* ui = r ? r->uiCtrl.get() : nullptr;
  Ref<CareerClearGarbage> self(this);
  auto then = [self] {
    if (self) self->AfterFade();
  };
  if (ui)
    ui->ShowBlackMask(forwardTime, then);
  else
    then();
}

void CareerClearGarbage::AfterFade() {
  if (switched_) return;  // a skip during the fade already switched
  Release();
  if (GarbageStationManager* st = station_.get()) st->RecovyAnimationStation();
  if (GarbageAnimationControl* q = Queue()) q->ToggleCopyGarbage(false);
  Ref<CareerClearGarbage> self(this);
  // The "complete" id lets SkipUnload cancel this wait. The last argument differs from the
  // game-time delay in SkipUnload: this wait does not stop with a paused game.
  engine::Tweens::DelayedCall(watchTime, [self] {
    if (self) self->FinishWatch();
  }, true).SetId("complete");
}

// The unskipped end of the chain: clears the skip state and gives back the HUD before the switch.
// It tests switched_ but leaves setting it to ChangeToLoader, which would otherwise return at
// once.
void CareerClearGarbage::FinishWatch() {
  if (switched_) return;
  GarbageAnimationControl* q = Queue();
  GarbageStationManager* st = station_.get();
  if (q) q->inskip = false;
  if (st) {
    st->inskip = false;
    if (st->closeGameobject) st->closeGameobject->SetActive(true);
  }
  SkipButton(false);
  Hud(true);
  StopPlaylist();
  if (CarParkGameRule* r = Rule()) r->specialSkipAction = nullptr;
  ChangeToLoader();
}

// Ends the unload from whatever step it has reached: places the truck, finishes its queue, stops
// pending moves and switches to the loader. Does nothing once the switch has been made.
void CareerClearGarbage::SkipUnload() {
  if (switched_) return;
  GarbageStationManager* st = station_.get();
  GameObject* v = Vehicle();
  GarbageAnimationControl* q = Queue();
  if (v) {
    // Taken off the lift first, so that the lift no longer moves the truck after it has been
    // placed.
    v->transform()->SetParent(nullptr, true);
    View(backCameraString);
    if (st && st->stopPoint) {
      glm::vec3 p = st->stopPoint->transform()->position();
      // Only x and z come from the stop point; the height is fixed. A stop point at (12, 104, -30)
      // puts the truck at (12, 110, -30).
      v->transform()->position(glm::vec3(p.x, 110.0f, p.z));
    }
  }
  if (q) {
    // Cleared before the queue is advanced and skipped, or its end would call DriveOut and run the
    // normal chain alongside this one.
    q->endAnimation = nullptr;
    q->ClearTankGarbageAnimation();
    q->NextMission();
  }
  if (st && st->closeGameobject) st->closeGameobject->SetActive(true);
  if (q) q->Skip();
  // Stops moves still under way, which would otherwise drag the truck off its new place, and the
  // pending wait that leads to FinishWatch.
  if (v) engine::Tweens::Kill(v->transform());
  engine::Tweens::Kill("TruckMove");
  engine::Tweens::Kill("complete");
  Control(true);
  Kinematic(false);
  if (v)
    if (auto* wheels = v->GetComponentInChildren<WheelsControl>(true)) wheels->enabled(false);
  SkipButton(false);
  Hud(true);
  if (q) q->inskip = false;
  if (st) st->inskip = false;
  StopPlaylist();
  // Game time: a paused game holds the station's exit.
  engine::Tweens::DelayedCall(5.0f, [] {
    if (GarbageAnimationControl* tq = TruckQueue())
      if (GarbageStationManager* s = tq->enterGarbageStation.get()) s->RecovyAnimationStation();
    if (CarParkGameRule* r = Rule()) r->specialSkipAction = nullptr;
  }, false);
  ChangeToLoader();
}

// Where the normal and the skipped unload meet. switched_ is set first, so a late callback or a
// second skip cannot switch again.
void CareerClearGarbage::ChangeToLoader() {
  if (switched_) return;
  switched_ = true;
  GarbageAnimationControl* q = Queue();
  LandFillManage* landfill = q && q->enterLandFill ? q->enterLandFill.get() : engine::FindObjectOfType<LandFillManage>();
  if (landfill) {
    landfill->inskip = false;
    landfill->Recovy();
  }
  ClearArrowAt(gameObject());
  CareerManager* m = ParentManager();
  if (m) {
    // Cans and unload points go off and landfill points come on, leaving the landfill as the only
    // kind of stop for the loader.
    m->ToggleShowGarbageCan(false);
    m->ToggleAllClearPoint(false);
    m->ToggleAllLoaderClearPoint(true);
    // The running count and the stored one are zeroed together, before UpdateUiShow, so the
    // display and the saved value agree with the empty truck.
    m->nowGarageNUm = 0;
    engine::Prefs::SetInt(m->hasGetGarbageCan, 0);
    m->UpdateUiShow();
  }
  LoadRow(false);
  CarParkGameRule* r = Rule();
  GarbageStationManager* st = station_.get();
  if (r) {
    // Without a station or a start point, null is passed as the place for the loader.
    r->LoadVehicleInLevel(CarType::Loader, st && st->loaderStarPoint ? st->loaderStarPoint->transform() : nullptr,
                          1.0f);
  }
  // Fetched anew: q above was read before the vehicle switch and is the truck's queue.
  if (GarbageAnimationControl* lq = Queue()) {
    lq->inskip = false;
    // The loader fills at the station the truck unloaded in.
    if (st && !lq->enterGarbageStation) lq->enterGarbageStation = station_;
  }
  AutoPlayCollectAnimation();
  if (m) m->AddFillNavigation();
}

void CareerClearGarbage::AutoPlayCollectAnimation() {
  View(getGarbageCamera);
  SkipButton(true);
  Hud(false);
  CarParkGameRule* r = Rule();
  CarParkUICtrl* ui = r ? r->uiCtrl.get() : nullptr;
  Ref<CareerClearGarbage> self(this);
  // The queue is looked up when the mask calls back, not when it is started. With no queue,
  // LoaderFilled runs directly, so the player still gets control back.
  auto drop = [self] {
    if (!self) return;
    GarbageAnimationControl* q = Queue();
    if (!q) {
      self->LoaderFilled();
      return;
    }
    q->PlayLoaderAnimation([self] {
      if (self) self->LoaderFilled();
    });
  };
  if (ui)
    ui->ShowBlackMask(kLoaderFillFade, drop);
  else
    drop();
}

// Runs once per unload: loaderFilled_ stops a second call until ParkOkInStation clears it. Shows
// the load, closes the loader's top collider over it and gives the vehicle back.
void CareerClearGarbage::LoaderFilled() {
  if (loaderFilled_) return;
  loaderFilled_ = true;
  GarbageAnimationControl* q = Queue();
  if (q) {
    q->CloseDropGarbage(true);
    q->ToggleCopyGarbage(true);
    Active(q->topCollider.get(), true);
    // Holds the load to the loader for the drive; the landfill's AutoStopCar lets go of it again.
    q->ToggleGarbageRigidbodyParent(true);
  }
  Release();
  Hud(true);
  SkipButton(false);
  TankGroup(false);
  PlayerView();
  // Comes after the release, HUD and camera, so a missing queue does not leave the player locked
  // out.
  if (!q) return;
  CarParkGameRule* r = Rule();
  CarParkUICtrl* ui = r ? r->uiCtrl.get() : nullptr;
  // After a skip, or with no mask to show, inskip is cleared at once. Otherwise it keeps its value
  // until the mask calls back; the queue is held by a Ref, since it may be gone by then.
  if (q->inskip || !ui) {
    q->inskip = false;
  } else {
    Ref<GarbageAnimationControl> queue(q);
    ui->ShowBlackMask(kLoaderFillFade, [queue] {
      if (queue) queue->inskip = false;
    });
  }
}

// --------------------------------------------------------------- landfill
CareerManager* CareerLoaderClearGarbage::ParentManager() { return ParentOf(*this, parentManager); }

void CareerLoaderClearGarbage::ResetInfo() { ResetZone(parkArea.get(), doonce, stopUpdate); }
void CareerLoaderClearGarbage::SetShow() { ShowZone(parkArea.get(), true); }
void CareerLoaderClearGarbage::SetHide() { ShowZone(parkArea.get(), false); }

LandFillManage* CareerLoaderClearGarbage::Landfill() const { return CityLandfill(); }

void CareerLoaderClearGarbage::Update() {
  Tick(parkArea.get(), stopUpdate, doonce, [this] { MissionComplete(); }, [this] { AutoStopCar(); });
}

// Frees the load from the loader before the pull-in. The skip hook is installed here already, but
// SkipLandfill does nothing until MissionComplete sets dumping_.
void CareerLoaderClearGarbage::AutoStopCar() {
  if (GarbageAnimationControl* q = Queue()) {
    q->ToggleGarbageRigidbodyParent(false);
    q->ToggleCopyGarbage(true);
  }
  AutoStop(endPosition1.get(), kPullInSeconds);
  View(loaderClearCamera);
  SkipAction();
}

void CareerLoaderClearGarbage::SkipAction() {
  CarParkGameRule* r = Rule();
  if (!r) return;
  r->specialSkipAction = nullptr;
  Ref<CareerLoaderClearGarbage> self(this);
  r->specialSkipAction = [self] {
    if (self) self->SkipLandfill();
  };
}

void CareerLoaderClearGarbage::MissionComplete() {
  // Must come before the early exit below, because WorkEnd and ChangeToTruck return at once while
  // it is false.
  dumping_ = true;
  // The points change as the dump starts, not when it ends: cans return, and both kinds of clear
  // points are hidden.
  if (CareerManager* m = ParentManager()) {
    m->ToggleShowGarbageCan(true);
    m->ToggleAllLoaderClearPoint(false);
    m->ToggleAllClearPoint(false);
  }
  SkipButton(true);
  Hud(false);
  GarbageAnimationControl* q = Queue();
  if (!q) {
    engine::Debug::LogError("CareerLoaderClearGarbage \"" + gameObject()->name() + "\": no loader queue to dump with",
                            this);
    WorkEnd();
    return;
  }
  Ref<CareerLoaderClearGarbage> self(this);
  q->endAnimation = [self] {
    if (self) self->DumpEnd();
  };
  q->ClearTankGarbageAnimation();
  q->NextMission();
  PlayPlaylist(audioStringLoader);
}

// Second half of the visit: the loader has dumped and the landfill now works the load. Without a
// landfill it goes straight to WorkEnd, so the visit is still paid.
void CareerLoaderClearGarbage::DumpEnd() {
  if (!dumping_) return;
  GarbageAnimationControl* q = Queue();
  if (q) q->endAnimation = nullptr;
  Release();
  LandFillManage* landfill = Landfill();
  if (q) q->ToggleCopyGarbage(false);
  if (!landfill) {
    engine::Debug::LogError("CareerLoaderClearGarbage \"" + gameObject()->name() +
                                "\": no landfill to work the load; back to the truck",
                            this);
    WorkEnd();
    return;
  }
  // The loader is hidden while the landfill plays. A skip makes it active again; the normal end
  // replaces it with the truck.
  Active(Vehicle(), false);
  Ref<CareerLoaderClearGarbage> self(this);
  landfill->endAnimation = [self] {
    if (self) self->WorkEnd();
  };
  landfill->PlayAnimation();
  PlayPlaylist(audioStringDig);
}

// Cleans up after the landfill's animation, then switches. dumping_ is only tested here;
// ChangeToTruck clears it, and clearing it earlier would lose the reward and the switch.
void CareerLoaderClearGarbage::WorkEnd() {
  if (!dumping_) return;
  SkipButton(false);
  Hud(true);
  GarbageAnimationControl* q = Queue();
  if (q) q->inskip = false;
  if (LandFillManage* in = q ? q->enterLandFill.get() : nullptr) in->inskip = false;
  LandFillManage* landfill = Landfill();
  // Uses Landfill(), which need not be the object in the queue's enterLandFill, so the two are
  // handled separately.
  if (landfill) landfill->endAnimation = nullptr;
  LandfillCameraBack(landfill);
  StopPlaylist();
  if (CarParkGameRule* r = Rule()) r->specialSkipAction = nullptr;
  ChangeToTruck();
  if (landfill) landfill->Recovy();
}

// May come during the loader's dump or the landfill's animation, so it clears both end callbacks
// before Skip; otherwise the skipped queue could still run DumpEnd.
void CareerLoaderClearGarbage::SkipLandfill() {
  if (!dumping_) return;
  SkipButton(false);
  Hud(true);
  GarbageAnimationControl* q = Queue();
  LandFillManage* landfill = Landfill();
  if (q) q->endAnimation = nullptr;
  if (landfill) landfill->endAnimation = nullptr;
  if (q) q->Skip();
  Release();
  Active(Vehicle(), true);
  if (q) q->ToggleCopyGarbage(false);
  LandfillCameraBack(landfill);
  if (q) q->inskip = false;
  if (LandFillManage* in = q ? q->enterLandFill.get() : nullptr) in->inskip = false;
  StopPlaylist();
  ChangeToTruck();
}

void CareerLoaderClearGarbage::ChangeToTruck() {
  // Paid once per landfill visit, whichever path gets here first.
  if (!dumping_) return;
  dumping_ = false;
  CareerManager* m = ParentManager();
  if (m) {
    // With 200 coins and a reward of 50 the player ends at 250. Without user data no coins are
    // added, but the visit still counts in hasClearFillNum.
    if (auto user = Main::Sington() ? Main::Sington()->GetUserData() : nullptr)
      user->money(user->money() + m->clearLoaderReward);
    ++m->hasClearFillNum;
    engine::Debug::Log("CareerLoaderClearGarbage: load dumped at the landfill, +" +
                           std::to_string(m->clearLoaderReward) + " coins",
                       this);
  }
  TankGroup(true);
  ClearArrow();
  SDKManager::ShowInterstitialAdByCheckAllAdTypes(VantorSystem::InterstitialAdPosition::GamePause, false);
  CarParkGameRule* r = Rule();
  // Asks the truck's queue rather than Queue(), as the loader is still the driven vehicle. The
  // truck returns to the station it last entered, or to the manager's station if it has none.
  GarbageAnimationControl* tq = TruckQueue();
  GarbageStationManager* st = tq ? tq->enterGarbageStation.get() : nullptr;
  if (!st && m) st = m->Station();
  if (r) {
    r->LoadVehicleInLevel(CarType::GarbageTruck,
                          st && st->garbageStartPoint ? st->garbageStartPoint->transform() : nullptr, 1.0f);
  }
  // Queue() now means the truck that was just loaded; its garbage copy is hidden because it starts
  // the next round empty.
  if (GarbageAnimationControl* q = Queue()) q->ToggleCopyGarbage(false);
  LoadRow(true);
  PlayerView();
}

// ------------------------------------------------------ loader companion
void CareerLoaderCollectGarbage::AutoPlayCollectAnimation() {
  View(getGarbageCamera);
  SkipButton(true);
  Hud(false);
  GarbageAnimationControl* q = Queue();
  // Captures nothing and looks the queue up again when called, so the ending does not depend on
  // this component or on the queue read above.
  auto end = [] {
    GarbageAnimationControl* queue = Queue();
    if (queue) queue->ToggleCopyGarbage(true);
    Release();
    PlayerView();
    SkipButton(false);
    Hud(true);
    if (queue) {
      queue->inskip = false;
      Active(queue->topCollider.get(), true);
    }
  };
  // Without a queue the ending runs at once, so the camera, control and HUD taken above are given
  // back.
  if (q)
    q->PlayLoaderAnimation(end);
  else
    end();
}
