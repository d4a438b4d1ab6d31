/*
 * Runs the fuel economy from the player's profile: a refill clock that adds units against a saved
 * deadline, and a burn loop that takes a fixed step off the tank while decreaseOil is set. The
 * gauge writes decreaseOil in its Update and the loop reads it, so the two are linked through that
 * one flag. A burn step that finds the tank empty starts PostAfter, DelayPost and the "OnBuyOil"
 * notification, which the gauge answers by opening the refuel panel. postOnBuyOil makes this a
 * one-shot, armed again by burning fuel or by leaving the panel.
 */
#include "garage/Fuel.h"
#include "garage/RewardAds.h"

#include <cmath>

#include "core/Main.h"
#include "core/ModeInfo.h"
#include "core/SceneFlow/Loading.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WallClock.h"
#include "engine/ui/Graphic.h"
#include "engine/vehicle/VehicleController.h"
#include "play/CarParkGameRule.h"
#include "services/AnalyticsEvent.h"
#include "services/SDKManager.h"
#include "ui/Dialog/InfoWindowsCtrl.h"
#include "ui/Kit/Gauges.h"

using engine::GameObject;
using engine::Ref;

Ref<OilAdder> OilAdder::sington;
Ref<OilAddCanvas> OilAddCanvas::current;

KELVOR_REGISTER(OilAdder) { r.Field("waitTimeToCheckDecreaseOil", &OilAdder::waitTimeToCheckDecreaseOil); }
KELVOR_REGISTER(OiShowlPanel) {
  r.Field("pesentText", &OiShowlPanel::pesentText)
      .Field("pesentImage", &OiShowlPanel::pesentImage)
      .Field("fillImg", &OiShowlPanel::fillImg)
      .Field("fillInImage", &OiShowlPanel::fillInImage)
      .Field("remainText", &OiShowlPanel::remainText)
      .Field("warningFlag", &OiShowlPanel::warningFlag)
      .Field("warningSoundName", &OiShowlPanel::warningSoundName)
      .Field("oilWarningLimitMin", &OiShowlPanel::oilWarningLimitMin)
      .Field("vibrateIntervalTimeLimit", &OiShowlPanel::vibrateIntervalTimeLimit)
      .Field("soundTimeLImit", &OiShowlPanel::soundTimeLImit);
  // The gauge subscribes with this string alone, so the name here, the one in Start and the one
  // DelayPost posts must stay the same.
  r.Method("OnBuyOil", &OiShowlPanel::OnBuyOil);
}
KELVOR_REGISTER(OilAddCanvas) {
  r.Field("WatchReward", &OilAddCanvas::WatchReward)
      .Field("watchADsMask", &OilAddCanvas::watchADsMask)
      .Field("cashMask", &OilAddCanvas::cashMask)
      .Field("garageButton", &OilAddCanvas::garageButton)
      .Field("remainTime_OneLife", &OilAddCanvas::remainTime_OneLife)
      .Field("watchAdAwardPesent", &OilAddCanvas::watchAdAwardPesent)
      .Field("cashAdAwardPesent", &OilAddCanvas::cashAdAwardPesent)
      .Field("oilPayMoney", &OilAddCanvas::oilPayMoney);
  r.Method("CheckBuyState", static_cast<void (OilAddCanvas::*)(const engine::Notification&)>(&OilAddCanvas::CheckBuyState))
      .Method("OnClickWatchVideo", &OilAddCanvas::OnClickWatchVideo)
      .Method("CashBuy", &OilAddCanvas::CashBuy)
      .Method("OnClose", &OilAddCanvas::OnClose)
      .Method("OnGarage", &OilAddCanvas::OnGarage);
}

namespace {
constexpr const char* kFirstStart = "fristStart_Oil";

std::shared_ptr<GDEUserDataData> Profile() {
  Main* hub = Main::Sington();
  return hub ? hub->GetUserData() : nullptr;
}
bool InPlayScene() {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s && s->name() == "ingame";
}
void GiveControlBack() {
  if (CarParkGameRule::single && CarParkGameRule::single->userCar) CarParkGameRule::single->userCar->canControl = true;
}
}  // namespace

