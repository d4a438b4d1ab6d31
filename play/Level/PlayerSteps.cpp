/*
 * Runs four level steps that stay active until a trigger entry, a click or a finished tutorial
 * completes them. Where a step has objects of its own, MissionInit hides them or switches them
 * off, MissionStart brings them up or begins the wait, and MissionComplete puts them away again.
 * Trigger and per-frame handlers test isActive() first, so events outside a step's active time
 * change nothing. Delayed tweens hold a Ref to the step and test it when they fire, because the
 * step may be gone by then.
 */
#include "play/Level/PlayerSteps.h"

#include "core/Sound/SoundSetting.h"
#include "core/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Resources.h"
#include "engine/tween/Tween.h"
#include "play/CarParkGameRule.h"
#include "play/FreeRun.h"
#include "machines/LevelTruck/KelvorBehaviourControl.h"
#include "machines/LevelTruck/TrashcanControl.h"
#include "ui/Widget/UITween.h"

using engine::GameObject;
using engine::Ref;

KELVOR_REGISTER(GuidePointNode) {
  r.Field("view", &GuidePointNode::view)
      .Field("isOther", &GuidePointNode::isOther)
      .Field("materials", &GuidePointNode::materials)
      .Field("garbageCanMesh", &GuidePointNode::garbageCanMesh);
}
KELVOR_REGISTER(DoorNode) {
  r.Field("isOpen", &DoorNode::isOpen)
      .Field("doorName", &DoorNode::doorName)
      .Field("doorSoundName", &DoorNode::doorSoundName)
      .Field("view", &DoorNode::view)
      .Field("triggerColliders", &DoorNode::triggerColliders)
      .Field("specialKeyWord", &DoorNode::specialKeyWord)
      .Field("triggerLayers", &DoorNode::triggerLayers);
  r.Method("ShowDoorTween", &DoorNode::ShowDoorTween);
}
KELVOR_REGISTER(TipNode) {
  r.Field("readOver", &TipNode::readOver).Field("delayTime", &TipNode::delayTime).Field("tip", &TipNode::tip);
  // MissionStart schedules ShowTip through Invoke by this very string, so both spellings must stay
  // equal.
  r.Method("ShowTip", &TipNode::ShowTip);
}
KELVOR_REGISTER(TutorialNode) {
  r.Field("target", &TutorialNode::target)
      .Field("allShowTutorialEveryTime", &TutorialNode::allShowTutorialEveryTime)
      .Field("delayTime", &TutorialNode::delayTime)
      .Field("requireStaticState", &TutorialNode::requireStaticState)
      .Field("hasStartTutorial", &TutorialNode::hasStartTutorial);
}

