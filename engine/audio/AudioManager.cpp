/*
 * Plays named sound groups and playlists through audio sources, with settings read from a JSON
 * asset on the first lookup or added in code. The static calls find or create one current manager,
 * and Play then picks a variation, takes a voice from a pool and configures its source. Music runs
 * separately: a playlist controller keeps its own state and one source, asks the manager for the
 * playlist by name, and moves on when Update sees that the song has ended. Mute switches and
 * volumes live in Prefs, so sounds and songs started later pick them up. Event sounds enter
 * through the same Play with their kind attached.
 */
#include "engine/audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/platform/Files.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"

namespace engine {

KELVOR_REGISTER(AudioManager) { r.Field("definitions", &AudioManager::definitions); }

namespace {

// These strings name values already in the settings store. Changing one makes the saved value
// unreachable, and the reader falls back to its default (not muted, volume 1).
constexpr const char* kSfxMuteKey = "MA_sfxMute";
constexpr const char* kMusicMuteKey = "MA_musicMute";
constexpr const char* kMixerVolumeKey = "MA_mixerVolume";
constexpr const char* kMusicVolumeKey = "MA_musicVolume";

// The Ref is allocated once and never freed, so no destructor runs for it at program exit, when
// other statics may already be gone.
Ref<AudioManager>& Current() {
  static auto* r = new Ref<AudioManager>();
  return *r;
}

float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

// Readers of optional typed members of a definitions entry; a member of the
// wrong type is reported and the entry keeps its default.
struct EntryReader {
  // The reader holds references only, so the file name and the JSON entry must outlive it. The
  // entry label is its own copy.
  const std::string& file;
  std::string entry;
  const Json& j;
  // Turns false on the first bad member and stays so. ReadClipEntry drops the whole entry on it,
  // while groups and playlists go on with the default for that member.
  bool ok = true;
  void Error(const std::string& m) {
    Debug::LogError(Format("{0}: {1}: {2}", file, entry, m));
    ok = false;
  }
  // An absent key is no error and leaves the default in place. A group "volume" of 1.5 is outside
  // 0 to 1, so it is logged and the group keeps 1.0.
  void Num(const char* key, float& out, float min, float max) {
    if (!j.contains(key)) return;
    const Json& v = j[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < min || v.get<double>() > max) {
      Error(Format("\"{0}\" must be a number from {1} to {2}", key, min, max));
      return;
    }
    out = v.get<float>();
  }
  void Int(const char* key, int& out, int min) {
    if (!j.contains(key)) return;
    const Json& v = j[key];
    // Reading as 64 bits first lets the range test run before the value is narrowed. The cap of
    // 1000000 guarantees that the later get<int> fits.
    if (!v.is_number_integer() || v.get<int64_t>() < min || v.get<int64_t>() > 1000000) {
      Error(Format("\"{0}\" must be a whole number >= {1}", key, min));
      return;
    }
    out = v.get<int>();
  }
  void Bool(const char* key, bool& out) {
    if (!j.contains(key)) return;
    if (!j[key].is_boolean()) {
      Error(Format("\"{0}\" must be true or false", key));
      return;
    }
    out = j[key].get<bool>();
  }
  void Str(const char* key, std::string& out) {
    if (!j.contains(key)) return;
    if (!j[key].is_string()) {
      Error(Format("\"{0}\" must be a text", key));
      return;
    }
    out = j[key].get<std::string>();
  }
};

// A variation or song: "path" or {"clip": path, "length": s, "volume": v, "pitch": p}.
bool ReadClipEntry(const std::string& file, const std::string& entry, const Json& j, std::string& clip,
                   float& length, float& volume, float* pitch) {
  // The short form sets only the path, so length, volume and pitch keep the defaults of the
  // caller's struct.
  if (j.is_string()) {
    clip = j.get<std::string>();
    if (clip.empty()) {
      Debug::LogError(Format("{0}: {1}: an empty clip path", file, entry));
      return false;
    }
    return true;
  }
  if (!j.is_object()) {
    Debug::LogError(Format("{0}: {1}: expected a clip path or an object with \"clip\" or \"length\"", file, entry));
    return false;
  }
  EntryReader r{file, entry, j};
  r.Str("clip", clip);
  r.Num("length", length, 0.0f, 86400.0f);
  r.Num("volume", volume, 0.0f, 1.0f);
  // Songs pass a null pitch pointer, so a "pitch" member in a song is neither read nor reported.
  if (pitch) r.Num("pitch", *pitch, -3.0f, 3.0f);
  if (!r.ok) return false;
  // The caller's length starts at -1 and Num refuses negative numbers, so a length below zero here
  // means none was given. A length of 0 counts as given and makes a placeholder.
  if (clip.empty() && length < 0.0f) {
    Debug::LogError(Format("{0}: {1}: needs a \"clip\" path or a placeholder \"length\"", file, entry));
    return false;
  }
  return true;
}

// Labels an entry for log messages: sound group "buy" when it has a text name, otherwise sound
// group #3. The index counts from 0.
std::string EntryName(const char* what, const Json& j, size_t index) {
  if (j.is_object() && j.contains("name") && j["name"].is_string())
    return Format("{0} \"{1}\"", what, j["name"].get<std::string>());
  return Format("{0} #{1}", what, index);
}

// Looks only and never creates. If the object of that name carries no controller, the search falls
// through to the first controller of the type.
PlaylistController* FindMainController() {
  if (GameObject* go = GameObject::Find("PlaylistController"))
    if (auto* c = go->GetComponent<PlaylistController>()) return c;
  return FindObjectOfType<PlaylistController>();
}

}  // namespace

// ---------------------------------------------------------------- life
AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

void AudioManager::Awake() {
  // The first manager to wake becomes the current one, and a second one does not displace it.
  if (!Current()) Current() = Ref<AudioManager>(this);
  // The live master volume starts from the saved music volume. Later changes through
  // PlaylistMasterVolume are not written back.
  playlistMasterVolume = MusicVolume();
}

void AudioManager::OnDestroy() {
  // Only the current manager clears the reference. Without the test, destroying a spare manager
  // would drop the one in use.
  if (Current().get() == this) Current().reset();
}

AudioManager* AudioManager::InstanceIfAny() {
  // A manager already marked for destruction is passed over even though the reference still holds
  // it, and the search below may then find a replacement.
  if (AudioManager* m = Current().get(); m && !m->destroyRequested()) return m;
  if (AudioManager* m = FindObjectOfType<AudioManager>()) {
    Current() = Ref<AudioManager>(m);
    return m;
  }
  return nullptr;
}

// Callers must handle null, which comes back when the runtime is not initialized, since no object
// can be created then.
AudioManager* AudioManager::Instance() {
  if (AudioManager* m = InstanceIfAny()) return m;
  if (!Runtime::initialized()) {
    Debug::LogError("AudioManager: the runtime is not running; no sound can play");
    return nullptr;
  }
  GameObject* go = GameObject::Create("AudioManager");
  auto* m = go->AddComponent<AudioManager>();
  // Awake fills the reference only when it is empty. If it still holds a manager that is being
  // destroyed, this assignment is what puts the new one in its place.
  Current() = Ref<AudioManager>(m);
  return m;
}

// ---------------------------------------------------------------- definitions
void AudioManager::ensureLoaded() {
  if (loaded_) return;
  // Set before the attempt, so a missing or broken file is reported once and not again on each
  // lookup.
  loaded_ = true;
  if (definitions.empty()) return;
  std::error_code ec;
  if (!Files::IsSafeRelativePath(definitions) || !std::filesystem::is_regular_file(Assets::Root() / definitions, ec)) {
    Debug::LogWarning(Format("AudioManager: no sound definitions at assets/{0}", definitions), this);
    return;
  }
  LoadDefinitions(definitions);
}

Ref<AudioClip> AudioManager::resolveClip(const std::string& path, float length, const std::string& owner,
                                         const std::string& placeholderName) {
  // A path wins over a length. When the path does not load, the result is null even if a length
  // was given, and the caller drops that variation or song.
  if (!path.empty()) {
    AudioClip* c = Resources::Load<AudioClip>(path);
    if (!c) {
      Debug::LogError(Format("AudioManager: {0}: missing audio clip \"{1}\" (assets/audio/{1}.json or .wav)", owner,
                             path),
                      this);
      return nullptr;
    }
    return Ref<AudioClip>(c);
  }
  auto clip = std::make_unique<AudioClip>(placeholderName, length);
  Ref<AudioClip> ref(clip.get());
  // The manager owns placeholder clips through this list, and groups hold only a Ref. Growing the
  // vector moves the pointers and not the clips, so the Ref made above stays good.
  placeholders_.push_back(std::move(clip));
  return ref;
}

void AudioManager::AddSoundGroup(SoundGroup group) {
  // From here on ensureLoaded does nothing. If the first group comes from code before any lookup,
  // the definitions file is read only by an explicit LoadDefinitions call.
  loaded_ = true;  // code-defined groups do not wait for the file
  std::string owner = "sound group \"" + group.name + "\"";
  std::vector<SoundVariation> kept;
  for (auto& v : group.variations) {
    if (!v.clip) v.clip = resolveClip(v.clipPath, v.length, owner, group.name);
    // Variations without a clip are left out here, so Play can use any variation it draws without
    // checking its clip. The list may end up empty, which Play tests for.
    if (v.clip) kept.push_back(std::move(v));
  }
  group.variations = std::move(kept);
  for (auto& g : groups_)
    if (g.name == group.name) {
      g = std::move(group);
      return;
    }
  groups_.push_back(std::move(group));
}

void AudioManager::AddPlaylist(Playlist playlist) {
  loaded_ = true;
  std::vector<PlaylistSong> kept;
  for (auto& s : playlist.songs) {
    if (!s.clip) s.clip = resolveClip(s.clipPath, s.length, "playlist \"" + playlist.name + "\"", playlist.name);
    if (s.clip) kept.push_back(std::move(s));
  }
  playlist.songs = std::move(kept);
  for (auto& p : playlists_)
    if (p.name == playlist.name) {
      p = std::move(playlist);
      return;
    }
  playlists_.push_back(std::move(playlist));
}

// The lookup is const but may load the definitions first, hence the cast. The pointer refers into
// the vector, so it must not be kept across a later AddSoundGroup, which can move or overwrite the
// group.
const SoundGroup* AudioManager::FindSoundGroup(std::string_view name) const {
  const_cast<AudioManager*>(this)->ensureLoaded();
  for (auto& g : groups_)
    if (g.name == name) return &g;
  return nullptr;
}

const Playlist* AudioManager::FindPlaylist(std::string_view name) const {
  const_cast<AudioManager*>(this)->ensureLoaded();
  for (auto& p : playlists_)
    if (p.name == name) return &p;
  return nullptr;
}

// Bad entries are logged and skipped one by one, and a faulty "groups" does not keep "playlists"
// from loading. True therefore means that the file was read as an object, not that each entry was
// good.
bool AudioManager::LoadDefinitions(std::string_view assetPath) {
  loaded_ = true;
  std::string file(assetPath);
  auto doc = Assets::ReadJson(file);
  if (!doc) return false;  // logged with the file
  if (!doc->is_object()) {
    Debug::LogError(file + ": expected an object with \"groups\" and \"playlists\"");
    return false;
  }
  const Json& d = *doc;
  if (d.contains("groups")) {
    if (!d["groups"].is_array()) {
      Debug::LogError(file + ": \"groups\" must be a list");
    } else {
      size_t i = 0;
      for (const Json& gj : d["groups"]) {
        // The index advances for skipped entries too, so the number in a message matches the
        // position in the file.
        std::string entry = EntryName("sound group", gj, i++);
        if (!gj.is_object() || !gj.contains("name") || !gj["name"].is_string() ||
            gj["name"].get<std::string>().empty()) {
          Debug::LogError(Format("{0}: {1}: needs a \"name\"", file, entry));
          continue;
        }
        SoundGroup g;
        g.name = gj["name"].get<std::string>();
        EntryReader r{file, entry, gj};
        r.Num("volume", g.volume, 0.0f, 1.0f);
        r.Int("voices", g.voices, 1);
        r.Bool("loop", g.loop);
        r.Num("spatialBlend", g.spatialBlend, 0.0f, 1.0f);
        r.Num("minDistance", g.minDistance, 0.0f, 1e9f);
        r.Num("maxDistance", g.maxDistance, 0.0f, 1e9f);
        Json vars = Json::array();
        if (gj.contains("variations")) {
          if (!gj["variations"].is_array())
            r.Error("\"variations\" must be a list");
          else
            vars = gj["variations"];
        } else if (gj.contains("clip") || gj.contains("length")) {
          // Short form: "clip" and "length" on the group itself become its single variation. The
          // volume is not copied, since Play multiplies group and variation volume. A group volume
          // of 0.5 gives 0.5 × 1.0, where a copy would give 0.25.
          Json one = Json::object();
          for (const char* k : {"clip", "length"})
            if (gj.contains(k)) one[k] = gj[k];
          vars.push_back(one);
        }
        size_t vi = 0;
        for (const Json& vj : vars) {
          SoundVariation v;
          if (ReadClipEntry(file, Format("{0} variation #{1}", entry, vi++), vj, v.clipPath, v.length, v.volume,
                            &v.pitch))
            g.variations.push_back(std::move(v));
        }
        // The group is still added, so a later Play reports that it has no clip and not that the
        // name is unknown.
        if (g.variations.empty()) Debug::LogError(Format("{0}: {1}: has no clip to play", file, entry));
        AddSoundGroup(std::move(g));
      }
    }
  }
  if (d.contains("playlists")) {
    if (!d["playlists"].is_array()) {
      Debug::LogError(file + ": \"playlists\" must be a list");
    } else {
      size_t i = 0;
      for (const Json& pj : d["playlists"]) {
        std::string entry = EntryName("playlist", pj, i++);
        if (!pj.is_object() || !pj.contains("name") || !pj["name"].is_string() ||
            pj["name"].get<std::string>().empty()) {
          Debug::LogError(Format("{0}: {1}: needs a \"name\"", file, entry));
          continue;
        }
        Playlist p;
        p.name = pj["name"].get<std::string>();
        EntryReader r{file, entry, pj};
        r.Bool("loop", p.loop);
        r.Bool("shuffle", p.shuffle);
        r.Bool("songLoop", p.songLoop);
        if (pj.contains("songs") && pj["songs"].is_array()) {
          size_t si = 0;
          for (const Json& sj : pj["songs"]) {
            PlaylistSong s;
            if (ReadClipEntry(file, Format("{0} song #{1}", entry, si++), sj, s.clipPath, s.length, s.volume, nullptr))
              p.songs.push_back(std::move(s));
          }
        } else if (pj.contains("songs")) {
          r.Error("\"songs\" must be a list");
        }
        if (p.songs.empty()) Debug::LogError(Format("{0}: {1}: has no songs", file, entry));
        AddPlaylist(std::move(p));
      }
    }
  }
  return true;
}

// ---------------------------------------------------------------- voices
AudioManager::Voice& AudioManager::voiceFor(const SoundGroup& g) {
  // Sources can be destroyed from outside. Their voices go first, because the loop below
  // dereferences each source.
  std::erase_if(voices_, [](const Voice& v) { return !v.source; });
  Voice* oldest = nullptr;
  int count = 0;
  for (auto& v : voices_) {
    if (v.group != g.name) continue;
    // An idle voice of the group is reused at once. A paused one counts as busy, so it can still
    // be resumed.
    if (!v.source->isPlaying() && !v.source->isPaused()) return v;
    ++count;
    if (!oldest || v.serial < oldest->serial) oldest = &v;
  }
  // At the limit the voice started longest ago is taken over. With voices = 2 and serials 5 and 9
  // both busy, the voice with serial 5 is stopped and returned. The reference is good only until
  // the next call, which may erase or add voices.
  if (oldest && count >= g.voices) {
    oldest->source->Stop();
    return *oldest;
  }
  GameObject* go = GameObject::Create(g.name, gameObject()->scene());
  go->transform()->SetParent(transform(), false);
  auto* src = go->AddComponent<AudioSource>();
  src->playOnAwake = false;
  // The serial 0 is a filler that Play replaces at once with the next number.
  voices_.push_back(Voice{g.name, Ref<AudioSource>(src), nullptr, 0});
  return voices_.back();
}

AudioSource* AudioManager::Play(std::string_view group, float volume, std::optional<float> pitch, float delay,
                                const glm::vec3* position, Transform* follow, int eventKind) {
  if (group.empty()) return nullptr;
  const SoundGroup* g = FindSoundGroup(group);
  if (!g) {
    Debug::LogError(Format("AudioManager: no sound group named \"{0}\"", group), this);
    return nullptr;
  }
  if (g->variations.empty()) {
    Debug::LogError(Format("AudioManager: the sound group \"{0}\" has no clip to play", group), this);
    return nullptr;
  }
  // Indexing relies on Range leaving out its upper bound: three variations give 0, 1 or 2.
  const SoundVariation& var = g->variations[static_cast<size_t>(Random::Range(0, static_cast<int>(g->variations.size())))];
  Voice& v = voiceFor(*g);
  AudioSource* s = v.source.get();
  // A reused source still carries the settings of its last sound, so each one is written again
  // before it starts.
  s->clip = var.clip;
  // Only the product is clamped, so a factor above 1 can make up for a low one: 2.0 × 1.0 × 0.4 ×
  // 1.0 gives 0.8. A volume that is not finite counts as 1.
  s->volume = Clamp01((std::isfinite(volume) ? volume : 1.0f) * var.volume * g->volume * MixerVolume());
  s->pitch = pitch && std::isfinite(*pitch) ? *pitch : var.pitch;
  s->mute = MixerMuted();
  s->loop = g->loop;
  s->recordGroup = g->name;
  s->recordEventKind = eventKind;
  // Serials only grow, which is how voiceFor tells the oldest voice.
  v.serial = nextSerial_++;
  if (follow && IsAlive(follow)) {
    v.follow = Ref<Transform>(follow);
    s->transform()->position(follow->position());
  } else {
    // Without this a reused voice would keep following the transform of its previous sound.
    v.follow.reset();
  }
  if (position || v.follow) {
    s->spatialBlend = g->spatialBlend;
    s->minDistance = g->minDistance;
    s->maxDistance = g->maxDistance;
    if (position) s->transform()->position(*position);
  } else {
    // Flat plays also go back to the manager's own position, so nothing remains of an earlier
    // placed sound.
    s->spatialBlend = 0.0f;
    s->transform()->localPosition(glm::vec3(0.0f));
  }
  // A zero, negative or NaN delay fails this test and the sound starts at once.
  if (delay > 0.0f)
    s->PlayDelayed(delay);
  else
    s->Play();
  return s;
}

void AudioManager::LateUpdate() {
  // Only playing voices are moved, and a voice with nothing to follow stays where Play put it.
  for (auto& v : voices_)
    if (v.source && v.follow && v.source->isPlaying()) v.source->transform()->position(v.follow->position());
}

// ---------------------------------------------------------------- statics: groups
AudioSource* AudioManager::PlaySound(std::string_view group, float volume, std::optional<float> pitch, float delay) {
  // Tested before Instance, so an empty name does not create a manager as a side effect.
  if (group.empty()) return nullptr;
  AudioManager* m = Instance();
  return m ? m->Play(group, volume, pitch, delay, nullptr, nullptr, 0) : nullptr;
}
AudioSource* AudioManager::PlaySoundAtPosition(std::string_view group, const glm::vec3& position, float volume,
                                               std::optional<float> pitch, float delay) {
  if (group.empty()) return nullptr;
  AudioManager* m = Instance();
  return m ? m->Play(group, volume, pitch, delay, &position, nullptr, 0) : nullptr;
}
AudioSource* AudioManager::PlaySoundAtTransform(std::string_view group, Transform* follow, float volume,
                                                std::optional<float> pitch, float delay) {
  if (group.empty()) return nullptr;
  AudioManager* m = Instance();
  if (!m) return nullptr;
  // When there is nothing to follow, the sound is still heard, played flat.
  if (!follow || !IsAlive(follow)) return m->Play(group, volume, pitch, delay, nullptr, nullptr, 0);
  return m->Play(group, volume, pitch, delay, nullptr, follow, 0);
}

void AudioManager::StopAllOfSound(std::string_view group) {
  // Uses InstanceIfAny, as the fades and queries below do: with no manager there is nothing to
  // stop, and none should be created for it.
  if (AudioManager* m = InstanceIfAny())
    for (auto& v : m->voices_)
      if (v.source && v.group == group) v.source->Stop();
}
void AudioManager::FadeOutAllOfSound(std::string_view group, float seconds) {
  if (AudioManager* m = InstanceIfAny())
    for (auto& v : m->voices_)
      if (v.source && v.group == group && (v.source->isPlaying() || v.source->isPaused()))
        v.source->FadeTo(0.0f, seconds, true);
}
// Changes only voices that are playing or paused now. The next Play computes its volume afresh
// from the group, so the fade does not carry over to later sounds.
void AudioManager::FadeSoundGroupToVolume(std::string_view group, float volume, float seconds) {
  if (AudioManager* m = InstanceIfAny())
    for (auto& v : m->voices_)
      if (v.source && v.group == group && (v.source->isPlaying() || v.source->isPaused()))
        v.source->FadeTo(volume, seconds, false);
}
bool AudioManager::IsSoundGroupPlaying(std::string_view group) {
  if (AudioManager* m = InstanceIfAny())
    for (auto& v : m->voices_)
      if (v.source && v.group == group && v.source->isPlaying()) return true;
  return false;
}
void AudioManager::StopAllSoundEffects() {
  if (AudioManager* m = InstanceIfAny())
    for (auto& v : m->voices_)
      if (v.source) v.source->Stop();
}
void AudioManager::StopEverything() {
  StopAllSoundEffects();
  StopAllPlaylists();
}

// ---------------------------------------------------------------- statics: playlists
PlaylistController* AudioManager::MainPlaylistController() {
  if (PlaylistController* c = FindMainController()) return c;
  AudioManager* m = Instance();
  if (!m) return nullptr;
  GameObject* go = GameObject::Create("PlaylistController", m->gameObject()->scene());
  go->transform()->SetParent(m->transform(), false);
  return go->AddComponent<PlaylistController>();
}
std::vector<PlaylistController*> AudioManager::PlaylistControllers() { return FindObjectsOfType<PlaylistController>(); }

// Starting may create the manager and a controller. The stop, next and query calls below use only
// a controller that already exists.
void AudioManager::StartPlaylist(std::string_view name) {
  if (name.empty()) return;
  if (PlaylistController* c = MainPlaylistController()) c->StartPlaylist(name);
}
void AudioManager::StopPlaylist() {
  if (PlaylistController* c = FindMainController()) c->StopPlaylist();
}
void AudioManager::StopAllPlaylists() {
  for (auto* c : PlaylistControllers()) c->StopPlaylist();
}
void AudioManager::PauseAllPlaylists() {
  for (auto* c : PlaylistControllers()) c->PausePlaylist();
}
void AudioManager::UnpauseAllPlaylists() {
  for (auto* c : PlaylistControllers()) c->UnpausePlaylist();
}
void AudioManager::PlaylistNextClip() {
  if (PlaylistController* c = FindMainController()) c->PlayNextSong();
}
bool AudioManager::PlaylistIsPlaying() {
  PlaylistController* c = FindMainController();
  return c && c->isPlaying();
}
std::string AudioManager::CurrentPlaylistName() {
  PlaylistController* c = FindMainController();
  return c ? c->currentPlaylistName() : std::string();
}

// ---------------------------------------------------------------- statics: switches
bool AudioManager::MixerMuted() { return Prefs::GetInt(kSfxMuteKey, 0) != 0; }
void AudioManager::MixerMuted(bool muted) {
  // The saved value covers sounds started later, because Play reads it each time. The loop below
  // covers the voices that already exist.
  Prefs::SetInt(kSfxMuteKey, muted ? 1 : 0);
  if (AudioManager* m = InstanceIfAny())
    for (auto& v : m->voices_)
      if (v.source) v.source->mute = muted;
}
bool AudioManager::MusicMuted() { return Prefs::GetInt(kMusicMuteKey, 0) != 0; }
void AudioManager::MusicMuted(bool muted) {
  Prefs::SetInt(kMusicMuteKey, muted ? 1 : 0);
  for (auto* c : FindObjectsOfType<PlaylistController>(true)) c->SetMute(muted);
}
float AudioManager::MixerVolume() { return Clamp01(Prefs::GetFloat(kMixerVolumeKey, 1.0f)); }
void AudioManager::MixerVolume(float v) { Prefs::SetFloat(kMixerVolumeKey, Clamp01(v)); }
float AudioManager::MusicVolume() { return Clamp01(Prefs::GetFloat(kMusicVolumeKey, 1.0f)); }
void AudioManager::MusicVolume(float v) {
  Prefs::SetFloat(kMusicVolumeKey, Clamp01(v));
  // With no manager yet, the saved value is enough, as Awake copies it into the new one.
  if (AudioManager* m = InstanceIfAny()) m->playlistMasterVolume = Clamp01(v);
}
float AudioManager::PlaylistMasterVolume() {
  AudioManager* m = InstanceIfAny();
  return m ? m->playlistMasterVolume : MusicVolume();
}
void AudioManager::PlaylistMasterVolume(float v) {
  if (AudioManager* m = Instance()) m->playlistMasterVolume = Clamp01(v);
}

// ================================================================ PlaylistController
KELVOR_REGISTER(PlaylistController) {
  r.Field("startPlaylistName", &PlaylistController::startPlaylistName)
      .Field("startOnStart", &PlaylistController::startOnStart);
  r.Method("PausePlaylist", &PlaylistController::PausePlaylist)
      .Method("UnpausePlaylist", &PlaylistController::UnpausePlaylist)
      .Method("StopPlaylist", &PlaylistController::StopPlaylist)
      .Method("PlayNextSong", &PlaylistController::PlayNextSong);
  // Returns false when there is no argument or it is not a text, and in that case the controller
  // is left untouched.
  r.MethodFn("StartPlaylist", [](PlaylistController& c, const MethodArg* a) {
    auto name = a ? a->As<std::string>() : std::nullopt;
    if (!name) return false;
    c.StartPlaylist(*name);
    return true;
  });
}

// An AudioSource already on the object is adopted with its own settings. Only one added here has
// playOnAwake turned off.
AudioSource* PlaylistController::ensureSource() {
  if (AudioSource* s = source_.get()) return s;
  AudioSource* s = GetComponent<AudioSource>();
  if (!s) {
    s = gameObject()->AddComponent<AudioSource>();
    s->playOnAwake = false;
  }
  source_ = Ref<AudioSource>(s);
  return s;
}

void PlaylistController::Awake() { ensureSource(); }

void PlaylistController::Start() {
  // The state test leaves alone a playlist that other code started before this Start ran.
  if (startOnStart && !startPlaylistName.empty() && state_ == State::Stopped) StartPlaylist(startPlaylistName);
}

void PlaylistController::StartPlaylist(std::string_view name) {
  if (name.empty()) return;
  if (name == current_ && state_ == State::Playing) return;  // never restart the current one
  if (name == current_ && state_ == State::Paused) {
    UnpausePlaylist();
    return;
  }
  // A stopped playlist gets here even when the name is the current one, because StopPlaylist keeps
  // the name, so it starts over.
  AudioManager* m = AudioManager::Instance();
  const Playlist* p = m ? m->FindPlaylist(name) : nullptr;
  if (!p) {
    Debug::LogError(Format("PlaylistController: no playlist named \"{0}\"", name), this);
    return;
  }
  if (p->songs.empty()) {
    Debug::LogError(Format("PlaylistController: the playlist \"{0}\" has no songs", name), this);
    return;
  }
  // Set only once the playlist is known to have songs, so a failed call leaves the present music
  // and name as they were.
  current_ = p->name;
  int first = p->shuffle ? Random::Range(0, static_cast<int>(p->songs.size())) : 0;
  playSong(*p, first);
}

// The index must lie within p.songs, as nothing is checked here. Both callers test for an empty
// list and compute the index from its size.
void PlaylistController::playSong(const Playlist& p, int index) {
  AudioSource* s = ensureSource();
  s->Stop();
  const PlaylistSong& song = p.songs[static_cast<size_t>(index)];
  s->clip = song.clip;
  s->volume = std::clamp(song.volume * AudioManager::PlaylistMasterVolume(), 0.0f, 1.0f);
  s->mute = AudioManager::MusicMuted();
  // Update moves on only after the source stops, so a looping song holds its place until something
  // else asks for a change.
  s->loop = p.songLoop;
  s->spatialBlend = 0.0f;
  s->recordPlaylist = p.name;
  s->recordMusic = true;
  song_ = index;
  state_ = State::Playing;
  s->Play();
}

void PlaylistController::PausePlaylist() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  if (AudioSource* s = source_.get()) s->Pause();
}

