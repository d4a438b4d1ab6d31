// Scene and template text: parsed as the asset reader does, built into live
// objects (template instances and overrides included), stepped one frame,
// copied, then destroyed.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRead.h"
#include "engine/runtime/ObjectData.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"

namespace {

void Write(const std::filesystem::path& p, std::string_view text) {
  std::filesystem::create_directories(p.parent_path());
  // The temporary stream closes at the end of this statement, so each file is complete before
  // Runtime::Init is given the folder.
  std::ofstream(p, std::ios::binary) << text;
}

void InitOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Debug::SetConsole(false);
  // A small asset folder, so that template references of the input resolve.
  auto root = std::filesystem::temp_directory_path() / ("kelvor-fuzz-scene-" + std::to_string(::getpid()));
  Write(root / "build.json", R"({"scenes": ["Fuzz"]})");
  Write(root / "scenes/Fuzz.json", R"({"objects": []})");
  Write(root / "resources/Fuzz/Box.json",
        R"({"objects": [{"id": "r", "name": "Box", "components": [{"type": "Canvas"}]},
                        {"id": "l", "name": "Lid", "parent": "r", "rect": {"pivot": [0, 1]}}]})");
  // Pair uses Box twice, once as it is and once with its Lid switched off, so an input that names
  // Fuzz/Pair goes through nested templates and an override.
  Write(root / "resources/Fuzz/Pair.json",
        R"({"objects": [{"id": "r", "name": "Pair"}, {"id": "a", "parent": "r", "template": "Fuzz/Box"},
                        {"id": "b", "parent": "r", "template": "Fuzz/Box", "overrides": [{"path": "Lid", "active": false}]}]})");
  engine::RuntimeOptions o;
  o.assetRoot = root;
  engine::Runtime::Init(std::move(o));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InitOnce();
  auto doc = engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  // Text that does not parse ends here, before any object exists, so there is nothing to destroy.
  if (!doc) return 0;
  engine::BuildOptions opt;
  opt.file = "fuzz.json";
  opt.scene = engine::SceneManager::GetActiveScene();
  auto roots = engine::BuildObjects(*doc, opt);
  engine::Runtime::Step();
  // The build may return no roots, and the step just run can destroy the first one, so both cases
  // are checked before the copy.
  if (!roots.empty() && engine::IsAlive(roots.front())) {
    if (engine::GameObject* copy = engine::Instantiate(roots.front())) engine::Object::DestroyImmediate(copy);
  }
  // Takes the roots from the scene and not from the build result, so objects that appeared during
  // the step go too and do not stay in the shared scene for the next input.
  for (engine::GameObject* g : opt.scene->GetRootGameObjects()) engine::Object::DestroyImmediate(g);
  engine::Runtime::Step();
  return 0;
}
