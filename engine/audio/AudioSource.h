#pragma once
// A sound player on an object. A source keeps its play state and playback
// time (advanced by unscaled time × pitch, at the start of each frame) and
// reports plays, stops and pauses to the AudioRecorder; while the sound
// output is open (AudioOutput) it is also heard.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

namespace engine {

class AudioSource : public Behaviour {
  KELVOR_TYPE(AudioSource, engine::Behaviour)

 public:
  AudioSource();
  ~AudioSource() override;

  Ref<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;
  bool mute = false;
  bool loop = false;
  bool playOnAwake = true;
  float spatialBlend = 0.0f;  // 0 flat, 1 fully positioned
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  int priority = 128;

  void Play();
  void PlayDelayed(float seconds);
  void Pause();
  void UnPause();
  void Stop();
  // Playing or waiting out a delay; false while paused or stopped.
  bool isPlaying() const { return state_ == State::Playing || state_ == State::Delayed; }
  bool isPaused() const { return state_ == State::Paused; }
  // Playback position in seconds; setting it is clamped to the clip.
  float time() const { return time_; }
  void time(float t);
  // The clip's length, or -1 without a clip.
  float clipLength() const;

  // Moves the volume to `target` over `seconds` of unscaled time, then
  // stops the source when stopAtEnd (a fade-out).
  void FadeTo(float target, float seconds, bool stopAtEnd);
  bool isFading() const { return fading_; }

  // What the recorder names as the origin of this source's sounds.
  std::string recordGroup;
  std::string recordPlaylist;
  bool recordMusic = false;
  int recordEventKind = 0;

  void OnEnable() override;
  void OnDisable() override;

  // Advances every playing source (run by the frame).
  static void internalAdvanceAll(float dt);

 private:
  enum class State { Stopped, Delayed, Playing, Paused };
  void advance(float dt);
  void record(int kind) const;
  void startNow();
  State state_ = State::Stopped;
  State pausedFrom_ = State::Playing;
  float time_ = 0.0f;
  float delayLeft_ = 0.0f;
  bool fading_ = false;
  float fadeTarget_ = 0.0f;
  float fadeRate_ = 0.0f;
  bool fadeStop_ = false;
};

}  // namespace engine