void PlaylistController::UnpausePlaylist() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  if (AudioSource* s = source_.get()) s->UnPause();
}

void PlaylistController::StopPlaylist() {
  if (state_ == State::Stopped) return;
  state_ = State::Stopped;
  // With -1, PlayNextSong without shuffle computes -1 + 1 and begins again at the first song.
  song_ = -1;
  if (AudioSource* s = source_.get()) s->Stop();
}

void PlaylistController::PlayNextSong() {
  if (current_.empty()) return;
  AudioManager* m = AudioManager::Instance();
  const Playlist* p = m ? m->FindPlaylist(current_) : nullptr;
  if (!p || p->songs.empty()) return;
  int n = static_cast<int>(p->songs.size());
  int next = song_ + 1;
  if (p->shuffle && n > 1) {
    // Draws from one value fewer and shifts the upper part past the current song. With n = 4 and
    // song_ = 1 the draw is 0, 1 or 2, which becomes 0, 2 or 3, each equally likely. A single song
    // skips this branch, as there is no other to draw, and the loop flag decides.
    next = Random::Range(0, n - 1);
    if (next >= song_) ++next;  // any song but the current one
  } else if (next >= n) {
    if (!p->loop) {
      StopPlaylist();
      return;
    }
    next = 0;
  }
  playSong(*p, next);
}

