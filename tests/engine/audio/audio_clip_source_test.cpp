// Clips as assets and the play state of an audio source.
#include "AudioFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"

using engine::AudioClip;
using engine::AudioRecordKind;
using engine::AudioRecorder;
using engine::AudioSource;
using engine::Resources;
using engine::Runtime;

namespace {
// Adds nothing to the fixture; it only gives these tests their own suite name.
struct ClipTest : audiotest::AudioFixture {};

// Resolves nothing and collects errors instead of logging them. A clip reference that loads
// through it must therefore have been found by its path alone.
struct NullContext : engine::LoadContext {
  engine::Object* ResolveObject(const engine::Json&) override { return nullptr; }
  engine::Object* ResolveAsset(const engine::Json&) override { return nullptr; }
  void Error(const std::string& m) override { errors.push_back(m); }
  std::vector<std::string> errors;
};
}  // namespace

TEST_F(ClipTest, ClipsLoadFromJsonAndWaveHeaders) {
  Write("audio/sfx/stereo.wav", audiotest::Wav(0.25, 22050, 2));
  Write("audio/sfx/bad.wav", "RIFX....WAVE");
  // 20 bytes cover the 12-byte RIFF header and the id and size of the fmt chunk. The chunk
  // announces 16 bytes, and none of them follow.
  std::string truncated = audiotest::Wav(0.1).substr(0, 20);
  Write("audio/sfx/short.wav", truncated);
  Write("audio/sfx/nolen.json", R"({"frequency": 8000})");
  Start();
  AudioClip* buy = Resources::Load<AudioClip>("sfx/buy");
  ASSERT_TRUE(buy);
  EXPECT_EQ(buy->name(), "buy");
  EXPECT_FLOAT_EQ(buy->length(), 0.5f);
  AudioClip* stereo = Resources::Load<AudioClip>("sfx/stereo");
  ASSERT_TRUE(stereo);
  // The length comes from whole frames: 5512 / 22050 is about 0.24998, hence the tolerance.
  EXPECT_NEAR(stereo->length(), 0.25f, 1e-4f);
  EXPECT_EQ(stereo->frequency(), 22050);
  EXPECT_EQ(stereo->channels(), 2);

  EXPECT_FALSE(Resources::Load<AudioClip>("sfx/bad"));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "audio/sfx/bad.wav: not a RIFF/WAVE file"));
  EXPECT_FALSE(Resources::Load<AudioClip>("sfx/short"));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "audio/sfx/short.wav: the fmt chunk is truncated"));
  EXPECT_FALSE(Resources::Load<AudioClip>("sfx/nolen"));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "audio/sfx/nolen.json: an audio clip needs a number \"length\""));
  // A path that climbs out of the asset folder yields no clip.
  EXPECT_FALSE(Resources::Load<AudioClip>("../outside"));

  // Clip fields in data name the path.
  NullContext ctx;
  engine::Ref<AudioClip> ref;
  // A reference may be a plain path or an object with an "asset" key. Loading the same path again
  // returns the same clip object, so pointers can be compared.
  EXPECT_TRUE(engine::Serializer<engine::Ref<AudioClip>>::Load(ref, "sfx/buy", ctx));
  EXPECT_EQ(ref.get(), buy);
  EXPECT_TRUE(engine::Serializer<engine::Ref<AudioClip>>::Load(ref, engine::Json{{"asset", "sfx/stereo"}}, ctx));
  EXPECT_EQ(ref.get(), stereo);
  // A missing clip is reported through the context, yet Load returns true and sets the reference
  // to null. The clip held before must not survive.
  EXPECT_TRUE(engine::Serializer<engine::Ref<AudioClip>>::Load(ref, "sfx/missing", ctx));
  EXPECT_FALSE(ref);
  ASSERT_EQ(ctx.errors.size(), 1u);
  EXPECT_EQ(ctx.errors[0], "missing audio clip 'sfx/missing'");
}

