/*
 * Keeps a single process-wide slot that pairs the registered scene with its owner object; a later
 * registration replaces the earlier one.
 */
#include "roads/CityPlayScene.h"

namespace {
struct CurrentScene {
  engine::Ref<engine::Object> owner;
  CityPlayScene* scene = nullptr;
};
CurrentScene& S() {
  static CurrentScene s;
  return s;
}
}  // namespace

CityPlayScene* CityPlayScene::Current() { return S().owner ? S().scene : nullptr; }

void CityPlayScene::SetCurrent(engine::Object* owner, CityPlayScene* scene) {
  S().owner = engine::Ref<engine::Object>(owner);
  S().scene = owner ? scene : nullptr;
}

void CityPlayScene::ClearCurrent(const CityPlayScene* scene) {
  // A scene that ends after its successor has registered must not clear the successor's entry.
  if (S().scene != scene) return;
  S().owner.reset();
  S().scene = nullptr;
}
