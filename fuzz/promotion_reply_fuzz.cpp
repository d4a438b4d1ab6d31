// The promotion server's reply bodies: the text read as each reply type, and
// the values of what was read explained as the success path does.
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "promotion/JsonCustom.h"
#include "promotion/VantorMessageBodies.h"

namespace {
template <class T>
void Read(const std::string& text) {
  bool ok = false;
  auto reply = VantorSystem::JsonCustom::ToObject<T>(text, ok);
  if (reply && ok) {
    try {
      reply->ExplainValues();
    } catch (const std::exception&) {
      // The success path catches and logs these too.
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Debug::SetConsole(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  using namespace VantorSystem;
  Read<VantorResponseBodyBaseMessage>(text);
  Read<VantorResponseBodyVantorFlag>(text);
  Read<VantorResponseBodyOnVantorGames>(text);
  Read<VantorResponseBodyUnVantorGames>(text);
  Read<VantorResponseBodyVantorResources>(text);
  Read<VantorResponseBodyGameBroadcasts>(text);
  return 0;
}
