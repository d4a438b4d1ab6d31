// Sound settings: the switches over registered sources, the freeze muting,
// the panels' toggles and the playlist rules.
#include <gtest/gtest.h>

#include <memory>

#include "core/Sound/SoundSetting.h"
#include "core/Sound/SoundSettingComponents.h"
#include "core/TimeManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"

using engine::AudioSource;
using engine::GameObject;
using engine::Runtime;

namespace {

// Runs the real sound settings on the game's own groups and playlists, with saved preferences and
// static lists emptied before each test.
struct SoundTest : ::testing::Test {
  // The sources hold this clip as a plain pointer, so TearDown frees it after the runtime and its
  // sources are gone.
  std::unique_ptr<engine::AudioClip> clip;

  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    // No build list is needed, as the one extra scene used here is created in code.
    o.loadBuildList = false;
    o.assetRoot = KELVOR_ASSET_DIR;  // the game's sound groups and playlists
    Runtime::Init(std::move(o));
    // The switches are stored in the preferences, so a value left by an earlier test would decide
    // whether a source starts muted.
    engine::Prefs::DeleteAll();
    // These lists are static and would still name the sources and panels of the previous test's
    // runtime.
    SoundSetting::soundSettingList.clear();
    SoundSetting::additionSoundList.clear();
    SoundSetting::additionSoundMuteInTimeFreezeList.clear();
    SoundSetting::additionMusicList.clear();
    SoundSetting::preNotMuteTimeFreeze = false;
    SoundSetting::TimeFreezeChecker.reset();
    clip = std::make_unique<engine::AudioClip>("hum", 100.0f);
  }
  void TearDown() override {
    Runtime::Shutdown();
    clip.reset();
  }

  // A looping source that plays from the start.
  AudioSource* Playing(const char* name) {
    auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
    s->clip = clip.get();
    s->loop = true;
    s->Play();
    return s;
  }
  // Both conditions count: a switched-off source is muted and also paused.
  static bool Silent(const AudioSource* s) { return s->mute && s->isPaused(); }
  static bool Audible(const AudioSource* s) { return !s->mute && s->isPlaying(); }
};

TEST_F(SoundTest, SwitchesMuteAndPauseTheirRegisteredSourcesOnly) {
  AudioSource* hum = Playing("Hum");
  AudioSource* engineHum = Playing("Engine");
  AudioSource* radio = Playing("Radio");
  SoundSetting::AdditionSoundAudio(hum, false);
  SoundSetting::AdditionSoundAudio(hum, false);
  // The second argument puts a source under the freeze rule, in a list of its own. That is why the
  // ordinary list holds one entry below although two sound sources were registered.
  SoundSetting::AdditionSoundAudio(engineHum, true);
  SoundSetting::AdditionMusicAudio(radio);
  EXPECT_EQ(SoundSetting::additionSoundList.size(), 1u) << "listed once";
  EXPECT_TRUE(SoundSetting::TimeFreezeChecker) << "registering creates the hidden checker";
  EXPECT_EQ(SoundSetting::TimeFreezeChecker->gameObject()->name(), "SoundsTimeFreezeChecker");
  EXPECT_FALSE(SoundSetting::MusicMuted()) << "no saved entry: music is on";

  SoundSetting::MixerMuted(true);
  // The default of -1 tells a missing entry from a saved 0.
  EXPECT_EQ(engine::Prefs::GetInt("MA_sfxMute", -1), 1);
  EXPECT_TRUE(Silent(hum));
  EXPECT_TRUE(Silent(engineHum));
  // The sound switch must leave music alone; the next lines turn the music off by its own switch.
  EXPECT_TRUE(Audible(radio));

  SoundSetting::MusicMuted(true);
  EXPECT_EQ(engine::Prefs::GetInt("MA_musicMute", -1), 1);
  EXPECT_TRUE(Silent(radio));

  SoundSetting::MixerMuted(false);
  SoundSetting::MusicMuted(false);
  EXPECT_TRUE(Audible(hum));
  EXPECT_TRUE(Audible(engineHum));
  EXPECT_TRUE(Audible(radio));

  // A source that joins later takes the saved state, and destroyed ones drop out.
  SoundSetting::MixerMuted(true);
  AudioSource* late = Playing("Late");
  // Destroyed at once, not at the end of the frame, so the list holds a dead entry when the next
  // source registers. That registration drops it: one out, one in, so the size stays 1.
  engine::Object::DestroyImmediate(hum->gameObject());
  SoundSetting::AdditionSoundAudio(late, false);
  EXPECT_TRUE(late->mute);
  EXPECT_EQ(SoundSetting::additionSoundList.size(), 1u);
}

