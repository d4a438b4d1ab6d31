// Sound output on a loopback device: what sources ask for reaches the device
// and is heard where it should be; bad files and a missing device stay silent.
#include <cstdlib>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "AudioFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"

using engine::AudioClip;
using engine::AudioManager;
using engine::AudioOutput;
using engine::AudioRecordKind;
using engine::AudioRecorder;
using engine::AudioSource;
using engine::GameObject;
using engine::Resources;
using engine::Runtime;

namespace {

struct OutputTest : audiotest::AudioFixture {
  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "null", 0);  // never a real sound card in tests
    AudioFixture::SetUp();
    Write("audio/sfx/tone.wav", audiotest::Wav(1.0, 44100, 1, 440.0));
  }
  void TearDown() override {
    AudioOutput::SetListener(nullptr);
    AudioOutput::Close();
    AudioFixture::TearDown();
  }
  void OpenLoopback() {
    engine::AudioOutputOptions o;
    o.loopback = true;
    ASSERT_TRUE(AudioOutput::Open(o));
  }
  // Energy of the left and right channels over the next frames.
  std::pair<double, double> Listen(int frames = 2048) {
    std::vector<float> buf(static_cast<size_t>(frames) * 2);
    EXPECT_TRUE(AudioOutput::RenderLoopback(buf.data(), frames));
    double l = 0, r = 0;
    for (int i = 0; i < frames; ++i) {
      l += buf[2 * i] * buf[2 * i];
      r += buf[2 * i + 1] * buf[2 * i + 1];
    }
    return {l, r};
  }
  AudioSource* Source(const char* name, const char* clip) {
    GameObject* go = GameObject::Create(name);
    auto* s = go->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = engine::Ref<AudioClip>(Resources::Load<AudioClip>(clip));
    return s;
  }
};

TEST_F(OutputTest, PitchPositionAndStateReachTheDeviceAndAreHeardOnTheRightSide) {
  Start();
  OpenLoopback();
  GameObject* ear = GameObject::Create("Camera");
  AudioOutput::SetListener(ear->transform());

  AudioSource* s = Source("Truck", "sfx/tone");
  s->spatialBlend = 1.0f;
  s->minDistance = 20.0f;
  s->maxDistance = 100.0f;
  s->pitch = 1.5f;
  s->loop = true;
  s->transform()->position(glm::vec3(30.0f, 0.0f, 0.0f));  // to the listener's right
  s->Play();
  AudioOutput::Sync();
  auto v = AudioOutput::Voice(s);
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->playing);
  EXPECT_FLOAT_EQ(v->pitch, 1.5f);
  EXPECT_TRUE(v->positioned);
  EXPECT_TRUE(v->looping);
  EXPECT_NEAR(v->position.x, 30.0f, 1e-4f);
  EXPECT_FLOAT_EQ(v->minDistance, 20.0f);
  EXPECT_FLOAT_EQ(v->maxDistance, 100.0f);
  auto [l, r] = Listen();
  EXPECT_GT(r, 4 * l) << "a source on the right is heard on the right";
  EXPECT_GT(r, 1.0);

  // The listener turns round: now it is on the left. The pitch follows the revs.
  ear->transform()->rotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  s->pitch = 0.7f;
  Runtime::Step();  // the frame brings the voice up to date
  EXPECT_FLOAT_EQ(AudioOutput::Voice(s)->pitch, 0.7f);
  Listen(256);
  std::tie(l, r) = Listen();
  EXPECT_GT(l, 4 * r);

  // Past the maximum distance it is silent; mute and volume reach the gain.
  s->transform()->position(glm::vec3(0.0f, 0.0f, 150.0f));
  AudioOutput::Sync();
  Listen(256);  // let the mixer's gain ramp settle
  std::tie(l, r) = Listen();
  EXPECT_LT(l + r, 1e-3);
  s->volume = 0.5f;
  AudioOutput::Sync();
  EXPECT_FLOAT_EQ(AudioOutput::Voice(s)->gain, 0.5f);
  s->mute = true;
  AudioOutput::Sync();
  EXPECT_FLOAT_EQ(AudioOutput::Voice(s)->gain, 0.0f);

  s->Pause();
  EXPECT_TRUE(AudioOutput::Voice(s)->paused);
  s->UnPause();
  EXPECT_TRUE(AudioOutput::Voice(s)->playing);
  s->Stop();
  EXPECT_FALSE(AudioOutput::Voice(s)->playing);
  engine::Object::DestroyImmediate(s->gameObject());
  EXPECT_FALSE(AudioOutput::Voice(s));
}

