/*
 * Guards one additive load with a flag kept in the world's facilities. CitySceneAutoLoad leads to
 * CityCheck, at once or after a delay, and CityCheck starts the load and watches its outcome. Once
 * the scene is in, its CityScene component confirms the flag and protects the listed objects.
 */
#include "roads/CityScene.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WorldFacilities.h"
#include "engine/tween/Tween.h"

namespace {
// Per run of the game: a fresh world starts without the city scene.
struct CitySceneState {
  bool hasLoad = false;
};
}  // namespace

bool CityScene::hasLoad() { return engine::WorldFacilities::Get<CitySceneState>().hasLoad; }
void CityScene::hasLoad(bool value) { engine::WorldFacilities::Get<CitySceneState>().hasLoad = value; }

void CityScene::CityCheck() {
  if (hasLoad()) return;
  // Set before the load starts, because the load is asynchronous: a second request during loading
  // must find the flag and return.
  hasLoad(true);
  engine::Debug::Log(engine::Format("Load City Scene Addition{0}", engine::Time::time()));
  auto op = engine::SceneManager::LoadSceneAsync("CityScene", engine::LoadSceneMode::Additive);
  auto failed = [] {
    hasLoad(false);
    engine::Debug::LogError("CityScene: the city scene \"CityScene\" could not be loaded; it is asked for again later");
  };
  if (!op) {
    failed();
    return;
  }
  op->completed = [failed](engine::AsyncOperation&) {
    // The scene's own CityScene marks it present; a scene without one failed.
    if (!engine::FindObjectOfType<CityScene>(true)) failed();
  };
}

void CityScene::Start() {
  // Also covers a city scene opened without CityCheck, so that a later request does not load a
  // second copy.
  hasLoad(true);
  for (auto& g : citySceneObjectList)
    if (engine::GameObject* o = g.get()) engine::Object::DontDestroyOnLoad(o);
}

KELVOR_REGISTER(CityScene) { r.Field("citySceneObjectList", &CityScene::citySceneObjectList); }

void CitySceneAutoLoad::Start() {
  if (autoLoadCity) LoadCityScene();
}

void CitySceneAutoLoad::LoadCityScene() {
  // A delay of 0 or less asks within this call. The delayed lambda uses no member, so it does not
  // need this component to be alive when it runs.
  if (delayTime > 0.0f)
    engine::Tweens::DelayedCall(delayTime, [] { CityScene::CityCheck(); }, true);
  else
    CityScene::CityCheck();
}

KELVOR_REGISTER(CitySceneAutoLoad) {
  r.Field("autoLoadCity", &CitySceneAutoLoad::autoLoadCity).Field("delayTime", &CitySceneAutoLoad::delayTime);
  r.Method("LoadCityScene", &CitySceneAutoLoad::LoadCityScene);
  r.Method("LoadCitySceneWithoutDelay", &CitySceneAutoLoad::LoadCitySceneWithoutDelay);
}