// ------------------------------------------------------------------ OilAdder
OilAdder* OilAdder::GetSington() { return PersistentSington(sington, "OilAdderSington"); }

bool OilAdder::OilIsEnough() {
  auto u = Profile();
  return u && static_cast<double>(u->gameOil()) >= static_cast<double>(u->MaxOil()) * 0.05;
}
bool OilAdder::OilIsFull() {
  auto u = Profile();
  return !u || u->gameOil() >= u->MaxOil();
}
float OilAdder::OilPesent() {
  auto u = Profile();
  if (!u) return 0.0f;
  if (u->MaxOil() == 100.0f) return u->gameOil();
  return u->MaxOil() > 0.0f ? u->gameOil() / u->MaxOil() * 100.0f : 0.0f;
}
bool OilAdder::CanAddOil() { return !InPlayScene(); }
bool OilAdder::CanUpdateOil() { return CanAddOil() && !OilIsFull(); }
void OilAdder::SetTime(engine::ui::Text* text, float seconds) {
  if (text) text->text(RefillCountdownText(seconds));
}

// i is in fuel units and the sum stops at MaxOil: with a tank of 100, adding 50 to 30 gives 80,
// and to 70 gives 100. There is no scene test here, unlike AddPlayerLife, so the refuel panel can
// fill the tank during play.
void OilAdder::WatchADsdPlayerLife(float i) {
  auto u = Profile();
  if (!u || u->gameOil() >= u->MaxOil()) return;
  u->gameOil(u->MaxOil() > u->gameOil() + i ? u->gameOil() + i : u->MaxOil());
}
void OilAdder::AddPlayerLife(float i) {
  if (CanAddOil()) WatchADsdPlayerLife(i);
}

void OilAdder::Awake() {
  auto u = Profile();
  if (u && u->MaxOil() > 0.0f) {
    // oilAddTime is the time to refill a whole tank and oilUseEmptyTime the time to burn one. With
    // MaxOil 100, 3600 s gives one unit per 36 s; an emptying time of 200 s at a 0.1 s step gives
    // 100 / 200 * 0.1 = 0.05 units per step.
    oneLifeWaitTime = u->oilAddTime() / u->MaxOil();
    if (u->oilUseEmptyTime() > 0.0f) decreaseTime = u->MaxOil() / u->oilUseEmptyTime() * waitTimeToCheckDecreaseOil;
  }
  if (!(oneLifeWaitTime > 0.0f)) oneLifeWaitTime = 1.0f;
  lastLifeTime = StartRefillClock(kFirstStart, lastRemainTime_Oil, oneLifeWaitTime, "OilAdder", "fuel", "refill");
  StartCoroutine(BurnLoop());
}

void OilAdder::OnDestroy() {
  // Another instance being destroyed must not clear the reference to the live one.
  if (sington.get() == this) sington = Ref<OilAdder>();
}

void OilAdder::RestartClock(double now) { lastLifeTime = WriteSavedTime(lastRemainTime_Oil, now + oneLifeWaitTime); }

void OilAdder::Update() { UpdateClock(); }

void OilAdder::UpdateClock() {
  auto u = Profile();
  if (!u) return;
  const double now = engine::WallClock::Now();
  if (CanUpdateOil()) {
    const float d = static_cast<float>(lastLifeTime - now);
    if (const float due = RefillUnitsDue(d, oneLifeWaitTime); due > 0.0f) {
      AddPlayerLife(due);
      // The next deadline counts from now rather than from the old deadline; without the restart
      // the clock would still be overdue on the next frame.
      RestartClock(now);
    }
    // Long overdue, the countdown waits for the next frame.
    if (!(d < -oneLifeWaitTime)) remainAddoilTime = (u->MaxOil() - u->gameOil()) * oneLifeWaitTime + d;
  } else {
    remainAddoilTime = (u->MaxOil() - u->gameOil()) * oneLifeWaitTime;
    // While nothing may refill, a deadline that passes is moved on one interval. Otherwise a long
    // drive would leave it far overdue, and the time spent driving would look like refill time
    // back in the garage.
    if (lastLifeTime - now <= 0.0) RestartClock(now);
  }
}

