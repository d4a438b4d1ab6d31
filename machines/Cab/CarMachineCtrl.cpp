/*
 * Turns HUD button presses into lamp, wiper, siren and engine changes, and moves the gauges,
 * steering wheel and sounds each frame from the driving axes and the vehicle's speed. Listeners go
 * onto the shared HUD in Start, or in OnEnable on later enables, and come off on disable and
 * destroy. The three indicator handlers meet in StartBackFreash, which schedules BackFreash to
 * blink lamps and icons together; Update reads the same backFlashType to make the ticking audible.
 * Lamps, gauges and HUD parts may be absent, so they are checked before use.
 */
#include "machines/Cab/CarMachineCtrl.h"

#include <algorithm>
#include <cmath>

#include "core/TimeManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/vehicle/VehicleController.h"
#include "machines/GarbageAnimationControl.h"
#include "core/ModeInfo.h"
#include "ui/Kit/Gauges.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;

// Filled by TruckUi::Start with the HUD that started last; it is null until then, which is why
// FindUi has a fallback.
engine::Ref<TruckUi> TruckUi::single;

KELVOR_REGISTER(TwoStateButton) {
  r.Field("icons", &TwoStateButton::icons);
  r.Field("isSetnativeSize", &TwoStateButton::isSetnativeSize);
  // The cast picks the overload without arguments; the static one taking a list has the same name,
  // so the plain address would be ambiguous.
  r.Method("ChangeToNormal", static_cast<void (TwoStateButton::*)()>(&TwoStateButton::ChangeToNormal));
  r.Method("ChangeToSelect", static_cast<void (TwoStateButton::*)()>(&TwoStateButton::ChangeToSelect));
}

KELVOR_REGISTER(TruckUi) {
  r.Field("twoFlashButton", &TruckUi::twoFlashButton);
  r.Field("additionTwoFlashButton", &TruckUi::additionTwoFlashButton);
  r.Field("leftFlashButton", &TruckUi::leftFlashButton);
  r.Field("additionLeftFlashButton", &TruckUi::additionLeftFlashButton);
  r.Field("rightFlashButton", &TruckUi::rightFlashButton);
  r.Field("additionRightFlashButton", &TruckUi::additionRightFlashButton);
  r.Field("wiperButton", &TruckUi::wiperButton);
  r.Field("additionWiperButton", &TruckUi::additionWiperButton);
  r.Field("carLightButton", &TruckUi::carLightButton);
  r.Field("additionCarLightButton", &TruckUi::additionCarLightButton);
  r.Field("worlLightButton", &TruckUi::worlLightButton);
  r.Field("trumpetButton", &TruckUi::trumpetButton);
  r.Field("engineButton", &TruckUi::engineButton);
  r.Field("speedArrow", &TruckUi::speedArrow);
  r.Field("waterArrow", &TruckUi::waterArrow);
  r.Field("speedText", &TruckUi::speedText);
  r.Field("speedFillImage", &TruckUi::speedFillImage);
}

KELVOR_REGISTER(CarInsideRadio) {
  r.Field("bars", &CarInsideRadio::bars);
  r.Method("StartPlay", &CarInsideRadio::StartPlay);
  r.Method("StopPlay", &CarInsideRadio::StopPlay);
}

