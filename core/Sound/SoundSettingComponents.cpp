/*
 * Components that feed audio sources and names into the static interface of SoundSetting. The
 * registering ones hand over their sources at Start and leave muting and pausing to the shared
 * lists, so none of them watches the switches or the freeze itself. Repeated registration is
 * expected, since SoundSetting skips sources it already lists. The other two start a playlist
 * shortly after start and play a sound group on request.
 */
#include "core/Sound/SoundSettingComponents.h"

#include <algorithm>

KELVOR_REGISTER(SoundSetting_AudioSource) {
  r.Field("isMusicList", &SoundSetting_AudioSource::isMusicList)
      .Field("muteInTimeFreeze", &SoundSetting_AudioSource::muteInTimeFreeze)
      .Field("items", &SoundSetting_AudioSource::items)
      .Field("autoDetectSelfChild", &SoundSetting_AudioSource::autoDetectSelfChild);
  r.Method("CollectItems", &SoundSetting_AudioSource::CollectItems);
}
KELVOR_REGISTER(SoundVolumeCheck) { r.Field("targetAudioSource", &SoundVolumeCheck::targetAudioSource); }
KELVOR_REGISTER(BGMStayCtrl) { r.Field("MusicName", &BGMStayCtrl::MusicName); }
KELVOR_REGISTER(SoundOpenClose) {
  r.Field("audioSource", &SoundOpenClose::audioSource);
  r.Method("CloseAudioSource", &SoundOpenClose::CloseAudioSource)
      .Method("OpenAudioSource", &SoundOpenClose::OpenAudioSource);
}
KELVOR_REGISTER(SonmixPlaySound) {
  r.Field("audioGroupName", &SonmixPlaySound::audioGroupName);
  r.Method("PlaySound", &SonmixPlaySound::PlaySound);
}

// ---------------------------------------------------------------- SoundSetting_AudioSource

void SoundSetting_AudioSource::CollectItems() {
  // Replaces whatever was in items, entries set by hand included.
  items.clear();
  for (auto* s : GetComponentsInChildren<engine::AudioSource>(true)) items.emplace_back(s);
}

// For music, muteInTimeFreeze has no effect, as the music list has no freeze rule.
void SoundSetting_AudioSource::RegisterOne(engine::AudioSource* source) const {
  if (isMusicList)
    SoundSetting::AdditionMusicAudio(source);
  else
    SoundSetting::AdditionSoundAudio(source, muteInTimeFreeze);
}

// Registers items as one list, so a source already playing while its switch is off is paused as
// well as muted.
void SoundSetting_AudioSource::Start() {
  if (isMusicList)
    SoundSetting::AdditionMusicAudio(items);
  else
    SoundSetting::AdditionSoundAudio(items, muteInTimeFreeze);
}

void SoundSetting_AudioSource::Update() {
  if (!autoDetectSelfChild) return;
  std::erase_if(childTransforms, [](const engine::Ref<engine::Transform>& t) { return !t; });
  engine::Transform* self = transform();
  const int count = self->childCount();
  // The count is a cheap test that spares the scan on most frames. With 3 children known and a
  // fourth added, 3 differs from 4 and the loop finds the one new child. On the first update
  // nothing is known yet, so all existing children are examined.
  if (static_cast<int>(childTransforms.size()) == count) return;
  for (int i = 0; i < count; ++i) {
    engine::Transform* child = self->GetChild(i);
    if (!child) continue;
    const bool seen = std::any_of(childTransforms.begin(), childTransforms.end(),
                                  [child](const engine::Ref<engine::Transform>& t) { return t.get() == child; });
    if (seen) continue;
    // Recorded whether or not it has an audio source, so each child is examined once. Only direct
    // children count, and only a source on the child itself.
    childTransforms.emplace_back(child);
    if (auto* src = child->GetComponent<engine::AudioSource>()) RegisterOne(src);
  }
}

// ---------------------------------------------------------------- SoundVolumeCheck

void SoundVolumeCheck::Start() {
  // A source set beforehand wins over the one on this object. If neither exists, the registration
  // ignores the null.
  if (!targetAudioSource) targetAudioSource = GetComponent<engine::AudioSource>();
  SoundSetting::AdditionSoundAudio(targetAudioSource.get(), true);
}

// ---------------------------------------------------------------- BGMStayCtrl

// Game time: a screen that opens frozen starts its music when time runs.
void BGMStayCtrl::Start() { StartCoroutine(PlayLater()); }

engine::Coroutine BGMStayCtrl::PlayLater() {
  co_await engine::WaitForSeconds(0.1f);
  // The name is read after the wait, so a change to MusicName within the first 0.1 s still counts.
  // An empty name starts nothing.
  SoundSetting::StartPlaylist(MusicName);
}

// ---------------------------------------------------------------- SoundOpenClose

void SoundOpenClose::Start() {
  auto& center = engine::NotificationCenter::DefaultCenter();
  // Only names are passed, the same ones under which the two handlers are registered above; keep
  // them equal when renaming.
  center.AddObserver(this, "CloseAudioSource");
  center.AddObserver(this, "OpenAudioSource");
  SearchAndRegister();
}

// Pairs with the AddObserver calls in Start, so the center does not keep an observer that is gone.
void SoundOpenClose::OnDestroy() { engine::NotificationCenter::DefaultCenter().RemoveObserver(this); }

void SoundOpenClose::SearchAndRegister() {
  audioSource.clear();
  for (auto* s : GetComponentsInChildren<engine::AudioSource>(false)) audioSource.emplace_back(s);
  // Sources found before are not listed twice, but the current state is applied to all of them
  // again. A source that has become active during a freeze is thus muted and paused here.
  SoundSetting::AdditionSoundAudio(audioSource, true);
}

void SoundOpenClose::CloseAudioSource(const engine::Notification&) { SearchAndRegister(); }

void SoundOpenClose::OpenAudioSource(const engine::Notification&) {}

// ---------------------------------------------------------------- SonmixPlaySound

void SonmixPlaySound::PlaySound() { SoundSetting::PlaySound(audioGroupName, 1.0f); }
