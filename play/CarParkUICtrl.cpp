/*
 * Drives the play scene's interface: the opening fade, the clock, the pause and result panels, the
 * action buttons and the hint queue. Start raises the black mask and starts the clock loop, which
 * reads the remaining time from the game rule about three times a second. The game rule calls in
 * the other direction to open panels and switch buttons, while the pause and camera inputs are
 * passed on to it. Delayed calls that could undo a newer request are kept in members and killed
 * before a new one is made. Hints go through static lists, so a caller needs no hint widget at
 * hand.
 */
#include "play/CarParkUICtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Data/GDERecords.h"
#include "core/Main.h"
#include "core/SceneFlow/Loading.h"
#include "core/TimeManager.h"
#include "engine/runtime/Scene.h"
#include "services/SDKManager.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "play/Career/CareerBigMap.h"
#include "play/CareerLoop.h"
#include "play/CarParkGameRule.h"
#include "core/ModeInfo.h"
#include "play/PlaySceneMachines.h"
#include "play/RewardServices.h"
#include "ui/Kit/Gauges.h"
#include "ui/Overlays/TipShow.h"
#include "ui/Tween/UITween.h"
#include "ui/Widget/UITween.h"

using engine::GameObject;
using engine::Ref;

// The strings are the names under which members are registered, so renaming a member in C++
// doesn't change its registered name, while editing a string does.
KELVOR_REGISTER(CarParkUICtrl) {
  using T = CarParkUICtrl;
  r.Field("gameRule", &T::gameRule);
  r.Field("gameTimeText", &T::gameTimeText);
  r.Field("timeImageGame", &T::timeImageGame);
  r.Field("timeImageCar", &T::timeImageCar);
  r.Field("infoText", &T::infoText);
  r.Field("deathInfoTexts", &T::deathInfoTexts);
  r.Field("startInfoText", &T::startInfoText);
  r.Field("pause", &T::pause);
  r.Field("win", &T::win);
  r.Field("fail", &T::fail);
  r.Field("result", &T::result);
  r.Field("blackmask", &T::blackmask);
  r.Field("buildingAnimation", &T::buildingAnimation);
  r.Field("cityUpgrade", &T::cityUpgrade);
  r.Field("winOneRewardPanel", &T::winOneRewardPanel);
  r.Field("winDoubleRewardPanel", &T::winDoubleRewardPanel);
  r.Field("watchAdInOneReward", &T::watchAdInOneReward);
  r.Field("garageButton", &T::garageButton);
  r.Field("nextLevelButton", &T::nextLevelButton);
  r.Field("restartButton", &T::restartButton);
  r.Field("starBonue", &T::starBonue);
  r.Field("timeBonus", &T::timeBonus);
  r.Field("totalBonus", &T::totalBonus);
  r.Field("starInfo", &T::starInfo);
  r.Field("starInfoPrice", &T::starInfoPrice);
  r.Field("timeInfo", &T::timeInfo);
  r.Field("timeInfoPrice", &T::timeInfoPrice);
  r.Field("starBonueD1", &T::starBonueD1);
  r.Field("timeBonusD1", &T::timeBonusD1);
  r.Field("totalBonusD1", &T::totalBonusD1);
  r.Field("starInfoD1", &T::starInfoD1);
  r.Field("starInfoPriceD1", &T::starInfoPriceD1);
  r.Field("timeInfoD1", &T::timeInfoD1);
  r.Field("timeInfoPriceD1", &T::timeInfoPriceD1);
  r.Field("starBonueD2", &T::starBonueD2);
  r.Field("timeBonusD2", &T::timeBonusD2);
  r.Field("totalBonusD2", &T::totalBonusD2);
  r.Field("starInfoD2", &T::starInfoD2);
  r.Field("starInfoPriceD2", &T::starInfoPriceD2);
  r.Field("timeInfoD2", &T::timeInfoD2);
  r.Field("timeInfoPriceD2", &T::timeInfoPriceD2);
  r.Field("arcShapeActionButton", &T::arcShapeActionButton);
  r.Field("clearTrashButton", &T::clearTrashButton);
  r.Field("collectTrashButton", &T::collectTrashButton);
  r.Field("skipButton", &T::skipButton);
  r.Field("guideNumTex", &T::guideNumTex);
  r.Field("guidePrice", &T::guidePrice);
  r.Field("freeTotalBonus", &T::freeTotalBonus);
  r.Field("careerCanNum", &T::careerCanNum);
  r.Field("careerCanPrice", &T::careerCanPrice);
  r.Field("careerCanReward", &T::careerCanReward);
  r.Field("careerFillNum", &T::careerFillNum);
  r.Field("careerFillPrice", &T::careerFillPrice);
  r.Field("careerFillReward", &T::careerFillReward);
  r.Field("careerTotalReward", &T::careerTotalReward);
  r.Field("careerMap", &T::careerMap);
  r.Field("maxNum", &T::maxNum);
  r.Field("fillNum", &T::fillNum);
  r.Field("clearLevelText", &T::clearLevelText);
  r.Field("clearProgress", &T::clearProgress);
  r.Field("tankGroupRoot", &T::tankGroupRoot);
  r.Field("withoutAnimationUI", &T::withoutAnimationUI);
  r.Field("withoutAnimationCareerUI", &T::withoutAnimationCareerUI);
  r.Field("withoutAnimationMissionUI", &T::withoutAnimationMissionUI);
  r.Field("rewardText", &T::rewardText);
  r.Field("guideText", &T::guideText);
  r.Field("rewardAnim", &T::rewardAnim);
  r.Field("resultText", &T::resultText);
  r.Field("careerMapHasOpenkey", &T::careerMapHasOpenkey);
  r.Field("fadeTime", &T::fadeTime);
  r.Method("OnPauseButtonClick", &T::OnPauseButtonClick);
  r.Method("CameraNextChange", &T::CameraNextChange);
  r.Method("OpenPause", &T::OpenPause);
  r.Method("ClosePause", &T::ClosePause);
  r.Method("TestShowBlack", &T::TestShowBlack);
}
KELVOR_REGISTER(NextLevelIsUnlock) {}
KELVOR_REGISTER(SkipLevelButton) { r.Method("OnClick", &SkipLevelButton::OnClick); }
// FreeModHit passes HideHit and RecoverHit to Invoke as strings, so the names registered here and
// those in the calls have to stay the same.
KELVOR_REGISTER(FreeModHit) {
  r.Field("showanim", &FreeModHit::showanim);
  r.Field("showtext", &FreeModHit::showtext);
  r.Method("HideHit", &FreeModHit::HideHit);
  r.Method("RecoverHit", &FreeModHit::RecoverHit);
}
KELVOR_REGISTER(FreeModeUI) {
  r.Field("freeModeUI", &FreeModeUI::freeModeUI);
  r.Field("levelModeUI", &FreeModeUI::levelModeUI);
  r.Field("careerModeUI", &FreeModeUI::careerModeUI);
  r.Method("ShowAllUIItems", &FreeModeUI::ShowAllUIItems);
}

