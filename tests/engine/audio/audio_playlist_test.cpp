// Playlists through the playlist controller.
#include "AudioFixture.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"

using engine::AudioManager;
using engine::AudioRecordKind;
using engine::AudioRecorder;
using engine::PlaylistController;
using engine::Runtime;

namespace {
// Fixture that starts the runtime before each test, so playlists can be used from the first line
// of a test body.
struct PlaylistTest : audiotest::AudioFixture {
  void SetUp() override {
    AudioFixture::SetUp();
    Start();
  }
};
}  // namespace

// Starting a list by name does nothing if it is already playing, switches if another one is, and
// leaves the current one alone if the name is unknown.
TEST_F(PlaylistTest, StartingTheCurrentPlaylistDoesNotRestartIt) {
  AudioManager::StartPlaylist("Cover");
  PlaylistController* c = AudioManager::MainPlaylistController();
  ASSERT_TRUE(c);
  EXPECT_EQ(engine::GameObject::Find("PlaylistController"), c->gameObject());
  EXPECT_TRUE(AudioManager::PlaylistIsPlaying());
  EXPECT_EQ(AudioManager::CurrentPlaylistName(), "Cover");
  auto first = AudioRecorder::Find(AudioRecordKind::Play, "Cover");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(first[0].music);
  EXPECT_EQ(first[0].clip, "cover");

  Runtime::RunSeconds(1.0);
  // One second is well inside the first song of 3 s. The unchanged play count and the position
  // near 1.0 together show that the song was neither started again nor rewound.
  AudioManager::StartPlaylist("Cover");
  EXPECT_EQ(AudioRecorder::Count(AudioRecordKind::Play, "Cover"), 1) << "not restarted";
  EXPECT_NEAR(c->audioSource()->time(), 1.0f, 0.02f);

  AudioManager::StartPlaylist("GIFT");
  EXPECT_EQ(AudioManager::CurrentPlaylistName(), "GIFT");
  EXPECT_EQ(AudioRecorder::Count(AudioRecordKind::Play, "GIFT"), 1);
  AudioManager::StartPlaylist("Cover");
  EXPECT_EQ(AudioRecorder::Count(AudioRecordKind::Play, "Cover"), 2) << "another list was playing";

  AudioManager::StartPlaylist("NoSuchList");
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "PlaylistController: no playlist named \"NoSuchList\""));
  EXPECT_EQ(AudioManager::CurrentPlaylistName(), "Cover");
  EXPECT_TRUE(AudioManager::PlaylistIsPlaying());
}

TEST_F(PlaylistTest, SongsAdvancePauseResumeStopAndNext) {
  AudioManager::StartPlaylist("Cover");
  PlaylistController* c = AudioManager::MainPlaylistController();
  Runtime::RunSeconds(3.1);  // the 3 s song ended
  EXPECT_EQ(c->currentSongIndex(), 1);
  auto plays = AudioRecorder::Find(AudioRecordKind::Play, "Cover");
  ASSERT_EQ(plays.size(), 2u);
  // The second song brings its own volume of 0.5, as no master volume has been set yet.
  EXPECT_FLOAT_EQ(plays[1].volume, 0.5f);
  AudioManager::PlaylistNextClip();
  EXPECT_EQ(c->currentSongIndex(), 0) << "the list loops";

  // The list is back at its first song, which plays at full volume, so the source shows the master
  // volume alone: 1.0 x 0.5.
  AudioManager::PlaylistMasterVolume(0.5f);
  Runtime::Step();
  EXPECT_FLOAT_EQ(c->audioSource()->volume, 0.5f) << "the master volume applies to the playing song";

  AudioManager::PauseAllPlaylists();
  EXPECT_FALSE(AudioManager::PlaylistIsPlaying());
  // A paused song keeps its exact position, which is why these checks compare for equality. No
  // frame may run between resuming and reading the time, or the song would have moved on.
  float t = c->audioSource()->time();
  Runtime::RunSeconds(0.5);
  EXPECT_EQ(c->audioSource()->time(), t);
  AudioManager::StartPlaylist("Cover");  // the paused current list resumes, from where it was
  EXPECT_TRUE(AudioManager::PlaylistIsPlaying());
  EXPECT_EQ(c->audioSource()->time(), t);
  AudioManager::PauseAllPlaylists();
  AudioManager::UnpauseAllPlaylists();
  EXPECT_TRUE(AudioManager::PlaylistIsPlaying());

  AudioManager::StopPlaylist();
  EXPECT_FALSE(AudioManager::PlaylistIsPlaying());
  EXPECT_EQ(AudioManager::CurrentPlaylistName(), "Cover") << "a stopped list keeps its name";
  // After a stop another list can start normally. Its songs are over within 0.6 s, and playing
  // then ends without a call to stop.
  AudioManager::StartPlaylist("truckCollectGarbage");
  Runtime::RunSeconds(0.6);
  EXPECT_FALSE(AudioManager::PlaylistIsPlaying()) << "a list without loop ends after its last song";
}

TEST_F(PlaylistTest, AControllerPlacedInTheSceneStartsItsList) {
  auto* go = engine::GameObject::Create("PlaylistController");
  // The object is inactive while the component is added, so the list name is set before the
  // controller wakes. The list is checked after the first frame.
  go->SetActive(false);
  auto* c = go->AddComponent<PlaylistController>();
  c->startPlaylistName = "GIFT";
  go->SetActive(true);
  Runtime::Step();
  EXPECT_TRUE(c->isPlaying());
  // The manager adopts the controller found in the scene and does not create a second one.
  // StopEverything below reaches its music as well.
  EXPECT_EQ(AudioManager::MainPlaylistController(), c);
  EXPECT_EQ(AudioManager::CurrentPlaylistName(), "GIFT");
  AudioManager::StopEverything();
  EXPECT_FALSE(c->isPlaying());
}
