// A .glb as the game meets it: the file read by the model loader (errors
// logged once, naming it), then shown by a ModelInstance (the node tree as
// child objects with their meshes and materials), stepped and destroyed.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/model/ModelInstance.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"

namespace {
std::filesystem::path& Root() {
  static std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("kelvor-fuzz-model-" + std::to_string(::getpid()));
  return root;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    engine::Debug::SetConsole(false);
    std::filesystem::create_directories(Root() / "models");
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.assetRoot = Root();
    engine::Runtime::Init(std::move(o));
    return true;
  }();
  (void)ready;
  // A new name each time: the loader remembers the files it refused.
  static unsigned long n = 0;
  const std::string name = "F" + std::to_string(n++);
  const auto file = Root() / "models" / (name + ".glb");
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::GameObject* go = engine::GameObject::Create("Fuzz");
  auto* shown = go->AddComponent<engine::ModelInstance>();
  shown->model = name;
  shown->Build();
  engine::Runtime::Step();
  if (engine::GameObject* copy = engine::Instantiate(go)) engine::Object::DestroyImmediate(copy);
  engine::Object::DestroyImmediate(go);
  engine::Runtime::Step();
  std::filesystem::remove(file);
  engine::Resources::internalClear();
  return 0;
}