KELVOR_REGISTER(CarMachineCtrl) {
  r.Field("leftBackLight", &CarMachineCtrl::leftBackLight);
  r.Field("rightBackLight", &CarMachineCtrl::rightBackLight);
  r.Field("backRunLight", &CarMachineCtrl::backRunLight);
  r.Field("breakLight", &CarMachineCtrl::breakLight);
  r.Field("swperRight", &CarMachineCtrl::swperRight);
  r.Field("swperLeft", &CarMachineCtrl::swperLeft);
  r.Field("swperRightInTruck", &CarMachineCtrl::swperRightInTruck);
  r.Field("swperLeftInTruck", &CarMachineCtrl::swperLeftInTruck);
  r.Field("swperRightStartRotation", &CarMachineCtrl::swperRightStartRotation);
  r.Field("swperRightTargetRotation", &CarMachineCtrl::swperRightTargetRotation);
  r.Field("swperLeftStartRotation", &CarMachineCtrl::swperLeftStartRotation);
  r.Field("swperLeftTargetRotation", &CarMachineCtrl::swperLeftTargetRotation);
  r.Field("swperRightInTruckStartRotation", &CarMachineCtrl::swperRightInTruckStartRotation);
  r.Field("swperRightInTruckTargetRotation", &CarMachineCtrl::swperRightInTruckTargetRotation);
  r.Field("swperLeftInTruckStartRotation", &CarMachineCtrl::swperLeftInTruckStartRotation);
  r.Field("swperLeftInTruckTargetRotation", &CarMachineCtrl::swperLeftInTruckTargetRotation);
  r.Field("nearLight", &CarMachineCtrl::nearLight);
  r.Field("farLight", &CarMachineCtrl::farLight);
  r.Field("leftFlashUiLight", &CarMachineCtrl::leftFlashUiLight);
  r.Field("rightFlashUiLight", &CarMachineCtrl::rightFlashUiLight);
  r.Field("nearUiLight", &CarMachineCtrl::nearUiLight);
  r.Field("farUiLight", &CarMachineCtrl::farUiLight);
  r.Field("noLightUi", &CarMachineCtrl::noLightUi);
  r.Field("speedText", &CarMachineCtrl::speedText);
  r.Field("steeringWheel", &CarMachineCtrl::steeringWheel);
  r.Field("insideSpeedArrow", &CarMachineCtrl::insideSpeedArrow);
  r.Field("insideWaterArrow", &CarMachineCtrl::insideWaterArrow);
  r.Field("radioui", &CarMachineCtrl::radioui);
  r.Field("mini3Dmap", &CarMachineCtrl::mini3Dmap);
  r.Field("imageStart", &CarMachineCtrl::imageStart);
  r.Field("imageSpeed", &CarMachineCtrl::imageSpeed);
  r.Field("starRoot", &CarMachineCtrl::starRoot);
  r.Field("oilRoot", &CarMachineCtrl::oilRoot);
  r.Field("flashSoundClip", &CarMachineCtrl::flashSoundClip);
  r.Field("breakSoundClip", &CarMachineCtrl::breakSoundClip);
  r.Field("backwardSoundClip", &CarMachineCtrl::backwardSoundClip);
  r.Field("insideTruckObject", &CarMachineCtrl::insideTruckObject);
  r.Field("outsideTruckObject", &CarMachineCtrl::outsideTruckObject);
  r.Field("isHaveWorkingLight", &CarMachineCtrl::isHaveWorkingLight);
  r.Method("TwoFlash", &CarMachineCtrl::TwoFlash);
  r.Method("LeftFlash", &CarMachineCtrl::LeftFlash);
  r.Method("RightFlash", &CarMachineCtrl::RightFlash);
  r.Method("OnSwper", &CarMachineCtrl::OnSwper);
  r.Method("OnCarLight", &CarMachineCtrl::OnCarLight);
  r.Method("OnTrumpet", &CarMachineCtrl::OnTrumpet);
  r.Method("OnEngineStart", &CarMachineCtrl::OnEngineStart);
  r.Method("OnWorkingClicked", &CarMachineCtrl::OnWorkingClicked);
  // StartBackFreash schedules and cancels this method by the same string, so a rename has to
  // change all of them together.
  r.Method("BackFreash", &CarMachineCtrl::BackFreash);
  r.Method("PlaySound", &CarMachineCtrl::PlaySound);
}

