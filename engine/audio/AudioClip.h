#pragma once
// Audio clips as assets. Headless there is no sound output, so a clip is its
// name and its length (plus the format numbers when it came from a .wav).
//
// Resources::Load<AudioClip>("sfx/buy") reads, inside assets/audio/:
//   sfx/buy.json  {"length": 0.8, "frequency": 44100, "channels": 1}
//   sfx/buy.wav   (only the header is used: format and data size)
// A clip field in scene data names the clip's path: "clip": {"asset": "sfx/buy"}
// or "clip": "sfx/buy".
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

class AudioClip final : public Object {
 public:
  AudioClip(std::string name, float length, int frequency = 44100, int channels = 1);

  float length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  int samples() const { return static_cast<int>(length_ * static_cast<float>(frequency_)); }

  // Reads a RIFF/WAVE header. Null with `error` set when the data is not a
  // usable PCM or float wave file.
  static std::unique_ptr<AudioClip> FromWav(std::string_view bytes, std::string name, std::string& error);
  // The loader behind Resources::Load<AudioClip> (errors are logged with the file).
  static std::unique_ptr<AudioClip> LoadAsset(std::string_view path);

 private:
  float length_;
  int frequency_;
  int channels_;
};

// Clip fields in asset data: a path under assets/audio (a text or
// {"asset": path}); null for none.
template <>
struct Serializer<Ref<AudioClip>> {
  static bool Load(Ref<AudioClip>& out, const Json& v, LoadContext& ctx);
  static Json Save(const Ref<AudioClip>& v, SaveContext& ctx);
};

}  // namespace engine
