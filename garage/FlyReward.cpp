/*
 * Sends a gift along a random spline at intervals and offers a reward for watching a video.
 * FlyRewardControl counts down, swaps the music and starts the follower; a click on the gift opens
 * the dialog, whose stored callbacks lead back to the control. FlyRewards draws one action by
 * weight, and FlyRewardsDemo supplies the grant and plays its animation before paying. Each
 * StartShow that launches a gift needs a ShowOver, since the countdown stands still until then and
 * the game's music returns only there.
 */
#include "garage/FlyReward.h"

#include "core/Main.h"
#include "core/TimeManager.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Time.h"
#include "engine/tween/TransformTweens.h"
#include "garage/Fuel.h"
#include "services/AnalyticsEvent.h"
#include "services/SDKManager.h"
#include "ui/Tween/UITween.h"

using engine::Debug;
using engine::Ref;

KELVOR_REGISTER(FlyFollowSpline) {
  using T = FlyFollowSpline;
  r.Field("needTransformPointFlag", &T::needTransformPointFlag)
      .Field("Spline", &T::Spline)
      .Field("Clamping", &T::Clamping)
      .Field("InitialF", &T::InitialF)
      .Field("Speed", &T::Speed)
      .Field("Forward", &T::Forward)
      .Field("UpdateIn", &T::UpdateIn)
      .Field("overEvents", &T::overEvents);
  r.Method("ReStart", &T::ReStart).Method("MoveOver", &T::MoveOver);
}
KELVOR_REGISTER(DialogPanel_FlyReward) {
  using T = DialogPanel_FlyReward;
  r.Field("info", &T::info)
      .Field("ok", &T::ok)
      .Field("yes", &T::yes)
      .Field("no", &T::no)
      .Field("closeButton", &T::closeButton)
      .Field("noImageObject", &T::noImageObject)
      .Field("noADImage", &T::noADImage)
      .Field("noADSprite", &T::noADSprite)
      .Field("nomalSprite", &T::nomalSprite);
  r.Method("OnOK", &T::OnOK)
      .Method("OnWatchAdSucceed", &T::OnWatchAdSucceed)
      .Method("OnNoAD", &T::OnNoAD)
      .Method("OnNo", &T::OnNo)
      .Method("Open", &T::Open)
      .Method("Close", &T::Close);
}
KELVOR_REGISTER(WatchAdWitchTwoStates_FlyReward) {
  using T = WatchAdWitchTwoStates_FlyReward;
  r.Field("availableObject", &T::availableObject)
      .Field("noAvailableObject", &T::noAvailableObject)
      .Field("onNoAvailable", &T::onNoAvailable)
      .Field("OnReward", &T::OnReward);
  r.Method("OnClickWatchVideo", &T::OnClickWatchVideo);
}
KELVOR_REGISTER(ButtonScaleTween_FlyReward) {
  using T = ButtonScaleTween_FlyReward;
  r.Field("isRelative", &T::isRelative)
      .Field("scaleTarget", &T::scaleTarget)
      .Field("tweenTime", &T::tweenTime)
      .Field("ease", &T::ease)
      .Field("oldScale", &T::oldScale)
      .Field("animRoot", &T::animRoot);
}
KELVOR_REGISTER_STRUCT(FlyRewards::ActionConfigure) {
  r.Field("weight", &FlyRewards::ActionConfigure::weight).Field("action", &FlyRewards::ActionConfigure::action);
}
KELVOR_REGISTER(FlyRewards) {
  using T = FlyRewards;
  r.Field("onlyFirstGiftReward", &T::onlyFirstGiftReward)
      .Field("GiftFlyRewardFirstTimePrefsKey", &T::GiftFlyRewardFirstTimePrefsKey)
      .Field("firstRewardAction", &T::firstRewardAction)
      .Field("actionList", &T::actionList);
  r.Method("InvokeRandomAction", &T::InvokeRandomAction);
}
KELVOR_REGISTER(FlyRewardsDemo) {
  using T = FlyRewardsDemo;
  r.Field("FlyRewardsAciton", &T::FlyRewardsAciton)
      .Field("moneyRewardText", &T::moneyRewardText)
      .Field("oilText", &T::oilText)
      .Field("moneyRewarAnim", &T::moneyRewarAnim)
      .Field("oilRewardAnim", &T::oilRewardAnim)
      .Field("moneySoundEffect", &T::moneySoundEffect)
      .Field("oilSoundEffect", &T::oilSoundEffect);
  r.Method("AddMoney", &T::AddMoney).Method("AddOilPercent", &T::AddOilPercent).Method("temp", &T::temp);
}
KELVOR_REGISTER(FlyRewardControl) {
  using T = FlyRewardControl;
  r.Field("intervalTime", &T::intervalTime)
      .Field("nowTime", &T::nowTime)
      .Field("giftBGMusics", &T::giftBGMusics)
      .Field("dialogPanel_FlyReward", &T::dialogPanel_FlyReward)
      .Field("_flyFollowSpline", &T::_flyFollowSpline)
      .Field("pathList", &T::pathList)
      .Field("flyingGift", &T::flyingGift)
      .Field("watchAdSucceedEvents", &T::watchAdSucceedEvents);
  r.Method("StartShow", &T::StartShow)
      .Method("ShowOver", &T::ShowOver)
      .Method("Close", &T::Close)
      .Method("OnClickGift", &T::OnClickGift)
      .Method("OnWatchAdSucceed", &T::OnWatchAdSucceed)
      .Method("OnNoAD", &T::OnNoAD);
}

