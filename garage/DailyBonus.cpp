/*
 * Hands out daily coins along a row of cells, with the progress kept as integers in Prefs and the
 * cells and buttons repainted from them. The panel's Start settles the new day first, then paints.
 * A claim goes from a button through GetRewards into the current cell, whose callback raises the
 * paying events, saves the flags and repaints. The day table writes day names into the same text
 * that the repaint turns into "Today", so it has to run before the paint. The scroller reads the
 * same saved index to bring the current cell into view.
 */
#include "garage/DailyBonus.h"

#include <algorithm>

#include "core/Sound/SoundSetting.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WallClock.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "garage/RewardAds.h"
#include "play/RewardFeedback.h"
#include "services/SDKManager.h"

// Static, so one event serves every panel and a listener needs no panel instance to subscribe.
engine::ui::UIEvent<> DailyBonusControl::OnGetReward;

namespace {
// The lambda is there for its side effect: it runs once, when this constant is initialised, and
// ties the two names to their enum values. Nothing reads the bool itself.
[[maybe_unused]] const bool kEnums = [] {
  engine::RegisterEnum<DailyBonusControl::loopType>(
      "DailyBonusControl+loopType",
      {{"continueLastDay", DailyBonusControl::loopType::continueLastDay},
       {"restart", DailyBonusControl::loopType::restart}});
  return true;
}();

// A fixed key, unlike the panel's own keys, which are fields and can differ between panels.
constexpr const char* kFirstEnter = "IsFirstEnter_TodayData";

// The saved days are the wall clock's local days since the epoch.
int Today() { return static_cast<int>(engine::WallClock::Today()); }

// Hides by scaling to zero, so the object stays active. Showing writes scale 1 on each axis, which
// replaces any other scale the object had.
void Show(engine::GameObject* go, bool on) {
  if (go) go->transform()->localScale(glm::vec3(on ? 1.0f : 0.0f));
}
void Show(engine::Component* c, bool on) {
  if (c) Show(c->gameObject(), on);
}
}  // namespace

KELVOR_REGISTER(OneDayItem) {
  r.Field("todayReward", &OneDayItem::todayReward).Field("watchADsReward", &OneDayItem::watchADsReward);
}
KELVOR_REGISTER(CoinItem) {
  r.Field("ADRewardShow", &CoinItem::ADRewardShow)
      .Field("hasGotRewardShow", &CoinItem::hasGotRewardShow)
      .Field("sound", &CoinItem::sound)
      .Field("nomalReward", &CoinItem::nomalReward)
      .Field("ADReward", &CoinItem::ADReward)
      .Field("icon", &CoinItem::icon)
      .Field("dayText", &CoinItem::dayText);
  r.Method("PlaySound", &CoinItem::PlaySound);
}
KELVOR_REGISTER(DailyBonusControl) {
  r.Field("dayLoop", &DailyBonusControl::dayLoop)
      .Field("dayList", &DailyBonusControl::dayList)
      .Field("fillImage", &DailyBonusControl::fillImage)
      .Field("fillNum", &DailyBonusControl::fillNum)
      .Field("watchAdToGetMoreReward", &DailyBonusControl::watchAdToGetMoreReward)
      .Field("getRewardButton", &DailyBonusControl::getRewardButton)
      .Field("tomorrowBackText", &DailyBonusControl::tomorrowBackText)
      .Field("NowDay", &DailyBonusControl::NowDay)
      .Field("DayNumber", &DailyBonusControl::DayNumber)
      .Field("HasGotReward", &DailyBonusControl::HasGotReward)
      .Field("HasGotADsReward", &DailyBonusControl::HasGotADsReward)
      .Field("DayChecked", &DailyBonusControl::DayChecked);
  r.Method("OnClickGetRewards", &DailyBonusControl::OnClickGetRewards)
      .Method("OnClickGetRewards_Delay", &DailyBonusControl::OnClickGetRewards_Delay)
      .Method("FinishWatchAd", &DailyBonusControl::FinishWatchAd)
      .Method("SearchDays", &DailyBonusControl::SearchDays);
}
KELVOR_REGISTER_STRUCT(DayBonusDayData) {
  r.Field("dayname", &DayBonusDayData::dayname)
      .Field("moneyicon", &DayBonusDayData::moneyicon)
      .Field("money", &DayBonusDayData::money)
      .Field("aDMoney", &DayBonusDayData::aDMoney);
}
KELVOR_REGISTER(DayBonusData) {
  r.Field("dailyBonusControl", &DayBonusData::dailyBonusControl).Field("datDatas", &DayBonusData::datDatas);
  r.Method("FreshData", &DayBonusData::FreshData);
}
KELVOR_REGISTER(DayLayoutMove) {
  r.Field("LayoutRoot", &DayLayoutMove::LayoutRoot)
      .Field("dailyBonusControl", &DayLayoutMove::dailyBonusControl)
      .Field("horizontalLayoutGroup", &DayLayoutMove::horizontalLayoutGroup)
      .Field("offset_XX", &DayLayoutMove::offset_XX)
      .Field("showNumber", &DayLayoutMove::showNumber)
      .Field("AlwaysUpdatePosition", &DayLayoutMove::AlwaysUpdatePosition);
  r.Method("FreshPosition", &DayLayoutMove::FreshPosition);
}

