#pragma once
// Lives: `PPAdder` is the persistent lives singleton; one life comes back per
// ppAddTime seconds on a saved deadline of the wall clock (in every scene,
// also while the game is closed), mirrored into the settings store as
// "playerLife". `LifeSlider` is the lives bar (one image cell per life, the
// countdown), `PPAdderCanvas` the lives panel made from the template
// "PPAddCanvas" (one at a time) with its rewarded video for one life.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "garage/Refill.h"
#include "services/SDKComponent.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

class PPAdder : public SDKComponent {
  KELVOR_TYPE(PPAdder, SDKComponent)

 public:
  int playerLife = 0;
  float nowLifeWaitTime = 0.0f;
  double lastLifeTime = 0.0;
  float oneLifeWaitTime = 600.0f;
  static engine::Ref<PPAdder> sington;

  static PPAdder* GetSington();
  static bool LivesFull();
  void AddPlayerLife(int i);
  void DecreasePLayerLife();
  void UpdateClock();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RestartClock(double now);
  void Mirror();
};

class LifeSlider : public engine::Behaviour {
  KELVOR_TYPE(LifeSlider, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::ui::Image>> cells;
  engine::Ref<engine::ui::Text> timeText;
  int oldLifeNumber = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnBuy();
  void OnBuy(const engine::Notification&) { OnBuy(); }
};

class PPAdderCanvas : public RefillPanel<PPAdderCanvas> {
  KELVOR_TYPE(PPAdderCanvas, SDKComponent)

 public:
  // WatchReward, watchADsMask, remainTime_OneLife: RefillPanel's.
  static engine::Ref<PPAdderCanvas> current;

  // The open panel, or a new one from the template (nullptr, logged, when the
  // template is missing).
  static PPAdderCanvas* Open();
  static bool Full() { return PPAdder::LivesFull(); }

  void Start() override;
  void Update() override;
  void CheckBuyState();
  void CheckBuyState(const engine::Notification&) { CheckBuyState(); }
  void SuccessWatchADs();
  void OnClose();
};
