/*
 * Covers a scene switch with a picture whose opacity is stepped by hand, without a tween or
 * coroutine. StartChange builds the object from a template, makes it survive the load and fills in
 * speed and target. Update then raises nowalpha to 1, requests the load once, lowers nowalpha to 0
 * and destroys the object, while OnGUI passes the current opacity to the drawing hook.
 */
#include "core/SceneFlow/ChangeScene.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Screen.h"

std::string ChangeScene::lastSceneName;
ChangeScene::DrawTextureHook ChangeScene::drawTexture;

KELVOR_REGISTER(ChangeScene) {
  r.Field("image", &ChangeScene::image)
      .Field("nowalpha", &ChangeScene::nowalpha)
      .Field("addtime", &ChangeScene::addtime)
      .Field("isOut", &ChangeScene::isOut)
      .Field("loadName", &ChangeScene::loadName);
}

void ChangeScene::StartChange(std::string_view scenename, float caddtime) {
  if (engine::GameObject::Find("changer")) return;  // one change at a time
  engine::GameObject* tpl = engine::Resources::LoadTemplate("changer");
  if (!tpl) {
    engine::Debug::LogError(engine::Format(
        "ChangeScene.StartChange: the resource \"changer\" is missing; the change to ({0}) does not happen",
        std::string(scenename)));
    return;
  }
  engine::GameObject* go = engine::Instantiate(tpl);
  if (!go) return;
  ChangeScene* c = go->GetComponent<ChangeScene>();
  if (!c) {
    engine::Debug::LogError(engine::Format(
        "ChangeScene.StartChange: the resource \"changer\" has no ChangeScene; the change to ({0}) does not happen",
        std::string(scenename)));
    engine::Object::DestroyImmediate(go);
    return;
  }
  engine::Object::DontDestroyOnLoad(go);
  // Written as a negated comparison so that NaN, for which every ordered comparison is false, also
  // lands here.
  if (!(caddtime > 0.0f) || !std::isfinite(caddtime)) {
    // A speed of 0 (or worse) would never finish and block every later change.
    engine::Debug::LogError(engine::Format(
        "ChangeScene.StartChange: fade speed ({0}) is not a positive number; using ({1})", caddtime, c->addtime));
    caddtime = c->addtime > 0.0f ? c->addtime : 5.0f;
  }
  c->addtime = caddtime;
  c->loadName = std::string(scenename);
  // The guard at the top and Loading::LoadScene find a running change by this name.
  go->name("changer");
}

// Without this the first step would count all the time since startup and finish the fade at once.
void ChangeScene::Awake() { lastTime = engine::Time::realtimeSinceStartupAsDouble(); }

void ChangeScene::Update() {
  const double now = engine::Time::realtimeSinceStartupAsDouble();
  // At addtime 2, a frame of 0.1 s moves the opacity by 0.2, so a full fade takes 0.5 s. The
  // subtraction stays in double to keep short frames exact when the clock is large.
  const float step = static_cast<float>((now - lastTime) * addtime);
  if (isOut) {
    nowalpha += step;
    if (nowalpha >= 1.0f) {
      nowalpha = 1.0f;
      isOut = false;
      // Read before the load is requested, while the scene being left is still the active one.
      if (engine::Scene* s = engine::SceneManager::GetActiveScene()) lastSceneName = s->name();
      // Nothing of the old scene may go on moving into the new one.
      engine::Tweens::KillAll(false);
      engine::SceneManager::LoadScene(loadName, engine::LoadSceneMode::Single);
    }
  } else {
    nowalpha -= step;
    if (nowalpha <= 0.0f) {
      nowalpha = 0.0f;
      engine::Object::Destroy(gameObject());
    }
  }
  lastTime = now;
}

void ChangeScene::OnGUI() {
  // Calling an empty std::function throws. With no hook set the change still completes, just
  // unseen.
  if (!drawTexture) return;
  engine::Color tint = engine::Color::white();
  tint.a = nowalpha;
  drawTexture(image.get(), 0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
              static_cast<float>(engine::Screen::height()), tint, 0);
}