// ---------------------------------------------------------------- day cells
void OneDayItem::InvokeRewardEvent(bool nomal, bool ads) {
  if (nomal) todayReward.Invoke();
  if (ads) watchADsReward.Invoke();
}

// Reached from OneDayItem::Awake. It hides both marks, so it has to run before FreshDayState
// paints them, and it adds a new AudioSource on each call, so it is meant to run once per cell.
void CoinItem::Int() {
  if (nomalReward) nomalRewardAnim = engine::Ref<GetRewardAnim>(nomalReward->gameObject()->GetComponent<GetRewardAnim>());
  if (ADReward) ADsRewardAnim = engine::Ref<GetRewardAnim>(ADReward->gameObject()->GetComponent<GetRewardAnim>());
  if (hasGotRewardShow) hasGotRewardShow->SetActive(false);
  if (ADRewardShow) ADRewardShow->SetActive(false);
  auto* source = gameObject()->AddComponent<engine::AudioSource>();
  source->clip = sound;
  source->loop = false;
  source->playOnAwake = false;
  getRewardsAudio = engine::Ref<engine::AudioSource>(source);
  SoundSetting::AdditionSoundAudio(source, false);
}

// The reward is granted at once (a grant that waited for the feedback would be
// lost on a scene change); the "+N" feedback plays after.
void CoinItem::GetNomalReward(const Callback& callBack) {
  SetTodayChoosed();
  // SetGetNomalReward has an empty body in this class; the call matters only to a subclass that
  // overrides it.
  SetGetNomalReward(false);
  if (callBack) callBack();
  if (nomalRewardAnim) nomalRewardAnim->PlayAnim();
}

// No marking is needed here: the callback from GetRewards ends in FreshDayState, which paints the
// cell from the flags just saved.
void CoinItem::GetADsReward(const Callback& callBack) {
  if (callBack) callBack();
  if (ADsRewardAnim) ADsRewardAnim->PlayAnim();
}

void CoinItem::SetWatchAds() {
  if (ADRewardShow) ADRewardShow->SetActive(true);
}
// Besides Int, this is the one place that switches the ad mark off; SetWatchAds only switches it
// on.
void CoinItem::SetToHasGet() {
  if (hasGotRewardShow) hasGotRewardShow->SetActive(true);
  if (ADRewardShow) ADRewardShow->SetActive(false);
}
// Replaces the day name that DayBonusData wrote. A later FreshData call would put the name back
// but leave the text green.
void CoinItem::SetTodayChoosed() {
  if (!dayText) return;
  dayText->text("Today");
  dayText->color(engine::Color(0, 1, 0, 1));
}
// The sound plays once per call, after the events, whichever of the two rewards was paid.
void CoinItem::InvokeRewardEvent(bool nomal, bool ads) {
  OneDayItem::InvokeRewardEvent(nomal, ads);
  PlaySound();
}
void CoinItem::PlaySound() {
  if (getRewardsAudio && getRewardsAudio->clip) getRewardsAudio->Play();
}