// ---------------------------------------------------------- FlyFollowSpline
bool FlyFollowSpline::Flyable(const engine::Spline* s) { return s && s->SegmentCount() > 0; }

void FlyFollowSpline::Start() { ReStart(); }

void FlyFollowSpline::ReStart() {
  mTF = InitialF;
  // Only the size of Speed is kept; the direction is handed to MoveByFast separately.
  Speed = std::fabs(Speed);
  mTransform = Ref<engine::Transform>(transform());
  // Numbers this start, so that a coroutine still waiting from an earlier one can tell it is
  // outdated. Start also calls ReStart, so two starts can overlap: the one holding 1 wakes, finds
  // flight_ at 2 and ends without touching the position.
  const int flight = ++flight_;
  // With no spline the flag is set but Move still returns early, so a spline assigned later is
  // followed without another ReStart.
  if (!Spline) {
    isMoving = true;
    return;
  }
  isMoving = false;
  // The lambda captures nothing and takes its values as parameters, because a coroutine copies its
  // parameters into its own frame, while captures would vanish with the temporary lambda at the
  // first suspension.
  StartCoroutine([](FlyFollowSpline* self, int flight) -> engine::Coroutine {
    while (self->Spline && !self->Spline->IsInitialized()) co_await engine::NextFrame();
    // The loop above also ends when the spline disappears, so it is tested again before use.
    if (self->flight_ != flight || !self->Spline) co_return;
    glm::vec3 p = self->Spline->Interpolate(self->mTF);
    if (self->needTransformPointFlag) p = self->Spline->ToWorld(p);
    self->transform()->position(p);
    // Released only after the object stands at the start point, so Move never steps from the place
    // where the last flight ended.
    self->isMoving = true;
  }(this, flight));
}

void FlyFollowSpline::Move(float dt) {
  if (!isMoving || !Flyable(Spline.get())) return;
  int dir = Dir();
  // MoveByFast works on mTF and on a local copy of the direction; the copy is written back so that
  // a change of direction carries over to the next step.
  Spline->MoveByFast(mTF, dir, Speed * dt, Clamping);
  Dir(dir);
  targetPos = Spline->Interpolate(mTF);
  targetTan = Spline->GetTangent(mTF);
  targetUp = Spline->GetOrientationUpFast(mTF);
  // The position goes through ToWorld, while tangent and up are directions and must not pick up
  // the spline's translation. Only the position is applied to the transform here; the other two
  // are just stored.
  if (needTransformPointFlag) {
    targetPos = Spline->ToWorld(targetPos);
    targetTan = Spline->transform()->TransformDirection(targetTan);
    targetUp = Spline->transform()->TransformDirection(targetUp);
  }
  transform()->position(targetPos);
  // The flight counts as finished at 0.99, slightly before the end of the spline, so the last
  // hundredth is not flown.
  if (mTF >= 0.99f) MoveOver();
}

void FlyFollowSpline::MoveOver() {
  // Cleared before the event: a listener may call ReStart, and clearing the flag afterwards could
  // stop the flight it has just begun.
  isMoving = false;
  overEvents.Invoke();
}