// ---------------------------------------------------------------- icons
void TwoStateButton::ChangeTo(int id) {
  // The image is looked up on the first change and kept; while none is found, the lookup is
  // repeated on the next call.
  if (!image_) image_ = Ref<engine::ui::Image>(GetComponent<engine::ui::Image>());
  // Stored before the checks, so shown() gives the requested state even when no sprite changes.
  // With two icons, ChangeTo(2) sets shown_ to 2 and leaves the picture as it was.
  shown_ = id;
  engine::ui::Image* img = image_.get();
  if (!img || id < 0 || id >= static_cast<int>(icons.size())) return;
  img->sprite = icons[id];
  // Has to follow the sprite assignment, because the native size is taken from the sprite now set.
  if (isSetnativeSize) img->SetNativeSize();
}

void TwoStateButton::ChangeTo(const std::vector<Ref<TwoStateButton>>& list, int id) {
  for (auto& b : list)
    if (TwoStateButton* t = b.get()) t->ChangeTo(id);
}

// ---------------------------------------------------------------- radio
void CarInsideRadio::StartPlay() {
  // Clears the handles of an earlier run, so calling StartPlay twice does not pile them up. It
  // also resets playing_, so the flag is set after it.
  StopPlay();
  playing_ = true;
  for (auto& b : bars) {
    engine::RectTransform* bar = b.get();
    if (!bar) continue;
    // StopPlay has just started a shrinking tween on this bar; without this kill it would fight
    // the new one over the same size.
    engine::Tweens::Kill(bar);
    bar->sizeDelta({15.0f, static_cast<float>(engine::Random::Range(0, 30))});
    const float end = static_cast<float>(engine::Random::Range(50, 113));
    // Each bar gets its own height and duration, so the bars move out of step. The endless
    // back-and-forth runs until the bar's tweens are killed.
    tweens_.push_back(engine::TweenSizeDelta(bar, {15.0f, end}, engine::Random::Range(0.3f, 0.5f))
                          .SetLoops(-1, engine::LoopType::Yoyo)
                          .SetEase(engine::Ease::InOutSine));
  }
}

// Ends the endless tweens, then lets each bar sink to height 0 in half a second while keeping its
// width. It can be called when nothing is playing.
void CarInsideRadio::StopPlay() {
  playing_ = false;
  tweens_.clear();
  for (auto& b : bars) {
    engine::RectTransform* bar = b.get();
    if (!bar) continue;
    engine::Tweens::Kill(bar);
    engine::TweenSizeDelta(bar, {bar->sizeDelta().x, 0.0f}, 0.5f);
  }
}

// ---------------------------------------------------------------- cab
engine::Rigidbody* CarMachineCtrl::CarRigidbody() {
  // Found on first use and cached; a null result is not final, as the next call looks again.
  if (!body_) body_ = Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
  return body_.get();
}

engine::VehicleController* CarMachineCtrl::CarControl() {
  if (!car_) car_ = Ref<engine::VehicleController>(GetComponent<engine::VehicleController>());
  return car_.get();
}

float CarMachineCtrl::GaugeSpeed() {
  engine::VehicleController* c = CarControl();
  // At 80 km/h this returns 40, and the gauge code in Update doubles it back to 80. Without a
  // vehicle controller the gauges read 0.
  return c ? c->speed() * kGaugeSpeedPerKmh : 0.0f;
}

bool CarMachineCtrl::SoundAllowed() {
  // With no saved mixer volume, sound counts as allowed; once the key exists, a volume of exactly
  // 0 forbids it.
  return !engine::Prefs::HasKey("MA_mixerVolume") || engine::AudioManager::MixerVolume() != 0.0f;
}

void CarMachineCtrl::FindUi() {
  // The registered HUD wins even over one already held, so a replaced HUD is picked up. The scene
  // search covers calls made before TruckUi::Start has run, and is skipped once a HUD is held.
  if (TruckUi::single)
    ui = TruckUi::single;
  else if (!ui)
    ui = Ref<TruckUi>(engine::FindObjectOfType<TruckUi>());
}