namespace {
// These helpers skip empty references, which lets a scene leave out widgets it doesn't use without
// a check at the call site.
void Active(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->SetActive(on);
}
void SetText(const Ref<engine::ui::Text>& t, const std::string& s) {
  if (engine::ui::Text* x = t.get()) x->text(s);
}
std::string N(long v) { return std::to_string(v); }
std::string X(long v) { return "x" + std::to_string(v); }
}  // namespace

// ---------------------------------------------------------------- start
void CarParkUICtrl::Start() {
  // The start text is set while the mask covers the scene. Opening hides that text once the
  // three-second fade is done, or straight away if there is no mask.
  ShowBlackMask(3.0f, [this] { Opening(); });
  ModeInfo* mode = ModeInfo::GetSington();
  if (mode->IsInLevelMode())
    SetText(startInfoText, "Level " + std::to_string(Main::Sington()->GetUserData()->nowlevel()));
  else if (mode->IsInFreeMode())
    SetText(startInfoText,
            "In Free Run Mode you can drive wherever the roads take you. Please do remember to watch the gas mileage.");
  else
    SetText(startInfoText, "");
  // The action buttons start hidden and are shown when the matching action comes up.
  ToggleClearTrashToggle(false);
  ToggleCollectTrashToggle(false);
  ToggleArcShapeButton(false);
  ToggleSkipButton(false, 0.0f);
  StartCoroutine(ClockLoop());
}

