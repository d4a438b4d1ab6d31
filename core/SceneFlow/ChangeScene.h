#pragma once
// The light scene change: a full-screen picture fades in over everything on
// real time, the target scene loads as the only scene, and the picture fades
// out again in the new scene. One change at a time: the change object is
// named "changer" and a second StartChange while it exists does nothing.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"

class ChangeScene : public engine::Behaviour {
  KELVOR_TYPE(ChangeScene, engine::Behaviour)

 public:
  // The picture drawn over the screen (set in the resource).
  engine::Ref<engine::ui::Sprite> image;
  // Current opacity.
  float nowalpha = 0.0f;
  // Opacity change per second of real time.
  float addtime = 5.0f;
  // Fading in (true) or out (false).
  bool isOut = true;
  // Scene to load.
  std::string loadName;
  // Real time of the previous step.
  double lastTime = 0.0;
  // The scene that the last light change left.
  static std::string lastSceneName;

  // Starts a change to scenename at caddtime opacity per second, unless a
  // change (an object named "changer") is running.
  static void StartChange(std::string_view scenename, float caddtime);

  // The engine's immediate-mode GUI has no drawing call of its own yet: a
  // front end that draws sets this hook, which OnGUI calls with the picture,
  // the screen rectangle (x, y, width, height) and the tint.
  using DrawTextureHook =
      std::function<void(const engine::ui::Sprite* texture, float x, float y, float w, float h,
                         const engine::Color& tint, int depth)>;
  static DrawTextureHook drawTexture;

  void Awake() override;
  void Update() override;
  void OnGUI() override;
};
