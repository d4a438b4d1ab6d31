// Sound groups by name, the saved switches and the event-sound component.
#include "AudioFixture.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"

using engine::AudioManager;
using engine::AudioRecordKind;
using engine::AudioRecorder;
using engine::Prefs;
using engine::Runtime;

namespace {
// Fixture for tests that need a running manager. The base SetUp has to finish before Start(), and
// a test that wants its own sound files must write them between the two, so it cannot use this
// fixture.
struct GroupTest : audiotest::AudioFixture {
  void SetUp() override {
    AudioFixture::SetUp();
    Start();
  }
};
}  // namespace

// Follows the volume from the call to the record, first with the mixer untouched and then at half,
// and compares flat with positioned plays. The error count near the end depends on the order of
// the calls.
TEST_F(GroupTest, GroupPlaysAreRecordedWithTheirVolume) {
  engine::AudioSource* s = AudioManager::PlaySound("Buy", 0.5f);
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->isPlaying());
  ASSERT_EQ(AudioRecorder::Count(AudioRecordKind::Play, "Buy"), 1);
  auto play = AudioRecorder::Find(AudioRecordKind::Play, "Buy")[0];
  // The three factors multiply: 0.5 asked, 0.5 from the variation and 0.8 from the group give 0.2.
  // Mixer volume is not in the product because nothing has lowered it yet.
  EXPECT_FLOAT_EQ(play.volume, 0.5f * 0.5f * 0.8f) << "asked x variation x group";
  EXPECT_EQ(play.clip, "buy");
  EXPECT_FALSE(play.muted);
  EXPECT_FALSE(play.music);
  EXPECT_EQ(play.spatialBlend, 0.0f);
  EXPECT_EQ(engine::GameObject::Find("AudioManager"), AudioManager::Instance()->gameObject())
      << "a scene without a manager gets one at first use";

  // The setter writes through to Prefs, and the -1 default tells a missing entry from a saved one.
  // Later plays are scaled by it: reward asked at 1.0 is recorded at 0.5.
  AudioManager::MixerVolume(0.5f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("MA_mixerVolume", -1.0f), 0.5f);
  AudioManager::PlaySound("reward", 1.0f, 1.5f);
  auto reward = AudioRecorder::Find(AudioRecordKind::Play, "reward").at(0);
  EXPECT_FLOAT_EQ(reward.volume, 0.5f);
  EXPECT_FLOAT_EQ(reward.pitch, 1.5f);

  glm::vec3 at(3, 0, 4);
  // A position turns the spatial blend from 0 to 1. The checks read the last record, so no other
  // sound may be played between this call and them.
  auto* positioned = AudioManager::PlaySoundAtPosition("reward", at);
  ASSERT_TRUE(positioned);
  EXPECT_EQ(AudioRecorder::Entries().back().position, at);
  EXPECT_EQ(AudioRecorder::Entries().back().spatialBlend, 1.0f);

  // An empty name returns null without logging, so the count stays at the three errors from
  // loading the definitions. It has to be read before "Nope" is tried, since an unknown name adds
  // an error of its own.
  EXPECT_EQ(AudioManager::PlaySound(""), nullptr);
  EXPECT_EQ(cap.Count(engine::LogType::Error), 3) << "only the definitions file's own errors so far";
  EXPECT_EQ(AudioManager::PlaySound("Nope"), nullptr);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "AudioManager: no sound group named \"Nope\""));
}

TEST_F(GroupTest, ASoundAtATransformFollowsIt) {
  auto* truck = engine::GameObject::Create("Truck");
  truck->transform()->position({10, 0, 0});
  auto* siren = AudioManager::PlaySoundAtTransform("Engine", truck->transform());
  ASSERT_TRUE(siren);
  EXPECT_EQ(siren->transform()->position(), glm::vec3(10, 0, 0));
  EXPECT_EQ(siren->spatialBlend, 1.0f);
  // The sound is a separate object with its own transform, so the new position is checked only
  // after a frame has run.
  truck->transform()->position({20, 0, 5});
  Runtime::Step();
  EXPECT_EQ(siren->transform()->position(), glm::vec3(20, 0, 5));
  engine::Object::DestroyImmediate(truck);
  Runtime::Step();  // a destroyed target leaves the sound where it was
  EXPECT_EQ(siren->transform()->position(), glm::vec3(20, 0, 5));
  EXPECT_TRUE(siren->isPlaying());
}