TEST_F(OutputTest, GroupsPlayFlatOrPositionedWithTheirPitchAndTheMixerVolume) {
  Start();
  OpenLoopback();
  AudioManager::MixerVolume(0.5f);
  AudioSource* hum = AudioManager::PlaySoundAtPosition("Engine", glm::vec3(1, 2, 3), 1.0f, 1.25f);
  ASSERT_TRUE(hum);
  AudioOutput::Sync();
  auto v = AudioOutput::Voice(hum);
  ASSERT_TRUE(v);
  EXPECT_FLOAT_EQ(v->pitch, 1.25f);
  EXPECT_TRUE(v->positioned);
  EXPECT_NEAR(v->position.z, 3.0f, 1e-4f);
  EXPECT_FLOAT_EQ(v->gain, 0.5f);
  AudioSource* flat = AudioManager::PlaySound("Engine");
  AudioOutput::Sync();
  EXPECT_FALSE(AudioOutput::Voice(flat)->positioned);
  // Muting the mixer silences what plays now.
  AudioManager::MixerMuted(true);
  AudioOutput::Sync();
  EXPECT_FLOAT_EQ(AudioOutput::Voice(flat)->gain, 0.0f);
  // A placeholder clip (no file) has nothing to play: no voice, still recorded.
  AudioSource* click = AudioManager::PlaySound("Menu_Click01");
  ASSERT_TRUE(click);
  EXPECT_FALSE(AudioOutput::Voice(click));
  EXPECT_EQ(AudioRecorder::Count(AudioRecordKind::Play, "Menu_Click01"), 1);
}

TEST_F(OutputTest, ASoundThatDoesNotDecodeLogsOnceAndPlaysSilent) {
  // A header the clip reader accepts (an extensible format with no format
  // block) around data the decoder refuses; and an Ogg file of junk.
  std::string bad = audiotest::Wav(0.5);
  bad[20] = static_cast<char>(0xFE);
  bad[21] = static_cast<char>(0xFF);
  Write("audio/sfx/broken.wav", bad);
  Write("audio/sfx/junk.ogg", "OggS this is no sound at all");
  // A shipped Ogg file cut inside its headers. (Refusing it leaks a few KB
  // inside the decoder libraries: suppressed for them in scripts/lsan.supp.)
  const std::string ogg = testsupport::ReadFile(std::string(KELVOR_ASSET_DIR) + "/audio/music/GIFT.ogg");
  ASSERT_GT(ogg.size(), 4000u);
  Write("audio/sfx/cut.ogg", ogg.substr(0, 200));
  Start();
  OpenLoopback();
  AudioSource* s = Source("Broken", "sfx/broken");
  ASSERT_TRUE(s->clip);
  s->Play();
  s->Stop();
  s->Play();
  EXPECT_TRUE(s->isPlaying());  // the game goes on: the source plays, silently
  EXPECT_FALSE(AudioOutput::Voice(s));
  EXPECT_EQ(cap.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "audio/sfx/broken.wav: the sound does not decode"));
  EXPECT_EQ(AudioRecorder::Count(AudioRecordKind::Play), 2);

  EXPECT_FALSE(Resources::Load<AudioClip>("sfx/junk"));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "audio/sfx/junk.ogg: not a readable sound file"));
  EXPECT_FALSE(Resources::Load<AudioClip>("sfx/cut"));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "audio/sfx/cut.ogg: not a readable sound file"));
}

TEST_F(OutputTest, WithoutADeviceOneLineAndTheRecorderStillHearsEverything) {
  Start();
  engine::AudioOutputOptions o;
  o.deviceName = "no such sound card";
  EXPECT_FALSE(AudioOutput::Open(o));
  EXPECT_FALSE(AudioOutput::isOpen());
  EXPECT_EQ(cap.Count(engine::LogType::Warning), 1);
  EXPECT_TRUE(cap.Contains(engine::LogType::Warning, "the game runs without sound"));
  AudioSource* s = Source("Truck", "sfx/tone");
  s->Play();
  Runtime::Step();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FALSE(AudioOutput::Voice(s));
  EXPECT_EQ(AudioRecorder::Count(AudioRecordKind::Play), 1);
  EXPECT_EQ(cap.Count(engine::LogType::Error), 0);
}

}  // namespace
