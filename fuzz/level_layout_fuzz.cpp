// Level layouts (the templates "Level/LevelN"): the text built as a template
// is, its steps laid out from the shipped step templates, checked, started
// and played for a second, then destroyed.
#include <cstdint>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRead.h"
#include "engine/runtime/ObjectData.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "play/TrashcanCreator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.assetRoot = KELVOR_ASSET_DIR;
    engine::Runtime::Init(std::move(o));
    return true;
  }();
  (void)ready;
  auto doc = engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!doc) return 0;
  engine::BuildOptions opt;
  opt.file = "resources/Level/Fuzz.json";
  opt.scene = engine::SceneManager::GetActiveScene();
  auto roots = engine::BuildObjects(*doc, opt);
  for (engine::GameObject* g : roots) {
    if (!engine::IsAlive(g)) continue;
    if (auto* level = g->GetComponent<TrashcanCreator>()) {
      level->layoutName = "Level/Fuzz";
      level->needsStartStep = true;
      level->LevelInit();
      break;
    }
  }
  engine::Runtime::RunSeconds(1.0);
  for (engine::GameObject* g : opt.scene->GetRootGameObjects()) engine::Object::DestroyImmediate(g);
  engine::Runtime::Step();
  return 0;
}
