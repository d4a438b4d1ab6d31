#pragma once
// Sound output through the system's sound device. Audio sources keep their
// own play state and recorder entries either way; while the output is open
// each playing source also has a voice on the device that follows its clip,
// volume (mute reads as 0), pitch, loop and, for positioned sources
// (spatialBlend > 0), its world position with linear fall-off from
// minDistance to maxDistance. The listener follows the transform set with
// SetListener, else the provider's (the active camera), else the origin.
//
// The front end opens the output; headless runs never do. With no usable
// device Open logs one line and answers false: sources stay silent and the
// recorder still lists what would be heard. A clip whose file does not
// decode logs one error naming the file and its sources play silently.
//
// Clips decode on their first play (libsndfile: wav, ogg, flac); mono clips
// are positioned, stereo clips always play flat.
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace engine {

class AudioSource;
class Transform;

struct AudioOutputOptions {
  // A device that renders only when asked (RenderLoopback), for tests.
  bool loopback = false;
  int loopbackRate = 44100;
  std::string deviceName;  // empty: the default device
};

// What a voice on the device was last given (tests, the developer overlay).
struct AudioVoiceInfo {
  bool playing = false;  // the device plays it now (not paused, not ended)
  bool paused = false;
  float gain = 0.0f;
  float pitch = 1.0f;
  glm::vec3 position{0.0f};  // in the game's world frame
  bool positioned = false;
  bool looping = false;
  float minDistance = 0.0f;
  float maxDistance = 0.0f;
  float offset = 0.0f;  // playback position in seconds
};

class AudioOutput {
 public:
  // Opens the device; answers whether sound is heard. Safe to call again
  // (reopens).
  static bool Open(const AudioOutputOptions& options = {});
  static void Close();
  static bool isOpen();
  static std::string deviceName();

  // The listener: an explicit transform (the front end's camera object),
  // else the provider's answer (set by the renderer: the active camera).
  static void SetListener(Transform* listener);
  static void SetListenerProvider(std::function<Transform*()> provider);
  static Transform* listener();
  // Overall output volume (the listener's gain), 0..1.
  static void masterVolume(float v);
  static float masterVolume();

  // Brings every voice up to date with its source (run at the end of each
  // frame; tests may call it after changing a source).
  static void Sync();
  // The voice of a source, or nothing when it has none (output closed, no
  // clip file, a clip that did not decode, or not played).
  static std::optional<AudioVoiceInfo> Voice(const AudioSource* source);
  // Loopback devices only: mixes `frames` stereo float frames into out
  // (2 × frames floats); answers false without a loopback device.
  static bool RenderLoopback(float* out, int frames);

  // From AudioSource: its play state changed.
  static void internalPlay(AudioSource* source, float offset);
  static void internalPause(AudioSource* source);
  static void internalResume(AudioSource* source);
  static void internalStop(AudioSource* source);
  static void internalSeek(AudioSource* source, float offset);
  static void internalForget(AudioSource* source);
};

}  // namespace engine