// Keeps three copies of the state in step: the flag here, the one in GarbageAnimationControl on
// the same object, and the HUD icon. Writing isWorking directly would leave the other two behind.
void CarMachineCtrl::IsWorking(bool value) {
  isWorking = value;
  if (auto* q = GetComponent<GarbageAnimationControl>()) q->isWorking = value;
  if (TruckUi* u = ui.get())
    if (TwoStateButton* b = u->worlLightButton.get()) value ? b->ChangeToSelect() : b->ChangeToNormal();
}

void CarMachineCtrl::ToggleLightButton(bool flag) {
  // Switches the button's parent object, so whatever else sits under that parent appears and
  // disappears with it.
  if (TruckUi* u = ui.get())
    if (TwoStateButton* b = u->worlLightButton.get())
      if (Transform* p = b->transform()->parent()) p->gameObject()->SetActive(flag);
}

void CarMachineCtrl::OnEnable() {
  // Must come first, since the next two calls change the HUD through ui.
  FindUi();
  ToggleLightButton(isHaveWorkingLight);
  // A vehicle with work lights is set to working on every enable, whatever its state was when it
  // was disabled.
  IsWorking(isHaveWorkingLight);
  // On the first enable Start has not run yet and will bind by itself; on later enables Start does
  // not run again, so the binding happens here.
  if (started_) BindHandlers();
}

void CarMachineCtrl::OnDisable() { UnbindHandlers(); }
// Usually finds nothing left to do after OnDisable; a second unbind is harmless because the list
// is then empty.
void CarMachineCtrl::OnDestroy() { UnbindHandlers(); }

void CarMachineCtrl::BindHandlers() {
  // Rebinding without this would leave two listeners on a button, and one press would run a toggle
  // such as OnSwper twice, cancelling itself.
  UnbindHandlers();
  TruckUi* u = ui.get();
  if (!u) return;
  // The listener keeps this reference and tests it at each press, so it does nothing if the
  // vehicle no longer exists.
  Ref<CarMachineCtrl> self(this);
  auto bind = [&](engine::ui::Button* button, void (CarMachineCtrl::*fn)()) {
    if (!button) return;
    int id = button->onClick.AddListener([self, fn] {
      if (auto* s = self.get()) (s->*fn)();
    });
    bound_.emplace_back(Ref<engine::ui::Button>(button), id);
  };
  // Most HUD entries are icon components, so the clickable Button is taken from the same object; a
  // missing entry gives null, which bind skips.
  auto buttonOf = [](const Ref<TwoStateButton>& t) -> engine::ui::Button* {
    return t ? t->GetComponent<engine::ui::Button>() : nullptr;
  };
  bind(buttonOf(u->twoFlashButton), &CarMachineCtrl::TwoFlash);
  bind(buttonOf(u->leftFlashButton), &CarMachineCtrl::LeftFlash);
  bind(buttonOf(u->rightFlashButton), &CarMachineCtrl::RightFlash);
  bind(buttonOf(u->wiperButton), &CarMachineCtrl::OnSwper);
  bind(buttonOf(u->carLightButton), &CarMachineCtrl::OnCarLight);
  bind(u->trumpetButton.get(), &CarMachineCtrl::OnTrumpet);
  bind(buttonOf(u->engineButton), &CarMachineCtrl::OnEngineStart);
  if (isHaveWorkingLight) bind(buttonOf(u->worlLightButton), &CarMachineCtrl::OnWorkingClicked);
}

void CarMachineCtrl::UnbindHandlers() {
  // Removal goes by the stored id, so listeners that others put on the same button stay. A button
  // that is already gone is passed over.
  for (auto& [button, id] : bound_)
    if (engine::ui::Button* b = button.get()) b->onClick.RemoveListener(id);
  bound_.clear();
}

// Callers use green for lit, opaque white for unlit and alpha 0 for hidden; an absent image is
// ignored.
void CarMachineCtrl::SetTelltale(engine::ui::Image* img, float r, float g, float b, float a) {
  if (img) img->color(engine::Color(r, g, b, a));
}