// UpdateIn picks which of the three callbacks moves the object: 0 for Update, 1 for LateUpdate, 2
// for FixedUpdate with its fixed step. Any other value leaves it standing.
void FlyFollowSpline::Update() {
  if (UpdateIn == 0) Move(engine::Time::deltaTime());
}
void FlyFollowSpline::LateUpdate() {
  if (UpdateIn == 1) Move(engine::Time::deltaTime());
}
void FlyFollowSpline::FixedUpdate() {
  if (UpdateIn == 2) Move(engine::Time::fixedDeltaTime());
}

// ---------------------------------------------------- DialogPanel_FlyReward
void DialogPanel_FlyReward::Run(std::function<void()>& fn) {
  // Empties the slot before calling, so a stored function runs once at most and may fill the same
  // slot again without losing the new one. The explicit nullptr is needed because a moved-from
  // std::function has an unspecified content.
  auto f = std::move(fn);
  fn = nullptr;
  if (f) f();
}

// Opens after a delay of 0.1 rather than at once. The button handlers run their callback and then
// call Close, so a callback that asks for another message, as FlyRewardControl::OnNoAD does, would
// otherwise see it closed straight away.
void DialogPanel_FlyReward::ShowInfo(const std::string& text, std::function<void()> okFunction, bool isTip,
                                     std::function<void()> watchAdSucceedFunction, std::function<void()> noAdFunction,
                                     std::function<void()> noFunction) {
  Ref<DialogPanel_FlyReward> self(this);
  // At most one request waits: a second call within the delay replaces the first, whose text and
  // functions are dropped.
  delay_.Kill(false);
  delay_ = engine::Tweens::DelayedCall(
      0.1f,
      [self, text, isTip, okFunction = std::move(okFunction), watchAdSucceedFunction = std::move(watchAdSucceedFunction),
       noAdFunction = std::move(noAdFunction), noFunction = std::move(noFunction)]() mutable {
        if (!self) return;
        Debug::Log(text);
        if (self->info) self->info->text(text);
        self->Open();
        auto show = [](const Ref<engine::GameObject>& o, bool on) {
          if (o && o->activeSelf() != on) o->SetActive(on);
        };
        // Only the functions of the chosen mode are replaced. Those of the other mode stay stored
        // while their buttons are hidden.
        if (isTip) {
          self->OKFunction = std::move(okFunction);
          show(self->ok, true);
          show(self->yes, false);
          show(self->no, false);
        } else {
          self->WatchAdSucceedFunction = std::move(watchAdSucceedFunction);
          self->NoAdFunction = std::move(noAdFunction);
          self->NoFunction = std::move(noFunction);
          show(self->yes, true);
          show(self->no, true);
          show(self->ok, false);
        }
        // The look depends on the wording of the message, not on isTip. Changing "No Ad Available"
        // in the text passed by FlyRewardControl::OnNoAD would bring back the normal look.
        if (text.find("No Ad Available") != std::string::npos)
          self->SetNoAdTip();
        else
          self->SetHaveAdTip();
      },
      true);
}

void DialogPanel_FlyReward::Open() {
  gameObject()->SetActive(true);
  UITween::SetTweenHide("DialogPanel");
  UITween::ShowTween("DialogPanel");
  // Its own lock: closing never resumes a game that something else paused.
  TimeManager::FreezeTime(gameObject());
  isOpen = true;
}

void DialogPanel_FlyReward::Close() {
  TimeManager::UnFreezeTime(gameObject());
  isOpen = false;
  gameObject()->SetActive(false);
}

// Covers a dialog destroyed while open, whose time lock would otherwise outlive it, and one
// destroyed while a message is still waiting.
void DialogPanel_FlyReward::OnDestroy() {
  delay_.Kill(false);
  TimeManager::UnFreezeTime(gameObject());
}

// In all four handlers the callback runs first, with the dialog still open and time still frozen;
// Close then releases the lock.
void DialogPanel_FlyReward::OnOK() {
  Run(OKFunction);
  Close();
}
void DialogPanel_FlyReward::OnWatchAdSucceed() {
  Run(WatchAdSucceedFunction);
  Close();
}
void DialogPanel_FlyReward::OnNoAD() {
  Run(NoAdFunction);
  Close();
}
void DialogPanel_FlyReward::OnNo() {
  Run(NoFunction);
  Close();
}