engine::Coroutine OilAdder::BurnLoop() {
  for (;;) {
    // Game time, so a pause that stops game time stops the burn. The flag is read only when the
    // wait ends: a short tap of the throttle between two steps costs nothing.
    co_await engine::WaitForSeconds(waitTimeToCheckDecreaseOil);
    if (decreaseOil) DecreasePLayerLife(decreaseTime);
  }
}

// i is the fuel for one burn step. The step that drains the tank only lowers the level; the next
// one finds nothing left, writes exactly 0 and raises the event. With 0.05 per step and 0.05 left,
// that is two steps.
void OilAdder::DecreasePLayerLife(float i) {
  auto u = Profile();
  if (!u) return;
  if (u->gameOil() > 0.0f) {
    u->gameOil(u->gameOil() - i);
    postOnBuyOil = true;
    return;
  }
  u->gameOil(0.0f);
  if (postOnBuyOil) {
    postOnBuyOil = false;
    StartCoroutine(PostAfter(0.1f));
  }
}

engine::Coroutine OilAdder::PostAfter(float gameSeconds) {
  co_await engine::WaitForSeconds(gameSeconds);
  DelayPost();
}

void OilAdder::DelayPost() {
  engine::NotificationCenter::DefaultCenter().PostNotification(this, "OnBuyOil");
  decreaseOil = false;
  CarParkGameRule* rule = CarParkGameRule::single.get();
  if (!rule || !rule->userCar) return;
  rule->userCar->canControl = false;
  // The generation makes the newest timer the only one that counts. If the tank runs dry again 15
  // s after the first time, the first timer ends at 20 s with an old number and does nothing, and
  // control comes back at 35 s.
  StartCoroutine(GiveControlBackAfter(20.0f, ++controlGeneration_));
  if (engine::Rigidbody* body = rule->userCar->body()) {
    body->velocity(glm::vec3(0.0f));
    body->angularVelocity(glm::vec3(0.0f));
  }
}

engine::Coroutine OilAdder::GiveControlBackAfter(float realSeconds, int generation) {
  co_await engine::WaitForSecondsRealtime(realSeconds);
  if (generation == controlGeneration_) GiveControlBack();
}

// ------------------------------------------------------------ OiShowlPanel
void OiShowlPanel::Start() {
  ModeInfo* mode = ModeInfo::GetSington();
  isInUseMode = mode && (mode->IsInFreeMode() || mode->IsInCareerMode());
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  const std::string scene = s ? s->name() : std::string();
  if (!isInUseMode && scene.find("Garage") == std::string::npos) {
    transform()->localScale(glm::vec3(0.0f));
    return;
  }
  OilAdder::GetSington();
  engine::NotificationCenter::DefaultCenter().AddObserver(this, "OnBuyOil");
  useOil = scene == "ingame";
  isUpdateInfo = true;
}

void OiShowlPanel::OnDestroy() {
  engine::NotificationCenter::DefaultCenter().RemoveObserver(this);
  // The burn belongs to this gauge's throttle: it stops with the gauge.
  if (useOil && OilAdder::sington) OilAdder::sington->decreaseOil = false;
}

bool OiShowlPanel::WarningOn() const {
  auto u = Profile();
  // CanUpdateOil is false in the play scene, so the warning belongs to driving; in the garage a
  // low tank that is refilling gives none. The limit compares fuel units, not the percentage
  // shown.
  return !OilAdder::CanUpdateOil() && u && u->gameOil() <= oilWarningLimitMin;
}