TEST_F(SoundTest, FreezeMutesTheFreezeListUntilTimeRunsAgain) {
  AudioSource* hum = Playing("Hum");
  AudioSource* ambience = Playing("Ambience");
  // Of the two sources just this one goes under the freeze rule; the other serves as the
  // comparison.
  SoundSetting::AdditionSoundAudio(hum, true);
  SoundSetting::AdditionSoundAudio(ambience, false);
  Runtime::Step();
  GameObject* pause = GameObject::Create("PausePanel");

  TimeManager::FreezeTime(pause);
  Runtime::Step();
  EXPECT_TRUE(Silent(hum));
  EXPECT_TRUE(Audible(ambience)) << "not under the freeze rule";

  TimeManager::UnFreezeTime(pause);
  // Two frames, so the result doesn't hang on which is updated first within a frame, the time
  // scale or the checker.
  Runtime::RunFrames(2);
  EXPECT_TRUE(Audible(hum));

  // Sound muted, then frozen; unmuting while frozen keeps the freeze list
  // muted until time runs again.
  SoundSetting::MixerMuted(true);
  // The source is now held silent for two reasons, the switch and the freeze, and must stay silent
  // until both are gone.
  TimeManager::FreezeTime(pause);
  Runtime::Step();
  EXPECT_TRUE(Silent(hum));
  SoundSetting::MixerMuted(false);
  Runtime::RunFrames(2);
  EXPECT_TRUE(Silent(hum));
  // This one was held by the switch alone, so it is heard again at once.
  EXPECT_TRUE(Audible(ambience));
  TimeManager::UnFreezeTime(pause);
  Runtime::RunFrames(2);
  EXPECT_TRUE(Audible(hum));

  // A source that joins the freeze list while frozen starts muted.
  TimeManager::FreezeTime(pause);
  Runtime::Step();
  AudioSource* late = Playing("Late");
  SoundSetting::AdditionSoundAudio(late, true);
  // The freeze applies at registration, without waiting for the checker to see another change of
  // the time scale.
  EXPECT_TRUE(late->mute);
  TimeManager::UnFreezeTime(pause);
  Runtime::RunFrames(2);
  EXPECT_TRUE(Audible(late));
}

TEST_F(SoundTest, PanelTogglesSaveTheSwitchAndRefreshOtherPanels) {
  // Builds a panel with its two toggles in place before the first Step, when the panel reads the
  // saved state into them.
  auto makePanel = [](const char* name) {
    GameObject* go = GameObject::Create(name);
    auto* p = go->AddComponent<SoundSetting>();
    p->sound = GameObject::Create(std::string(name) + "Sound")->AddComponent<engine::ui::Toggle>();
    p->music = GameObject::Create(std::string(name) + "Music")->AddComponent<engine::ui::Toggle>();
    // Makes the panel log what it does. The messages come out as errors, which is why the checks
    // below ask for that type.
    p->debugLog = true;
    return p;
  };
  // The saved value says "muted" and the toggle says "on", so they are opposites: 1 here shows as
  // an unticked music toggle.
  engine::Prefs::SetInt("MA_musicMute", 1);
  SoundSetting* a = makePanel("PanelA");
  SoundSetting* b = makePanel("PanelB");
  engine::LogCapture cap;
  Runtime::Step();
  EXPECT_TRUE(a->sound->isOn());
  EXPECT_FALSE(a->music->isOn()) << "music saved as muted";
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "PanelA -> FreshState "));

  // Setting the toggle runs the panel's handler, which saves the switch but leaves the other panel
  // as it was.
  a->sound->isOn(false);
  EXPECT_EQ(engine::Prefs::GetInt("MA_sfxMute", -1), 1);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "PanelA -> OnSound set isOn False "));
  EXPECT_TRUE(b->sound->isOn()) << "not refreshed yet";

  // Flips the saved switch and brings the panels up to date: the entry goes from 1 to 0, then with
  // the second call back to 1, which leaves panel B's toggle off.
  a->OnSoundToggle();
  EXPECT_EQ(engine::Prefs::GetInt("MA_sfxMute", -1), 0);
  a->OnSoundToggle();
  EXPECT_FALSE(b->sound->isOn());

  // A destroyed panel must not upset the refresh that the next toggle sets off.
  engine::Object::DestroyImmediate(b->gameObject());
  a->OnMusicToggle();
  EXPECT_TRUE(a->music->isOn());
  EXPECT_EQ(engine::Prefs::GetInt("MA_musicMute", -1), 0);
}

