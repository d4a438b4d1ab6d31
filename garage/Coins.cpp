/*
 * Shows the player's money as counting text. Both counters read it through Wallet: Coins compares
 * it in Update and hands a change to TextChangeAnimation, while moneyShow polls in a coroutine and
 * calls FreashCoins, which starts DoAnim. FreshFlag is true while no count of DoAnim runs; a
 * target that arrives during one waits in pending_ until DoAnim ends and passes it on.
 */
#include "garage/Coins.h"

#include <cstdlib>
#include <string>

#include "core/Main.h"
#include "core/TimeManager.h"
#include "engine/audio/AudioManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Graphic.h"
#include "ui/Kit/NumberDisplays.h"
#include "ui/Window/GameWindowInterface.h"

using engine::Ref;

KELVOR_REGISTER(Coins) {
  r.Field("text", &Coins::text).Field("checkTime", &Coins::checkTime).Field("textAnim", &Coins::textAnim);
  r.Method("OnShop", &Coins::OnShop);
}
KELVOR_REGISTER(NumberShowWithAnim) {
  r.Field("text", &NumberShowWithAnim::text)
      .Field("money", &NumberShowWithAnim::money)
      .Field("firstEnter", &NumberShowWithAnim::firstEnter)
      .Field("FreshFlag", &NumberShowWithAnim::FreshFlag);
  r.Method("FreashCoins", &NumberShowWithAnim::FreashCoins)
      .Method("StartUpdate", &NumberShowWithAnim::StartUpdate)
      .Method("StopUpdate", &NumberShowWithAnim::StopUpdate);
}
KELVOR_REGISTER(moneyShow) { r.Field("_moneyType", &moneyShow::_moneyType); }

namespace {
int Wallet() {
  Main* hub = Main::Sington();
  auto user = hub ? hub->GetUserData() : nullptr;
  return user ? user->money() : 0;
}
int Shown(const engine::ui::Text* t) { return t ? std::atoi(t->text().c_str()) : 0; }
}  // namespace

// ------------------------------------------------------------------ Coins
void Coins::Start() { nowTime = engine::Time::realtimeSinceStartupAsDouble(); }

void Coins::OnEnable() {
  // Setting nowMoney along with the text makes the next Refresh see no change, so enabling shows
  // the amount at once, without a count.
  nowMoney = Wallet();
  if (text) text->text(std::to_string(nowMoney));
}

void Coins::Update() {
  const double now = engine::Time::realtimeSinceStartupAsDouble();
  if (now > nowTime + checkTime) {
    nowTime = now;
    Refresh();
  }
}

void Coins::Refresh() {
  const int money = Wallet();
  if (money == nowMoney) return;
  nowMoney = money;
  if (!text) return;
  if (!textAnim) {
    textAnim = Ref<TextChangeAnimation>(text->gameObject()->GetComponent<TextChangeAnimation>());
    if (!textAnim) {
      auto* anim = text->gameObject()->AddComponent<TextChangeAnimation>();
      anim->text = text;
      textAnim = Ref<TextChangeAnimation>(anim);
    }
  }
  // A change during a running count becomes that count's new target.
  textAnim->ChangeNum(nowMoney, nullptr, false, 0.5f);
}

void Coins::OnShop() { GameWindowInterface::OpenWindow(GameWindow::Shop, false); }

// ---------------------------------------------------- NumberShowWithAnim
void NumberShowWithAnim::OnEnable() { StartUpdate(); }
void NumberShowWithAnim::OnDisable() { StopUpdate(); }

void NumberShowWithAnim::StartUpdate() {
  running_ = true;
  // The new number ends a loop still waiting from before; without it, switching off and on within
  // half a second would leave two loops polling.
  const int gen = ++generation_;
  StartCoroutine(DoUpdate(gen));
}

void NumberShowWithAnim::StopUpdate() {
  running_ = false;
  ++generation_;
}

engine::Coroutine NumberShowWithAnim::DoUpdate(int) { co_await engine::NextFrame(); }

void NumberShowWithAnim::FreashCoins(int targetNumber) {
  if (!FreshFlag) {
    // A count-up runs: it ends on this target instead (the latest one wins).
    pending_ = targetNumber;
    // money already holds the running count's target. In a count to 150, a call with 180 waits,
    // and a later call with 150 cancels it.
    hasPending_ = targetNumber != money;
    return;
  }
  // This comes before the equality check, since a first target equal to the initial 232 would
  // otherwise not be written to the text.
  if (firstEnter) {
    if (text) text->text(std::to_string(targetNumber));
    firstEnter = false;
    money = targetNumber;
    return;
  }
  if (targetNumber == money) return;
  FreshFlag = false;
  money = targetNumber;
  const int from = Shown(text.get());
  StartCoroutine(DoAnim(text.get(), from, targetNumber, 1.0f));
  engine::AudioManager::PlaySound("GetReward", 1.0f);
}

engine::Coroutine NumberShowWithAnim::DoAnim(engine::ui::Text* numberText, int from, int to, float time) {
  Ref<engine::ui::Text> t(numberText);
  float timer = 0.0f;
  while (timer <= time) {
    timer += TimeManager::scale() != 0.0f ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
    if (t) t->text(std::to_string(static_cast<int>(static_cast<float>(from) + static_cast<float>(to - from) * timer / time)));
    co_await engine::NextFrame();
  }
  // The last pass can go beyond time: from 100 to 200 in 1 second, a timer of 1.02 yields 202. The
  // exact target is therefore written here.
  if (t) t->text(std::to_string(to));
  // Must be raised before the FreashCoins call below, which would otherwise only park the target
  // again.
  FreshFlag = true;
  if (hasPending_) {
    hasPending_ = false;
    FreashCoins(pending_);
  }
}

engine::Coroutine moneyShow::DoUpdate(int generation) {
  while (running_ && generation == generation_) {
    FreashCoins(Wallet());
    // A wait on scaled time would not end while the scale is 0.
    if (TimeManager::scale() != 0.0f)
      co_await engine::WaitForSeconds(0.5f);
    else
      co_await engine::WaitForSecondsRealtime(0.5f);
  }
}