// Ends the intro and, in career mode, shows the map guide for the first three openings. The stored
// count runs 0, 1, 2, and at 3 the method returns early.
void CarParkUICtrl::Opening() {
  if (startInfoText) startInfoText->gameObject()->SetActive(false);
  if (!ModeInfo::GetSington()->IsInCareerMode()) return;
  const int shown = engine::Prefs::GetInt(careerMapHasOpenkey, 0);
  if (shown > 2) return;
  if (GameObject* t = engine::Resources::LoadTemplate("GuideTip")) {
    GameObject* g = engine::Instantiate(t);
    if (auto* tip = g->GetComponent<TipShow>()) {
      if (careerMap) tip->SetTarget(careerMap->transform());
      // The listeners already on the tip's button are removed, leaving clickAction to decide what
      // a click does.
      if (tip->destroyButton) tip->destroyButton->onClick.RemoveAllListeners();
      tip->clickAction = [] {
        // The game rule is looked up at the click, not when the tip is made, so the lambda holds
        // no pointer that could go stale.
        CarParkGameRule* rule = CarParkGameRule::single.get();
        if (rule && rule->uiManager)
          rule->uiManager->gameObject()->SetActive(true);
        else
          engine::Debug::LogError("CarParkUICtrl: the career map guide has no career big map (uiManager)");
      };
    }
  } else {
    engine::Debug::LogError("CarParkUICtrl: no guide template \"GuideTip\"", this);
  }
  // Counts even when the template is missing, so a missing guide is reported on three openings at
  // most.
  engine::Prefs::SetInt(careerMapHasOpenkey, shown + 1);
}

void CarParkUICtrl::ShowBlackMask(float seconds, Callback callback) {
  GameObject* mask = blackmask.get();
  // The previous fade is stopped first; otherwise two tweens would write the same alpha and the
  // older one could switch the mask off early.
  mask_.Kill();
  if (!mask) {
    // With no mask there is nothing to wait for, but the callback still has to run because the
    // caller's next step depends on it.
    if (callback) callback();
    return;
  }
  mask->SetActive(true);
  auto* group = mask->GetComponent<engine::ui::CanvasGroup>();
  if (group) group->alpha(1.0f);
  Ref<GameObject> m(mask);
  Ref<engine::ui::CanvasGroup> g(group);
  mask_ = engine::Tweens::Value(1.0f, 0.0f, seconds, [g](float a) {
            if (auto* c = g.get()) c->alpha(a);
          })
              .SetEase(engine::Ease::InExpo)
              .SetUpdate(true)
              .SetTarget(this)
              .OnComplete([m, callback] {
                // The mask is switched off before the callback, so a callback that raises it again
                // isn't undone.
                if (GameObject* o = m.get()) o->SetActive(false);
                if (callback) callback();
              });
}

// ---------------------------------------------------------------- clock
std::string CarParkUICtrl::GetTimeString(float seconds) {
  const int f = static_cast<int>(seconds / 60.0f);
  const int m = static_cast<int>(seconds - 60.0f * static_cast<float>(f));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", f, m);
  return buf;
}

void CarParkUICtrl::RefreshClock() {
  CarParkGameRule* rule = gameRule.get();
  if (!rule) return;
  // The text is clamped at zero, so a clock that has run past its end reads 00:00 and not a
  // negative time.
  const float t = std::max(0.0f, rule->time);
  fen = static_cast<int>(t / 60.0f);
  miao = static_cast<int>(t - 60.0f * static_cast<float>(fen));
  SetText(gameTimeText, GetTimeString(t));
  if (FillImage* car = timeImageCar.get()) {
    FillImage* game = timeImageGame.get();
    // One gauge is fed per refresh. The cab's gauge gets the value when it is visible, when there
    // is no screen gauge, or when that one is scaled to zero; otherwise the screen gauge does.
    const bool useCar = !game || game->transform()->localScale() == glm::vec3(0.0f) ||
                        car->gameObject()->activeInHierarchy();
    FillImage* feed = useCar ? car : game;
    // A level without a total time shows an empty gauge instead of dividing by zero. With 30 of
    // 120 seconds left the value is 0.25.
    feed->ChangeValue(rule->totalTime > 0.0f ? rule->time / rule->totalTime : 0.0f);
  }
}

