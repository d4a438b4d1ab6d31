/*
 * Keeps the player's lives and refills them against a deadline in wall-clock time. PPAdder changes
 * the count in the user profile and copies it to the settings store; each frame it compares the
 * clock with the deadline, adds the lives due and sets a new deadline. LifeSlider reads the stored
 * copy, moves its cells toward it one at a time and posts a notification on each change.
 * PPAdderCanvas shows the same countdown and adds one life after a rewarded video.
 */
#include "garage/Lives.h"


#include "core/Main.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/WallClock.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Graphic.h"
#include "garage/Fuel.h"
#include "garage/RewardAds.h"
#include "services/SDKManager.h"
#include "ui/Dialog/InfoWindowsCtrl.h"

using engine::GameObject;
using engine::Ref;

Ref<PPAdder> PPAdder::sington;
Ref<PPAdderCanvas> PPAdderCanvas::current;

KELVOR_REGISTER(PPAdder) {}
KELVOR_REGISTER(LifeSlider) {
  r.Field("cells", &LifeSlider::cells).Field("timeText", &LifeSlider::timeText);
  r.Method("OnBuy", static_cast<void (LifeSlider::*)()>(&LifeSlider::OnBuy));
}
KELVOR_REGISTER(PPAdderCanvas) {
  r.Field("WatchReward", &PPAdderCanvas::WatchReward)
      .Field("watchADsMask", &PPAdderCanvas::watchADsMask).Field("remainTime_OneLife", &PPAdderCanvas::remainTime_OneLife);
  r.Method("CheckBuyState", static_cast<void (PPAdderCanvas::*)(const engine::Notification&)>(&PPAdderCanvas::CheckBuyState))
      .Method("OnClickWatchVideo", &PPAdderCanvas::OnClickWatchVideo)
      .Method("OnClose", &PPAdderCanvas::OnClose);
}

namespace {
constexpr const char* kFirstStart = "fristStart_Life";
constexpr const char* kDeadline = "lastRemainTime";
constexpr const char* kMirror = "playerLife";

// Null while there is no hub or no user data, so the callers test the result.
std::shared_ptr<GDEUserDataData> Profile() {
  Main* hub = Main::Sington();
  return hub ? hub->GetUserData() : nullptr;
}
}  // namespace

// ------------------------------------------------------------------ PPAdder
PPAdder* PPAdder::GetSington() { return PersistentSington(sington, "PPAdderSington"); }

bool PPAdder::LivesFull() {
  auto u = Profile();
  // A missing profile counts as full: the countdown reads zero and the panel's mask is on, rather
  // than offering a life that could not be stored.
  return !u || u->gamePP() >= u->maxPP();
}

// Has to follow each change of gamePP, because the lives bar reads this stored value and not the
// profile. Without a profile the last stored value is kept.
void PPAdder::Mirror() {
  auto u = Profile();
  if (u) engine::Prefs::SetInt(kMirror, u->gamePP());
  playerLife = engine::Prefs::GetInt(kMirror, 0);
}

void PPAdder::AddPlayerLife(int i) {
  auto u = Profile();
  if (!u || u->gamePP() >= u->maxPP() || i <= 0) return;
  // Clamps at the maximum: with 4 of 5 lives, adding 3 gives 5.
  u->gamePP(u->gamePP() + i >= u->maxPP() ? u->maxPP() : u->gamePP() + i);
  Mirror();
}

void PPAdder::DecreasePLayerLife() {
  auto u = Profile();
  if (!u) return;
  // Stops at 0. The refill deadline is left as it is, so spending a life does not restart the
  // countdown.
  u->gamePP(u->gamePP() <= 0 ? 0 : u->gamePP() - 1);
  Mirror();
}

void PPAdder::Awake() {
  auto u = Profile();
  // Read before the clock starts, since StartRefillClock is given this wait. A profile value of 0
  // or less keeps the default of 600 seconds.
  if (u && u->ppAddTime() > 0.0f) oneLifeWaitTime = u->ppAddTime();
  bool first = false;
  lastLifeTime = StartRefillClock(kFirstStart, kDeadline, oneLifeWaitTime, "PPAdder", "lives", "life", &first);
  // The stored copy is seeded from the profile on the first start; later starts read what was
  // saved.
  if (first && u) engine::Prefs::SetInt(kMirror, u->gamePP());
  playerLife = engine::Prefs::GetInt(kMirror, 0);
}

