/*
 * Drives the truck's backing move at the garbage station and animates the small objects around it.
 * A "SetBackwardParkArea" notification picks the path nearest to the sender, and a later
 * "BackwardClearTrash" walks the truck along it and ends by posting "ClearTrash". The truck itself
 * arrives through "RecivedKelvor", which has to come before the drive; without it the drive is
 * skipped and "ClearTrash" is posted at once. The door and the arrows work on their own, apart
 * from the list of materials that the arrows share.
 */
#include "play/Level/StationArea.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "play/CarParkGameRule.h"
#include "play/CarParkUICtrl.h"
#include "machines/LevelTruck/KelvorBehaviourControl.h"
#include "machines/LevelTruck/TrashcanControl.h"
#include "machines/LevelTruck/KelvorCarAnimator.h"
#include "machines/PathWalking/PathWalker.h"
#include "machines/LevelTruck/TrashcanWorker.h"
#include "ui/Tween/UITween.h"

using engine::Ref;
using engine::Transform;

// Materials that some ArrowControl is already scrolling. It is shared by all instances, so two
// arrows with the same material do not move it at double speed.
std::vector<engine::Ref<engine::Material>> ArrowControl::arrowMaterialList;

KELVOR_REGISTER(TrashFactoryAreaTrigger) {
  r.Field("kelvorTarget", &TrashFactoryAreaTrigger::kelvorTarget)
      .Field("aiPathControl", &TrashFactoryAreaTrigger::aiPathControl)
      .Field("factoryRendererList", &TrashFactoryAreaTrigger::factoryRendererList)
      .Field("nowFlag", &TrashFactoryAreaTrigger::nowFlag)
      .Field("initDoorTweens", &TrashFactoryAreaTrigger::initDoorTweens)
      .Field("nowPath", &TrashFactoryAreaTrigger::nowPath)
      .Field("backwardPathList", &TrashFactoryAreaTrigger::backwardPathList);
  // The notification centre is given these names as strings in Awake, so a method renamed here
  // must be renamed there and at the posters too.
  r.Method("RecivedKelvor", &TrashFactoryAreaTrigger::RecivedKelvor);
  r.Method("SetBackwardParkArea", &TrashFactoryAreaTrigger::SetBackwardParkArea);
  r.Method("BackwardClearTrash", &TrashFactoryAreaTrigger::BackwardClearTrash);
}
KELVOR_REGISTER(TrashFactoryAirCollider) {
  r.Field("trashFactoryAirColliers", &TrashFactoryAirCollider::trashFactoryAirColliers);
  r.Method("HideCollider", &TrashFactoryAirCollider::HideCollider);
  r.Method("ShowCollier", &TrashFactoryAirCollider::ShowCollier);
}
KELVOR_REGISTER(CarStationOpenDoor) {
  r.Field("triggerLayer", &CarStationOpenDoor::triggerLayer)
      .Field("openanim", &CarStationOpenDoor::openanim)
      .Field("closetime", &CarStationOpenDoor::closetime)
      .Field("isOpen", &CarStationOpenDoor::isOpen)
      .Field("enterobj", &CarStationOpenDoor::enterobj)
      .Field("CurrentOBJ", &CarStationOpenDoor::CurrentOBJ);
}
KELVOR_REGISTER(ArrowControl) {
  r.Field("arrow", &ArrowControl::arrow)
      .Field("offsetSpeed", &ArrowControl::offsetSpeed)
      .Field("materialOffset", &ArrowControl::materialOffset)
      .Field("saveOffset", &ArrowControl::saveOffset)
      .Field("moveMaterial", &ArrowControl::moveMaterial);
}
KELVOR_REGISTER(ConnectArrow) {
  r.Field("root", &ConnectArrow::root)
      .Field("tweenTime", &ConnectArrow::tweenTime)
      .Field("tweenOffset", &ConnectArrow::tweenOffset)
      .Field("initOffset", &ConnectArrow::initOffset)
      .Field("easeType", &ConnectArrow::easeType)
      .Field("oldEaseType", &ConnectArrow::oldEaseType);
  r.Method("EndTweenConnectArrow", &ConnectArrow::EndTweenConnectArrow);
}