// The loop has no exit of its own and starts with a refresh, so the clock is filled in before the
// first wait.
engine::Coroutine CarParkUICtrl::ClockLoop() {
  for (;;) {
    RefreshClock();
    co_await engine::WaitForSeconds(0.3f);
  }
}

// ---------------------------------------------------------------- messages and panels
void CarParkUICtrl::ShowInfo(const std::string& text) {
  SetText(infoText, text);
  // The same message goes to the death panels too, so it is already there when one of them opens.
  for (auto& t : deathInfoTexts) SetText(t, text);
  UITween::ShowTween("ShowInfo");
}

void CarParkUICtrl::OpenFail() {
  Active(blackmask, false);
  Active(fail, true);
  // A null button asks for the answer alone; the offer itself is shown or hidden by the tween
  // name.
  NextLevelIsUnlock::CheckShow(nullptr) ? UITween::SetTweenTarget("WatchAdSkipLevelButton")
                                        : UITween::SetTweenHide("WatchAdSkipLevelButton");
  UITween::ShowTween("Fail");
}

void CarParkUICtrl::OpenWin() {
  Active(blackmask, false);
  Active(win, true);
  UITween::ShowTween("win");
}

// Shows values worked out by the caller; apart from the total nothing is computed here, and no
// money is paid.
void CarParkUICtrl::SetWinInfo(int starB, int timeB, int stars, int coinsPerStar, int seconds, int coinsPerSecond) {
  SetText(starBonue, N(starB));
  SetText(timeBonus, N(timeB));
  SetText(totalBonus, N(static_cast<long>(starB) + timeB));
  SetText(starInfo, X(stars));
  SetText(timeInfo, X(seconds));
  SetText(starInfoPrice, X(coinsPerStar));
  SetText(timeInfoPrice, X(coinsPerSecond));
}

// Fills the normal and the multiplied column side by side. With a star bonus of 200, a time bonus
// of 50 and a multiplier of 3, the first totals 250 and the second 650.
void CarParkUICtrl::SetDuBiInfo(int starB, int timeB, int stars, int coinsPerStar, int seconds, int coinsPerSecond,
                                int multiValue) {
  const long m = multiValue;
  SetText(starBonueD1, N(starB));
  SetText(timeBonusD1, N(timeB));
  SetText(totalBonusD1, N(static_cast<long>(starB) + timeB));
  SetText(starInfoD1, X(stars));
  SetText(timeInfoD1, X(seconds));
  SetText(starInfoPriceD1, X(coinsPerStar));
  SetText(timeInfoPriceD1, X(coinsPerSecond));
  SetText(starBonueD2, N(m * starB));
  SetText(timeBonusD2, N(timeB));
  // The column's own sum, which is what the video pays (the time bonus is not
  // multiplied): 62 x (star + time) would promise coins never paid.
  SetText(totalBonusD2, N(m * starB + timeB));
  SetText(starInfoD2, X(stars));
  SetText(timeInfoD2, X(seconds));
  // The price per star is multiplied as well, so that stars times price still matches the star
  // bonus in this column.
  SetText(starInfoPriceD2, X(m * coinsPerStar));
  SetText(timeInfoPriceD2, X(coinsPerSecond));
}

void CarParkUICtrl::OpenPause() {
  Active(pause, true);
  NextLevelIsUnlock::CheckShow(nullptr) ? UITween::SetTweenTarget("WatchAdSkipLevelButton")
                                        : UITween::SetTweenHide("WatchAdSkipLevelButton");
  UITween::ShowTween("Pause");
  // A close less than a second ago still has a pending call that would switch the panel off, so it
  // is cancelled here.
  pauseCall_.Kill();
  PlaySceneMachines::Get().ToggleControlInput(true, true);
}

void CarParkUICtrl::ClosePause() {
  PlaySceneMachines::Get().ToggleControlInput(true, true);
  UITween::HideTween("Pause");
  pauseCall_.Kill();
  Ref<GameObject> p = pause;
  // The panel stays active for another second so the hide tween can be seen; switching it off at
  // once would cut the tween short.
  pauseCall_ = engine::Tweens::DelayedCall(1.0f, [p] {
                 if (GameObject* o = p.get()) o->SetActive(false);
               }).SetId("ClosePause").SetTarget(this);
}

