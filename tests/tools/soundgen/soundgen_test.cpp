// The sound generator: what it writes decodes, and the game's sound groups
// and playlists find their files among the committed sounds.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "support/TestSupport.h"
#include "tools/soundgen/SoundGen.h"

namespace {

TEST(SoundGen, RegeneratedSoundsDecodeAndLoopsJoinUp) {
  testsupport::TempDir dir;
  std::string error;
  ASSERT_TRUE(soundgen::Generate(dir.path(), error)) << error;
  auto all = soundgen::Catalogue();
  ASSERT_GE(all.size(), 20u);
  for (const auto& f : all) {
    SCOPED_TRACE(f.path);
    SF_INFO info{};
    SNDFILE* sf = sf_open((dir.path() / f.path).string().c_str(), SFM_READ, &info);
    // With a null handle libsndfile reports why the last open failed, as there is no handle to
    // ask.
    ASSERT_TRUE(sf) << sf_strerror(nullptr);
    // Samples of all channels lie interleaved, so 1000 stereo frames need 2000 floats. The read
    // below takes and returns frames, not samples.
    std::vector<float> pcm(static_cast<size_t>(info.frames * info.channels));
    sf_count_t got = sf_readf_float(sf, pcm.data(), info.frames);
    sf_close(sf);
    EXPECT_EQ(info.channels, f.music ? 2 : 1);  // effects are mono so that they can be positioned
    // More than a fiftieth of a second: at 44100 frames a second, more than 882 frames.
    EXPECT_GT(got, info.samplerate / 50);
    float peak = 0;
    for (float v : pcm) peak = std::max(peak, std::abs(v));
    // The lower bound catches a file that decodes but is silent or nearly so, the upper one
    // samples beyond full scale.
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 1.0f);
    // The first and last samples can be compared directly only in a mono file. In a stereo one
    // they would be the left channel's first and the right channel's last.
    if (f.loops && !f.music) {
      // The end runs into the start without a jump.
      EXPECT_LT(std::abs(pcm.back() - pcm.front()), 0.25f);
    }
  }
}

TEST(SoundGen, TheGamesGroupsAndPlaylistsHaveTheirCommittedSounds) {
  std::set<std::string> files;
  for (const auto& f : soundgen::Catalogue()) {
    // The clip paths compared below carry no extension, so it is cut at the last dot: a/b.wav is
    // stored as a/b.
    files.insert(f.path.substr(0, f.path.rfind('.')));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(KELVOR_ASSET_DIR) / "audio" / f.path))
        << f.path << " is not committed: run make sounds";
  }
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  engine::Runtime::Init(std::move(o));
  engine::LogCapture cap;
  engine::AudioManager* m = engine::AudioManager::Instance();
  for (const char* g : {"Buy", "reward", "GetReward", "LevelComplete", "building", "Menu_Click01", "TruckSiren",
                        "Punch", "UIShow", "UIHide", "Horn", "Hydraulics", "Fail"}) {
    const engine::SoundGroup* group = m->FindSoundGroup(g);
    ASSERT_TRUE(group) << g;
    ASSERT_FALSE(group->variations.empty()) << g;
    for (const auto& v : group->variations) {
      EXPECT_TRUE(files.count(v.clipPath)) << g << ": " << v.clipPath;
      // The clip pointer is tested first, so a clip that was not found fails the check instead of
      // being followed.
      EXPECT_TRUE(v.clip && !v.clip->file().empty()) << g;
    }
  }
  for (const char* p : {"Cover", "truckCollectGarbage", "tuckClearGarbage", "GIFT"}) {
    const engine::Playlist* list = m->FindPlaylist(p);
    ASSERT_TRUE(list) << p;
    for (const auto& s : list->songs) {
      EXPECT_TRUE(files.count(s.clipPath)) << p;
      EXPECT_TRUE(s.clip && s.clip->length() > 5.0f) << p;
    }
  }
  EXPECT_EQ(cap.Count(engine::LogType::Error), 0);
  engine::Runtime::Shutdown();
}

}  // namespace
