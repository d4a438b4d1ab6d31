#pragma once
// Audio clips as assets: a name, a length, the format numbers and the file
// the sound output decodes on first play (headless nothing is decoded).
//
// Resources::Load<AudioClip>("sfx/buy") reads, inside assets/audio/:
//   sfx/buy.json  {"length": 0.8, "frequency": 44100, "channels": 1}
//   sfx/buy.wav   (only the header is read here: format and data size)
//   sfx/buy.ogg, sfx/buy.flac (the stream's format and length)
// A clip field in scene data names the clip's path: "clip": {"asset": "sfx/buy"}
// or "clip": "sfx/buy".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
  // The sound file under assets/ it was read from ("audio/sfx/buy.wav"),
  // empty for a placeholder of a length; sound output decodes it.
  const std::string& file() const { return file_; }
  void file(std::string f) { file_ = std::move(f); }

  // Reads a RIFF/WAVE header. Null with `error` set when the data is not a
  // usable PCM or float wave file.
  static std::unique_ptr<AudioClip> FromWav(std::string_view bytes, std::string name, std::string& error);
  // The loader behind Resources::Load<AudioClip> (errors are logged with the file).
  static std::unique_ptr<AudioClip> LoadAsset(std::string_view path);
  // Decodes a sound file (wave, Ogg Vorbis, FLAC) into 16-bit samples, as
  // the sound output does on a clip's first play. False with `error` set
  // (a reason to follow "the sound ") when it does not decode or cannot be
  // played: not 1 or 2 channels, no sound, longer than 20 minutes at 48 kHz,
  // or an unusable rate.
  static bool Decode(const std::string& path, std::vector<int16_t>& pcm, int& channels, int& rate, std::string& error);

 private:
  float length_;
  int frequency_;
  int channels_;
  std::string file_;
};

// Clip fields in asset data: a path under assets/audio (a text or
// {"asset": path}); null for none.
template <>
struct Serializer<Ref<AudioClip>> {
  static bool Load(Ref<AudioClip>& out, const Json& v, LoadContext& ctx);
  static Json Save(const Ref<AudioClip>& v, SaveContext& ctx);
};

}  // namespace engine
