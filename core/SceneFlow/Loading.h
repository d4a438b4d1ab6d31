#pragma once
// The heavy scene change: a light change into the loading scene, which then
// loads the target behind a progress bar with a moving car icon.
//
// The loading scene sets TimeManager.scale to 1, but a freeze lock left
// behind by a closed screen would still hold the engine's scale at 0: its
// waits (the 1 s before the asynchronous load, the countdown of the
// non-asynchronous mode) therefore run on real time, so it never hangs.
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Graphic.h"

class Loading : public engine::Behaviour {
  KELVOR_TYPE(Loading, engine::Behaviour)

 public:
  // The target scene.
  static std::string loadName;
  // The asynchronous load of the target.
  std::shared_ptr<engine::AsyncOperation> async;
  // Load progress in percent (truncated).
  int progress = 0;
  // Progress 0..1 shown by the bar and the car.
  float value = 0.0f;
  // Waiting time of the non-asynchronous mode, counted down (seconds).
  float keepTime = 3.0f;
  // Load asynchronously.
  bool isAsync = true;
  // keepTime at start.
  float totleTime = 0.0f;
  // The asynchronous load has started.
  bool isStart = false;
  // The car icon and its local positions at progress 0 and 1.
  engine::Ref<engine::RectTransform> carTrasnform;
  glm::vec3 carStartPosition{0.0f};
  glm::vec3 carEndPosition{0.0f};

  // Remembers sceneName and changes lightly to loadingScene (callers pass
  // "Loading"). While a change into the loading scene runs, only the target
  // is replaced; while another change runs the request is dropped with a
  // logged warning.
  static void LoadScene(std::string_view sceneName, std::string_view loadingScene);
  // LoadScene("ingame", "Loading").
  static void LoadGameLevel();

  void StartLoadScene();

  void Start() override;
  void Update() override;

 private:
  engine::Coroutine DelayedStart();
  engine::Coroutine LoadTarget();
};

// The loading bar: a fill image and an optional marker moved between two x
// positions.
class LoadingPos : public engine::Behaviour {
  KELVOR_TYPE(LoadingPos, engine::Behaviour)

 public:
  engine::Ref<Loading> loadvulae;
  float MaxPos = 0.0f;
  float MinPos = 0.0f;
  engine::Ref<engine::ui::Image> schledule;
  engine::Ref<engine::RectTransform> rectpos;

  void SetPos(float value);
  // Set-up aids: store the marker's current anchored x as MinPos / MaxPos.
  void GetCurrentPos();
  void GetCurrentPos2();

  void Update() override;
};
