// Level 1 played by the executable from the first start, by the recorded
// driving scripts: tests/scripts/level1.txt wins with three stars (the star
// and time bonus credited, level 2 unlocked, the stars saved) and
// tests/scripts/level1_timeout.txt stands still until the clock fails it
// (nothing credited, unlocked or saved). The saved progress is read back from
// the run's data folder as the next start would read it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/GDEDataExtensions.h"
#include "core/Main.h"
#include "core/Data/GDERecords.h"
#include "engine/core/Log.h"
#include "engine/data/DataTables.h"
#include "engine/runtime/Runtime.h"
#include "support/TestSupport.h"
#include "SavedGame.h"

namespace {

struct Progress {
  int money = 0, stars1 = 0, coinsPerStar = 0;
  bool level2Unlocked = false;
  float time = 0.0f, g3st = 0.0f;
};

// The profile and level records as a start with this data folder reads them.
Progress Read(const std::filesystem::path& dataDir) {
  const SavedGame saved(dataDir);
  Progress p;
  p.money = Main::Sington()->GetUserData()->money();
  auto l1 = Main::Sington()->GetNowLevelData(1);
  p.stars1 = l1->nowStars();
  p.coinsPerStar = l1->money();
  p.time = l1->Time();
  p.g3st = l1->g3st();
  p.level2Unlocked = Main::Sington()->GetNowLevelData(2)->isunlcok();
  return p;
}

struct GameRun {
  int status = -1;
  std::string log;
};

GameRun Play(const testsupport::TempDir& dir, const std::string& script) {
  const std::string logFile = (dir / "run.log").string();
  // The seed the scripts were recorded with: the city's traffic draws from the random source.
  const std::string cmd = std::string(KELVOR_APP) + " --headless --seed 1 --script " + KELVOR_SCRIPTS + "/" + script +
                          " --data-dir " + (dir / "data").string() + " --log " + logFile + " > " +
                          (dir / "out.txt").string() + " 2>&1";
  GameRun r;
  r.status = std::system(cmd.c_str());
  std::ifstream f(logFile);
  std::stringstream ss;
  ss << f.rdbuf();
  r.log = ss.str();
  return r;
}

TEST(Level1Script, WinsWithThreeStarsCreditsTheBonusAndUnlocksLevelTwo) {
  testsupport::TempDir dir;
  const Progress before = Read(dir / "fresh");
  const GameRun run = Play(dir, "level1.txt");
  ASSERT_EQ(run.status, 0) << run.log.substr(run.log.size() > 4000 ? run.log.size() - 4000 : 0);
  EXPECT_NE(run.log.find("has play win star"), std::string::npos) << "the level was won";
  EXPECT_EQ(run.log.find("Level failed"), std::string::npos);
  const Progress after = Read(dir / "data");
  EXPECT_EQ(before.stars1, 0);
  EXPECT_FALSE(before.level2Unlocked);
  EXPECT_EQ(after.stars1, 3);
  EXPECT_TRUE(after.level2Unlocked);
  // Three new stars at the level's price each, and a whole second of coins
  // for every second left: more than the third star's threshold, at most the
  // level's time.
  const int timeBonus = after.money - before.money - 3 * before.coinsPerStar;
  EXPECT_GT(timeBonus, static_cast<int>(before.g3st)) << "money " << before.money << " -> " << after.money;
  EXPECT_LE(timeBonus, static_cast<int>(before.time));
}

TEST(Level1Script, StandingStillFailsByTimeOutAndSavesNoProgress) {
  testsupport::TempDir dir;
  const Progress before = Read(dir / "fresh");
  const GameRun run = Play(dir, "level1_timeout.txt");
  ASSERT_EQ(run.status, 0) << run.log.substr(run.log.size() > 4000 ? run.log.size() - 4000 : 0);
  EXPECT_NE(run.log.find("Level failed: Time Out!"), std::string::npos);
  EXPECT_EQ(run.log.find("has play win star"), std::string::npos);
  const Progress after = Read(dir / "data");
  EXPECT_EQ(after.stars1, 0);
  EXPECT_FALSE(after.level2Unlocked);
  EXPECT_EQ(after.money, before.money);
}

}  // namespace