// ------------------------------------------------------------ station trigger
void TrashFactoryAreaTrigger::Awake() {
  auto& c = engine::NotificationCenter::DefaultCenter();
  c.AddObserver(this, "RecivedKelvor");
  c.AddObserver(this, "BackwardClearTrash");
  c.AddObserver(this, "SetBackwardParkArea");
  ToggleFactoryRenderers(true);
  for (const auto& name : initDoorTweens) UITween::SetTweenShow(name);
}

void TrashFactoryAreaTrigger::RecivedKelvor(const engine::Notification& n) {
  auto* k = dynamic_cast<KelvorBehaviourControl*>(n.sender.get());
  // A sender of another type is ignored and the truck known so far is kept.
  if (!k) return;
  kelvorTarget = Ref<KelvorBehaviourControl>(k);
  // The walker is looked for on the truck's parents, inactive ones included. It may be missing;
  // the drive tests for that before it starts.
  aiPathControl = Ref<PathWalker>(k->gameObject()->GetComponentInParent<PathWalker>(true));
}

void TrashFactoryAreaTrigger::SetBackwardParkArea(const engine::Notification& n) {
  if (auto* c = dynamic_cast<engine::Component*>(n.sender.get())) GetTargetPath(c->transform());
}

void TrashFactoryAreaTrigger::BackwardClearTrash(const engine::Notification&) {
  CarParkGameRule* rule = CarParkGameRule::single.get();
  if (rule && rule->uiCtrl) rule->uiCtrl->ToggleControlButton(false);
  // nowPath may be null when no zone was announced or no path was found; the call then goes
  // straight to the finish.
  BackwardClearTrashPath(nowPath.get());
  if (rule) rule->OnSkipKelvorAnimation();
}

// Picks the path whose last visible control point lies closest to the zone, then moves the zone
// itself onto the pivot where the drive starts. With end points 7 and 4 units away the second path
// wins; on a tie the earlier one stays. Null entries and paths without visible points are passed
// over.
engine::Spline* TrashFactoryAreaTrigger::GetTargetPath(Transform* parkArea) {
  // Cleared first, so a failed search leaves no path from an earlier zone behind.
  nowPath = Ref<engine::Spline>();
  if (!parkArea) return nullptr;
  float best = std::numeric_limits<float>::max();
  for (auto& p : backwardPathList) {
    engine::Spline* s = p.get();
    if (!s) continue;
    s->Refresh();
    engine::SplineControlPoint* last = s->LastVisibleControlPoint();
    if (!last) continue;
    const float d = glm::length(parkArea->position() - last->position());
    if (d < best) {
      best = d;
      nowPath = p;
    }
  }
  if (!nowPath) {
    engine::Debug::LogError("TrashFactoryAreaTrigger \"" + gameObject()->name() + "\" has no backing path", this);
    return nullptr;
  }
  if (Transform* pivot = GetTargetPivot(true)) parkArea->position(pivot->position());
  return nowPath.get();
}

// Gives the end of the path where the drive starts or stops, following the walker's direction.
// Walking forward, the start is the first visible point and the stop the last; walking backward
// they swap, since false == true fails and the last point becomes the start. Without a walker,
// forward is assumed.
Transform* TrashFactoryAreaTrigger::GetTargetPivot(bool startPoint) const {
  engine::Spline* s = nowPath.get();
  if (!s) return nullptr;
  const bool forward = !aiPathControl || aiPathControl->Forward;
  engine::SplineControlPoint* cp =
      (forward == startPoint) ? s->FirstVisibleControlPoint() : s->LastVisibleControlPoint();
  return cp ? cp->transform() : nullptr;
}

