#pragma once
// The audio manager: sound groups played by name, playlists through the
// scene's playlist controller, and the saved sound and music switches.
//
// One manager per scene: a scene may place an object with an AudioManager;
// when none is there, the first use creates one (object "AudioManager") in
// the active scene. The static calls act on the current manager. Sound
// groups and playlists are read from the manager's `definitions` asset
// (default assets/audio/groups.json, format in engine/audio/README.md) and
// may be added in code.
//
// Saved switches (settings store, written at once):
//   "MA_sfxMute"      int, 1 muted, 0 on, absent = on  (sound groups)
//   "MA_musicMute"    int, 1 muted, 0 on, absent = on  (playlists)
//   "MA_mixerVolume"  float 0..1, absent = 1           (sound groups' master)
//   "MA_musicVolume"  float 0..1, absent = 1           (start value of the playlist master volume)
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace engine {

class PlaylistController;

struct SoundVariation {
  std::string clipPath;  // under assets/audio; empty for a placeholder of `length`
  float length = -1.0f;  // placeholder clip length when there is no clip file
  float volume = 1.0f;
  float pitch = 1.0f;
  Ref<AudioClip> clip;   // resolved by the manager
};

struct SoundGroup {
  std::string name;
  float volume = 1.0f;
  int voices = 8;  // sounds of the group at once; a new one past this replaces the oldest
  bool loop = false;
  float spatialBlend = 1.0f;  // for plays at a position or transform (plain plays are flat)
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  std::vector<SoundVariation> variations;
};

struct PlaylistSong {
  std::string clipPath;
  float length = -1.0f;
  float volume = 1.0f;
  Ref<AudioClip> clip;
};

struct Playlist {
  std::string name;
  bool loop = true;       // after the last song, start again from the first
  bool shuffle = false;
  bool songLoop = false;  // repeat each song
  std::vector<PlaylistSong> songs;
};

// The kinds of event sounds (numbers of the event-sound component's table).
enum class EventSoundKind : int { UIShow = 47, UIHide = 48 };

class AudioManager : public Behaviour {
  KELVOR_TYPE(AudioManager, engine::Behaviour)

 public:
  AudioManager();
  ~AudioManager() override;

  std::string definitions = "audio/groups.json";  // asset path of the groups and playlists

  // The current manager (created in the active scene when there is none).
  static AudioManager* Instance();
  // The current manager, or null when none exists (never creates).
  static AudioManager* InstanceIfAny();

  // ---- sound groups
  // Plays a group at volume × the variation's and group's volume × the mixer
  // volume; pitch replaces the variation's; delay in seconds of unscaled
  // time. Answers the source that plays, or null (empty name: silently;
  // unknown group: logged).
  static AudioSource* PlaySound(std::string_view group, float volume = 1.0f, std::optional<float> pitch = {},
                                float delay = 0.0f);
  static AudioSource* PlaySoundAtPosition(std::string_view group, const glm::vec3& position, float volume = 1.0f,
                                          std::optional<float> pitch = {}, float delay = 0.0f);
  // The sound follows the transform while it plays.
  static AudioSource* PlaySoundAtTransform(std::string_view group, Transform* follow, float volume = 1.0f,
                                           std::optional<float> pitch = {}, float delay = 0.0f);
  static void StopAllOfSound(std::string_view group);
  static void FadeOutAllOfSound(std::string_view group, float seconds);
  static void FadeSoundGroupToVolume(std::string_view group, float volume, float seconds);
  static bool IsSoundGroupPlaying(std::string_view group);
  static void StopAllSoundEffects();
  static void StopEverything();  // sound effects and every playlist

  // ---- playlists (through the main playlist controller)
  // The controller on the object named "PlaylistController", else the
  // first one found; one is created under the manager when there is none.
  static PlaylistController* MainPlaylistController();
  static std::vector<PlaylistController*> PlaylistControllers();
  // Starts the named playlist unless it is the current one and plays.
  static void StartPlaylist(std::string_view name);
  static void StopPlaylist();  // the main controller's
  static void StopAllPlaylists();
  static void PauseAllPlaylists();
  static void UnpauseAllPlaylists();
  static void PlaylistNextClip();
  static bool PlaylistIsPlaying();
  static std::string CurrentPlaylistName();

  // ---- saved switches and volumes
  static bool MixerMuted();
  static void MixerMuted(bool muted);  // saves, mutes or unmutes every sound group's sounds
  static bool MusicMuted();
  static void MusicMuted(bool muted);  // saves, mutes or unmutes the playlists
  static float MixerVolume();
  static void MixerVolume(float v);    // saves; applies to sounds started later
  static float MusicVolume();
  static void MusicVolume(float v);    // saves and sets the playlist master volume
  static float PlaylistMasterVolume();
  static void PlaylistMasterVolume(float v);  // not saved (set every frame by some scenes)

  // ---- definitions
  void AddSoundGroup(SoundGroup group);  // replaces one of the same name
  void AddPlaylist(Playlist playlist);
  const SoundGroup* FindSoundGroup(std::string_view name) const;
  const Playlist* FindPlaylist(std::string_view name) const;
  // Reads a definitions file (groups and playlists); errors are logged
  // with the file and entry. Answers whether the file was read.
  bool LoadDefinitions(std::string_view assetPath);

  // Internal: play with the event kind for the recorder.
  AudioSource* Play(std::string_view group, float volume, std::optional<float> pitch, float delay,
                    const glm::vec3* position, Transform* follow, int eventKind);
  float playlistMasterVolume = 1.0f;

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  struct Voice {
    std::string group;
    Ref<AudioSource> source;
    Ref<Transform> follow;
    uint64_t serial = 0;
  };
  void ensureLoaded();
  Ref<AudioClip> resolveClip(const std::string& path, float length, const std::string& owner,
                             const std::string& placeholderName);
  Voice& voiceFor(const SoundGroup& g);
  bool loaded_ = false;
  std::vector<SoundGroup> groups_;
  std::vector<Playlist> playlists_;
  std::vector<Voice> voices_;
  std::vector<std::unique_ptr<AudioClip>> placeholders_;
  uint64_t nextSerial_ = 1;
};

// Plays a scene's music from a playlist: put it on an object named
// "PlaylistController". Songs play through an AudioSource on the same object.
class PlaylistController : public Behaviour {
  KELVOR_TYPE(PlaylistController, engine::Behaviour)

 public:
  std::string startPlaylistName;  // played at start when not empty
  bool startOnStart = true;

  // Starts the playlist from its first song, unless it is already the
  // current one and playing (then nothing restarts; a paused one resumes).
  // An unknown name is logged and changes nothing.
  void StartPlaylist(std::string_view name);
  void PausePlaylist();
  void UnpausePlaylist();
  void StopPlaylist();  // keeps the current name, not playing
  void PlayNextSong();
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  const std::string& currentPlaylistName() const { return current_; }
  int currentSongIndex() const { return song_; }
  AudioSource* audioSource() const { return source_.get(); }
  void SetMute(bool muted);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  enum class State { Stopped, Playing, Paused };
  void playSong(const Playlist& p, int index);
  AudioSource* ensureSource();
  Ref<AudioSource> source_;
  std::string current_;
  int song_ = -1;
  State state_ = State::Stopped;
};

// Answers the interface messages "VUNOUIShow" and "VUNOUIHide" with its show
// and hide sound groups, when their flags are set.
class EventSounds : public Behaviour {
  KELVOR_TYPE(EventSounds, engine::Behaviour)

 public:
  bool useuishowSound = false;
  std::string uishowSound;
  bool useuihidesound = false;
  std::string uihideSound;

  void VUNOUIShow();
  void VUNOUIHide();
  // Plays a group as an event of `kind` (recorded with it).
  AudioSource* PlayEventSound(EventSoundKind kind, const std::string& group);
};

}  // namespace engine