void CarMachineCtrl::Start() {
  for (auto* lamp : {&leftBackLight, &rightBackLight, &backRunLight, &breakLight})
    if (GameObject* g = lamp->get()) g->SetActive(false);
  // These three match carLightState 0, so the first press of the light button moves on from a
  // consistent picture.
  SetTelltale(nearUiLight.get(), 1, 1, 1, 0);
  SetTelltale(farUiLight.get(), 1, 1, 1, 0);
  SetTelltale(noLightUi.get(), 1, 1, 1, 1);
  // Asked again because the HUD may have registered itself since OnEnable ran.
  FindUi();
  // From here on OnEnable does the binding when the vehicle is enabled again.
  started_ = true;
  BindHandlers();
  // Builds each source on its own child object, so the sound moves with the vehicle and can have
  // its own clip and volume. The blend of 1 makes it fully positional.
  auto source = [this](const char* name, const Ref<engine::AudioClip>& clip, float volume, bool loop) {
    auto* g = GameObject::Create(name);
    g->transform()->SetParent(transform(), false);
    auto* s = g->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    s->clip = clip;
    s->spatialBlend = 1.0f;
    s->minDistance = 20.0f;
    s->maxDistance = 100.0f;
    s->loop = loop;
    s->volume = volume;
    return Ref<engine::AudioSource>(s);
  };
  flashAudio = source("flashSound", flashSoundClip, 1.0f, true);
  // The loop starts here and runs silently; Update makes it heard by raising the volume. Without a
  // clip it is not started.
  if (flashSoundClip) flashAudio->Play();
  flashAudio->volume = 0.0f;
  backwardAudio = source("backwardAudio", backwardSoundClip, 0.5f, false);
  breakAudio = source("breakSound", breakSoundClip, 1.0f, false);
  if (CarInsideRadio* radio = radioui.get()) {
    // The bars stay still only when a music volume has been saved and it is 0; with no saved value
    // they play.
    if (engine::Prefs::HasKey("MA_musicVolume") && engine::AudioManager::MusicVolume() == 0.0f)
      radio->StopPlay();
    else
      radio->StartPlay();
  }
  // The star and oil displays exclude each other: level mode shows the stars, other modes the oil.
  const bool level = ModeInfo::GetSington()->IsInLevelMode();
  if (GameObject* s = starRoot.get()) s->SetActive(level);
  if (GameObject* o = oilRoot.get()) o->SetActive(!level);
}

