#pragma once
// Fuel. `OilAdder` is the persistent fuel singleton: outside the play scene
// ("ingame") the tank refills one unit per oilAddTime / MaxOil seconds on a
// saved calendar deadline (engine/runtime/WallClock.h, epoch seconds, so it
// also refills while the game is closed); in the play scene it burns fuel on
// game time while the gauge reports a held throttle, and an empty tank raises
// "OnBuyOil" once, stops the vehicle and takes control away for 20 s of real
// time. `OiShowlPanel` is the gauge (garage and play scene), `OilAddCanvas`
// the refuel panel made from the template "OilAddCanvas" (one at a time).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "engine/runtime/Coroutine.h"
#include "garage/Refill.h"
#include "services/SDKComponent.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui
class FillImage;

class OilAdder : public SDKComponent {
  KELVOR_TYPE(OilAdder, SDKComponent)

 public:
  float remainAddoilTime = 0.0f;
  double lastLifeTime = 0.0;
  float oneLifeWaitTime = 36.0f;
  float decreaseTime = 0.0f;
  std::string lastRemainTime_Oil = "lastRemainTime_Oil";
  bool postOnBuyOil = true;
  bool decreaseOil = false;
  float waitTimeToCheckDecreaseOil = 0.1f;
  static engine::Ref<OilAdder> sington;

  static OilAdder* GetSington();
  static bool OilIsEnough();
  static bool OilIsFull();
  static float OilPesent();
  static bool CanUpdateOil();
  static bool CanAddOil();
  static void SetTime(engine::ui::Text* text, float seconds);

  void AddPlayerLife(float i);
  void WatchADsdPlayerLife(float i);
  void DecreasePLayerLife(float i);
  void DelayPost();
  // One frame of the refill clock (run by Update; tests call it after moving
  // the wall clock).
  void UpdateClock();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RestartClock(double now);
  engine::Coroutine BurnLoop();
  engine::Coroutine PostAfter(float gameSeconds);
  engine::Coroutine GiveControlBackAfter(float realSeconds, int generation);
  int controlGeneration_ = 0;
};

class OiShowlPanel : public engine::Behaviour {
  KELVOR_TYPE(OiShowlPanel, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Text> pesentText, remainText;
  engine::Ref<engine::ui::Image> pesentImage, fillInImage;
  engine::Ref<FillImage> fillImg;
  engine::Ref<engine::GameObject> warningFlag;
  bool isInUseMode = false;
  bool isUpdateInfo = false;
  std::string warningSoundName;
  float oilWarningLimitMin = 5.0f;
  float vibrateIntervalTimeLimit = 2.0f;
  float soundTimeLImit = 3.3f;
  float lastVibrateTime = -1.0f, lastSoundTime = -1.0f;
  bool useOil = false;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnBuyOil(const engine::Notification&);
  bool WarningOn() const;
};

class OilAddCanvas : public RefillPanel<OilAddCanvas> {
  KELVOR_TYPE(OilAddCanvas, SDKComponent)

 public:
  // WatchReward, watchADsMask, remainTime_OneLife: RefillPanel's.
  engine::Ref<engine::GameObject> cashMask, garageButton;
  float watchAdAwardPesent = 50.0f;
  float cashAdAwardPesent = 60.0f;
  int oilPayMoney = 200;
  static engine::Ref<OilAddCanvas> current;

  // The open panel, or a new one from the template (nullptr, logged, when the
  // template is missing).
  static OilAddCanvas* Open();
  static bool Full() { return OilAdder::OilIsFull(); }

  void Start() override;
  void Update() override;
  void CheckBuyState();
  void CheckBuyState(const engine::Notification&) { CheckBuyState(); }
  void SuccessWatchADs();
  void CashBuy();
  void OnClose();
  void OnGarage();
};