// noImageObject takes the place of the text, so the message that ShowInfo has just written is not
// visible in this look.
void DialogPanel_FlyReward::SetNoAdTip() {
  if (info) info->gameObject()->SetActive(false);
  if (closeButton) closeButton->SetActive(false);
  if (noImageObject) noImageObject->SetActive(true);
}

void DialogPanel_FlyReward::SetHaveAdTip() {
  if (info) info->gameObject()->SetActive(true);
  if (closeButton) closeButton->SetActive(true);
  if (noImageObject) noImageObject->SetActive(false);
}

// ------------------------------------------ WatchAdWitchTwoStates_FlyReward
void WatchAdWitchTwoStates_FlyReward::SetAdState() {
  // Each object is touched only when its state differs, and the two are kept opposite to each
  // other.
  if (availableObject && availableObject->activeSelf() != adStateFlag) availableObject->SetActive(adStateFlag);
  if (noAvailableObject && noAvailableObject->activeSelf() == adStateFlag) noAvailableObject->SetActive(!adStateFlag);
  preAdStateFalg = adStateFlag;
}

void WatchAdWitchTwoStates_FlyReward::CheckVidwoAdPreloadState() {
  adStateFlag = SDKManager::IsRewardAdReady();
  // Compares with the state last shown, so repeated checks cost nothing until the ad becomes ready
  // or stops being ready.
  if (adStateFlag != preAdStateFalg) SetAdState();
}

void WatchAdWitchTwoStates_FlyReward::OnClickWatchVideo() {
  // Asks the SDK again instead of using adStateFlag, which is only as fresh as the last check.
  if (SDKManager::IsRewardAdReady())
    SDKManager::WatchRewardAd(this);
  else
    onNoAvailable.Invoke();
}

void WatchAdWitchTwoStates_FlyReward::OnRewardAdCompleted() {
  // The video just watched may have changed whether another is ready, so the display is brought up
  // to date before listeners hear of the reward.
  CheckVidwoAdPreloadState();
  OnReward.Invoke();
}

// ----------------------------------------------- ButtonScaleTween_FlyReward
void ButtonScaleTween_FlyReward::OnPointerDown(engine::ui::PointerEventData&) {
  // Done on the first press only, as a later press could catch the button in mid-tween and take a
  // shrunken scale for its normal one. With scaleTarget 0.9, oldScale 1 and a current scale of 2,
  // the target becomes 1.8 and the resting scale 2. No axis of oldScale may be zero, since it is
  // the divisor.
  if (isRelative && !hasCaculateScaleValue) {
    const glm::vec3 now = Root()->localScale();
    scaleTarget = now * scaleTarget / oldScale;
    oldScale = now;
    hasCaculateScaleValue = true;
  }
  engine::TweenLocalScale(Root(), scaleTarget, tweenTime).SetEase(ease).SetUpdate(true);
}
void ButtonScaleTween_FlyReward::OnPointerUp(engine::ui::PointerEventData&) {
  engine::TweenLocalScale(Root(), oldScale, tweenTime).SetEase(ease).SetUpdate(true);
}
// Leaving the button while holding it also restores the resting scale, so it does not stay
// pressed.
void ButtonScaleTween_FlyReward::OnPointerExit(engine::ui::PointerEventData&) {
  engine::TweenLocalScale(Root(), oldScale, tweenTime).SetEase(ease).SetUpdate(true);
}

// --------------------------------------------------------------- FlyRewards
void FlyRewards::Start() {
  // Turns the configured weights into draw ranges. If a list has already been set through
  // SetActionList, this only computes the same ranges again.
  if (!actionList.empty()) SetActionList(actionList);
}

