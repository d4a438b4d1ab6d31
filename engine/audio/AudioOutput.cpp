/*
 * Drives OpenAL from the game's audio sources. A play request looks up or decodes the clip's
 * buffer, takes or creates the source's voice, applies the settings and starts it. After that,
 * Sync pushes listener and source changes to the device at the end of each frame, and pause, seek
 * and stop act on the voice directly. One State holds the device, the buffers shared between
 * voices and the voices keyed by source. Its non-null context marks the output as open, and OpenAL
 * calls are made only while it is set.
 */
#include "engine/audio/AudioOutput.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/StartupHooks.h"

namespace engine {

namespace {

// One decoded clip on the device. failed stays true when decoding or upload went wrong, so id is
// usable only when it is false.
struct Buffer {
  ALuint id = 0;
  int channels = 0;
  bool failed = false;
};

// The map key is a bare pointer used for lookup; source is the reference that reads null once the
// object is gone. The slot has no destructor, so dropping it without DeleteVoice leaks the device
// source.
struct VoiceSlot {
  Ref<AudioSource> source;
  ALuint id = 0;
  int channels = 1;
  bool paused = false;
};

// device and context are set and cleared together. listener, provider and master are left alone by
// Close, so they carry over to the next Open.
struct State {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  std::string name;
  LPALCRENDERSAMPLESSOFT render = nullptr;
  std::unordered_map<std::string, Buffer> buffers;  // by clip file
  std::unordered_map<const AudioSource*, VoiceSlot> voices;
  Ref<Transform> listener;
  std::function<Transform*()> provider;
  float master = 1.0f;
  bool warnedNoVoices = false;
  bool atexitSet = false;
};

// Allocated once and never freed, so the Close registered with atexit still finds it during
// shutdown.
State& S() {
  static auto* s = new State();
  return *s;
}

// The game's frame is left-handed (+z forward); the device's is
// right-handed (-z forward): mirror z.
glm::vec3 ToDevice(const glm::vec3& v) { return {v.x, v.y, -v.z}; }
// The mirror is its own inverse: z = 3 goes out as -3 and reads back as 3.
glm::vec3 FromDevice(const glm::vec3& v) { return {v.x, v.y, -v.z}; }

// Failures are cached like successes: a bad file is decoded and logged once, and tried again only
// after Close has emptied the map. The returned reference survives later insertions, because
// unordered_map does not move its elements.
Buffer& BufferFor(const std::string& file) {
  auto& s = S();
  auto it = s.buffers.find(file);
  if (it != s.buffers.end()) return it->second;
  Buffer& b = s.buffers[file];
  // Set before any work so that each early return leaves the entry marked as failed.
  b.failed = true;
  std::vector<int16_t> pcm;
  int channels = 0, rate = 0;
  std::string error;
  if (!AudioClip::Decode((Assets::Root() / file).string(), pcm, channels, rate, error)) {
    Debug::LogError(file + ": the sound " + error + "; it plays silent");
    return b;
  }
  // Clears any older error, so the check below reports this upload alone.
  alGetError();
  alGenBuffers(1, &b.id);
  // The size is in bytes over all channels: 1000 samples make 2000 bytes. OpenAL copies the data,
  // so pcm may go out of scope.
  alBufferData(b.id, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), rate);
  if (ALenum e = alGetError(); e != AL_NO_ERROR) {
    Debug::LogError(file + ": the sound device refused the sound (error " + std::to_string(e) + "); it plays silent");
    if (b.id) alDeleteBuffers(1, &b.id);
    b.id = 0;
    return b;
  }
  b.channels = channels;
  b.failed = false;
  return b;
}

// Pushes the source's current settings to its voice. v.id must be a live device source and
// v.channels must already match its buffer.
void Apply(VoiceSlot& v, AudioSource& src) {
  // The device takes positive pitch only, so -2 plays forwards at 2 and a non-finite value plays
  // at 1. With pitch 0 the gain becomes 0 and the pitch 0.001, so the voice creeps on unheard.
  float pitch = std::isfinite(src.pitch) ? std::abs(src.pitch) : 1.0f;
  float gain = src.mute || !std::isfinite(src.volume) ? 0.0f : std::clamp(src.volume, 0.0f, 1.0f);
  if (pitch < 1e-3f) gain = 0.0f;  // a stopped engine hum: silent rather than frozen
  pitch = std::clamp(pitch, 1e-3f, 8.0f);
  alSourcef(v.id, AL_GAIN, gain);
  alSourcef(v.id, AL_PITCH, pitch);
  alSourcei(v.id, AL_LOOPING, src.loop ? AL_TRUE : AL_FALSE);
  // OpenAL positions mono buffers only. spatialBlend acts as a switch here: 0.2 positions the
  // voice as fully as 1.
  bool positioned = src.spatialBlend > 0.0f && v.channels == 1 && src.gameObject();
  if (positioned) {
    glm::vec3 p = ToDevice(src.transform()->position());
    float minD = std::isfinite(src.minDistance) ? std::max(src.minDistance, 0.0f) : 1.0f;
    // Kept at or above minD: a minimum of 5 with a maximum of 2 gives 5 for both.
    float maxD = std::isfinite(src.maxDistance) ? std::max(src.maxDistance, minD) : minD;
    alSourcei(v.id, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(v.id, AL_POSITION, p.x, p.y, p.z);
    alSourcef(v.id, AL_REFERENCE_DISTANCE, minD);
    alSourcef(v.id, AL_MAX_DISTANCE, maxD);
    // With the linear model set in Open, distances 2 and 10 give full gain up to 2, half at 6 and
    // silence from 10 on.
    alSourcef(v.id, AL_ROLLOFF_FACTOR, 1.0f);
  } else {
    // A relative position of zero puts the sound on the listener, and zero rolloff removes the
    // distance from its gain.
    alSourcei(v.id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v.id, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(v.id, AL_ROLLOFF_FACTOR, 0.0f);
  }
}

void ApplyListener() {
  auto& s = S();
  Transform* t = AudioOutput::listener();
  // Used when there is no listener: the origin, looking along the game's +z.
  glm::vec3 p{0.0f}, f{0.0f, 0.0f, 1.0f}, u{0.0f, 1.0f, 0.0f};
  if (t) {
    p = t->position();
    f = t->forward();
    u = t->up();
  }
  p = ToDevice(p);
  f = ToDevice(f);
  u = ToDevice(u);
  float orient[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
  alListener3f(AL_POSITION, p.x, p.y, p.z);
  alListenerfv(AL_ORIENTATION, orient);
  // Sent again here so that a master volume set while the output was closed takes effect on Open.
  alListenerf(AL_GAIN, s.master);
}

void DeleteVoice(VoiceSlot& v) {
  if (!v.id) return;
  alSourceStop(v.id);
  // Detaches the buffer, since OpenAL refuses to delete one that a source still uses.
  alSourcei(v.id, AL_BUFFER, 0);
  alDeleteSources(1, &v.id);
  v.id = 0;
}

// Null while the output is closed or the source has no voice. The pointer is only compared, so src
// is not dereferenced.
VoiceSlot* Find(const AudioSource* src) {
  auto& s = S();
  if (!s.context) return nullptr;
  auto it = s.voices.find(src);
  return it == s.voices.end() ? nullptr : &it->second;
}

// While the device opens, the sound libraries write their own diagnostics
// (every backend they try) to stderr: hold them back, the game logs one line.
class QuietStderr {
 public:
  QuietStderr() {
    // Text already buffered goes to the real stderr before the switch.
    std::fflush(stderr);
    saved_ = dup(2);
    int null = open("/dev/null", O_WRONLY);
    // Redirects only if the original was saved, as there would be no way back otherwise.
    if (saved_ >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    // Pushes out what was buffered meanwhile, so it ends in /dev/null and not on the restored
    // stderr.
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, 2);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

// The value is unused; initialising it registers both hooks at program start.
const bool kHooks = [] {
  AddFrameHook(FrameStage::EndOfFrame, [] { AudioOutput::Sync(); });
  // The front end's run opens the device; headless runs stay silent.
  AddStartupHook([] {
    if (!Application::isHeadless()) AudioOutput::Open();
  });
  return true;
}();

}  // namespace

// Reopening drops the voices, and a source gets a new one at its next internalPlay. On failure the
// state stays closed.
bool AudioOutput::Open(const AudioOutputOptions& options) {
  Close();
  auto& s = S();
  const char* wanted = options.deviceName.empty() ? nullptr : options.deviceName.c_str();
  ALCdevice* dev = nullptr;
  ALCcontext* ctx = nullptr;
  {
    // Lives only in this block, so stderr is back before the log calls below.
    QuietStderr quiet;
    dev = options.loopback ? alcLoopbackOpenDeviceSOFT(wanted) : alcOpenDevice(wanted);
    if (dev) {
      std::vector<ALCint> attrs;
      if (options.loopback)
        attrs = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                 ALC_FREQUENCY, options.loopbackRate, ALC_HRTF_SOFT, ALC_FALSE};
      // The attribute list ends with a zero; an ordinary device gets just that.
      attrs.push_back(0);
      ctx = alcCreateContext(dev, attrs.data());
      if (ctx && !alcMakeContextCurrent(ctx)) {
        alcDestroyContext(ctx);
        ctx = nullptr;
      }
      // A device without a current context is useless here, so it is closed and reported as no
      // device.
      if (!ctx) {
        alcCloseDevice(dev);
        dev = nullptr;
      }
    }
  }
  if (!dev) {
    Debug::LogWarning("No sound device could be opened: the game runs without sound");
    return false;
  }
  s.device = dev;
  s.context = ctx;
  s.loopback = options.loopback;
  const ALCchar* name = alcGetString(dev, ALC_DEVICE_SPECIFIER);
  s.name = name ? name : "";
  // The model belongs to the context, so it is set anew after each Open.
  alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
  if (!s.atexitSet) {
    s.atexitSet = true;
    std::atexit([] { AudioOutput::Close(); });
  }
  Debug::Log("Sound output: " + (s.name.empty() ? std::string("default device") : s.name));
  ApplyListener();
  return true;
}

// Order matters: voices go before the buffers they use, and both go while the context is still
// current. The context is then released and destroyed before its device closes.
void AudioOutput::Close() {
  auto& s = S();
  if (!s.context) return;
  for (auto& [src, v] : s.voices) DeleteVoice(v);
  s.voices.clear();
  for (auto& [file, b] : s.buffers)
    if (b.id) alDeleteBuffers(1, &b.id);
  s.buffers.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(s.context);
  alcCloseDevice(s.device);
  s.context = nullptr;
  s.device = nullptr;
  s.loopback = false;
  s.name.clear();
  s.warnedNoVoices = false;
}

bool AudioOutput::isOpen() { return S().context != nullptr; }
std::string AudioOutput::deviceName() { return S().name; }

void AudioOutput::SetListener(Transform* listener) { S().listener = Ref<Transform>(listener); }
void AudioOutput::SetListenerProvider(std::function<Transform*()> provider) { S().provider = std::move(provider); }
Transform* AudioOutput::listener() {
  auto& s = S();
  if (Transform* t = s.listener.get()) return t;
  return s.provider ? s.provider() : nullptr;
}

void AudioOutput::masterVolume(float v) {
  // A non-finite volume becomes 1, full volume. The value is kept even while closed.
  S().master = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
  if (isOpen()) alListenerf(AL_GAIN, S().master);
}
float AudioOutput::masterVolume() { return S().master; }

void AudioOutput::Sync() {
  auto& s = S();
  if (!s.context) return;
  ApplyListener();
  for (auto it = s.voices.begin(); it != s.voices.end();) {
    AudioSource* src = it->second.source.get();
    // The source object is gone: free its voice and go on from the iterator erase returns.
    if (!src) {
      DeleteVoice(it->second);
      it = s.voices.erase(it);
      continue;
    }
    Apply(it->second, *src);
    ++it;
  }
}

// Reads back from the device, so values appear as Apply clamped them: a source at pitch 20 reports
// 8.
std::optional<AudioVoiceInfo> AudioOutput::Voice(const AudioSource* source) {
  auto* v = Find(source);
  if (!v) return std::nullopt;
  AudioVoiceInfo info;
  ALint state = AL_STOPPED, rel = AL_FALSE, looping = AL_FALSE;
  alGetSourcei(v->id, AL_SOURCE_STATE, &state);
  alGetSourcei(v->id, AL_SOURCE_RELATIVE, &rel);
  alGetSourcei(v->id, AL_LOOPING, &looping);
  info.playing = state == AL_PLAYING;
  info.paused = state == AL_PAUSED;
  alGetSourcef(v->id, AL_GAIN, &info.gain);
  alGetSourcef(v->id, AL_PITCH, &info.pitch);
  glm::vec3 p;
  alGetSource3f(v->id, AL_POSITION, &p.x, &p.y, &p.z);
  info.position = FromDevice(p);
  info.positioned = rel == AL_FALSE;
  info.looping = looping == AL_TRUE;
  alGetSourcef(v->id, AL_REFERENCE_DISTANCE, &info.minDistance);
  alGetSourcef(v->id, AL_MAX_DISTANCE, &info.maxDistance);
  alGetSourcef(v->id, AL_SEC_OFFSET, &info.offset);
  return info;
}

bool AudioOutput::RenderLoopback(float* out, int frames) {
  auto& s = S();
  if (!s.context || !s.loopback || frames <= 0) return false;
  alcRenderSamplesSOFT(s.device, out, frames);
  return true;
}

// Starts the source's voice from offset seconds, reusing the voice it already has. Without an open
// output, a clip or a usable buffer it does nothing.
void AudioOutput::internalPlay(AudioSource* source, float offset) {
  auto& s = S();
  if (!s.context || !source || !source->clip) return;
  const std::string& file = source->clip->file();
  if (file.empty()) return;  // a placeholder clip: nothing to hear
  Buffer& b = BufferFor(file);
  if (b.failed) return;
  auto it = s.voices.find(source);
  if (it == s.voices.end()) {
    VoiceSlot v;
    alGetError();
    alGenSources(1, &v.id);
    // Devices limit their sources. This play is dropped, the next one tries again, and the warning
    // appears once per opening.
    if (alGetError() != AL_NO_ERROR || !v.id) {
      if (!s.warnedNoVoices) Debug::LogWarning("The sound device has no free voices: some sounds are not heard");
      s.warnedNoVoices = true;
      return;
    }
    v.source = Ref<AudioSource>(source);
    it = s.voices.emplace(source, v).first;
  }
  auto& v = it->second;
  // OpenAL rejects a buffer change on a playing or paused source, so stop comes first.
  alSourceStop(v.id);
  alSourcei(v.id, AL_BUFFER, static_cast<ALint>(b.id));
  v.channels = b.channels;
  v.paused = false;
  // Needs the channel count set just above to choose between positioned and flat.
  Apply(v, *source);
  alSourcef(v.id, AL_SEC_OFFSET, std::max(offset, 0.0f));
  alSourcePlay(v.id);
}

void AudioOutput::internalPause(AudioSource* source) {
  if (auto* v = Find(source)) {
    alSourcePause(v->id);
    v->paused = true;
  }
}

void AudioOutput::internalResume(AudioSource* source) {
  auto* v = Find(source);
  // alSourcePlay would restart a stopped voice from the beginning, so only one that was paused
  // here is resumed.
  if (!v || !v->paused) return;
  v->paused = false;
  alSourcePlay(v->id);
}

// The voice stays allocated for the next play.
void AudioOutput::internalStop(AudioSource* source) {
  if (auto* v = Find(source)) {
    alSourceStop(v->id);
    v->paused = false;
  }
}

void AudioOutput::internalSeek(AudioSource* source, float offset) {
  if (auto* v = Find(source)) alSourcef(v->id, AL_SEC_OFFSET, std::max(offset, 0.0f));
}

// Removes the voice at once, so a later source at the same address cannot inherit it.
void AudioOutput::internalForget(AudioSource* source) {
  auto& s = S();
  if (!s.context) return;
  auto it = s.voices.find(source);
  if (it == s.voices.end()) return;
  DeleteVoice(it->second);
  s.voices.erase(it);
}

}  // namespace engine
