#pragma once
// The sound and music switches. Sound groups and playlists go through the
// audio manager, which keeps the saved flags ("MA_sfxMute", "MA_musicMute");
// audio sources outside it (engine hums, ambience, a vehicle's own sources)
// are registered here under one of the switches so that the switches mute
// them too. Sound sources registered for it are also muted and paused while
// game time is frozen; the hidden checker object "SoundsTimeFreezeChecker"
// watches the freeze in every scene.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

class SoundSetting : public engine::Behaviour {
  KELVOR_TYPE(SoundSetting, engine::Behaviour)

 public:
  using SourceList = std::vector<engine::Ref<engine::AudioSource>>;

  // Write diagnostic lines.
  bool debugLog = false;
  // Bind the toggles' change events at initialisation.
  bool addChangeEventListener = true;
  // The two switches of this panel (either may be missing).
  engine::Ref<engine::ui::Toggle> music;
  engine::Ref<engine::ui::Toggle> sound;
  // The audio manager instance last seen.
  engine::Ref<engine::AudioManager> audioManager;
  // Copies of the three static lists, for inspection (refreshed every frame).
  SourceList viewAdditionSoundList;
  SourceList viewAdditionSoundMuteInTimeFreezeList;
  SourceList viewAdditionMusicList;
  bool hasInit = false;
  // Scene name last seen by this instance.
  std::string nowScene;

  static std::vector<engine::Ref<SoundSetting>> soundSettingList;
  static SourceList additionSoundList;
  static SourceList additionSoundMuteInTimeFreezeList;
  static SourceList additionMusicList;
  // The freeze state last applied to the freeze list.
  static bool preNotMuteTimeFreeze;
  static engine::Ref<SoundSetting> TimeFreezeChecker;

  // ---- the switches
  static bool MixerMuted();
  static void MixerMuted(bool muted);
  static bool MusicMuted();
  static void MusicMuted(bool muted);
  static bool IsTimeFreeze();

  // ---- registering sources
  static void AdditionSoundAudio(engine::AudioSource* source, bool muteInTimeFreeze);
  static void AdditionSoundAudio(const SourceList& sources, bool muteInTimeFreeze);
  static void AdditionMusicAudio(engine::AudioSource* source);
  static void AdditionMusicAudio(const SourceList& sources);

  // ---- toggles and buttons
  void OnSound(bool isOn);
  void OnMusic(bool isOn);
  void OnSoundToggle();
  void OnMusicToggle();
  // Drops destroyed panels and shows the switches on the others.
  static void ForceAllFreshState();
  // Shows the switches on this panel's toggles (without firing them).
  void FreshState();

  // ---- sounds and music
  static void PlaySound(std::string_view group, float volume = 1.0f, std::optional<float> pitch = {},
                        float delay = 0.0f);
  static void PlaySoundDelay(std::string_view group, float delay);
  static void PlaySound(std::string_view group, engine::Transform* at, float volume = 1.0f,
                        std::optional<float> pitch = {}, float delay = 0.0f);
  static engine::AudioSource* PlaySoundWithReturn(std::string_view group, float pitch = 1.0f);
  static void StopSound(std::string_view group);
  static void FadeOutAllOfSound(std::string_view group, float fadeTime);
  static void PlayMusic(std::string_view playlistName, float delayTime = 0.0f, bool ignoreTimeScale = true);
  static void StartPlaylist(std::string_view name);
  static void PauseMusic();
  static void ResumeMusic();
  static void StopMusic();

  // Sets every present source of the list whose mute differs: muting a
  // playing source pauses it, unmuting one that is not playing resumes it.
  static void ToggleList(SourceList& list, bool mute);

  void Start() override;
  void Update() override;

 private:
  static void EnsureTimeFreezeChecker();
  static void Register(SourceList& list, engine::AudioSource* source, bool mute);
  void Init();
  void DebugLine(const std::string& what) const;
};