// The parameter has to stay a copy: Start passes the member actionList itself, and the first line
// clears it.
void FlyRewards::SetActionList(std::vector<ActionConfigure> rewards) {
  actionList.clear();
  actionRateList.clear();
  float s = 0.0f;
  for (auto& r : rewards) {
    // A negative weight would make a range end before it starts and pull the following ranges back
    // over earlier ones.
    if (r.weight < 0.0f) {
      Debug::LogError(engine::Format("FlyRewards: the reward {0} has the negative weight {1}; it counts as 0",
                                     actionList.size(), r.weight),
                      this);
      r.weight = 0.0f;
    }
    // x and y are the start and end of the range, z its weight. Each range starts where the
    // previous one ended, so there are no gaps between them.
    actionRateList.emplace_back(s, s + r.weight, r.weight);
    s += r.weight;
    actionList.push_back(std::move(r));
  }
  if (s <= 0.0f && !actionList.empty())
    Debug::LogError("FlyRewards: every reward weight is 0; a watched video can pay nothing", this);
  // Scales the ranges to run from 0 to 1. Weights 1 and 3 give 0 to 0.25 and 0.25 to 1. A total of
  // 0 would mean dividing by zero, so the ranges are emptied instead and no draw can hit them.
  for (auto& e : actionRateList) e = s > 0.0f ? e / s : glm::vec3(0.0f);
}

void FlyRewards::AddActionList(std::function<void()> action, float weight) {
  // Rebuilds the whole table, because a new weight changes the share of the others: adding 1 to
  // weights 1 and 3 turns 0.25 and 0.75 into 0.2, 0.6 and 0.2.
  auto list = actionList;
  list.emplace_back(std::move(action), weight);
  SetActionList(std::move(list));
}

int FlyRewards::IndexForDraw(double r) const {
  for (std::size_t i = 0; i < actionRateList.size(); ++i) {
    const glm::vec3& e = actionRateList[i];
    // The start belongs to the range and the end does not, so with weights 1 and 3 a draw of
    // exactly 0.25 picks the second entry, not both. Entries of zero weight are passed over.
    if (e.z > 0.0f && e.x <= r && r < e.y) return static_cast<int>(i);
  }
  return -1;
}

int FlyRewards::GetRandomActionIndex() const { return IndexForDraw(engine::Random::NextDouble()); }

void FlyRewards::InvokeRandomAction() {
  // The first reward is a candidate only while it has a weight.
  if (firstRewardAction.weight > 0.0f) {
    // Cleared before the saved flag is looked at, so the first reward is considered once per
    // component, whether or not it is paid.
    firstRewardAction.weight = 0.0f;
    // With onlyFirstGiftReward set, the saved key limits the first reward to once per save;
    // without it, each new component pays it once. When it is not due, the call goes on to a
    // normal draw.
    if (!onlyFirstGiftReward || engine::Prefs::GetInt(GiftFlyRewardFirstTimePrefsKey, 0) == 0) {
      engine::Prefs::SetInt(GiftFlyRewardFirstTimePrefsKey, 1);
      firstRewardAction.action.Invoke();
      Debug::Log(GiftFlyRewardFirstTimePrefsKey);
      return;
    }
  }
  const int index = GetRandomActionIndex();
  Debug::Log(engine::Format("Random Action Index {0} --> TIme  {1}", index, engine::Time::realtimeSinceStartup()));
  // Happens with an empty list or when no weight is above 0. It has to be caught before the cast
  // below, which would turn -1 into a huge index.
  if (index < 0) {
    Debug::LogError("Null Action", this);
    return;
  }
  actionList[static_cast<std::size_t>(index)].action.Invoke();
}

void FlyRewards::PlayRewardAnim(int count, engine::ui::Text* text, GetRewardAnim* anim, std::function<void()> action) {
  PlayRewardAnim("+" + std::to_string(count), text, anim, std::move(action));
}

void FlyRewards::PlayRewardAnim(const std::string& info, engine::ui::Text* text, GetRewardAnim* anim,
                                std::function<void()> action) {
  // Without a text or an animation to show, the action runs at once, so a missing piece of the
  // display does not cost the player the reward.
  if (!text || !anim) {
    if (action) action();
    return;
  }
  text->text(info);
  anim->PlayAnim();
  // The action, which carries the grant, waits until the animation has had its animTime.
  engine::Tweens::DelayedCall(anim->animTime, [action = std::move(action)] {
    // Calling an empty std::function throws, and callers may pass none.
    if (action) action();
  }, true);
}

// ----------------------------------------------------------- FlyRewardsDemo
void FlyRewardsDemo::InitGetRewardAnimItems() {
  for (auto* a : {moneyRewarAnim.get(), oilRewardAnim.get()})
    if (a && a->gameObject()->activeSelf()) a->gameObject()->SetActive(false);
}