// Unmuting treats registered sources and playlists differently: the sources come back in any
// scene, the playlist stays paused while "ingame" is active.
TEST_F(SoundTest, MusicUnmutedInTheGameSceneLeavesPlaylistsPaused) {
  SoundSetting::StartPlaylist("Cover");
  ASSERT_TRUE(engine::AudioManager::PlaylistIsPlaying());
  auto* radio = Playing("Radio");
  SoundSetting::AdditionMusicAudio(radio);

  SoundSetting::MusicMuted(true);
  EXPECT_FALSE(engine::AudioManager::PlaylistIsPlaying());
  // The name is what counts, so an empty scene called "ingame" is enough.
  engine::Scene* game = engine::SceneManager::CreateScene("ingame");
  engine::SceneManager::SetActiveScene(game);
  SoundSetting::MusicMuted(false);
  EXPECT_FALSE(radio->mute);
  EXPECT_FALSE(engine::AudioManager::PlaylistIsPlaying()) << "the game scene keeps its music paused";

  // Muted again first, so that the next unmute is a real change, this time with the starting scene
  // active.
  SoundSetting::MusicMuted(true);
  engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneAt(0));
  SoundSetting::MusicMuted(false);
  EXPECT_TRUE(engine::AudioManager::PlaylistIsPlaying());
}

TEST_F(SoundTest, StartPlaylistNeverRestartsTheSameList) {
  SoundSetting::StartPlaylist("Cover");
  // Lets the play position move away from 0; otherwise a restart couldn't be told from playing on.
  Runtime::RunSeconds(1.0);
  engine::PlaylistController* c = engine::AudioManager::MainPlaylistController();
  const float t = c->audioSource()->time();
  SoundSetting::StartPlaylist("Cover");
  EXPECT_FLOAT_EQ(c->audioSource()->time(), t);
  SoundSetting::StartPlaylist("GIFT");
  EXPECT_EQ(engine::AudioManager::CurrentPlaylistName(), "GIFT");
  // The rule covers just the list that is current: after "GIFT" the first one may start again.
  SoundSetting::StartPlaylist("Cover");
  EXPECT_EQ(engine::AudioManager::CurrentPlaylistName(), "Cover");

  engine::LogCapture cap;
  // Stopped first, so the unknown name is asked for with no playlist running.
  SoundSetting::StopMusic();
  SoundSetting::StartPlaylist("NoSuchList");
  EXPECT_EQ(cap.Count(engine::LogType::Error), 1) << "one clear error for an unknown list";

  // A delayed start on real time runs while the game is frozen.
  SoundSetting::StopMusic();
  TimeManager::FreezeTime(GameObject::Create("Pause"));
  Runtime::Step();
  // 0.5 s of delay, counted in real time because of the last argument: silent after 0.4 s, playing
  // after 0.6 s, though the time scale is 0.
  SoundSetting::PlayMusic("GIFT", 0.5f, true);
  Runtime::RunSeconds(0.4);
  EXPECT_FALSE(engine::AudioManager::PlaylistIsPlaying());
  Runtime::RunSeconds(0.2);
  EXPECT_TRUE(engine::AudioManager::PlaylistIsPlaying());
  EXPECT_EQ(engine::AudioManager::CurrentPlaylistName(), "GIFT");
}

TEST_F(SoundTest, TheScreenMusicStartsAfterATenthOfASecondOfGameTime) {
  // Frozen: the screen's music waits for game time to run.
  GameObject* pause = GameObject::Create("Pause");
  TimeManager::FreezeTime(pause);
  Runtime::Step();
  // The name is set before the first frame, so the component has it when it starts.
  GameObject::Create("Music")->AddComponent<BGMStayCtrl>()->MusicName = "GIFT";
  // Five times the 0.1 s delay, but none of it is game time.
  Runtime::RunSeconds(0.5);
  EXPECT_FALSE(engine::AudioManager::PlaylistIsPlaying());
  TimeManager::UnFreezeTime(pause);
  // 0.05 s of game time is still too little; the next 0.1 s brings it to 0.15 s, past the delay.
  Runtime::RunSeconds(0.05);
  EXPECT_FALSE(engine::AudioManager::PlaylistIsPlaying());
  Runtime::RunSeconds(0.1);
  EXPECT_TRUE(engine::AudioManager::PlaylistIsPlaying());
  EXPECT_EQ(engine::AudioManager::CurrentPlaylistName(), "GIFT");
}

TEST_F(SoundTest, ChildDetectionRegistersChildrenThatAppearLater) {
  GameObject* truck = GameObject::Create("Truck");
  auto* reg = truck->AddComponent<SoundSetting_AudioSource>();
  reg->autoDetectSelfChild = true;
  // A frame without any child comes first, so the horn below can't be found by a search done just
  // at the start.
  Runtime::Step();
  // Switched off before the horn exists, so the new source must take over the saved state when it
  // is found.
  SoundSetting::MixerMuted(true);
  GameObject* horn = GameObject::Create("Horn");
  horn->transform()->SetParent(truck->transform());
  auto* src = horn->AddComponent<AudioSource>();
  Runtime::Step();
  EXPECT_EQ(reg->childTransforms.size(), 1u);
  // Sources found this way land in the freeze list, with no further setting made here.
  ASSERT_EQ(SoundSetting::additionSoundMuteInTimeFreezeList.size(), 1u);
  EXPECT_TRUE(src->mute);
}

}  // namespace