// A bad entry is reported and the rest of the file still loads. An entry without a name is
// reported by its number instead.
TEST_F(GroupTest, DefinitionErrorsNameTheFileAndEntry) {
  AudioManager::Instance();
  EXPECT_FALSE(AudioManager::Instance()->FindSoundGroup("zzz"));  // loads the file
  EXPECT_TRUE(cap.Contains("audio/groups.json: sound group \"Broken\": \"volume\" must be a number from 0 to 1"));
  EXPECT_TRUE(cap.Contains("sound group \"Broken\": missing audio clip \"sfx/none\""));
  EXPECT_TRUE(cap.Contains("audio/groups.json: sound group #7: needs a \"name\""));
  // "Broken" is still registered despite its errors, so playing it fails for lack of a clip and
  // not with the unknown group message.
  EXPECT_EQ(AudioManager::PlaySound("Broken"), nullptr);
  EXPECT_TRUE(cap.Contains("the sound group \"Broken\" has no clip to play"));
}

TEST_F(GroupTest, DelayedStopFadeAndVoiceLimit) {
  // The source is returned at once and the group already counts as playing, but the Play record is
  // written only when the 0.5 s delay has run out. Code that counts plays must therefore let the
  // time pass first.
  auto* delayed = AudioManager::PlaySound("reward", 1.0f, std::nullopt, 0.5f);
  ASSERT_TRUE(delayed);
  EXPECT_TRUE(AudioManager::IsSoundGroupPlaying("reward"));
  EXPECT_EQ(AudioRecorder::Count(AudioRecordKind::Play, "reward"), 0);
  Runtime::RunSeconds(0.55);
  EXPECT_EQ(AudioRecorder::Count(AudioRecordKind::Play, "reward"), 1);

  // Two voices: the third click replaces the oldest.
  auto* a = AudioManager::PlaySound("Menu_Click01");
  // The frame between the two starts makes the first voice clearly the older one. The third play
  // then gets the same source back, after one recorded Stop.
  Runtime::Step();
  auto* b = AudioManager::PlaySound("Menu_Click01");
  auto* c = AudioManager::PlaySound("Menu_Click01");
  EXPECT_EQ(c, a);
  EXPECT_NE(b, a);
  EXPECT_EQ(AudioRecorder::Count(AudioRecordKind::Stop, "Menu_Click01"), 1);

  AudioManager::StopAllOfSound("Menu_Click01");
  EXPECT_FALSE(AudioManager::IsSoundGroupPlaying("Menu_Click01"));

  auto* hum = AudioManager::PlaySound("Engine", 1.0f);
  ASSERT_TRUE(hum);
  EXPECT_TRUE(hum->loop);
  // The fade runs linearly from 1.0 to 0 in 0.5 s, so about 0.5 is left after 0.25 s. The
  // tolerance of 0.05 covers one frame of 1/60 s, which moves the volume by about 0.033. The clip
  // loops, so only the fade can end it.
  AudioManager::FadeOutAllOfSound("Engine", 0.5f);
  Runtime::RunSeconds(0.25);
  EXPECT_NEAR(hum->volume, 0.5f, 0.05f);
  EXPECT_TRUE(hum->isPlaying());
  Runtime::RunSeconds(0.3);
  EXPECT_FALSE(hum->isPlaying()) << "a fade-out ends in a stop";
  EXPECT_EQ(AudioRecorder::Count(AudioRecordKind::Fade, "Engine"), 1);
}