void TrashFactoryAreaTrigger::BackwardClearTrashPath(engine::Spline* path) {
  KelvorBehaviourControl* k = kelvorTarget.get();
  KelvorCarAnimator* car = k ? k->carTarget.get() : nullptr;
  if (!path || !aiPathControl || !car) {
    // Without a path or the truck's walker the drive cannot run: the unload
    // is asked for from where the truck stands.
    engine::Debug::LogError("TrashFactoryAreaTrigger: no backing path or truck path walker", this);
    FinishBackwardClearTrash();
    return;
  }
  // The starting pivot is put under the truck, keeping its own height, so the walk begins where
  // the truck stands and not with a jump.
  if (Transform* start = GetTargetPivot(true)) {
    glm::vec3 p = start->position();
    p.x = car->transform()->position().x;
    p.z = car->transform()->position().z;
    start->position(p);
  }
  const float length = path->Length();
  const float speed = aiPathControl->Speed;
  // The wheels turn for as long as the walk should take: a length of 12 at speed 4 gives -12 over
  // 3 seconds. A speed of zero or less falls back to one second and avoids the division.
  car->RotationWheel(-length, speed > 0.0f ? length / speed : 1.0f);
  Ref<TrashFactoryAreaTrigger> self(this);
  aiPathControl->WalkToPath(path, aiPathControl->Forward, 0.0f, [self] {
    if (self) self->FinishBackwardClearTrash();
  }, false);
}

// Reached from the end of the walk and also when the drive could not run, so truck, car and pivot
// may each be null here.
void TrashFactoryAreaTrigger::FinishBackwardClearTrash() {
  KelvorBehaviourControl* k = kelvorTarget.get();
  if (KelvorCarAnimator* car = k ? k->carTarget.get() : nullptr) car->EndRotationWheel();
  Transform* end = GetTargetPivot(false);
  // The sender is the pivot where the drive stopped, or this trigger when there is none. The cast
  // gives both branches of the conditional a common pointer type.
  engine::NotificationCenter::DefaultCenter().PostNotification(end ? static_cast<engine::Object*>(end) : this,
                                                                 "ClearTrash");
}

void TrashFactoryAreaTrigger::ToggleFactoryRenderers(bool flag) {
  nowFlag = flag;
  for (auto& r : factoryRendererList)
    if (r) r->enabled(flag);
}

void TrashFactoryAreaTrigger::OnTriggerEnter(engine::Collider& other) {
  // Any collider on the truck's layer counts as the truck, and until the truck is known nothing
  // does.
  if (kelvorTarget && other.gameObject()->layer() == kelvorTarget->gameObject()->layer())
    kelvorTarget->inTrashFactoryArea = true;
}
void TrashFactoryAreaTrigger::OnTriggerExit(engine::Collider& other) {
  if (kelvorTarget && other.gameObject()->layer() == kelvorTarget->gameObject()->layer())
    kelvorTarget->inTrashFactoryArea = false;
}

// ---------------------------------------------------------- air colliders
void TrashFactoryAirCollider::Start() {
  // Observers are added in Start, so a notification posted before that does not reach these
  // colliders.
  engine::NotificationCenter::DefaultCenter().AddObserver(this, "HideCollider");
  engine::NotificationCenter::DefaultCenter().AddObserver(this, "ShowCollier");
}
void TrashFactoryAirCollider::HideCollider(const engine::Notification&) {
  for (auto& c : trashFactoryAirColliers)
    if (c) c->enabled(false);
}
void TrashFactoryAirCollider::ShowCollier(const engine::Notification&) {
  for (auto& c : trashFactoryAirColliers)
    if (c) c->enabled(true);
}

