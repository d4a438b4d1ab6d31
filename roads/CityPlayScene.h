#pragma once
// What the city environment needs of the play scene, behind one interface:
// the HUD that its upgrade sequences hide and show, and the HUD's building
// animation. The play scene sits above the roads, implements it
// (CarParkGameRule) and registers itself while it lives; outside a play
// scene Current() is null and the sequences run without a HUD.
#include <functional>

#include "engine/core/Object.h"

class CityPlayScene {
 public:
  virtual ~CityPlayScene() = default;

  // Shows or hides the driving HUD (CarParkUICtrl.ToggleWithoutAnimationUI).
  virtual void ToggleDrivingHud(bool show) = 0;
  // Plays the HUD's building animation and calls back after `seconds` of real
  // time; the animation object stays shown (CarParkUICtrl.PlayBuildingAnimation).
  virtual void PlayBuildingAnimation(float seconds, std::function<void()> done) = 0;
  // Hides the HUD's building animation object.
  virtual void HideBuildingAnimation() = 0;
  // Makes the HUD's upgrade captions and building overlay ready before a
  // fly-by of levels 3 to 5 plays their named tweens (the HUD makes them on
  // first use, so plays that never upgrade the city do not carry them).
  virtual void PrepareUpgradeHud() {}

  // The live play scene, or null.
  static CityPlayScene* Current();

 protected:
  // The implementation registers itself (owner: its object, so that a
  // destroyed scene is never answered) and withdraws when it ends.
  static void SetCurrent(engine::Object* owner, CityPlayScene* scene);
  static void ClearCurrent(const CityPlayScene* scene);
};
