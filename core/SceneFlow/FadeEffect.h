#pragma once
// The black fade: a canvas fades to black on real time, then either sends a
// named message to an object (to hide camera cuts and rides) or loads a
// scene, holds, and fades back. One fade at a time (`single`).
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/runtime/Coroutine.h"
#include "engine/ui/Graphic.h"

class FadeEffect : public engine::Behaviour {
  KELVOR_TYPE(FadeEffect, engine::Behaviour)

 public:
  // The full-screen black image whose alpha is tweened.
  engine::Ref<engine::ui::Image> fader;
  // Receiver of the message.
  engine::Ref<engine::GameObject> mobj;
  // Name of the message.
  std::string mfun;
  // Duration of each fade, seconds of real time.
  float ftime = 0.5f;
  // Pause at full black before fading back, seconds of real time.
  float keeptime = 0.2f;
  // The running fade; a new fade is refused while it exists.
  static engine::Ref<FadeEffect> single;
  // Scene to load.
  std::string SceneName;
  // The scene left by the last scene-loading fade.
  static std::string LastSceneName;

  // Fades to black, sends messfun to messobj, waits keeptime and fades back.
  static void DoFade(float ftime, engine::GameObject* messobj, std::string_view messfun, float keeptime);
  // Fades to black, loads sceneName as the only scene and fades back in it.
  static void DoChangeScene(std::string_view sceneName, float ftime, float keeptime);
  // DoChangeScene back to the scene that the last scene-loading fade left.
  static void BackLastScene(float ftime, float keeptime);

 private:
  static FadeEffect* Create(const char* caller);
  engine::Coroutine Run(bool loadScene);
  engine::Coroutine FadeTo(float alpha);
  void SetAlpha(float a);
};
