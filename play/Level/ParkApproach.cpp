/*
 * Shared helpers for steps that park a vehicle: they freeze and release it, switch HUD, cameras
 * and music, and run the zone's cycle of Init, Start and Tick. Nothing is stored here; the
 * vehicle, queue and UI are looked up through the current game rule on each call, and the
 * once-only flags belong to the step. Most helpers quietly do nothing when the rule or the vehicle
 * is missing. Each AutoStop needs a later Release, or the vehicle stays frozen.
 */
#include "play/Level/ParkApproach.h"

#include "engine/audio/AudioManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/vehicle/VehicleController.h"
#include "play/CarParkGameRule.h"
#include "play/CarParkUICtrl.h"
#include "play/GarbageStation/GarbageStationManager.h"
#include "machines/GarbageAnimationControl.h"
#include "machines/LevelTruck/KelvorCarAnimator.h"
#include "play/MissionNode.h"
#include "play/ParkArea.h"

using engine::GameObject;
using engine::Transform;

namespace parking {

CarParkGameRule* Rule() { return CarParkGameRule::single.get(); }

GameObject* Vehicle() {
  CarParkGameRule* r = Rule();
  return r ? r->car.get() : nullptr;
}

GarbageAnimationControl* Queue() {
  CarParkGameRule* r = Rule();
  return r ? r->CurrentMachineQueue() : nullptr;
}

void Control(bool on) {
  if (GameObject* v = Vehicle())
    if (auto* c = v->GetComponent<engine::VehicleController>()) c->canControl = on;
}

void Kinematic(bool on) {
  GameObject* v = Vehicle();
  auto* b = v ? v->GetComponent<engine::Rigidbody>() : nullptr;
  if (!b) return;
  // The motion is cleared while the body is still dynamic, so it does not carry on with its old
  // speed when it is released.
  if (on) {
    b->velocity(glm::vec3(0.0f));
    b->angularVelocity(glm::vec3(0.0f));
  }
  b->isKinematic(on);
}

void Release() {
  // The tween goes first; otherwise it would keep pulling the vehicle to the stop position while
  // the player steers.
  if (GameObject* v = Vehicle()) engine::Tweens::Kill(v->transform());
  Control(true);
  Kinematic(false);
}

void Hud(bool show) {
  if (CarParkGameRule* r = Rule())
    if (CarParkUICtrl* ui = r->uiCtrl.get()) ui->ToggleControlButton(show);
}

void SkipButton(bool show) {
  if (CarParkGameRule* r = Rule())
    if (CarParkUICtrl* ui = r->uiCtrl.get()) ui->ToggleSkipButton(show, 0.0f);
}

void View(const std::string& name) {
  if (CarParkGameRule* r = Rule()) r->ChangeToOtherViewCamera(name);
}

void PlayerView() {
  if (CarParkGameRule* r = Rule()) r->ChangeToCurrentControlCamera();
}

void PlayPlaylist(const std::string& name) {
  if (name.empty()) return;
  // A playlist that is already running under this name is left alone, so it does not start over.
  if (!engine::AudioManager::PlaylistIsPlaying() || engine::AudioManager::CurrentPlaylistName() != name)
    engine::AudioManager::StartPlaylist(name);
}

void StopPlaylist() { engine::AudioManager::StopPlaylist(); }

// Moves the message from the zone into the step, leaving the zone with none of its own to send.
// Call it once per zone: a second call would replace the taken message with the emptied one.
void Init(ParkArea* zone, std::string& takenMessage) {
  if (!zone) return;
  zone->succeed = false;
  zone->gameObject()->SetActive(false);
  takenMessage = zone->ParkCompleteSendMessge;
  zone->ParkCompleteSendMessge.clear();
}

void Start(MissionNode& step, ParkArea* zone) {
  if (zone) zone->gameObject()->SetActive(true);
  if (CarParkGameRule* r = Rule()) r->Addnavigation(step.gameObject());
}

void Tick(ParkArea* zone, bool& stopUpdate, bool& doonce, const std::function<void()>& success,
          const std::function<void()>& stop) {
  // The flag is set before success runs, so a success handler that only starts an animation is not
  // called again on the next frame, although the zone still reads as succeeded.
  if (zone && zone->succeed && !stopUpdate) {
    stopUpdate = true;
    zone->gameObject()->SetActive(false);
    success();
  }
  // The center's hit count stays above zero while the vehicle stands there; doonce turns that into
  // a single stop.
  if (!doonce && zone && zone->center && zone->center->hitCount() > 0) {
    doonce = true;
    stop();
  }
}

void AutoStop(GameObject* end, float seconds) {
  Kinematic(true);
  Control(false);
  GameObject* v = Vehicle();
  if (!v || !end) return;
  Transform* t = v->transform();
  glm::vec3 p = end->transform()->position();
  // The vehicle keeps its own height: with the marker at y = 0 and the vehicle at y = 0.8 it
  // glides at 0.8 and does not sink into the ground.
  p.y = t->position().y;
  engine::TweenPosition(t, p, seconds);
  engine::TweenRotation(t, end->transform()->rotation(), seconds);
}

// Returns false, with nothing changed and done never called, when the vehicle, the station or its
// stop point is missing. On true, done runs after the move unless wanted says no.
bool BackOntoStopPoint(GarbageStationManager* st, const std::string& view, float seconds,
                       std::function<bool()> wanted, std::function<void()> done) {
  GameObject* v = Vehicle();
  if (!v || !st || !st->stopPoint) return false;
  v->transform()->SetParent(nullptr, true);
  View(view);
  // Removes a glide left from AutoStop, which would fight the new move over the same transform.
  engine::Tweens::Kill(v->transform());
  Kinematic(true);
  if (auto* wheels = v->GetComponentInChildren<WheelsControl>(true)) wheels->enabled(true);
  glm::vec3 p = st->stopPoint->transform()->position();
  p.y = v->transform()->position().y;
  engine::Ref<GameObject> vehicle(v);
  engine::TweenPosition(v->transform(), p, seconds)
      .SetEase(engine::Ease::Linear)
      .SetId("TruckMove")
      .OnComplete([vehicle, wanted = std::move(wanted), done = std::move(done)] {
        // Asked on arrival, not at the start, because the step may have been skipped during the
        // move. An empty wanted counts as yes.
        if (wanted && !wanted()) return;
        if (GarbageAnimationControl* q = Queue()) q->ToggleCopyGarbage(true);
        if (vehicle)
          if (auto* wheels = vehicle->GetComponentInChildren<WheelsControl>(true)) wheels->enabled(false);
        if (done) done();
      });
  return true;
}

}  // namespace parking