// ------------------------------------------------------------- the panel
bool DailyBonusControl::TodayIsFirstEnterGame() {
  // Asking uses up the answer: the first call of a day stores the day and returns true, and later
  // calls that day return false. Two callers on the same day would therefore get different
  // results.
  if (engine::Prefs::GetInt(kFirstEnter, 0) == Today()) return false;
  engine::Prefs::SetInt(kFirstEnter, Today());
  return true;
}
// The static pair reads the default key names, the member pair below reads the names held in the
// panel's fields; they agree only while those fields keep their defaults. The flags carry no date,
// so until CheckIsNewDay has run they still describe an earlier day.
bool DailyBonusControl::HasGotNomalReward() { return engine::Prefs::GetInt("HasGotReward", 0) != 0; }
bool DailyBonusControl::HasGotAdsReward() { return engine::Prefs::GetInt("HasGotADsReward", 0) != 0; }
bool DailyBonusControl::HasGot_NomalReward() const { return engine::Prefs::GetInt(HasGotReward, 0) != 0; }
bool DailyBonusControl::HasGot_ADsReward() const { return engine::Prefs::GetInt(HasGotADsReward, 0) != 0; }

void DailyBonusControl::Start() {
  // Empty entries go first, because FreshDayState and GetRewards use the cells without a null test
  // and CheckIsNewDay takes the list's size as the length of the row.
  std::erase_if(dayList, [](const engine::Ref<OneDayItem>& d) { return !d; });
  CheckIsNewDay();
  if (watchAdToGetMoreReward) {
    // The callbacks test this Ref on each call, since the button item may report a video after the
    // panel is gone.
    engine::Ref<DailyBonusControl> self(this);
    watchAdToGetMoreReward->finishWatchAdAction = [self] {
      if (self) self->FinishWatchAd();
    };
    watchAdToGetMoreReward->availableActionButton = [self](RewardWatchAdButtonItem* b) {
      if (self) self->OnClickWatchVideo(b);
    };
  }
  if (getRewardButton)
    getRewardButton->onClick.AddListener([self = engine::Ref<DailyBonusControl>(this)] {
      if (self) self->OnClickGetRewards();
    });
  // Comes after CheckIsNewDay, otherwise the cells would be painted from the previous day's index
  // and flags.
  FreshDayState();
}

int DailyBonusControl::CurrentIndex() const {
  const int n = static_cast<int>(dayList.size());
  // The inner max keeps the upper bound at 0 for an empty row, as std::clamp needs a lower bound
  // no greater than the upper one. With 7 cells, an unset -1 reads as 0 and a saved 9 as 6.
  return std::clamp(engine::Prefs::GetInt(DayNumber, -1), 0, std::max(0, n - 1));
}