void CarMachineCtrl::Update() {
  engine::VehicleController* car = CarControl();
  engine::Rigidbody* rb = CarRigidbody();
  // Steps 1 and 2 use different limits: -0.2 already counts as reversing, but a stopped engine
  // needs more than 0.5 in either direction to start.
  const float vertical = engine::VirtualInput::GetDrivingAxis("Vertical");
  const float horizontal = engine::VirtualInput::GetDrivingAxis("Horizontal");
  const float jump = engine::VirtualInput::GetDrivingAxis("Jump");
  const float dt = engine::Time::deltaTime();
  // 1. The engine starts with the throttle.
  if (car && !car->engineRunning && std::abs(vertical) > 0.5f) car->ToggleEngine();
  // 2. Reversing lamp and beep.
  if (vertical < 0.0f) {
    // The clip does not loop, so it is started again whenever it has run out while reversing
    // continues.
    if (backwardAudio && !backwardAudio->isPlaying() && backwardAudio->clip) backwardAudio->Play();
    if (GameObject* g = backRunLight.get()) g->SetActive(true);
  } else {
    if (GameObject* g = backRunLight.get()) g->SetActive(false);
    // The beep is cut off only with a saved mixer volume above 0; otherwise the current clip plays
    // to its end.
    if (backwardAudio && backwardAudio->isPlaying() && engine::Prefs::HasKey("MA_mixerVolume") &&
        engine::AudioManager::MixerVolume() > 0.0f)
      backwardAudio->Stop();
  }
  // 3. Brake lamp; the brake holds the vehicle.
  if (jump > 0.0f) {
    if (GameObject* g = breakLight.get()) g->SetActive(true);
    // Repeated every frame while the axis is above 0, and done before step 5 reads the velocity.
    if (rb) rb->velocity(glm::vec3(0.0f));
  } else if (GameObject* g = breakLight.get()) {
    g->SetActive(false);
  }
  // 4. Indicator ticking.
  if (flashAudio)
    flashAudio->volume = backFlashType != 0 && TimeManager::scale() != 0.0f && SoundAllowed() ? 1.0f : 0.0f;
  // 5. Brake squeal, once per stop.
  const float along = rb ? (glm::conjugate(transform()->rotation()) * rb->velocity()).z : 0.0f;
  // canBreak limits the squeal to one per stop: it is cleared here and set again once the forward
  // speed passes 2. The gap between 1 and 2 keeps small movements around standstill from setting
  // it off repeatedly.
  if (jump > 0.5f && SoundAllowed() && breakAudio && !breakAudio->isPlaying() && std::abs(along) < 1.0f && canBreak) {
    canBreak = false;
    if (breakAudio->clip) breakAudio->Play();
  }
  if (std::abs(along) > 2.0f) canBreak = true;
  // This is half the km/h value, so the limit of 10 in the next step means 20 km/h.
  const float speed = GaugeSpeed();
  // 6. Temperature needles.
  const float waterTarget = speed < 10.0f ? 0.0f : -40.0f;
  // Moves by at most dt per frame, that is one degree per second, and stops exactly on the goal.
  // The way from 0 to -40 takes 40 seconds.
  auto toward = [dt](float v, float goal) { return v + std::clamp(goal - v, -dt, dt); };
  waterAngle_ = toward(waterAngle_, waterTarget);
  insideWaterAngle_ = toward(insideWaterAngle_, waterTarget);
  // Replaces the z angle alone, so the tilt given to the needle or wheel in the scene is kept.
  auto setZ = [](Transform* t, float z) {
    glm::vec3 e = t->localEulerAngles();
    t->localEulerAngles({e.x, e.y, z});
  };
  TruckUi* u = ui.get();
  if (u && u->waterArrow) setZ(u->waterArrow.get(), waterAngle_);
  if (insideWaterArrow) setZ(insideWaterArrow.get(), insideWaterAngle_);
  // 7. Speedometers.
  if (u && u->speedArrow) setZ(u->speedArrow.get(), speed * -1.6333f * 2.0f);
  // At 60 km/h speed is 30, which gives about -73.6 degrees here and about -98 on the HUD needle;
  // the two dials have different scales.
  if (insideSpeedArrow) setZ(insideSpeedArrow.get(), speed * -1.227f * 2.0f);
  // 8. Speed number and bars.
  const std::string number = std::to_string(static_cast<int>(speed * 2.0f));
  // The fraction is cut, not rounded: 60.8 is shown as 60.
  if (u && u->speedText) u->speedText->text(number);
  if (speedText) speedText->text(number);
  // The bar's value reaches 1 at 150 km/h; 75 km/h gives 0.5.
  if (u && u->speedFillImage) u->speedFillImage->ChangeValue(speed * 2.0f / 150.0f);
  if (imageSpeed) imageSpeed->ChangeValue(speed * 2.0f / 150.0f);
  // 9. The steering wheel.
  const float wheelTarget = horizontal * 540.0f;
  // Turns at no more than 300 degrees per second, so the way from centre to the full 540 takes 1.8
  // seconds.
  nowWheelAngle += std::clamp(wheelTarget - nowWheelAngle, -300.0f * dt, 300.0f * dt);
  if (steeringWheel) setZ(steeringWheel.get(), nowWheelAngle);
}