TEST_F(ClipTest, SourcePlaysPausesStopsAndEnds) {
  Start();
  auto* go = engine::GameObject::Create("Radio");
  auto* src = go->AddComponent<AudioSource>();
  // Without a clip the length reads -1, which tells "no clip" apart from a clip of length 0.
  EXPECT_EQ(src->clipLength(), -1.0f);
  src->Play();  // no clip: nothing
  EXPECT_FALSE(src->isPlaying());
  src->clip = Resources::Load<AudioClip>("sfx/buy");
  src->pitch = 2.0f;
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  Runtime::RunFrames(6);  // 0.1 s at pitch 2
  EXPECT_NEAR(src->time(), 0.2f, 1e-4f);
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  Runtime::RunFrames(6);
  EXPECT_NEAR(src->time(), 0.2f, 1e-4f) << "a paused source keeps its place";
  src->UnPause();
  // 0.2 s of the clip has been played, and the remaining 0.3 s takes 0.15 s at pitch 2, so the end
  // falls inside this run and the position returns to 0.
  Runtime::RunSeconds(0.2);
  EXPECT_FALSE(src->isPlaying()) << "0.5 s clip at pitch 2 ends after 0.25 s";
  EXPECT_EQ(src->time(), 0.0f);
  auto kinds = [] {
    std::vector<AudioRecordKind> k;
    for (auto& r : AudioRecorder::Entries()) k.push_back(r.kind);
    return k;
  };
  // The Play call without a clip left no entry, so the list starts with the real one. Running out
  // is recorded as End.
  EXPECT_EQ(kinds(), (std::vector<AudioRecordKind>{AudioRecordKind::Play, AudioRecordKind::Pause,
                                                   AudioRecordKind::UnPause, AudioRecordKind::End}));
  EXPECT_EQ(AudioRecorder::Entries()[0].source, "Radio");
  EXPECT_EQ(AudioRecorder::Entries()[0].clip, "buy");

  src->loop = true;
  src->pitch = 1.0f;
  src->Play();
  // 1.2 s is two full rounds of the 0.5 s clip and 0.2 s of a third. The tolerance is slightly
  // more than one frame.
  Runtime::RunSeconds(1.2);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.2f, 0.02f);
  src->time(9.0f);
  EXPECT_FLOAT_EQ(src->time(), 0.5f) << "set times are clamped to the clip";
  go->SetActive(false);
  EXPECT_FALSE(src->isPlaying()) << "deactivating stops the sound";
  // Play on a source whose object is inactive warns and does nothing; the sound is not kept for
  // later.
  engine::LogCapture warn;
  src->Play();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(warn.Contains(engine::LogType::Warning, "Can not play a disabled audio source"));
}

TEST_F(ClipTest, PlayOnAwakeAndDelayedStart) {
  Start();
  auto* go = engine::GameObject::Create("Ambience");
  // The clip has to be in place before the source is enabled, so the object stays inactive until
  // then.
  go->SetActive(false);
  auto* src = go->AddComponent<AudioSource>();
  src->clip = Resources::Load<AudioClip>("sfx/buy");
  go->SetActive(true);
  EXPECT_TRUE(src->isPlaying()) << "playOnAwake plays when the source is enabled";

  // This object is active from the start, so its source is enabled while it still has no clip, and
  // only PlayDelayed can start it.
  auto* later = engine::GameObject::Create("Later")->AddComponent<AudioSource>();
  later->clip = Resources::Load<AudioClip>("sfx/buy");
  AudioRecorder::Clear();
  later->PlayDelayed(0.25f);
  // A source waiting for its delay already counts as playing, but the Play entry is written only
  // when the sound starts: none after 0.2 s, one after 0.3 s.
  EXPECT_TRUE(later->isPlaying());
  Runtime::RunSeconds(0.2);
  EXPECT_EQ(AudioRecorder::Count(AudioRecordKind::Play), 0);
  Runtime::RunSeconds(0.1);
  ASSERT_EQ(AudioRecorder::Count(AudioRecordKind::Play), 1);
  // No frame ran before PlayDelayed, so the entry's time can be compared with the delay directly.
  EXPECT_GE(AudioRecorder::Entries()[0].time, 0.25);
}
