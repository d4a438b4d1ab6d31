/*
 * Carries a target scene name through an intermediate loading scene and shows the progress there.
 * LoadScene stores the name and starts a ChangeScene; the Loading component in the new scene then
 * takes over. In asynchronous mode it waits, loads and reports the real progress. Otherwise it
 * counts keepTime down and hands over to FadeEffect. LoadingPos copies the resulting value to the
 * bar every frame.
 */
#include "core/SceneFlow/Loading.h"

#include <algorithm>

#include "core/SceneFlow/ChangeScene.h"
#include "core/SceneFlow/FadeEffect.h"
#include "core/TimeManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

// Static, so the name survives the unloading of the scene that asked for the change.
std::string Loading::loadName;

KELVOR_REGISTER(Loading) {
  r.Field("progress", &Loading::progress)
      .Field("value", &Loading::value)
      .Field("keepTime", &Loading::keepTime)
      .Field("isAsync", &Loading::isAsync)
      .Field("carTrasnform", &Loading::carTrasnform)
      .Field("carStartPosition", &Loading::carStartPosition)
      .Field("carEndPosition", &Loading::carEndPosition);
  r.Method("StartLoadScene", &Loading::StartLoadScene);
}

KELVOR_REGISTER(LoadingPos) {
  r.Field("loadvulae", &LoadingPos::loadvulae)
      .Field("MaxPos", &LoadingPos::MaxPos)
      .Field("MinPos", &LoadingPos::MinPos)
      .Field("schledule", &LoadingPos::schledule)
      .Field("rectpos", &LoadingPos::rectpos);
  r.Method("GetCurrentPos", &LoadingPos::GetCurrentPos).Method("GetCurrentPos2", &LoadingPos::GetCurrentPos2);
}

// ---------------------------------------------------------------- Loading

void Loading::LoadScene(std::string_view sceneName, std::string_view loadingScene) {
  if (engine::GameObject* running = engine::GameObject::Find("changer")) {
    // A change is running. When it goes to the loading scene (still fading
    // in, or fading out there before the load has begun), that scene will
    // load the new target.
    ChangeScene* c = running->GetComponent<ChangeScene>();
    Loading* here = engine::FindObjectOfType<Loading>();
    if (c && c->loadName == loadingScene && (c->isOut || !(here && here->isStart))) {
      loadName = std::string(sceneName);
      return;
    }
    engine::Debug::LogWarning(engine::Format(
        "Loading.LoadScene, sceneName:({0}) dropped: the scene change to ({1}) is still running",
        std::string(sceneName), c ? c->loadName : std::string("?")));
    return;
  }
  // Stored before the change starts, since the loading scene reads it later. A speed of 2 gives
  // fades of 0.5 s.
  loadName = std::string(sceneName);
  ChangeScene::StartChange(loadingScene, 2.0f);
}

void Loading::LoadGameLevel() { LoadScene("ingame", "Loading"); }

void Loading::Start() {
  TimeManager::scale(1.0f);
  // keepTime is used up by the countdown, so its starting value is kept as the divisor for the
  // progress.
  totleTime = keepTime;
  if (isAsync) StartCoroutine(DelayedStart());
}

engine::Coroutine Loading::DelayedStart() {
  // Until this wait ends isStart is false, and LoadScene can still swap the target while the
  // change object exists.
  co_await engine::WaitForSecondsRealtime(1.0f);
  StartLoadScene();
}

void Loading::StartLoadScene() {
  // The delayed start and a call by registered name can both arrive here; the second one does
  // nothing.
  if (isStart) return;
  isStart = true;
  StartCoroutine(LoadTarget());
}

engine::Coroutine Loading::LoadTarget() {
  async = engine::SceneManager::LoadSceneAsync(loadName, engine::LoadSceneMode::Single);
  if (!async) {
    engine::Debug::LogError(
        engine::Format("Loading.StartLoadScene, loadName:({0}) cannot be loaded; staying in the loading scene", loadName));
    co_return;
  }
  async->allowSceneActivation = true;
  // A plain frame loop: no condition object owning the operation lives in
  // the suspended routine.
  auto op = async;
  while (!op->isDone()) co_await engine::NextFrame();
}

void Loading::Update() {
  if (isAsync) {
    if (isStart && async) {
      // The cast cuts off the fraction: 0.756 gives 75.
      progress = static_cast<int>(async->progress() * 100.0f);
      value = async->progress();
    }
  } else {
    const float dt = engine::Time::unscaledDeltaTime();
    if (keepTime > 0.0f) {
      // Computed with the time left after this frame: of 3 s with 1.5 s left and a 0.5 s frame, 1
      // - 1.0 / 3 gives about 0.67. The divisor test avoids a division by zero.
      value = totleTime > 0.0f ? 1.0f - (keepTime - dt) / totleTime : 1.0f;
      keepTime -= dt;
    } else {
      FadeEffect::DoChangeScene(loadName, 0.5f, 0.2f);  // ignored while the fade runs
    }
  }
  if (carTrasnform) {
    // The last countdown step can pass 1: with 0.1 s left of 3 s, a 0.4 s frame gives 1.1. The
    // clamp keeps the car at its end position.
    const float v = std::clamp(value, 0.0f, 1.0f);
    carTrasnform->localPosition(carStartPosition + v * (carEndPosition - carStartPosition));
  }
}

// ---------------------------------------------------------------- LoadingPos

void LoadingPos::SetPos(float v) {
  if (rectpos) {
    glm::vec2 p = rectpos->anchoredPosition();
    // Linear between the two ends: MinPos -100, MaxPos 300 and v 0.25 give x = 0. The y position
    // is left alone.
    p.x = MinPos + (MaxPos - MinPos) * v;
    rectpos->anchoredPosition(p);
  }
  if (schledule) schledule->fillAmount(v);
}

void LoadingPos::GetCurrentPos() {
  if (rectpos) MinPos = rectpos->anchoredPosition().x;
}

void LoadingPos::GetCurrentPos2() {
  if (rectpos) MaxPos = rectpos->anchoredPosition().x;
}

void LoadingPos::Update() {
  if (loadvulae) SetPos(loadvulae->value);
}