void OiShowlPanel::Update() {
  if (!isUpdateInfo) return;
  OilAdder* adder = OilAdder::GetSington();
  OilAdder::SetTime(remainText.get(), adder->remainAddoilTime);
  const float pct = OilAdder::OilPesent();
  if (pesentText) pesentText->text(std::to_string(static_cast<int>(std::nearbyint(pct))) + "%");
  if (pesentImage) pesentImage->fillAmount(pct / 100.0f);
  if (fillImg) fillImg->ChangeValue(pct / 100.0f);
  const bool on = WarningOn();
  if (on) {
    const float t = engine::Time::time();
    // A negative last time means not yet played, so the first warning comes at once. Sound and
    // vibration keep separate clocks: starting at 10 s, the defaults allow the next vibration
    // after 12 s and the next sound after 13.3 s.
    if (lastSoundTime < 0.0f || t - lastSoundTime > soundTimeLImit) {
      lastSoundTime = t;
      if (!warningSoundName.empty()) engine::AudioManager::PlaySound(warningSoundName, 1.0f);
    }
    if (lastVibrateTime < 0.0f || t - lastVibrateTime > vibrateIntervalTimeLimit) {
      lastVibrateTime = t;
      engine::Handheld::Vibrate();
    }
  }
  if (fillInImage) fillInImage->color(on ? engine::Color(1, 0, 0, 1) : engine::Color(1, 1, 1, 1));
  if (warningFlag && warningFlag->activeSelf() != on) warningFlag->SetActive(on);
  // The throttle the truck drives with: the on-screen pedal, or the keyboard
  // while the pedal reads 0 (reverse and braking burn nothing).
  if (useOil) adder->decreaseOil = engine::VirtualInput::GetDrivingAxis("Vertical") > 0.0f;
}

void OiShowlPanel::OnBuyOil(const engine::Notification&) {
  // Every gauge hears the event: one panel opens, whichever gauge asks first.
  OilAddCanvas::Open();
}

// ------------------------------------------------------------ OilAddCanvas
OilAddCanvas* OilAddCanvas::Open() { return OpenFrom("OilAddCanvas", "OilAddCanvas"); }

void OilAddCanvas::Start() {
  OilAdder::GetSington();
  StartPanel();
}

void OilAddCanvas::CheckBuyState() {
  if (OilAdder::OilIsFull()) {
    // A full tank masks both offers. Below that, the video is offered and the cash offer depends
    // on the coins held. Update runs this, so the masks follow a purchase or a refill while the
    // panel is open.
    if (watchADsMask) watchADsMask->SetActive(true);
    if (cashMask) cashMask->SetActive(true);
  } else {
    if (watchADsMask) watchADsMask->SetActive(false);
    if (cashMask) cashMask->SetActive(!Main::CheckEnoughtMoney(oilPayMoney));
  }
  if (garageButton) garageButton->SetActive(InPlayScene());
}

void OilAddCanvas::Update() {
  CheckBuyState();
  OilAdder::SetTime(remainTime_OneLife.get(), OilAdder::OilIsFull() ? 0.0f : OilAdder::GetSington()->remainAddoilTime);
}

void OilAddCanvas::SuccessWatchADs() {
  engine::AudioManager::PlaySound("Buy", 1.0f);
  OilAdder::GetSington()->WatchADsdPlayerLife(watchAdAwardPesent);
  GiveControlBack();
  OnClose();
  AnalyticsEvent::LogEventName(std::string("Watch Ad to add oil"));
}

void OilAddCanvas::CashBuy() {
  if (!Main::TryPayMoney(oilPayMoney, true)) return;
  OilAdder::GetSington()->WatchADsdPlayerLife(cashAdAwardPesent);
  GiveControlBack();
  OnClose();
}

void OilAddCanvas::OnClose() {
  // Closing without refuelling leaves the tank at 0, where no burn step can arm the event again,
  // so it is armed here. Holding the throttle then brings the panel back.
  OilAdder::GetSington()->postOnBuyOil = true;
  Forget();
  engine::Object::Destroy(gameObject());
}

void OilAddCanvas::OnGarage() {
  OilAdder::GetSington()->postOnBuyOil = true;
  Loading::LoadScene("Garage", "Loading");
}
