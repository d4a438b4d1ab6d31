// The --script input format: read, then every event applied over a few frames.
#include <cstdint>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/runtime/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The static initializer runs once per process, so the runtime and the Canvas object carry over
  // from one input to the next.
  static bool ready = [] {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    engine::Runtime::Init(std::move(o));
    engine::GameObject::Create("Canvas");
    return true;
  }();
  (void)ready;
  engine::InputScript::LoadText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.script");
  engine::InputScript::internalRunDue(1e9);
  engine::Runtime::Step();
  engine::InputScript::internalRunDue(2e9);
  engine::Runtime::Step();
  // The runtime outlives this call, so the script is dropped here and the next input starts
  // without its events.
  engine::InputScript::Clear();
  return 0;
}