// ---------------------------------------------------------------- indicators
void CarMachineCtrl::SideButtons(int type, bool selected) {
  TruckUi* u = ui.get();
  if (!u) return;
  // Handles one indicator's main icon and its additional copies; the main icon may be missing, and
  // an empty list changes nothing.
  auto set = [selected](const Ref<TwoStateButton>& b, const std::vector<Ref<TwoStateButton>>& more) {
    if (b) selected ? b->ChangeToSelect() : b->ChangeToNormal();
    selected ? TwoStateButton::ChangeToSelect(more) : TwoStateButton::ChangeToNormal(more);
  };
  if (type == 1) set(u->leftFlashButton, u->additionLeftFlashButton);
  if (type == 2) set(u->rightFlashButton, u->additionRightFlashButton);
  // Hazard also blinks the additional left and right icons, but leaves the main left and right
  // ones alone. Type 0 matches none of the branches.
  if (type == 3) {
    set(u->twoFlashButton, u->additionTwoFlashButton);
    selected ? TwoStateButton::ChangeToSelect(u->additionLeftFlashButton)
             : TwoStateButton::ChangeToNormal(u->additionLeftFlashButton);
    selected ? TwoStateButton::ChangeToSelect(u->additionRightFlashButton)
             : TwoStateButton::ChangeToNormal(u->additionRightFlashButton);
  }
}

// Works as a switch with one active type. From 0, a left press gives 1; a hazard press then gives
// 3, and a second hazard press gives 0. Everything is put out first, so no lamp of the previous
// type stays lit.
void CarMachineCtrl::StartBackFreash(int type) {
  if (GameObject* g = leftBackLight.get()) g->SetActive(false);
  if (GameObject* g = rightBackLight.get()) g->SetActive(false);
  // Makes the first BackFreash call light the lamps instead of turning them off.
  backLightIsOn = false;
  // Without this the old repeating call would run beside the new one and flip the lamps at double
  // rate.
  CancelInvoke("BackFreash");
  for (int t = 1; t <= 3; ++t) SideButtons(t, false);
  SetTelltale(leftFlashUiLight.get(), 1, 1, 1, 1);
  SetTelltale(rightFlashUiLight.get(), 1, 1, 1, 1);
  if (type != backFlashType) {
    // Restarting the loop lines its ticking up with the new blinking.
    if (flashAudio && flashAudio->clip) {
      flashAudio->Stop();
      flashAudio->Play();
    }
    backFlashType = type;
    // The first flip comes almost at once, then one every half second, so a full on and off cycle
    // lasts one second.
    InvokeRepeating("BackFreash", 0.01f, 0.5f);
  } else {
    // The repeating call is already cancelled, and Update mutes the ticking when it sees 0.
    backFlashType = 0;
  }
}

void CarMachineCtrl::BackFreash() {
  const bool left = backFlashType == 1 || backFlashType == 3;
  const bool right = backFlashType == 2 || backFlashType == 3;
  // Each call inverts the last state, and this one value drives lamps, dashboard and HUD icons, so
  // they cannot drift apart within a type.
  const bool lit = !backLightIsOn;
  if (left) {
    if (GameObject* g = leftBackLight.get()) g->SetActive(lit);
    lit ? SetTelltale(leftFlashUiLight.get(), 0, 1, 0, 1) : SetTelltale(leftFlashUiLight.get(), 1, 1, 1, 1);
  }
  if (right) {
    if (GameObject* g = rightBackLight.get()) g->SetActive(lit);
    lit ? SetTelltale(rightFlashUiLight.get(), 0, 1, 0, 1) : SetTelltale(rightFlashUiLight.get(), 1, 1, 1, 1);
  }
  SideButtons(backFlashType, lit);
  backLightIsOn = lit;
}

void CarMachineCtrl::PlaySound() {
  if (flashAudio && flashAudio->clip) flashAudio->Play();
  engine::Debug::LogError(std::string(engine::AudioManager::MixerMuted() ? "True" : "False") + "-----" +
                              engine::Format("{}", engine::AudioManager::MixerVolume()),
                          this);
}

