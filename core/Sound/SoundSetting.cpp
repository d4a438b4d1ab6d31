/*
 * Keeps two switches, sound and music, in step across the audio manager, static lists of extra
 * audio sources and the toggles on panels. A change goes through MixerMuted or MusicMuted, which
 * write to the manager first and then push the state to the lists with ToggleList; panels read it
 * back in FreshState. The lists and the freeze flag are shared by all instances, so whichever
 * instance updates first after a freeze change applies it. Registering a sound source creates a
 * persistent instance if there is none, so that step also runs in scenes without a panel.
 */
#include "core/Sound/SoundSetting.h"

#include <algorithm>

#include "core/TimeManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"

// The entries are refs that test false once their object is destroyed. Nothing removes them at
// that moment: the lists are pruned at the next registration or panel refresh, so code that walks
// them has to skip empty refs.
std::vector<engine::Ref<SoundSetting>> SoundSetting::soundSettingList;
SoundSetting::SourceList SoundSetting::additionSoundList;
SoundSetting::SourceList SoundSetting::additionSoundMuteInTimeFreezeList;
SoundSetting::SourceList SoundSetting::additionMusicList;
bool SoundSetting::preNotMuteTimeFreeze = false;
engine::Ref<SoundSetting> SoundSetting::TimeFreezeChecker;

KELVOR_REGISTER(SoundSetting) {
  r.Field("debugLog", &SoundSetting::debugLog)
      .Field("addChangeEventListener", &SoundSetting::addChangeEventListener)
      .Field("music", &SoundSetting::music)
      .Field("sound", &SoundSetting::sound);
  r.Method("OnSound", &SoundSetting::OnSound)
      .Method("OnMusic", &SoundSetting::OnMusic)
      .Method("OnSoundToggle", &SoundSetting::OnSoundToggle)
      .Method("OnMusicToggle", &SoundSetting::OnMusicToggle)
      .Method("FreshState", &SoundSetting::FreshState);
}

namespace {
std::string ActiveSceneName() {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s ? s->name() : std::string();
}
void DropDead(SoundSetting::SourceList& list) {
  std::erase_if(list, [](const engine::Ref<engine::AudioSource>& s) { return !s; });
}
bool Contains(const SoundSetting::SourceList& list, const engine::AudioSource* s) {
  return std::any_of(list.begin(), list.end(), [s](const engine::Ref<engine::AudioSource>& e) { return e.get() == s; });
}
}  // namespace

// ---------------------------------------------------------------- the switches

bool SoundSetting::MixerMuted() { return engine::AudioManager::MixerMuted(); }

void SoundSetting::MixerMuted(bool muted) {
  engine::AudioManager::MixerMuted(muted);
  // This list has no freeze rule, so it follows the switch even while time is frozen.
  ToggleList(additionSoundList, muted);
  // Unmuting while time is frozen leaves the freeze list muted: the
  // per-frame step unmutes it when time runs again.
  if (muted || !IsTimeFreeze()) ToggleList(additionSoundMuteInTimeFreezeList, muted);
}

bool SoundSetting::MusicMuted() { return engine::AudioManager::MusicMuted(); }

void SoundSetting::MusicMuted(bool muted) {
  engine::AudioManager::MusicMuted(muted);
  // The list takes the state the manager reports after the write, not the argument.
  ToggleList(additionMusicList, engine::AudioManager::MusicMuted());
  if (muted) {
    engine::AudioManager::PauseAllPlaylists();
  } else if (ActiveSceneName().find("ingame") == std::string::npos) {
    // In a scene whose name contains "ingame", turning music on unmutes the listed sources but
    // leaves the playlists paused.
    engine::AudioManager::UnpauseAllPlaylists();
  }
}

bool SoundSetting::IsTimeFreeze() { return TimeManager::IsTimeFreeze(); }

void SoundSetting::ToggleList(SourceList& list, bool mute) {
  for (auto& ref : list) {
    engine::AudioSource* s = ref.get();
    // A source whose flag already matches is left alone entirely. One that was stopped while
    // unmuted is therefore not resumed by a repeated unmute, and repeating a call costs nothing.
    if (!s || s->mute == mute) continue;
    s->mute = mute;
    if (mute && s->isPlaying()) {
      s->Pause();
    } else if (!mute && !s->isPlaying()) {
      s->UnPause();
    }
  }
}

// ---------------------------------------------------------------- registering

