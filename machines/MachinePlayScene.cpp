#include "machines/MachinePlayScene.h"

namespace {
struct CurrentScene {
  engine::Ref<engine::Object> owner;
  MachinePlayScene* scene = nullptr;
};
CurrentScene& S() {
  static CurrentScene s;
  return s;
}
}  // namespace

MachinePlayScene* MachinePlayScene::Current() { return S().owner ? S().scene : nullptr; }

void MachinePlayScene::SetCurrent(engine::Object* owner, MachinePlayScene* scene) {
  S().owner = engine::Ref<engine::Object>(owner);
  S().scene = owner ? scene : nullptr;
}

void MachinePlayScene::ClearCurrent(const MachinePlayScene* scene) {
  if (S().scene != scene) return;
  S().owner.reset();
  S().scene = nullptr;
}