// Shows count times price, with the product formed in long: 12 at 50 gives 600.
void CarParkUICtrl::OpenResult(int num, int price) {
  Active(blackmask, false);
  Active(pause, false);
  Active(result, true);
  for (const char* t : {"Result", "resultOver", "ResultOverButton"}) UITween::ShowTween(t);
  SetText(guideNumTex, N(num));
  SetText(guidePrice, "X" + N(price));
  SetText(freeTotalBonus, N(static_cast<long>(num) * price));
}

// Adds two separate products: 4 cans at 100 and 2 fills at 150 give 400 and 300, with 700 as the
// total.
void CarParkUICtrl::OpenCareerResult(int cannum, int canprice, int fillnum, int fillprice) {
  Active(blackmask, false);
  Active(pause, false);
  Active(result, true);
  for (const char* t : {"Result", "resultOver", "ResultOverButton"}) UITween::ShowTween(t);
  const long cans = static_cast<long>(cannum) * canprice, fills = static_cast<long>(fillnum) * fillprice;
  SetText(careerCanNum, N(cannum));
  SetText(careerCanPrice, "X" + N(canprice));
  SetText(careerCanReward, N(cans));
  SetText(careerFillNum, N(fillnum));
  SetText(careerFillPrice, "X" + N(fillprice));
  SetText(careerFillReward, N(fills));
  SetText(careerTotalReward, N(cans + fills));
}

void CarParkUICtrl::ShowCashReward(int reward, int guideNum) {
  SetText(rewardText, "+" + N(reward));
  SetText(guideText, N(guideNum));
  // Paid before the feedback plays: a scene change during it loses nothing.
  if (reward > 0) Main::EarnMoney(reward, false);
  if (GetRewardAnim* a = rewardAnim.get()) a->PlayAnim();
}

// Safe to call repeatedly: it returns once the object exists or when no template name is set.
void CarParkUICtrl::PrepareCityUpgrade() {
  if (cityUpgrade.empty() || cityUpgrade_) return;
  GameObject* t = engine::Resources::LoadTemplate(cityUpgrade);
  if (!t) {
    engine::Debug::LogError("CarParkUICtrl: no city upgrade template \"" + cityUpgrade + "\"; the fly-by shows no captions",
                            this);
    // Clearing the name turns later calls into early returns, so the error is logged once and not
    // at each fly-by.
    cityUpgrade.clear();
    return;
  }
  GameObject* g = engine::Instantiate(t, transform(), false);
  cityUpgrade_ = Ref<GameObject>(g);
  // An animation assigned beforehand takes precedence; the child of the new object just fills the
  // gap.
  if (!buildingAnimation)
    if (engine::Transform* b = g->transform()->Find("Building")) buildingAnimation = Ref<GameObject>(b->gameObject());
}

void CarParkUICtrl::PlayBuildingAnimation(float seconds, Callback callback) {
  // Has to come first, because it may be what supplies buildingAnimation for the next line.
  PrepareCityUpgrade();
  Active(buildingAnimation, true);
  engine::AudioManager::PlaySound("building");
  Tavrin::Widget::UITween::SetTweenShow("ShowProcessAnimation");
  Tavrin::Widget::UITween::ShowTween("ShowProcessAnimation", true);
  // Without a callback no end is scheduled, so the sound effects aren't stopped from here either.
  if (!callback) return;
  engine::Tweens::DelayedCall(seconds, [callback] {
    engine::AudioManager::StopAllSoundEffects();
    callback();
  });
}

engine::Coroutine CarParkUICtrl::CountUp(int to) {
  constexpr float kDuration = 1.0f;
  float elapsed = 0.0f;
  for (;;) {
    // When the game is paused the scaled frame time is zero and the count would stand still, so
    // real time is used instead.
    elapsed += engine::Time::timeScale() == 0.0f ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (elapsed >= kDuration) break;
    // The share of the second that has passed sets the number: for 500 coins, 0.25 seconds shows
    // 125.
    SetText(resultText, N(static_cast<long>(elapsed / kDuration * static_cast<float>(to))));
    co_await engine::NextFrame();
  }
  // Written after the loop so the display ends on the exact amount, whatever the length of the
  // last frame.
  SetText(resultText, N(to));
}

void CarParkUICtrl::SetResultInfo(int money) {
  // Sets the text to zero first, so an amount from an earlier result isn't left standing before
  // the count begins.
  SetText(resultText, "0");
  StartCoroutine(CountUp(money));
}

