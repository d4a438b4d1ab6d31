#pragma once
// Small components around SoundSetting: they register audio sources under
// the switches, keep a playlist running and play a sound group on request.
#include <string>
#include <vector>

#include "core/Sound/SoundSetting.h"
#include "engine/core/NotificationCenter.h"
#include "engine/runtime/Coroutine.h"

// Registers its sources under the sound or the music switch at start, and
// optionally the audio source of every child that appears later.
class SoundSetting_AudioSource : public engine::Behaviour {
  KELVOR_TYPE(SoundSetting_AudioSource, engine::Behaviour)

 public:
  bool isMusicList = false;
  bool muteInTimeFreeze = true;
  std::vector<engine::Ref<engine::AudioSource>> items;
  bool autoDetectSelfChild = false;
  // Children already examined.
  std::vector<engine::Ref<engine::Transform>> childTransforms;

  // Set-up aid: fills items with every audio source under the object,
  // inactive ones included.
  void CollectItems();

  void Start() override;
  void Update() override;

 private:
  void RegisterOne(engine::AudioSource* source) const;
};

// Registers its object's audio source as a sound muted while time is frozen.
class SoundVolumeCheck : public engine::Behaviour {
  KELVOR_TYPE(SoundVolumeCheck, engine::Behaviour)

 public:
  engine::Ref<engine::AudioSource> targetAudioSource;
  void Start() override;
};

// Plays a playlist 0.1 s after start unless it already plays.
class BGMStayCtrl : public engine::Behaviour {
  KELVOR_TYPE(BGMStayCtrl, engine::Behaviour)

 public:
  std::string MusicName = "Cover";
  void Start() override;

 private:
  engine::Coroutine PlayLater();
};

// Registers the audio sources of its active children as sounds muted while
// time is frozen, and again on "CloseAudioSource".
class SoundOpenClose : public engine::Behaviour {
  KELVOR_TYPE(SoundOpenClose, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::AudioSource>> audioSource;

  void CloseAudioSource(const engine::Notification& n);
  void OpenAudioSource(const engine::Notification& n);

  void Start() override;
  void OnDestroy() override;

 private:
  void SearchAndRegister();
};

// Plays a sound group by name (bound to UI events).
class SonmixPlaySound : public engine::Behaviour {
  KELVOR_TYPE(SonmixPlaySound, engine::Behaviour)

 public:
  std::string audioGroupName;
  void PlaySound();
};
