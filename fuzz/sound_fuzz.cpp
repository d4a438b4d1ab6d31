// Sound files as the game reads them: the clip loader (the header of a wave
// file, the stream format of Ogg Vorbis and FLAC) and the decoding the sound
// output does on a clip's first play.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("kelvor-fuzz-sound-" + std::to_string(::getpid()));
  static bool ready = [] {
    engine::Debug::SetConsole(false);
    std::filesystem::create_directories(root / "audio");
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.assetRoot = root;
    engine::Runtime::Init(std::move(o));
    return true;
  }();
  (void)ready;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The extension the content claims, as a shipped file would have it.
  const char* ext = bytes.substr(0, 4) == "RIFF" ? ".wav" : bytes.substr(0, 4) == "fLaC" ? ".flac" : ".ogg";
  const auto file = root / "audio" / (std::string("clip") + ext);
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::string error;
  if (ext[1] == 'w') (void)engine::AudioClip::FromWav(bytes, "clip", error);
  auto clip = engine::AudioClip::LoadAsset("clip");
  if (clip) {
    std::vector<int16_t> pcm;
    int channels = 0, rate = 0;
    engine::AudioClip::Decode(file.string(), pcm, channels, rate, error);
  }
  std::filesystem::remove(file);
  return 0;
}