void PlaylistController::SetMute(bool muted) {
  if (AudioSource* s = ensureSource()) s->mute = muted;
}

void PlaylistController::Update() {
  // Needed for the end test below: a stopped controller has a silent source too and must not start
  // the next song.
  if (state_ != State::Playing) return;
  AudioSource* s = source_.get();
  if (!s) return;
  AudioManager* m = AudioManager::InstanceIfAny();
  const Playlist* p = m ? m->FindPlaylist(current_) : nullptr;
  // The master volume can change at any time without notice, so it is applied again on each
  // update. The bounds test covers a playlist replaced under the same name by a shorter one.
  if (p && song_ >= 0 && song_ < static_cast<int>(p->songs.size()))
    s->volume = std::clamp(p->songs[static_cast<size_t>(song_)].volume * m->playlistMasterVolume, 0.0f, 1.0f);
  if (!s->isPlaying() && !s->isPaused()) PlayNextSong();  // the song ended
}

// ================================================================ EventSounds
KELVOR_REGISTER(EventSounds) {
  r.Field("useuishowSound", &EventSounds::useuishowSound)
      .Field("uishowSound", &EventSounds::uishowSound)
      .Field("useuihidesound", &EventSounds::useuihidesound)
      .Field("uihideSound", &EventSounds::uihideSound);
  r.Method("VUNOUIShow", &EventSounds::VUNOUIShow).Method("VUNOUIHide", &EventSounds::VUNOUIHide);
}

namespace {
// The constant exists for its initializer, which registers the enum names during static
// initialization. Its value is not read here.
const bool kEnums = [] {
  RegisterEnum<EventSoundKind>("EventSoundKind", {{"UIShow", EventSoundKind::UIShow}, {"UIHide", EventSoundKind::UIHide}});
  return true;
}();
}  // namespace

AudioSource* EventSounds::PlayEventSound(EventSoundKind kind, const std::string& group) {
  if (group.empty()) return nullptr;
  AudioManager* m = AudioManager::Instance();
  // The kind travels as its number, so UIShow arrives as 47 and is stored on the source. The
  // ordinary static plays pass 0.
  return m ? m->Play(group, 1.0f, std::nullopt, 0.0f, nullptr, nullptr, static_cast<int>(kind)) : nullptr;
}

void EventSounds::VUNOUIShow() {
  // Both the flag and a group name are needed, since an empty name makes PlayEventSound return
  // null without a message.
  if (useuishowSound) PlayEventSound(EventSoundKind::UIShow, uishowSound);
}

void EventSounds::VUNOUIHide() {
  if (useuihidesound) PlayEventSound(EventSoundKind::UIHide, uihideSound);
}

}  // namespace engine