void FlyRewardsDemo::InitGiftRewardActions() {
  // Runs once; the flag is set before FlyRewardsAciton is tested, so a missing table is not tried
  // again.
  if (InitRewardFlag) return;
  InitRewardFlag = true;
  InitGetRewardAnimItems();
  if (!FlyRewardsAciton) return;
  Ref<FlyRewardsDemo> self(this);
  std::vector<FlyRewards::ActionConfigure> set;
  // The 100 inside the action is the oil percentage, the 100 after it the weight. As the only
  // entry it has a share of 100 / 100 = 1, so any other weight above 0 would give the same odds.
  set.emplace_back(
      [self] {
        if (self) self->AddOilPercent(100);
      },
      100.0f);
  FlyRewardsAciton->SetActionList(std::move(set));
}

void FlyRewardsDemo::AddOilPercent(int percent) {
  Debug::Log(engine::Format("AddOil {0} --> TIme {1}", percent, engine::Time::realtimeSinceStartup()));
  // The sound name is copied so that the delayed action needs nothing from this object and still
  // pays if it has been destroyed meanwhile.
  const std::string sound = oilSoundEffect;
  FlyRewards::PlayRewardAnim("+ " + std::to_string(percent) + "%", oilText.get(), oilRewardAnim.get(), [percent, sound] {
    // The oil object is looked up when the animation ends, not when it starts. If there is none,
    // the sound still plays.
    if (OilAdder* oil = OilAdder::GetSington()) oil->WatchADsdPlayerLife(static_cast<float>(percent));
    PlaySound(sound);
  });
}

void FlyRewardsDemo::AddMoney(int count) {
  Debug::Log(engine::Format("AddMoneu {0} --> TIme {1}", count, engine::Time::realtimeSinceStartup()));
  const std::string sound = moneySoundEffect;
  FlyRewards::PlayRewardAnim(count, moneyRewardText.get(), moneyRewarAnim.get(), [count, sound] {
    // The balance is read at the moment of payment, so coins gained or spent during the animation
    // are not overwritten.
    if (auto u = Main::Sington()->GetUserData()) u->money(u->money() + count);
    PlaySound(sound);
  });
}

void FlyRewardsDemo::PlaySound(const std::string& name) {
  if (!name.empty()) engine::AudioManager::PlaySound(name, 1.0f);
}

// --------------------------------------------------------- FlyRewardControl
FlyFollowSpline* FlyRewardControl::flyFollowSpline() {
  // Searched for on first use and then kept; while nothing is found, each call searches again.
  if (!_flyFollowSpline) _flyFollowSpline = Ref<FlyFollowSpline>(GetComponentInChildren<FlyFollowSpline>(false));
  return _flyFollowSpline.get();
}

void FlyRewardControl::Init() {
  std::vector<Ref<engine::Spline>> kept;
  for (auto& p : pathList) {
    if (!p) continue;
    // A path that cannot be flown must not reach StartShow: the follower would never move or raise
    // its end event, so isShowing could stay set and no further gift would come. Empty entries are
    // dropped without a message.
    if (!FlyFollowSpline::Flyable(p.get())) {
      Debug::LogError("FlyRewardControl: the gift path \"" + p->gameObject()->name() +
                          "\" has fewer than two points; the gift never flies it",
                      this);
      continue;
    }
    kept.push_back(p);
  }
  pathList = std::move(kept);
  flyFollowSpline();
  if (flyingGift) flyingGift->SetActive(false);
  // The first gift comes only after a full interval.
  nowTime = intervalTime;
}

void FlyRewardControl::Update() {
  // The countdown is held while a gift is out and begins again from intervalTime once ShowOver
  // clears the flag.
  if (isShowing) return;
  if (nowTime <= 0.0f)
    StartShow();
  else
    nowTime -= engine::Time::deltaTime();
}

engine::Spline* FlyRewardControl::RandomGiftPath() {
  // Must come before the draw, since a remainder by zero is undefined.
  if (pathList.empty()) {
    Debug::LogError("Empty Gift path", this);
    return nullptr;
  }
  const int n = static_cast<int>(pathList.size());
  // The remainder turns the draw into an index: with 3 paths, a draw of 7 gives 1.
  return pathList[static_cast<std::size_t>(engine::Random::Range(0, 100 * n) % n)].get();
}

