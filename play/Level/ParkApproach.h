#pragma once
// The parking approach shared by the steps that stop a vehicle in a zone (the
// truck's collect and unload steps, the loader's steps): the zone is hidden at
// initialisation and its completion notification taken over, shown with a
// route at start; once a frame a reported success is handled once and the
// first frame with the vehicle in the zone's centre starts the automatic stop
// once. Around it the services of the vehicle under control that every such
// step uses: its control switch, its body, the HUD, the skip button, the
// camera views and the playlists.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

class CarParkGameRule;
class GarbageStationManager;
class GarbageAnimationControl;
class MissionNode;
class ParkArea;

namespace parking {

CarParkGameRule* Rule();
// The object of the vehicle under control, and its machine action queue.
engine::GameObject* Vehicle();
GarbageAnimationControl* Queue();

// The player's control of the vehicle (its controller's switch).
void Control(bool on);
// Kinematic on zeroes the velocities first.
void Kinematic(bool on);
// Kills the vehicle's tweens, gives control back and lets physics have the body.
void Release();
// The driving HUD and the skip button.
void Hud(bool show);
void SkipButton(bool show);
// A named camera view, and back to the player's driving view.
void View(const std::string& name);
void PlayerView();
// Starts the named playlist when none plays or another one does; an empty
// name plays nothing.
void PlayPlaylist(const std::string& name);
void StopPlaylist();

// Initialisation: clears and hides the zone and takes its notification.
void Init(ParkArea* zone, std::string& takenMessage);
// Start: shows the zone and draws a route to the step.
void Start(MissionNode& step, ParkArea* zone);
// The per-frame check: `success` once when the zone succeeded (the zone is
// hidden first), `stop` once when the zone's centre holds a vehicle.
void Tick(ParkArea* zone, bool& stopUpdate, bool& doonce, const std::function<void()>& success,
          const std::function<void()>& stop);
// The automatic stop: control off, body at rest and kinematic, and tweens to
// the x and z of `end` (own height kept) and its rotation over `seconds`.
void AutoStop(engine::GameObject* end, float seconds);
// The unload's back-out: the vehicle leaves the station's lift, takes the
// `view`, and is tweened ("TruckMove", linear, its own height) onto the
// station's stop point with its wheels spinning; at the end the visible load
// is made afresh, the wheels stop and `done` runs, unless `wanted` says the
// step no longer waits for it. False (nothing done) when there is no vehicle,
// station or stop point.
bool BackOntoStopPoint(GarbageStationManager* station, const std::string& view, float seconds,
                       std::function<bool()> wanted, std::function<void()> done);

}  // namespace parking
