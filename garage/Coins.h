#pragma once
// The coin counters: `Coins` polls the wallet on real time and counts its text
// to every change; `NumberShowWithAnim` is an animated number text with a
// replaceable refresh, and `moneyShow` feeds it the wallet every half second
// (on real time while the game time is frozen). They only read the money.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/runtime/Coroutine.h"

namespace engine::ui {
class Text;
}
class TextChangeAnimation;

class Coins : public engine::Behaviour {
  KELVOR_TYPE(Coins, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Text> text;
  float checkTime = 0.5f;
  double nowTime = 0.0;
  int nowMoney = 0;
  engine::Ref<TextChangeAnimation> textAnim;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnShop();
  void Refresh();
};

class NumberShowWithAnim : public engine::Behaviour {
  KELVOR_TYPE(NumberShowWithAnim, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Text> text;
  int money = 232;
  bool firstEnter = true;
  bool FreshFlag = true;

  void OnEnable() override;
  void OnDisable() override;
  void FreashCoins(int targetNumber);
  void StartUpdate();
  void StopUpdate();
  virtual engine::Coroutine DoUpdate(int generation);
  engine::Coroutine DoAnim(engine::ui::Text* numberText, int from, int to, float time);

 protected:
  int generation_ = 0;  // a refresh loop runs while it holds the current number
  bool running_ = false;
  int pending_ = 0;     // the latest target that arrived during a count-up
  bool hasPending_ = false;
};

class moneyShow : public NumberShowWithAnim {
  KELVOR_TYPE(moneyShow, NumberShowWithAnim)

 public:
  enum class moneyType : int { money = 0 };
  moneyType _moneyType = moneyType::money;
  engine::Coroutine DoUpdate(int generation) override;
};