// ---------------------------------------------------------------- buttons and groups
bool CarParkUICtrl::ToggleActionButtonWithResult(engine::ui::Button* button, bool show) {
  if (!button) return false;
  button->gameObject()->SetActive(show);
  return true;
}

bool CarParkUICtrl::ToggleSkipButton(bool show, float delay) {
  engine::ui::Button* b = skipButton.get();
  if (!b) return false;
  // Cancels an earlier delayed switch. If a show with a 0.5 second delay is followed by a hide,
  // the button would otherwise pop up again after the hide.
  skipCall_.Kill();
  CarParkGameRule* rule = gameRule.get();
  // Set before IsCanSkip is asked, so the rule's animation flag follows the request even when the
  // button itself is refused.
  if (rule) rule->isAnimation = show;
  // Showing needs a game rule that allows skipping; hiding goes through without that condition.
  if (show && (!rule || !rule->IsCanSkip())) return false;
  if (delay > 0.0f) {
    Ref<engine::ui::Button> ref(b);
    skipCall_ = engine::Tweens::DelayedCall(delay, [ref, show] {
                  if (auto* x = ref.get()) x->gameObject()->SetActive(show);
                }).SetId("SkipButton").SetTarget(this);
  } else {
    b->gameObject()->SetActive(show);
  }
  return true;
}

// Switches the visible controls and the machine input together, so hidden buttons and a still
// responsive vehicle don't occur at once.
void CarParkUICtrl::ToggleControlButton(bool flag) {
  flag ? UITween::SetTweenTarget("CarUIControl") : UITween::SetTweenHide("CarUIControl");
  PlaySceneMachines::Get().ToggleControlInput(flag, true);
}

// The common group follows the flag in any mode, while the career and level groups are touched
// only in their own mode.
void CarParkUICtrl::ToggleWithoutAnimationUI(bool flag) {
  for (auto& g : withoutAnimationUI) Active(g, flag);
  ModeInfo* mode = ModeInfo::GetSington();
  if (mode->IsInCareerMode())
    for (auto& g : withoutAnimationCareerUI) Active(g, flag);
  if (mode->IsInLevelMode())
    for (auto& g : withoutAnimationMissionUI) Active(g, flag);
}

void CarParkUICtrl::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  CarParkGameRule* r = gameRule.get();
  if (!r) return;
  // Escape works as a toggle on the rule's state, so the rule decides and the panel follows.
  if (r->gameState == GameState::pause)
    r->HidePause();
  else
    r->ShowPause();
}

void CarParkUICtrl::OnPauseButtonClick() {
  if (CarParkGameRule* r = gameRule.get()) r->ShowPause();
}
void CarParkUICtrl::CameraNextChange() {
  if (CarParkGameRule* r = gameRule.get()) r->CameraNextChange();
}

// ---------------------------------------------------------------- skip-level offer
bool NextLevelIsUnlock::CheckShow(GameObject* button) {
  bool answer = true;
  std::string log;
  ModeInfo* mode = ModeInfo::GetSington();
  if (mode->IsInFreeMode() || mode->IsInCareerMode()) {
    answer = false;
    log = "In Freemode";
  }
  const int now = Main::Sington()->GetUserData()->nowlevel();
  const auto* keys = Main::Sington()->GetKeysBySchema(Main::SchemaNameOfClass("GDELevelData"));
  const int count = keys ? static_cast<int>(keys->size()) : 0;
  // The next level's data is read only if there is a next level: with 10 levels, level 9 looks at
  // level 10, while level 10 counts as the last.
  if (now < count) {
    if (Main::Sington()->GetNowLevelData(now + 1)->isunlcok()) {
      answer = false;
      log += "\nnext level is unlock ";
    }
  } else {
    answer = false;
    log += "\nCurrent last Level";
  }
  // The button is touched only when its state differs, so repeated calls don't switch it again.
  if (button && button->activeSelf() != answer) {
    button->SetActive(answer);
    engine::Debug::Log(log, button);
  } else if (!log.empty()) {
    engine::Debug::Log(log);
  }
  return answer;
}