void DailyBonusControl::CheckIsNewDay() {
  const int today = Today();
  // The day of the last claim, not of the last visit: only a claim writes NowDay.
  const int a = engine::Prefs::GetInt(NowDay, 0);
  // The row moves once a day: a claim today, or a test already run today.
  if (a == today || engine::Prefs::GetInt(DayChecked, 0) == today) return;
  engine::Prefs::SetInt(HasGotReward, 0);
  engine::Prefs::SetInt(HasGotADsReward, 0);
  const int n = static_cast<int>(dayList.size());
  // Here -1 means that no cell has been reached yet; the valid values run from -1 to n - 1.
  int b = engine::Prefs::GetInt(DayNumber, -1);
  if (b < -1 || b + 1 > n) {
    // A saved index outside the row (a longer row before, a broken save) is
    // read as the last cell.
    engine::Debug::LogError("DailyBonusControl: the saved day \"" + std::to_string(b) + "\" under \"" + DayNumber +
                            "\" lies outside the row of " + std::to_string(n) + " days; read as the last day");
    b = n - 1;
  }
  // The last cell was reached earlier. With 7 cells and b = 6, restart sets b to -1, which gives
  // index 0 below. The other mode sets b to 5, so a claim made yesterday leads to 6 again and a
  // missed day to 0.
  if (b + 1 == n) {
    if (dayLoop == loopType::restart) {
      b = -1;
    } else {
      b = n - 2;
    }
    engine::Prefs::SetInt(DayNumber, b);
  }
  // Steps on only if the last claim was exactly one day ago. With b = 2 and a claim on day 20000,
  // day 20001 gives 3 and day 20002 gives 0. A clock set back makes the difference zero or
  // negative, which also ends the streak.
  const int index = b < 0 ? 0 : (today - a == 1 ? b + 1 : 0);
  engine::Prefs::SetInt(DayNumber, index);
  // Needed because NowDay stays unchanged until a claim. Without it, opening the panel twice on an
  // unclaimed day would step from 2 to 3 and then from 3 to 4.
  engine::Prefs::SetInt(DayChecked, today);
}

void DailyBonusControl::SetBar(int index) {
  // fillNum holds one fill amount per cell. An index beyond it leaves the bar as it was, so a
  // short list stops the bar at its last entry.
  if (fillImage && index >= 0 && index < static_cast<int>(fillNum.size())) fillImage->fillAmount(fillNum[index]);
}

// Rebuilds the whole view from Prefs and changes no saved value, so it can be called again after
// each claim.
void DailyBonusControl::FreshDayState() {
  if (dayList.empty()) return;
  const int i = CurrentIndex();
  const bool nomal = HasGot_NomalReward(), ads = HasGot_ADsReward();
  // Cells before the current one are shown as taken. Each SetBar replaces the previous fill, so
  // the loop ends with the bar at cell i - 1.
  for (int k = 0; k < i; ++k) {
    dayList[k]->SetToHasGet();
    SetBar(k);
  }
  OneDayItem* cell = dayList[i].get();
  // Also covers a day whose ad reward was taken first: the bar stays one cell back until the
  // normal reward is claimed.
  if (!nomal) {
    cell->SetTodayChoosed();
    if (i > 0) SetBar(i - 1);
  } else if (!ads) {
    cell->SetGetNomalReward(false);
    cell->SetTodayChoosed();
    cell->SetWatchAds();
    SetBar(i);
  } else {
    cell->SetGetNomalReward(false);
    cell->SetToHasGet();
    // The cell keeps its "Today" label even when both of its rewards are taken.
    cell->SetTodayChoosed();
    SetBar(i);
  }
  // The video is offered until the day's ad reward is taken (also when it was
  // taken before the normal one).
  Show(watchAdToGetMoreReward.get(), !ads);
  Show(getRewardButton.get(), !nomal);
  Show(tomorrowBackText.get(), nomal && ads);
}