// -------------------------------------------------------------------- door
void CarStationOpenDoor::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* g = other.gameObject();
  const int layer = g->layer();
  // The mask must name exactly the entering object's layer: a mask of several
  // layers (the default, all of them) opens nothing.
  if (layer < 0 || layer > 31 || triggerLayer != (1u << layer) || isOpen) return;
  // Nothing in this class clears the flag, so the opening plays for the first matching object and
  // later entries are ignored.
  isOpen = true;
  if (openanim) openanim->Show();
  CurrentOBJ = Ref<engine::GameObject>(g);
  if (std::find(enterobj.begin(), enterobj.end(), CurrentOBJ) == enterobj.end()) enterobj.push_back(CurrentOBJ);
}

// ------------------------------------------------------------------ arrows
void ArrowControl::Awake() {
  if (!arrow) return;
  // The first arrow to claim a material moves it. Later ones return with moveMaterial untouched,
  // so with its default of false they neither scroll the material nor restore it.
  if (std::find(arrowMaterialList.begin(), arrowMaterialList.end(), arrow) != arrowMaterialList.end()) return;
  arrowMaterialList.push_back(arrow);
  moveMaterial = true;
  saveOffset = materialOffset = arrow->mainTextureOffset;
}

void ArrowControl::Update() {
  if (!moveMaterial || !arrow) return;
  float y = materialOffset.y + offsetSpeed * engine::Time::deltaTime();
  // The offset goes back to exactly 0 and drops the excess: 0.98 plus a step of 0.04 gives 0, not
  // 0.02.
  if (y >= 1.0f) y = 0.0f;
  materialOffset.y = y;
  arrow->mainTextureOffset = {materialOffset.x, y};
}

void ArrowControl::OnDisable() {
  if (!moveMaterial) return;
  // Gives up the claim, so an arrow that wakes later can take the material over.
  arrowMaterialList.erase(std::remove(arrowMaterialList.begin(), arrowMaterialList.end(), arrow),
                          arrowMaterialList.end());
  // The material is shared and outlives this arrow, so the offset found at the claim is put back.
  if (arrow) arrow->mainTextureOffset = saveOffset;
  moveMaterial = false;
}

// Makes the next Update start the bounce afresh from initOffset each time the arrow is enabled.
void ConnectArrow::OnEnable() { started_ = false; }

void ConnectArrow::Update() {
  // The bounce starts once the arrow is shown, and restarts when its ease
  // changes (equal eases alone would never start it).
  if (easeType != oldEaseType || (!started_ && root)) EndTweenConnectArrow();
}

void ConnectArrow::EndTweenConnectArrow() {
  if (!root) return;
  // The running bounce loops without end, so it must be killed before a new one starts; otherwise
  // two tweens would move the same transform.
  engine::Tweens::Kill(root.get());
  // Recorded so that Update sees equal eases from the next frame on and does not restart the
  // bounce every frame.
  oldEaseType = easeType;
  TweenConnectArrow();
}

void ConnectArrow::TweenConnectArrow() {
  if (!root) return;
  started_ = true;
  root->localPosition(initOffset);
  // Swings between initOffset and tweenOffset for ever: -1 sets no loop limit, and Yoyo runs every
  // second pass backwards.
  engine::TweenLocalPosition(root.get(), tweenOffset, tweenTime).SetEase(easeType).SetLoops(-1, engine::LoopType::Yoyo);
}

void ConnectArrow::SetInitLocalPosition() {
  if (root) root->localPosition(initOffset);
}
// Returns nothing: it stores the root's current position as the start of the bounce, the reverse
// of SetInitLocalPosition.
void ConnectArrow::GetInitLocalPosition() {
  if (root) initOffset = root->localPosition();
}
// Stores the root's current position as the far end of the bounce; SetTargetLocalPositon moves the
// root there.
void ConnectArrow::GetTargetLocalPositon() {
  if (root) tweenOffset = root->localPosition();
}
void ConnectArrow::SetTargetLocalPositon() {
  if (root) root->localPosition(tweenOffset);
}
