/*
 * Keeps the one current play scene for callers that ask through Current, which returns null once
 * the owner is gone.
 */
#include "machines/MachinePlayScene.h"

#include "engine/core/Reflection.h"

namespace {
[[maybe_unused]] const bool kEnums = [] {
  engine::RegisterEnum<NowControlCarType>("NowControlCarType", {{"none", NowControlCarType::none},
                                                                {"garbagetruck", NowControlCarType::garbagetruck},
                                                                {"loader", NowControlCarType::loader}});
  engine::RegisterEnum<ActionFlags>("ActionFlags", {{"None", ActionFlags::None},
                                                    {"CollectTrashAction", ActionFlags::CollectTrashAction},
                                                    {"ClearTrashAction", ActionFlags::ClearTrashAction}});
  return true;
}();

struct CurrentScene {
  // The scene is a raw pointer, so this reference tells whether it may still be used.
  engine::Ref<engine::Object> owner;
  MachinePlayScene* scene = nullptr;
};
CurrentScene& S() {
  // Created on first use, so it does not depend on the order of static initialisation.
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
  // A scene that closes after its successor has registered must not clear the successor.
  if (S().scene != scene) return;
  S().owner.reset();
  S().scene = nullptr;
}