void SoundSetting::EnsureTimeFreezeChecker() {
  // The checker is itself a SoundSetting and reaches this method again from its own Init; the
  // stored ref ends the call there.
  if (TimeFreezeChecker) return;
  engine::GameObject* go = engine::GameObject::Create("SoundsTimeFreezeChecker");
  engine::Object::DontDestroyOnLoad(go);
  TimeFreezeChecker = go->AddComponent<SoundSetting>();
}

// A source already in the list keeps its present mute flag, because the early return comes before
// the assignment.
void SoundSetting::Register(SourceList& list, engine::AudioSource* source, bool mute) {
  DropDead(list);
  if (!source || !engine::IsAlive(source) || Contains(list, source)) return;
  list.emplace_back(source);
  // Only the flag is set here, without a pause. A source that is playing runs on silently, and a
  // later ToggleList(list, false) finds it playing and merely makes it audible.
  source->mute = mute;
}

// A source under the freeze rule that joins while time is frozen starts
// muted, as the sources already listed are.
void SoundSetting::AdditionSoundAudio(engine::AudioSource* source, bool muteInTimeFreeze) {
  EnsureTimeFreezeChecker();
  if (muteInTimeFreeze)
    Register(additionSoundMuteInTimeFreezeList, source, MixerMuted() || IsTimeFreeze());
  else
    Register(additionSoundList, source, MixerMuted());
}

void SoundSetting::AdditionSoundAudio(const SourceList& sources, bool muteInTimeFreeze) {
  EnsureTimeFreezeChecker();
  SourceList& list = muteInTimeFreeze ? additionSoundMuteInTimeFreezeList : additionSoundList;
  DropDead(list);
  for (auto& s : sources)
    if (s && !Contains(list, s.get())) list.push_back(s);
  // ToggleList needs a list it may modify, hence the copy of the const argument. Unlike Register,
  // this sets the state on every given source, those already listed included, and pauses the ones
  // that play while muted.
  SourceList given = sources;
  ToggleList(given, muteInTimeFreeze ? MixerMuted() || IsTimeFreeze() : MixerMuted());
}

// Music has no freeze rule, so no checker is needed here.
void SoundSetting::AdditionMusicAudio(engine::AudioSource* source) {
  Register(additionMusicList, source, MusicMuted());
}

void SoundSetting::AdditionMusicAudio(const SourceList& sources) {
  DropDead(additionMusicList);
  for (auto& s : sources)
    if (s && !Contains(additionMusicList, s.get())) additionMusicList.push_back(s);
  SourceList given = sources;
  ToggleList(given, MusicMuted());
}

// ---------------------------------------------------------------- panels

void SoundSetting::DebugLine(const std::string& what) const {
  if (!debugLog) return;
  engine::Debug::LogError(
      engine::Format("{0} -> {1} {2}", gameObject()->name(), what, engine::Time::realtimeSinceStartup()));
}

// The toggle shows "on" while the manager stores "muted", hence the inversion here and in
// FreshState.
void SoundSetting::OnSound(bool isOn) {
  DebugLine(engine::Format("OnSound set isOn {0}", isOn));
  MixerMuted(!isOn);
}

void SoundSetting::OnMusic(bool isOn) {
  DebugLine(engine::Format("OnMusic set isOn {0}", isOn));
  MusicMuted(!isOn);
}

void SoundSetting::OnSoundToggle() {
  MixerMuted(!MixerMuted());
  // The switch is global, so the other panels have to show the new state too.
  ForceAllFreshState();
}

void SoundSetting::OnMusicToggle() {
  MusicMuted(!MusicMuted());
  ForceAllFreshState();
}

void SoundSetting::ForceAllFreshState() {
  std::erase_if(soundSettingList, [](const engine::Ref<SoundSetting>& s) { return !s; });
  // Walking a copy keeps the loop valid if a refresh adds or removes a panel.
  auto panels = soundSettingList;
  for (auto& p : panels)
    if (p) p->FreshState();
}

void SoundSetting::FreshState() {
  DebugLine("FreshState");
  // Without notifying: showing the state must not write it again.
  if (sound) sound->SetIsOnWithoutNotify(!MixerMuted());
  if (music) music->SetIsOnWithoutNotify(!MusicMuted());
}

