/*
 * Gives each audio test a small asset folder of its own and a runtime that reads from it. SetUp
 * writes the group list and a few clips but does not start the engine, so a test can add files
 * with Write before it calls Start. Start points the runtime at the two temporary folders, and
 * TearDown shuts it down and undoes the global changes. The audio recorder is shared by all tests,
 * so it is cleared at each of these stages.
 */
#include "AudioFixture.h"

#include <cmath>
#include <cstdint>

#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"

namespace audiotest {

namespace {
// Writes the lowest byte first, as RIFF demands. Shifting makes the result independent of the
// host's byte order.
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}
}  // namespace

std::string Wav(double seconds, int rate, int channels, double toneHz) {
  // The frame count is cut to a whole number before it is multiplied, so the data always ends on a
  // full frame: 0.25 s at 22050 Hz stereo gives 5512 frames of 4 bytes, 22048 in all.
  uint32_t bytes = static_cast<uint32_t>(seconds * rate) * 2u * static_cast<uint32_t>(channels);
  std::string s = "RIFF";
  // The RIFF size counts everything after this field: 4 bytes for "WAVE", 24 for the fmt chunk and
  // 8 for the data header make 36, plus the samples.
  Put32(s, 36 + bytes);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);
  Put16(s, static_cast<uint16_t>(channels));
  Put32(s, static_cast<uint32_t>(rate));
  Put32(s, static_cast<uint32_t>(rate * channels * 2));
  Put16(s, static_cast<uint16_t>(channels * 2));
  Put16(s, 16);
  s += "data";
  Put32(s, bytes);
  if (toneHz <= 0) {
    s.append(bytes, '\0');
    return s;
  }
  uint32_t frames = bytes / 2u / static_cast<uint32_t>(channels);
  for (uint32_t i = 0; i < frames; ++i) {
    // Every channel of a frame gets this same sample.
    auto v = static_cast<int16_t>(16000.0 * std::sin(2.0 * 3.14159265358979 * toneHz * i / rate));
    for (int c = 0; c < channels; ++c) Put16(s, static_cast<uint16_t>(v));
  }
  return s;
}

void AudioFixture::SetUp() {
  Write("audio/groups.json", R"({
    // the game's groups and lists, small
    "groups": [
      {"name": "Buy", "volume": 0.8, "variations": [{"clip": "sfx/buy", "volume": 0.5}]},
      {"name": "reward", "length": 0.3},
      {"name": "Engine", "loop": true, "variations": ["sfx/hum"]},
      {"name": "Menu_Click01", "voices": 2, "length": 1.0},
      {"name": "uiShow", "length": 0.2},
      {"name": "uiHide", "length": 0.2},
      {"name": "Broken", "volume": "loud", "variations": [{"clip": "sfx/none"}]},
      {"volume": 1}
    ],
    "playlists": [
      {"name": "Cover", "songs": [{"clip": "music/cover"}, {"length": 2.0, "volume": 0.5}]},
      {"name": "GIFT", "songs": [{"length": 1.0}]},
      {"name": "truckCollectGarbage", "loop": false, "songs": [{"length": 0.5}]}
    ]
  })");
  Write("audio/sfx/buy.json", R"({"length": 0.5})");
  Write("audio/sfx/hum.wav", Wav(1.0));
  Write("audio/music/cover.json", R"({"length": 3})");
  engine::AudioRecorder::Clear();
}

void AudioFixture::Start() {
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  o.assetRoot = assets.path();
  o.dataDir = data.path();
  engine::Runtime::Init(std::move(o));
  // Drops whatever was recorded during Init, so tests can count entries from zero.
  engine::AudioRecorder::Clear();
}

void AudioFixture::TearDown() {
  engine::Runtime::Shutdown();
  // The root is process-wide, so it is set back for later tests that read the regular assets.
  engine::Assets::SetRoot(KELVOR_ASSET_DIR);
  engine::AudioRecorder::Clear();
}

void AudioFixture::Write(const std::string& rel, const std::string& text) {
  testsupport::WriteFile(assets / rel, text);
}

}  // namespace audiotest