namespace {
// Compared with the whole object name: "ParkCube" completes a guide point, "ParkCube2" does not.
constexpr const char* kVehicleProbe = "ParkCube";
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

// ------------------------------------------------------------ guide point
void GuidePointNode::GetExData() {
  MissionNode::GetExData();
  RegisterValue(isOther, "isOther");
}

void GuidePointNode::MarkRed() {
  GameObject* v = view.get();
  if (!v) return;
  // The view's own copy of its material: the shared one colours every point.
  auto* r = v->GetComponentInChildren<engine::MeshRenderer>(true);
  if (!r || !r->material) return;
  // A material sits on a game object here, so that object is cloned as a child of this step and
  // the clone's Material component is used.
  GameObject* copy = engine::Instantiate(r->material->gameObject(), transform(), false);
  auto* m = copy ? copy->GetComponent<engine::Material>() : nullptr;
  if (!m) return;
  m->SetColor("_Color", engine::Color(kRed.r, kRed.g, kRed.b, kRed.a));
  r->material = Ref<engine::Material>(m);
}

void GuidePointNode::MissionInit() {
  MissionNode::MissionInit();
  // Here rather than at creation: "isOther" comes with the layout, which is
  // applied after the object is made.
  if (isOther) MarkRed();
  if (view) view->SetActive(false);
  if (auto* reward = GetComponent<GuideNodeReward>()) reward->enabled(false);
}

void GuidePointNode::MissionStart() {
  MissionNode::MissionStart();
  // Destroyed materials are dropped first, so the random index below lands on a live one.
  engine::RemoveDead(materials);
  if (!materials.empty()) {
    // One draw serves the whole list of meshes, so all parts of the can share the same material.
    engine::Material* chosen = materials[engine::Random::Range(0, static_cast<int>(materials.size()))].get();
    for (auto& r : garbageCanMesh)
      if (r) r->material = Ref<engine::Material>(chosen);
  } else if (!garbageCanMesh.empty()) {
    engine::Debug::LogError("GuidePointNode \"" + gameObject()->name() +
                                "\": no materials to choose from; the guide point keeps its look",
                            this);
  }
  if (view) view->SetActive(true);
  if (auto* reward = GetComponent<GuideNodeReward>()) reward->enabled(true);
  if (CarParkGameRule* rule = CarParkGameRule::single.get()) rule->Addnavigation(gameObject());
}

void GuidePointNode::OnTriggerEnter(engine::Collider& other) {
  if (isActive() && other.gameObject()->name() == kVehicleProbe) MissionComplete();
}

void GuidePointNode::MissionComplete() {
  if (view) view->SetActive(false);
  MissionNode::MissionComplete();
}

// ------------------------------------------------------------------- door
void DoorNode::ToggleCollider(bool flag) {
  if (view) view->SetActive(flag);
  for (auto& c : triggerColliders)
    if (c) c->enabled(flag);
}

void DoorNode::MissionInit() {
  MissionNode::MissionInit();
  ToggleCollider(false);
}

void DoorNode::MissionStart() {
  MissionNode::MissionStart();
  // Without triggers there is nothing to wait for: the door moves at once and the step completes
  // inside its own MissionStart.
  if (!triggerColliders.empty())
    ToggleCollider(true);
  else
    ShowDoorTween();
}

void DoorNode::ShowDoorTween() {
  if (isOpen)
    Tavrin::Widget::UITween::ShowTween(doorName, true);
  else
    Tavrin::Widget::UITween::HideTween(doorName, true);
  if (!doorSoundName.empty()) SoundSetting::PlaySound(doorSoundName);
  // The method can also be called by name while the step is not active; then the door moves and
  // sounds, but no step is completed.
  if (isActive()) MissionComplete();
}

// The keyword may stand anywhere in the name and is case-sensitive: "Truck" accepts "BigTruck01"
// but not "truck". An empty keyword accepts every name. The layer is tested as one bit of the
// mask, so layer 9 needs bit value 512.
bool DoorNode::CheckTriggerCondition(engine::Collider& other) const {
  GameObject* g = other.gameObject();
  if (!specialKeyWord.empty() && g->name().find(specialKeyWord) == std::string::npos) return false;
  const int layer = g->layer();
  // The range test comes before the shift, because shifting a 32-bit value by a negative count or
  // by 32 and more is undefined.
  return layer >= 0 && layer < 32 && (triggerLayers & (1u << layer)) != 0;
}

void DoorNode::OnTriggerEnter(engine::Collider& other) {
  // Only while waiting: the triggers are switched off before and after.
  if (isActive() && CheckTriggerCondition(other)) ShowDoorTween();
}

void DoorNode::MissionComplete() {
  MissionNode::MissionComplete();
  ToggleCollider(false);
}

// -------------------------------------------------------------------- tip
void TipNode::MissionInit() {
  MissionNode::MissionInit();
  if (tip) tip->SetActive(false);
}

void TipNode::MissionStart() {
  MissionNode::MissionStart();
  Invoke("ShowTip", delayTime);
}

void TipNode::ShowTip() {
  GameObject* t = tip.get();
  if (!t) {
    engine::Debug::LogError("TipNode \"" + gameObject()->name() + "\": no tip to show; the step goes on", this);
    // With no tip there is nothing to click away, so the step completes here; time has not been
    // stopped yet on this path.
    if (isActive()) MissionComplete();
    return;
  }
  // Detached with its world placement kept, so the state of the step's own parents no longer
  // decides whether the tip shows. MissionComplete attaches it again.
  t->transform()->SetParent(nullptr, true);
  t->SetActive(true);
  TimeManager::scale(0.0f);
  Ref<TipNode> self(this);
  // For the first second clicks are ignored, so a tap meant for the game cannot dismiss the tip
  // unread. Game time stands still here, so this wait must not depend on the time scale or
  // readOver would never become true.
  engine::Tweens::DelayedCall(1.0f, [self] {
    if (self) self->readOver = true;
  }, true).SetTarget(this);
}

void TipNode::Update() {
  if (!isActive() || !readOver || !engine::Input::GetMouseButtonDown(0)) return;
  // Cleared before completing, so a later start of the same step has to wait its second again.
  readOver = false;
  MissionComplete();
}

void TipNode::MissionComplete() {
  if (GameObject* t = tip.get()) {
    t->SetActive(false);
    t->transform()->SetParent(transform(), true);
  }
  // Time runs again before the base class completes the step, so whatever that sets off does not
  // begin in a frozen game.
  TimeManager::scale(1.0f);
  MissionNode::MissionComplete();
}

// --------------------------------------------------------------- tutorial
void TutorialNode::GetExData() {
  MissionNode::GetExData();
  RegisterValue(delayTime, "delayTime");
}

void TutorialNode::MissionStart() {
  MissionNode::MissionStart();
  // A tutorial that is not due completes the step within its own start, before any delay is
  // scheduled.
  if (!allShowTutorialEveryTime && !InGameTutorial::CheckTutorialTrigger(target)) {
    MissionComplete();
    return;
  }
  if (!requireStaticState) StartTutorial();
}

void TutorialNode::Update() {
  if (!isActive() || !requireStaticState || hasStartTutorial) return;
  CarParkGameRule* rule = CarParkGameRule::single.get();
  KelvorBehaviourControl* truck = rule ? rule->kelvor.get() : nullptr;
  // Waits for as long as the truck runs an action. Without a rule or a truck there is nothing to
  // wait for and the tutorial starts on this frame.
  if (truck && truck->inActionState()) return;
  StartTutorial();
}

void TutorialNode::StartTutorial() {
  // Set before the delay begins; otherwise Update would schedule another tutorial on each frame
  // until the first one showed.
  hasStartTutorial = true;
  Ref<TutorialNode> self(this);
  engine::Tweens::DelayedCall(delayTime, [self] {
    if (!self) return;
    InGameTutorial::ShowTutorial(self->target, [self] {
      // The tutorial may end long after it was shown, so both the step's existence and its active
      // state are tested again.
      if (self && self->isActive()) self->MissionComplete();
    });
  }, false).SetTarget(this);
}