void SoundSetting::Init() {
  // Guards against a second run, which would bind the toggle listeners twice.
  if (hasInit) return;
  hasInit = true;
  // The listeners hold this ref instead of a raw pointer, so a toggle that outlives the panel
  // calls nothing.
  engine::Ref<SoundSetting> self(this);
  if (std::find(soundSettingList.begin(), soundSettingList.end(), self) == soundSettingList.end())
    soundSettingList.push_back(self);
  EnsureTimeFreezeChecker();
  if (addChangeEventListener) {
    if (sound)
      sound->onValueChanged.AddListener([self](bool isOn) {
        if (self) self->OnSound(isOn);
      });
    if (music)
      music->onValueChanged.AddListener([self](bool isOn) {
        if (self) self->OnMusic(isOn);
      });
  }
  FreshState();
  viewAdditionSoundList = additionSoundList;
  viewAdditionSoundMuteInTimeFreezeList = additionSoundMuteInTimeFreezeList;
  viewAdditionMusicList = additionMusicList;
}

void SoundSetting::Start() { Init(); }

void SoundSetting::Update() {
  const bool frozen = IsTimeFreeze();
  // When a freeze begins with sound on, frozen is true and the flag false: the list is muted once
  // and the flag becomes true, so later frames skip this. While sound is muted the flag stays
  // behind on purpose of the condition, and the first update after unmuting catches up.
  if (frozen != preNotMuteTimeFreeze && !MixerMuted()) {
    preNotMuteTimeFreeze = frozen;
    ToggleList(additionSoundMuteInTimeFreezeList, frozen);
  }

  const std::string scene = ActiveSceneName();
  // The ref turns empty when the manager it saw is destroyed. Until then only the scene name is
  // tracked.
  if (audioManager) {
    nowScene = scene;
  } else if (scene != nowScene) {
    // After a start or a scene change: apply the saved switches to the lists
    // and to this scene's audio manager.
    nowScene = scene;
    audioManager = engine::AudioManager::Instance();
    // Writing back the value just read is not a no-op: the setter pushes it to the lists and
    // pauses or resumes the playlists.
    MusicMuted(MusicMuted());
    MixerMuted(MixerMuted());
  }

  viewAdditionSoundList = additionSoundList;
  viewAdditionSoundMuteInTimeFreezeList = additionSoundMuteInTimeFreezeList;
  viewAdditionMusicList = additionMusicList;
}

// ---------------------------------------------------------------- sounds and music

void SoundSetting::PlaySound(std::string_view group, float volume, std::optional<float> pitch, float delay) {
  if (group.empty()) return;
  engine::AudioManager::PlaySound(group, volume, pitch, delay);
}

// Passes a pitch of 1 explicitly, where the default of PlaySound hands the manager no pitch at
// all.
void SoundSetting::PlaySoundDelay(std::string_view group, float delay) { PlaySound(group, 1.0f, 1.0f, delay); }

void SoundSetting::PlaySound(std::string_view group, engine::Transform* at, float volume, std::optional<float> pitch,
                             float delay) {
  if (group.empty()) return;
  engine::AudioManager::PlaySoundAtTransform(group, at, volume, pitch, delay);
}

// The result is null for an empty group; callers must also expect whatever the manager returns.
engine::AudioSource* SoundSetting::PlaySoundWithReturn(std::string_view group, float pitch) {
  if (group.empty()) return nullptr;
  return engine::AudioManager::PlaySound(group, 1.0f, pitch);
}

void SoundSetting::StopSound(std::string_view group) {
  if (!group.empty()) engine::AudioManager::StopAllOfSound(group);
}

void SoundSetting::FadeOutAllOfSound(std::string_view group, float fadeTime) {
  if (!group.empty()) engine::AudioManager::FadeOutAllOfSound(group, fadeTime);
}

void SoundSetting::PlayMusic(std::string_view playlistName, float delayTime, bool ignoreTimeScale) {
  if (playlistName.empty()) return;
  if (delayTime <= 0.0f) {
    StartPlaylist(playlistName);
    return;
  }
  // The name is copied into a string because the caller's view may be gone when the delay ends.
  // StartPlaylist compares with the current playlist at that later moment, not now.
  engine::Tweens::DelayedCall(delayTime, [name = std::string(playlistName)] { StartPlaylist(name); },
                              ignoreTimeScale);
}

void SoundSetting::StartPlaylist(std::string_view name) {
  if (name.empty()) return;
  // A playing list of that name is never restarted; an unknown name is
  // tried (and logged) once.
  if (!engine::AudioManager::PlaylistIsPlaying()) {
    engine::AudioManager::StartPlaylist(name);
    return;
  }
  if (engine::AudioManager::CurrentPlaylistName() != name) engine::AudioManager::StartPlaylist(name);
}

void SoundSetting::PauseMusic() { engine::AudioManager::PauseAllPlaylists(); }
void SoundSetting::ResumeMusic() { engine::AudioManager::UnpauseAllPlaylists(); }
void SoundSetting::StopMusic() { engine::AudioManager::StopAllPlaylists(); }