void PPAdder::OnDestroy() {
  // Clears the shared reference only when it points here, so destroying another instance leaves
  // the registered one in place.
  if (sington.get() == this) sington = Ref<PPAdder>();
}

void PPAdder::RestartClock(double now) { lastLifeTime = WriteSavedTime(kDeadline, now + oneLifeWaitTime); }

void PPAdder::Update() { UpdateClock(); }

void PPAdder::UpdateClock() {
  const double now = engine::WallClock::Now();
  // Seconds left, negative once overdue: a deadline of 1250 at time 1000 gives 250. The
  // subtraction is done in double, since a large clock value would lose its seconds as a float.
  const float d = static_cast<float>(lastLifeTime - now);
  if (const float due = RefillUnitsDue(d, oneLifeWaitTime); due > 0.0f) {
    AddPlayerLife(static_cast<int>(due));
    // Runs even when the lives were already full and nothing was added, so the next wait counts
    // from now.
    RestartClock(now);
  }
  // Long overdue, the countdown waits for the next frame.
  if (!(d < -oneLifeWaitTime)) nowLifeWaitTime = d;
}

// --------------------------------------------------------------- LifeSlider
void LifeSlider::Start() {
  PPAdder::GetSington();
  engine::NotificationCenter::DefaultCenter().AddObserver(this, "OnBuy");
}

// Leaves the notification centre before the object goes, so no later post is sent to it.
void LifeSlider::OnDestroy() { engine::NotificationCenter::DefaultCenter().RemoveObserver(this); }

void LifeSlider::Update() {
  PPAdder* adder = PPAdder::GetSington();
  // The enabled flags of the cells are the bar's state, with the shown cells expected to come
  // first. With 3 of 5 shown, firstHidden is 3: a gain turns on cell 3 and a loss turns off cell
  // 2.
  int shown = 0, firstHidden = -1;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] && cells[i]->enabled())
      ++shown;
    else if (firstHidden < 0)
      firstHidden = static_cast<int>(i);
  }
  oldLifeNumber = shown;
  const int want = engine::Prefs::GetInt("playerLife", 0);
  engine::ui::Image* changed = nullptr;
  // At most one cell changes per frame, so going from 2 lives to 5 takes three frames.
  if (shown < want && firstHidden >= 0) {
    changed = cells[static_cast<std::size_t>(firstHidden)].get();
    changed->enabled(true);
    // Losing a life scales the cell toward 0, so it has to be brought back to full size here.
    engine::TweenLocalScale(changed->transform(), glm::vec3(1.0f), 1.0f);
  } else if (shown > want && shown > 0) {
    // The last cell when all are shown, else the last shown one before the first hidden.
    const int at = firstHidden < 0 ? static_cast<int>(cells.size()) - 1 : firstHidden - 1;
    if (at >= 0 && cells[static_cast<std::size_t>(at)]) {
      changed = cells[static_cast<std::size_t>(at)].get();
      engine::TweenLocalScale(changed->transform(), glm::vec3(0.0f), 1.0f);
      changed->enabled(false);
    }
  }
  if (changed) engine::NotificationCenter::DefaultCenter().PostNotification(this, "CheckBuyState");
  if (timeText) timeText->text(PPAdder::LivesFull() ? "00:00" : RefillCountdownText(adder->nowLifeWaitTime));
}

void LifeSlider::OnBuy() { PPAdderCanvas::Open(); }

// ------------------------------------------------------------ PPAdderCanvas
PPAdderCanvas* PPAdderCanvas::Open() { return OpenFrom("PPAddCanvas", "PPAdderCanvas"); }

void PPAdderCanvas::Start() {
  PPAdder::GetSington();
  StartPanel();
}

// The video is offered only while a life can be added (at full lives it would
// pay nothing).
void PPAdderCanvas::CheckBuyState() {
  if (watchADsMask) watchADsMask->SetActive(PPAdder::LivesFull());
}

void PPAdderCanvas::Update() {
  OilAdder::SetTime(remainTime_OneLife.get(), PPAdder::LivesFull() ? 0.0f : PPAdder::GetSington()->nowLifeWaitTime);
}

void PPAdderCanvas::SuccessWatchADs() {
  engine::AudioManager::PlaySound("Buy", 1.0f);
  // AddPlayerLife does nothing at full lives, so a reward that arrives after a refill cannot
  // exceed the maximum.
  PPAdder::GetSington()->AddPlayerLife(1);
  OnClose();
}

void PPAdderCanvas::OnClose() {
  Forget();
  engine::Object::Destroy(gameObject());
}