void DailyBonusControl::GetRewards(bool nomal, bool ads) {
  if (dayList.empty()) return;
  // Each of the day's rewards is paid once.
  if (nomal && HasGot_NomalReward()) nomal = false;
  if (ads && HasGot_ADsReward()) ads = false;
  if (!nomal && !ads) return;
  // The index is read once, before paying, so both rewards of one call go to the same cell.
  OneDayItem* cell = dayList[CurrentIndex()].get();
  engine::Ref<DailyBonusControl> self(this);
  engine::Ref<OneDayItem> day(cell);
  // The order matters: the events pay first, then the flags are saved, and only then does
  // FreshDayState run, as it reads those flags. OnGetReward comes last, so its listeners find the
  // claim already in Prefs.
  auto complete = [self, day](bool n, bool a) {
    if (!self || !day) return;
    day->InvokeRewardEvent(n, a);
    if (n) engine::Prefs::SetInt(self->HasGotReward, 1);
    if (a) engine::Prefs::SetInt(self->HasGotADsReward, 1);
    // This date is what the next day's streak test compares with, and a claim of the ad reward
    // alone sets it too.
    engine::Prefs::SetInt(self->NowDay, Today());
    self->FreshDayState();
    if (OnGetReward.listenerCount() > 0 || OnGetReward.GetPersistentEventCount() > 0) OnGetReward.Invoke();
  };
  // Each reward gets its own callback, so a call with both flags set runs complete twice and
  // raises OnGetReward twice.
  if (nomal) cell->GetNomalReward([complete] { complete(true, false); });
  if (ads) cell->GetADsReward([complete] { complete(false, true); });
}

void DailyBonusControl::OnClickGetRewards() {
  if (HasGot_NomalReward()) return;
  GetRewards(true, false);
  if (getRewardButton) getRewardButton->enabled(false);
}

void DailyBonusControl::OnClickGetRewards_Delay(float delayTime) {
  // Tested here and again in OnClickGetRewards when the delay ends, so two delayed clicks in a row
  // still pay once.
  if (HasGot_NomalReward()) return;
  engine::Ref<DailyBonusControl> self(this);
  engine::Tweens::DelayedCall(
      delayTime,
      [self] {
        if (self) self->DelayOnClickGetRewards();
      },
      false);
}

void DailyBonusControl::DelayOnClickGetRewards() { OnClickGetRewards(); }

// Only starts the video. The payment follows through finishWatchAdAction, which Start pointed at
// FinishWatchAd.
void DailyBonusControl::OnClickWatchVideo(RewardWatchAdButtonItem* target) {
  if (HasGot_ADsReward() || !target) return;
  SDKManager::WatchRewardAd(target);
}

void DailyBonusControl::FinishWatchAd() {
  if (HasGot_ADsReward()) return;
  GetRewards(false, true);
  if (watchAdToGetMoreReward) watchAdToGetMoreReward->enabled(false);
}

void DailyBonusControl::SearchDays() {
  // The order in which the children are found becomes the order of the days. It has to match
  // datDatas and fillNum, which are read with the same index.
  dayList.clear();
  for (OneDayItem* d : gameObject()->GetComponentsInChildren<OneDayItem>(false))
    dayList.emplace_back(d);
}

// ---------------------------------------------------------------- day table
void DayBonusData::Awake() {
  if (!dailyBonusControl) dailyBonusControl = engine::Ref<DailyBonusControl>(engine::FindObjectOfType<DailyBonusControl>());
  FreshData();
}

void DayBonusData::FreshData() {
  DailyBonusControl* c = dailyBonusControl.get();
  if (!c) return;
  const std::size_t n = c->dayList.size();
  // A short table is only reported; the loop below stops at the shorter of the two lengths, so
  // with 5 rows for 7 cells the last 2 stay untouched.
  if (datDatas.size() < n)
    engine::Debug::LogError("DayBonusData on \"" + gameObject()->name() + "\": the table holds " +
                            std::to_string(datDatas.size()) + " days for " + std::to_string(n) +
                            " cells; the other cells keep their own texts");
  for (std::size_t k = 0; k < n && k < datDatas.size(); ++k) {
    // The cast gives null for an empty entry as well as for a cell of another type, and both are
    // skipped without shifting the rows of later cells.
    auto* cell = dynamic_cast<CoinItem*>(c->dayList[k].get());
    if (!cell) continue;
    const dayData& row = datDatas[k];
    if (cell->icon && row.moneyicon) {
      cell->icon->sprite = row.moneyicon;
      cell->icon->SetNativeSize();
    }
    if (cell->nomalReward) cell->nomalReward->text("+" + std::to_string(row.money));
    if (cell->ADReward) cell->ADReward->text("+" + std::to_string(row.aDMoney));
    if (cell->dayText) cell->dayText->text(row.dayname);
  }
}