TEST_F(GroupTest, SoundSwitchIsSavedAndMutes) {
  struct Case {
    std::optional<int> stored;
    bool muted;
  } cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, true}};
  for (auto& c : cases) {
    // Both keys are removed in each round, or the case without a stored value would read what the
    // round before left. The getters follow Prefs directly: no restart is needed, and 2 counts as
    // muted just like 1.
    Prefs::DeleteKey("MA_sfxMute");
    Prefs::DeleteKey("MA_musicMute");
    if (c.stored) Prefs::SetInt("MA_sfxMute", *c.stored);
    if (c.stored) Prefs::SetInt("MA_musicMute", *c.stored);
    EXPECT_EQ(AudioManager::MixerMuted(), c.muted);
    EXPECT_EQ(AudioManager::MusicMuted(), c.muted);
  }
  Prefs::SetString("MA_sfxMute", "1");  // a text under the key reads as no entry
  EXPECT_FALSE(AudioManager::MixerMuted());
  Prefs::DeleteKey("MA_sfxMute");

  auto* hum = AudioManager::PlaySound("Engine");
  // Muting sets the flag on sources and does not stop them, so a looping sound is still running
  // when the switch goes back. Sounds started meanwhile are recorded too, marked muted and with an
  // audible volume of 0.
  AudioManager::MixerMuted(true);
  EXPECT_EQ(Prefs::GetInt("MA_sfxMute", -1), 1);
  EXPECT_TRUE(hum->mute) << "playing sounds mute at once";
  EXPECT_TRUE(hum->isPlaying());
  AudioManager::PlaySound("Buy");
  auto buy = AudioRecorder::Find(AudioRecordKind::Play, "Buy").at(0);
  EXPECT_TRUE(buy.muted);
  EXPECT_EQ(buy.audibleVolume(), 0.0f);
  AudioManager::MixerMuted(false);
  EXPECT_EQ(Prefs::GetInt("MA_sfxMute", -1), 0);
  EXPECT_FALSE(hum->mute);

  AudioManager::MusicMuted(true);
  EXPECT_EQ(Prefs::GetInt("MA_musicMute", -1), 1);
  // A playlist started while music is off still plays and is recorded, but muted. Switching music
  // on again clears the flag on the controller's source.
  AudioManager::StartPlaylist("Cover");
  EXPECT_TRUE(AudioRecorder::Find(AudioRecordKind::Play, "Cover").at(0).muted);
  EXPECT_FALSE(hum->mute) << "the music switch leaves sounds alone";
  AudioManager::MusicMuted(false);
  EXPECT_FALSE(AudioManager::MainPlaylistController()->audioSource()->mute);
}

// Each message needs both its flag and a group name before anything plays, and the record carries
// an event kind that differs between show and hide.
TEST_F(GroupTest, EventSoundsAnswerTheInterfaceMessages) {
  auto* go = engine::GameObject::Create("Window");
  auto* ev = go->AddComponent<engine::EventSounds>();
  ev->useuishowSound = true;
  ev->uishowSound = "uiShow";
  ev->uihideSound = "uiHide";
  go->SendMessage("VUNOUIShow");
  go->SendMessage("VUNOUIHide");  // its flag is off
  ASSERT_EQ(AudioRecorder::Count(AudioRecordKind::Play), 1);
  EXPECT_EQ(AudioRecorder::Entries()[0].group, "uiShow");
  EXPECT_EQ(AudioRecorder::Entries()[0].eventKind, 47);
  ev->useuihidesound = true;
  go->SendMessage("VUNOUIHide");
  ASSERT_EQ(AudioRecorder::Count(AudioRecordKind::Play), 2);
  EXPECT_EQ(AudioRecorder::Entries()[1].group, "uiHide");
  EXPECT_EQ(AudioRecorder::Entries()[1].eventKind, 48);
  // The flag for showing is still on here, so it is the empty name alone that keeps the count at
  // 2.
  ev->uishowSound = "";
  go->SendMessage("VUNOUIShow");  // an empty group plays nothing, silently
  EXPECT_EQ(AudioRecorder::Count(AudioRecordKind::Play), 2);
  EXPECT_FALSE(cap.Contains(engine::LogType::Error, "no sound group"));
}

// Uses no fixture, so it starts and shuts down the runtime itself.
TEST(AudioAssets, TheGamesDefinitionsLoadCleanly) {
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  Runtime::Init(std::move(o));
  engine::LogCapture cap;
  AudioManager* m = AudioManager::Instance();
  // The definitions are read at the first lookup, after the log capture exists, so errors and
  // warnings from loading are counted below.
  for (const char* g : {"Buy", "reward", "LevelComplete", "building", "Menu_Click01", "TruckSiren", "GetReward"})
    EXPECT_TRUE(m->FindSoundGroup(g)) << g;
  for (const char* p : {"Cover", "truckCollectGarbage", "tuckClearGarbage", "GIFT"}) EXPECT_TRUE(m->FindPlaylist(p)) << p;
  EXPECT_EQ(cap.Count(engine::LogType::Error), 0);
  EXPECT_EQ(cap.Count(engine::LogType::Warning), 0);
  Runtime::Shutdown();
}
