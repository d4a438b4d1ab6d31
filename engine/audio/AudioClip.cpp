/*
 * Finds audio clips by asset path, describes them by length, rate and channel count, and decodes
 * sound files to 16-bit samples on request. LoadAsset is registered with Resources as the loader
 * for clips, and the serializer goes through Resources to turn a path in a document into a
 * reference. Loading reads a JSON description, WAV chunks or the header libsndfile reports, and
 * keeps no samples. Decode is separate: it opens a file by its full path and fills the caller's
 * buffer.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include <sndfile.h>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"

namespace engine {

AudioClip::AudioClip(std::string name, float length, int frequency, int channels)
    : length_(length), frequency_(frequency), channels_(channels) {
  // The parameter hides the member function of the same name, hence this->.
  this->name(std::move(name));
}

namespace {
// Little-endian, as RIFF stores its numbers. The caller checks that four bytes exist at the
// offset. Going through unsigned char keeps bytes above 127 from being sign-extended into the
// higher bits.
uint32_t U32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t U16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
// The part after the last slash: "sfx/buy" gives "buy".
std::string BaseName(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

// Walks the chunks after the 12-byte header until it meets the data chunk, skipping unknown ones.
// On failure it returns null with the reason in error and leaves logging to the caller.
std::unique_ptr<AudioClip> AudioClip::FromWav(std::string_view b, std::string name, std::string& error) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
    error = "not a RIFF/WAVE file";
    return nullptr;
  }
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0, byteRate = 0;
  bool haveFmt = false;
  size_t at = 12;
  // A chunk needs its 8-byte header in full; this also keeps body within the buffer, so the
  // subtraction for avail cannot wrap.
  while (at + 8 <= b.size()) {
    std::string_view id = b.substr(at, 4);
    uint64_t size = U32(b, at + 4);
    size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > b.size()) {
        error = "the fmt chunk is truncated";
        return nullptr;
      }
      format = U16(b, body);
      channels = U16(b, body + 2);
      rate = U32(b, body + 4);
      byteRate = U32(b, body + 8);
      bits = U16(b, body + 14);
      haveFmt = true;
    } else if (id == "data") {
      // The length is computed from the byte rate, so the format has to be known by now.
      if (!haveFmt) {
        error = "the data chunk comes before the fmt chunk";
        return nullptr;
      }
      // 1 PCM, 3 float, 0xFFFE extensible.
      if (format != 1 && format != 3 && format != 0xFFFE) {
        error = Format("unsupported sample format {0}", format);
        return nullptr;
      }
      if (channels == 0 || rate == 0 || bits == 0 || byteRate == 0) {
        error = "the fmt chunk has a zero channel count, rate or sample size";
        return nullptr;
      }
      // A streamed file may give a size past the end: count what is there.
      uint64_t avail = b.size() - body;
      uint64_t dataSize = size > avail ? avail : size;
      // 176400 bytes at 88200 bytes per second give 2 seconds.
      float length = static_cast<float>(static_cast<double>(dataSize) / byteRate);
      return std::make_unique<AudioClip>(std::move(name), length, static_cast<int>(rate), channels);
    }
    // A chunk of 5 bytes is followed by one pad byte, so the next header is 6 bytes after body.
    at = body + size + (size & 1);  // chunks are padded to even sizes
    if (at < body) break;           // overflow
  }
  error = haveFmt ? "no data chunk" : "no fmt chunk";
  return nullptr;
}

// Tries .json, .wav, .ogg and .flac in that order, and the first file that exists decides. If it
// is broken the result is null, with an error logged, and the later kinds are not tried.
std::unique_ptr<AudioClip> AudioClip::LoadAsset(std::string_view path) {
  std::string json = "audio/" + std::string(path) + ".json";
  std::string wav = "audio/" + std::string(path) + ".wav";
  std::error_code ec;
  if (std::filesystem::is_regular_file(Assets::Root() / json, ec)) {
    auto doc = Assets::ReadJson(json);
    if (!doc) return nullptr;  // logged
    const Json& d = *doc;
    if (!d.is_object() || !d.contains("length") || !d["length"].is_number()) {
      Debug::LogError(json + ": an audio clip needs a number \"length\" (seconds)");
      return nullptr;
    }
    double length = d["length"].get<double>();
    if (!std::isfinite(length) || length < 0) {
      Debug::LogError(json + ": the clip length must be a number of seconds >= 0");
      return nullptr;
    }
    // Defaults for a description that leaves these out; a value that is not a positive integer
    // also falls back to them, without a message.
    int freq = 44100, channels = 1;
    if (d.contains("frequency") && d["frequency"].is_number_integer() && d["frequency"].get<int>() > 0)
      freq = d["frequency"].get<int>();
    if (d.contains("channels") && d["channels"].is_number_integer() && d["channels"].get<int>() > 0)
      channels = d["channels"].get<int>();
    return std::make_unique<AudioClip>(BaseName(path), static_cast<float>(length), freq, channels);
  }
  if (std::filesystem::is_regular_file(Assets::Root() / wav, ec)) {
    auto bytes = Assets::ReadText(wav);
    if (!bytes) {
      Debug::LogError(wav + ": the file cannot be read");
      return nullptr;
    }
    std::string error;
    auto clip = FromWav(*bytes, BaseName(path), error);
    if (!clip) Debug::LogError(wav + ": " + error);
    if (clip) clip->file(wav);
    return clip;
  }
  for (const char* ext : {".ogg", ".flac"}) {
    std::string file = "audio/" + std::string(path) + ext;
    if (!std::filesystem::is_regular_file(Assets::Root() / file, ec)) continue;
    std::string full = (Assets::Root() / file).string();
    // Opened just for the header: info supplies the rate, channels and frame count, and the handle
    // is closed at once.
    SF_INFO info{};
    SNDFILE* f = sf_open(full.c_str(), SFM_READ, &info);
    if (!f) {
      Debug::LogError(file + ": not a readable sound file (" + sf_strerror(nullptr) + ")");
      return nullptr;
    }
    sf_close(f);
    if (info.samplerate <= 0 || info.channels <= 0 || info.frames < 0) {
      Debug::LogError(file + ": the sound has no usable rate, channel count or length");
      return nullptr;
    }
    // A frame holds one sample per channel, so the channel count does not enter the length: 132300
    // frames at 44100 give 3 seconds, mono or stereo.
    auto clip = std::make_unique<AudioClip>(
        BaseName(path), static_cast<float>(static_cast<double>(info.frames) / info.samplerate), info.samplerate,
        info.channels);
    clip->file(file);
    return clip;
  }
  // No file of any kind: nothing is logged here, and the caller decides what a missing clip means.
  return nullptr;
}

// Fills pcm with interleaved samples. On failure pcm is empty, error holds a phrase that reads on
// from a file name, and channels and rate keep their old values.
bool AudioClip::Decode(const std::string& path, std::vector<int16_t>& pcm, int& channels, int& rate,
                       std::string& error) {
  // Longest clip decoded into memory (a header claiming more is refused).
  constexpr int64_t kMaxFrames = int64_t{48000} * 60 * 20;
  pcm.clear();
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) {
    error = std::string("does not decode (") + sf_strerror(nullptr) + ")";
    return false;
  }
  // From here an empty error means no problem so far; the checks run before the buffer is sized
  // from the header's numbers.
  error.clear();
  if (info.channels != 1 && info.channels != 2)
    error = "has " + std::to_string(info.channels) + " channels (1 or 2 play)";
  else if (info.frames <= 0)
    error = "holds no sound";
  else if (info.frames > kMaxFrames || info.samplerate <= 0 || info.samplerate > 384000)
    error = "is too long or has an unusable rate";
  if (error.empty()) {
    pcm.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    // Counts in frames, not samples, so the buffer must hold frames times channels.
    sf_count_t got = sf_readf_short(f, pcm.data(), info.frames);
    if (got <= 0)
      error = std::string("does not decode (") + sf_strerror(f) + ")";
    else
      pcm.resize(static_cast<size_t>(got) * static_cast<size_t>(info.channels));
  }
  // Closed after the last sf_strerror on this handle, and on the failing paths too.
  sf_close(f);
  if (!error.empty()) {
    pcm.clear();
    return false;
  }
  channels = info.channels;
  rate = info.samplerate;
  return true;
}

// Accepts null, a plain path or an object with an "asset" string. False is returned for a value of
// the wrong shape; a well-formed path with no clip behind it reports an error but still counts as
// read.
bool Serializer<Ref<AudioClip>>::Load(Ref<AudioClip>& out, const Json& v, LoadContext& ctx) {
  out.reset();
  if (v.is_null()) return true;
  std::string path;
  if (v.is_string())
    path = v.get<std::string>();
  else if (v.is_object() && v.contains("asset") && v["asset"].is_string())
    path = v["asset"].get<std::string>();
  else {
    ctx.Error("an audio clip is given by its path under assets/audio, e.g. \"sfx/buy\"");
    return false;
  }
  AudioClip* clip = Resources::Load<AudioClip>(path);
  if (!clip) {
    ctx.Error("missing audio clip '" + path + "'");
    return true;  // like a missing object: the field stays empty
  }
  out = Ref<AudioClip>(clip);
  return true;
}

// Writes the object form that Load accepts. A clip without an asset path, such as one built in
// code, is saved as null and so comes back empty.
Json Serializer<Ref<AudioClip>>::Save(const Ref<AudioClip>& v, SaveContext&) {
  if (!v) return nullptr;
  if (auto p = Resources::AssetPathOf(v.get())) return Json{{"asset", *p}};
  return nullptr;
}

namespace {
// The constant exists for its initialiser, which registers the loader during static
// initialisation.
const bool kLoader = [] {
  Resources::RegisterLoader(typeid(AudioClip), [](std::string_view path) -> std::unique_ptr<Object> {
    return AudioClip::LoadAsset(path);
  });
  return true;
}();
}  // namespace

}  // namespace engine