// ---------------------------------------------------------------- skip a level by an ad
void SkipLevelButton::Update() {
  // Hides by scale and leaves the object's active state alone, so the button can come back as soon
  // as an ad is ready.
  transform()->localScale(glm::vec3(SDKManager::IsRewardAdReady() ? 1.0f : 0.0f));
}

void SkipLevelButton::OnClick() { SDKManager::WatchRewardAd(this); }

// The reward for a finished ad: opens the next level, makes it the current one and reloads the
// scene so that it starts.
void SkipLevelButton::OnRewardAdCompleted() {
  auto profile = Main::Sington()->GetUserData();
  const int next = profile->nowlevel() + 1;
  const auto* keys = Main::Sington()->GetKeysBySchema(Main::SchemaNameOfClass("GDELevelData"));
  const std::string key = "level" + std::to_string(next);
  // Checked before anything is changed, so with no next level the profile stays as it was and no
  // reload happens.
  if (!keys || std::find(keys->begin(), keys->end(), key) == keys->end()) return;
  Main::Sington()->GetNowLevelData(next)->isunlcok(true);
  profile->nowlevel(next);
  engine::AudioManager::StopEverything();
  // The ad can be started from the pause panel, so sound and time scale are reset before the new
  // load begins.
  TimeManager::scale(1.0f);
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  Loading::LoadScene(s ? s->name() : std::string("ingame"), "Loading");
}

// ---------------------------------------------------------------- hint queue
std::vector<std::string>& FreeModHit::showinfos() {
  static auto* v = new std::vector<std::string>();
  return *v;
}
std::vector<float>& FreeModHit::showtime() {
  static auto* v = new std::vector<float>();
  return *v;
}

void FreeModHit::ShowHit(const std::string& text, float seconds) {
  auto& infos = showinfos();
  // A text still in the queue isn't added twice, and the new duration is dropped. That includes
  // the hint on screen, which keeps its entry until RecoverHit.
  if (std::find(infos.begin(), infos.end(), text) != infos.end()) return;
  infos.push_back(text);
  showtime().push_back(seconds);
}

// References set beforehand are kept; just the missing ones are looked up on this object and its
// children.
void FreeModHit::Start() {
  if (!showanim) showanim = Ref<engine::Behaviour>(GetComponent<UITween>());
  if (!showtext) showtext = Ref<engine::ui::Text>(GetComponentInChildren<engine::ui::Text>(true));
}

void FreeModHit::FixedUpdate() {
  // Looks at the queue on frames divisible by 5, and isShowing holds back the next hint until the
  // present one has finished.
  if (engine::Time::frameCount() % 5 != 0 || isShowing || showinfos().empty()) return;
  isShowing = true;
  // The entry is copied but left in the queue, so ShowHit can recognise its text as a duplicate
  // while it is visible.
  info = showinfos().front();
  nowtime = showtime().front();
  SetText(showtext, info);
  if (auto* t = dynamic_cast<UITween*>(showanim.get())) t->Show();
  Invoke("HideHit", nowtime);
}

void FreeModHit::HideHit() {
  if (auto* t = dynamic_cast<UITween*>(showanim.get())) t->Hide();
  // The half second gives the hide tween time to finish before the next hint may start: a 3 second
  // hint frees the queue after about 3.5 seconds.
  Invoke("RecoverHit", 0.5f);
}

void FreeModHit::RecoverHit() {
  if (!showinfos().empty()) {
    // Both fronts are removed in the same step to keep texts and durations paired.
    showinfos().erase(showinfos().begin());
    showtime().erase(showtime().begin());
  }
  isShowing = false;
}

// ---------------------------------------------------------------- per-mode groups
void FreeModeUI::SetModeUI() {
  ModeInfo* mode = ModeInfo::GetSington();
  auto hide = [](std::vector<Ref<GameObject>>& list) {
    for (auto& g : list) Active(g, false);
  };
  if (mode->IsInFreeMode()) hide(freeModeUI);
  if (mode->IsInCareerMode()) hide(careerModeUI);
  if (mode->IsInLevelMode()) hide(levelModeUI);
}

// Activates the objects of all three lists whatever the mode, so a SetModeUI call made earlier no
// longer has an effect.
void FreeModeUI::ShowAllUIItems() {
  for (auto* list : {&freeModeUI, &levelModeUI, &careerModeUI})
    for (auto& g : *list) Active(g, true);
}
