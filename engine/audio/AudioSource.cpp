/*
 * Runs each audio source as a small state machine on the game's own clock, with or without a sound
 * device. Control calls change the state, write a record and pass the change to the output. At the
 * start of each frame the live sources advance their delay, fade and play position by unscaled
 * time. Play, PlayDelayed and FadeTo put a source in the live list, and it drops out once it is
 * stopped with no fade pending.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

namespace engine {

KELVOR_REGISTER(AudioSource) {
  r.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("mute", &AudioSource::mute)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("priority", &AudioSource::priority);
  r.Method("Play", &AudioSource::Play)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause)
      .Method("Stop", &AudioSource::Stop);
}

namespace {
// Sources that are playing, delayed or paused; the others drop out.
std::vector<Ref<AudioSource>>& Live() {
  static auto* v = new std::vector<Ref<AudioSource>>();
  return *v;
}
// Adds a source once; a duplicate entry would advance it twice per frame.
void Enlist(AudioSource* s) {
  auto& v = Live();
  for (auto& r : v)
    if (r.get() == s) return;
  v.emplace_back(s);
}

const bool kHook = [] {
  // At the start of the frame, so a sound started during a frame first
  // advances by the next frame's time.
  AddFrameHook(FrameStage::BeginFrame, [] { AudioSource::internalAdvanceAll(Time::unscaledDeltaTime()); });
  return true;
}();
}  // namespace

AudioSource::AudioSource() = default;
// Releases the device voice, which is keyed by this address.
AudioSource::~AudioSource() { AudioOutput::internalForget(this); }

float AudioSource::clipLength() const { return clip ? clip->length() : -1.0f; }

// Clamped to the clip: 12 in a 5 second clip gives 5, while a non-finite value or a missing clip
// gives 0. A stopped source has no playback to seek.
void AudioSource::time(float t) {
  float len = clip ? clip->length() : 0.0f;
  time_ = std::clamp(std::isfinite(t) ? t : 0.0f, 0.0f, std::max(len, 0.0f));
  if (state_ != State::Stopped) AudioOutput::internalSeek(this, time_);
}

void AudioSource::record(int kind) const {
  AudioRecord r;
  r.kind = static_cast<AudioRecordKind>(kind);
  r.source = gameObject() ? gameObject()->name() : std::string();
  r.clip = clip ? clip->name() : std::string();
  r.group = recordGroup;
  r.playlist = recordPlaylist;
  r.music = recordMusic;
  r.volume = volume;
  r.pitch = pitch;
  r.muted = mute;
  r.loop = loop;
  r.spatialBlend = spatialBlend;
  r.position = gameObject() ? transform()->position() : glm::vec3(0.0f);
  r.eventKind = recordEventKind;
  r.time = Time::unscaledTimeAsDouble();
  r.frame = Time::frameCount();
  AudioRecorder::Record(std::move(r));
}

// Shared by Play and the end of a delay. time_ is passed on, so a position set during the delay is
// where the sound starts.
void AudioSource::startNow() {
  state_ = State::Playing;
  record(static_cast<int>(AudioRecordKind::Play));
  AudioOutput::internalPlay(this, time_);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source", this);
    return;
  }
  if (!clip) return;  // nothing to play
  time_ = 0.0f;
  delayLeft_ = 0.0f;
  Enlist(this);
  startNow();
}

void AudioSource::PlayDelayed(float seconds) {
  // Written as a negation so that NaN also plays at once.
  if (!(seconds > 0.0f)) return Play();
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source", this);
    return;
  }
  if (!clip) return;
  time_ = 0.0f;
  delayLeft_ = seconds;
  state_ = State::Delayed;
  Enlist(this);
}

void AudioSource::Pause() {
  if (state_ != State::Playing && state_ != State::Delayed) return;
  // Remembered so that UnPause returns to the delay or to playing, whichever was interrupted.
  pausedFrom_ = state_;
  state_ = State::Paused;
  record(static_cast<int>(AudioRecordKind::Pause));
  AudioOutput::internalPause(this);
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = pausedFrom_;
  record(static_cast<int>(AudioRecordKind::UnPause));
  AudioOutput::internalResume(this);
}

void AudioSource::Stop() {
  // Cleared even when already stopped, so a pending fade no longer holds the source in the live
  // list.
  fading_ = false;
  if (state_ == State::Stopped) return;
  bool wasAudible = state_ != State::Delayed;
  state_ = State::Stopped;
  time_ = 0.0f;
  delayLeft_ = 0.0f;
  AudioOutput::internalStop(this);
  if (wasAudible) record(static_cast<int>(AudioRecordKind::Stop));
}

// Changes volume linearly over the given seconds. The fade moves only while the source is playing;
// delayed, paused or stopped sources keep it waiting.
void AudioSource::FadeTo(float target, float seconds, bool stopAtEnd) {
  target = std::clamp(target, 0.0f, 1.0f);
  if (!(seconds > 0.0f)) {
    volume = target;
    fading_ = false;
    if (stopAtEnd) Stop();
    return;
  }
  fading_ = true;
  fadeTarget_ = target;
  // Units per second: from 1 to 0.25 in 3 seconds is 0.25.
  fadeRate_ = std::abs(volume - target) / seconds;
  fadeStop_ = stopAtEnd;
  record(static_cast<int>(AudioRecordKind::Fade));
  Enlist(this);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// One frame's step. An expired delay starts the sound and spends the rest of the frame on it: with
// 0.05 left and dt 0.08, the clip advances by 0.03.
void AudioSource::advance(float dt) {
  if (state_ == State::Delayed) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0.0f) return;
    float over = -delayLeft_;
    delayLeft_ = 0.0f;
    startNow();
    dt = over;
  }
  if (state_ != State::Playing) return;
  if (fading_) {
    float step = fadeRate_ * dt;
    // Lands exactly on the target when the remaining distance fits in one step, so the volume
    // cannot overshoot.
    if (std::abs(fadeTarget_ - volume) <= step) {
      volume = fadeTarget_;
      fading_ = false;
      if (fadeStop_) {
        Stop();
        // Stop has reset the position and written its record; going on would advance a stopped
        // source and could add an End record.
        return;
      }
    } else {
      volume += volume < fadeTarget_ ? step : -step;
    }
  }
  float len = clip ? clip->length() : 0.0f;
  // Counted separately from the device's playback, which is not seeked here. A negative pitch also
  // runs forwards.
  time_ += dt * std::abs(pitch);
  if (time_ < len) return;
  if (loop && len > 0.0f) {
    // Keeps the overshoot: 4.5 in a 2 second clip becomes 0.5.
    time_ = std::fmod(time_, len);
    return;
  }
  // A natural end writes End, not Stop. A clip of length 0 ends here on its first step, even when
  // looping.
  state_ = State::Stopped;
  time_ = 0.0f;
  AudioOutput::internalStop(this);
  record(static_cast<int>(AudioRecordKind::End));
}

void AudioSource::internalAdvanceAll(float dt) {
  // Walks a copy, so changes to the live list during the loop cannot invalidate the iteration.
  auto snapshot = Live();
  for (auto& r : snapshot)
    if (AudioSource* s = r.get()) s->advance(dt);
  std::erase_if(Live(), [](const Ref<AudioSource>& r) {
    AudioSource* s = r.get();
    return !s || (s->state_ == State::Stopped && !s->fading_);
  });
}

}  // namespace engine