// ---------------------------------------------------------------- the row
void DayLayoutMove::Start() {
  if (!dailyBonusControl) dailyBonusControl = engine::Ref<DailyBonusControl>(GetComponent<DailyBonusControl>());
  if (!horizontalLayoutGroup)
    horizontalLayoutGroup =
        engine::Ref<engine::ui::HorizontalLayoutGroup>(GetComponentInChildren<engine::ui::HorizontalLayoutGroup>());
  engine::Ref<DayLayoutMove> self(this);
  // TargetX depends on the saved day, which the panel's own Start may still change, so the first
  // scroll waits 0.2.
  engine::Tweens::DelayedCall(
      0.2f,
      [self] {
        if (self) self->FreshPosition();
      },
      false);
  // The row's x before any scrolling, kept as the fixed origin for AlwaysUpdatePosition.
  if (LayoutRoot) LayoutRootX = LayoutRoot->anchoredPosition().x;
}

float DayLayoutMove::TargetX(float fromX) const {
  const DailyBonusControl* c = dailyBonusControl.get();
  if (!c || c->dayList.empty()) return fromX;
  // The lower limit of showNumber / 2 keeps the first days from scrolling differently. With
  // showNumber 5 and 7 cells, days 0 to 2 all aim at cell 2, day 4 aims at cell 4, and a saved
  // index past the end aims at cell 6.
  const int day = std::max(0, engine::Prefs::GetInt(c->DayNumber, -1));
  const int f = std::min(std::max(day, showNumber / 2), static_cast<int>(c->dayList.size()) - 1);
  const OneDayItem* cell = c->dayList[static_cast<std::size_t>(f)].get();
  const float cellX = cell ? cell->transform()->localPosition().x : 0.0f;
  const float left = horizontalLayoutGroup ? static_cast<float>(horizontalLayoutGroup->padding.left) : 0.0f;
  // The result is relative to fromX: from 0, a cell at 450 with left padding 30 and offset 100
  // gives 0 - 420 + 100 = -320.
  return fromX - (cellX - left) + offset_XX;
}

void DayLayoutMove::FreshPosition() {
  const DailyBonusControl* c = dailyBonusControl.get();
  if (!c) return;
  // Scrolls only when the row is longer than showNumber. With showNumber 5, a row of 6 moves,
  // while a row of 5 has its ScrollRect switched off instead.
  if (showNumber < static_cast<int>(c->dayList.size())) {
    if (!LayoutRoot) return;
    target_ = TargetX(LayoutRoot->anchoredPosition().x);
    timer_ = 0.0f;
    moving_ = true;
  } else if (auto* scroll = GetComponentInChildren<engine::ui::ScrollRect>()) {
    scroll->enabled(false);
  }
}

void DayLayoutMove::Update() {
  if (moving_ && LayoutRoot) {
    glm::vec2 p = LayoutRoot->anchoredPosition();
    // Each frame covers a growing share of the distance that remains. For a distance of 100 and
    // steps of 0.5, the first frame reaches 50 and the second the target. The clamp keeps a long
    // frame from overshooting, and the first frame with the timer past 1 sets the exact target and
    // stops.
    if (timer_ <= 1.0f) {
      timer_ += engine::Time::deltaTime();
      p.x += std::clamp(timer_, 0.0f, 1.0f) * (target_ - p.x);
    } else {
      p.x = target_;
      moving_ = false;
    }
    LayoutRoot->anchoredPosition(p);
  }
  // Runs after the glide and so overrides it. Starting from LayoutRootX rather than the current x
  // gives the same result each frame; the current x would add the shift again and again.
  if (AlwaysUpdatePosition && LayoutRoot) {
    glm::vec2 p = LayoutRoot->anchoredPosition();
    p.x = TargetX(LayoutRootX);
    LayoutRoot->anchoredPosition(p);
  }
}