// ---------------------------------------------------------------- lights, wipers, siren, engine
void CarMachineCtrl::OnCarLight() {
  // Steps 0, 1, 2 and back to 0; the value also serves as the icon index, so the far state needs a
  // third icon to show its own picture.
  carLightState = (carLightState + 1) % 3;
  if (TruckUi* u = ui.get()) {
    if (u->carLightButton) u->carLightButton->ChangeTo(carLightState);
    TwoStateButton::ChangeTo(u->additionCarLightButton, carLightState);
  }
  if (GameObject* g = nearLight.get()) g->SetActive(carLightState == 1);
  if (GameObject* g = farLight.get()) g->SetActive(carLightState == 2);
  // Each case sets all three telltales, so the result does not depend on the state before.
  switch (carLightState) {
    case 0:
      SetTelltale(nearUiLight.get(), 1, 1, 1, 0);
      SetTelltale(farUiLight.get(), 1, 1, 1, 0);
      SetTelltale(noLightUi.get(), 1, 1, 1, 1);
      break;
    case 1:
      SetTelltale(nearUiLight.get(), 0, 1, 0, 1);
      SetTelltale(farUiLight.get(), 1, 1, 1, 0);
      SetTelltale(noLightUi.get(), 1, 1, 1, 0);
      break;
    default:
      SetTelltale(farUiLight.get(), 0, 1, 0, 1);
      SetTelltale(nearUiLight.get(), 1, 1, 1, 0);
      SetTelltale(noLightUi.get(), 1, 1, 1, 0);
      break;
  }
}

void CarMachineCtrl::OnSwper() {
  // Points at the members of one blade, so a single loop serves both the outer and the cab wipers.
  struct Arm {
    Ref<Transform>* t;
    glm::vec3* start;
    glm::vec3* end;
  };
  Arm arms[] = {{&swperRight, &swperRightStartRotation, &swperRightTargetRotation},
                {&swperLeft, &swperLeftStartRotation, &swperLeftTargetRotation},
                {&swperRightInTruck, &swperRightInTruckStartRotation, &swperRightInTruckTargetRotation},
                {&swperLeftInTruck, &swperLeftInTruckStartRotation, &swperLeftInTruckTargetRotation}};
  swperOn = !swperOn;
  if (TruckUi* u = ui.get()) {
    if (u->wiperButton) swperOn ? u->wiperButton->ChangeToSelect() : u->wiperButton->ChangeToNormal();
    swperOn ? TwoStateButton::ChangeToSelect(u->additionWiperButton)
            : TwoStateButton::ChangeToNormal(u->additionWiperButton);
  }
  wiperTweens_.clear();
  for (Arm& a : arms) {
    Transform* t = a.t->get();
    if (!t) continue;
    // Ends the sweep or return still running on this blade, since two tweens would pull at the
    // same rotation.
    engine::Tweens::Kill(t);
    if (swperOn)
      wiperTweens_.push_back(engine::TweenLocalRotation(t, engine::EulerToQuat(*a.end), 1.0f)
                                 .SetEase(engine::Ease::Linear)
                                 .SetLoops(-1, engine::LoopType::Yoyo));
    else
      wiperTweens_.push_back(engine::TweenLocalRotation(t, engine::EulerToQuat(*a.start), 1.0f));
  }
}

void CarMachineCtrl::OnTrumpet() { engine::AudioManager::PlaySound("TruckSiren", 1.0f); }

void CarMachineCtrl::OnEngineStart() {
  // Stopping the engine here does not lock it: Update starts it again once the throttle passes
  // 0.5.
  if (engine::VehicleController* c = CarControl()) c->ToggleEngine();
}

void CarMachineCtrl::OnCollisionEnter(const engine::Collision& collision) {
  // Needs a contact and an impact speed of at least 5, so light touches are not logged.
  if (collision.contactCount() >= 1 && glm::length(collision.relativeVelocity()) >= 5.0f) engine::Debug::Log("Shake", this);
}