void FlyRewardControl::StartShow() {
  FlyFollowSpline* f = flyFollowSpline();
  engine::Spline* path = RandomGiftPath();
  // Both are checked before the music, the gift or isShowing changes, so a failed try leaves
  // nothing half started.
  if (!path || !f) {
    // No gift without a path to fly: the next try comes one interval later.
    if (!f) Debug::LogError("FlyRewardControl: no gift follower among the children", this);
    nowTime = intervalTime;
    return;
  }
  ChangeToGiftStateMusic();
  if (flyingGift) flyingGift->SetActive(true);
  isShowing = true;
  // Set before ReStart, which decides from Spline whether to wait for a path.
  f->Spline = Ref<engine::Spline>(path);
  f->ReStart();
  Debug::Log(gameObject()->name() + " StartShow " + path->gameObject()->name() + " --> Time " +
             engine::Format("{0}", engine::Time::realtimeSinceStartup()));
}

void FlyRewardControl::ShowOver() {
  Debug::Log(gameObject()->name() + " ShowOver --> Time " + engine::Format("{0}", engine::Time::realtimeSinceStartup()));
  if (flyingGift) flyingGift->SetActive(false);
  isShowing = false;
  nowTime = intervalTime;
  ChangeToNormalMusic();
}

void FlyRewardControl::OnClickGift() {
  if (!dialogPanel_FlyReward) {
    Debug::LogError("FlyRewardControl: no gift dialog", this);
    return;
  }
  Ref<FlyRewardControl> self(this);
  // Not a tip, so the yes and no buttons are shown. The last argument is null, which makes the no
  // button simply close the dialog while the gift flies on.
  dialogPanel_FlyReward->ShowInfo(
      "Get a gift by watching a short video!", nullptr, false,
      [self] {
        if (self) self->OnWatchAdSucceed();
      },
      [self] {
        if (self) self->OnNoAD();
      },
      nullptr);
  AnalyticsEvent::LogEventName("Fly Git On Click Gift");
}

void FlyRewardControl::OnWatchAdSucceed() {
  // The reward events go out while the gift still counts as showing; ShowOver then hides it and
  // restarts the countdown.
  watchAdSucceedEvents.Invoke();
  ShowOver();
  Debug::Log("close");
  AnalyticsEvent::LogEventName("Fly Git OnWatchAdSucceed");
}

// Shows a tip with only the ok button. ShowOver is not called, so the gift stays in flight and can
// be clicked again.
void FlyRewardControl::OnNoAD() {
  if (dialogPanel_FlyReward)
    dialogPanel_FlyReward->ShowInfo("No Ad Available!\n PLEASE CHECK YOUR INTERNET CONNECTION", nullptr, true, nullptr,
                                    nullptr, nullptr);
}

std::string FlyRewardControl::RandomGiftBgMusic() const {
  // Works on a copy, from which the game's current playlist is removed so that the gift sounds
  // different: with A and B listed and A playing, B is chosen. Only the first match goes, so a
  // name listed twice can still come up.
  std::vector<std::string> list = giftBGMusics;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (*it == gameBGMusic) {
      // Erasing invalidates the iterator, so the loop has to end here.
      list.erase(it);
      break;
    }
  if (list.empty()) return gameBGMusic;
  const int n = static_cast<int>(list.size());
  return list[static_cast<std::size_t>(engine::Random::Range(0, 100 * n) % n)];
}

void FlyRewardControl::ChangeToGiftStateMusic() {
  engine::PlaylistController* pc = engine::AudioManager::MainPlaylistController();
  if (!pc) return;
  // Has to be stored before the gift's playlist starts, when the current name would become the
  // gift's, and before RandomGiftBgMusic, which leaves this name out. If nothing is playing, the
  // controller's start playlist is remembered instead.
  gameBGMusic = engine::AudioManager::PlaylistIsPlaying() ? pc->currentPlaylistName() : pc->startPlaylistName;
  const std::string gift = RandomGiftBgMusic();
  if (!gift.empty()) pc->StartPlaylist(gift);
}

void FlyRewardControl::ChangeToNormalMusic() {
  engine::PlaylistController* pc = engine::AudioManager::MainPlaylistController();
  if (!pc) return;
  // The gift's playlist stops in any case; with no remembered name, no other playlist is started
  // after it.
  pc->StopPlaylist();
  // The game's own music comes back after the gift.
  if (!gameBGMusic.empty()) pc->StartPlaylist(gameBGMusic);
}
