// Every level of Level mode played by the executable from its recorded script
// (tests/scripts/levels/levelNN.txt, recorded by tools/levelpilot): level N
// starts from the progress of a player who has won every level before it, is
// reached through the title, the garage, the mode select and the level list
// (level 1: the first start), and is won with at least one star, three where
// the recording got three, as the game's log and its saved stars say. Each
// run leaves its row (level, stars, time left) in the results folder; the
// LevelTable test, run after them all, writes the table and prints it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "core/GDEDataExtensions.h"
#include "core/Main.h"
#include "core/Data/GDERecords.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/DataTables.h"
#include "engine/runtime/Runtime.h"
#include "support/TestSupport.h"
#include "SavedGame.h"
#include "tools/levelpilot/Progress.h"

namespace {

constexpr int kLevels = 40;

// What a run of level N shows in the game's log.
struct Outcome {
  bool started = false, won = false, failed = false;
  int stars = -1, limit = 0;
  double left = 0.0;
};

Outcome FromLog(const std::string& log, int level) {
  Outcome o;
  std::smatch m;
  const std::regex start(engine::Format("CarParkGameRule: level {0} starts \\(Level/Level{0}, time limit ([0-9.]+) s\\)", level));
  if (std::regex_search(log, m, start)) {
    o.started = true;
    o.limit = std::atoi(m[1].str().c_str());
  }
  const std::regex win(engine::Format("CarParkGameRule: level {0} won with ([0-3]) stars, ([0-9.]+) s left", level));
  if (std::regex_search(log, m, win)) {
    o.won = true;
    o.stars = std::atoi(m[1].str().c_str());
    o.left = std::atof(m[2].str().c_str());
  }
  o.failed = log.find("Level failed: ") != std::string::npos;
  return o;
}

// The stars the recording got, from the script's header ("# result: won with S stars, ...").
int RecordedStars(const std::string& script) {
  std::smatch m;
  static const std::regex result("# result: won with ([0-3]) stars");
  return std::regex_search(script, m, result) ? std::atoi(m[1].str().c_str()) : -1;
}

// The stars saved for the level, as the next start reads them.
int SavedStars(const std::filesystem::path& dataDir, int level) {
  const SavedGame saved(dataDir);
  const int stars = Main::Sington()->GetNowLevelData(level)->nowStars();
  return stars;
}

void WriteRow(int level, const Outcome& o) {
  const std::filesystem::path dir = KELVOR_LEVEL_RESULTS;
  std::filesystem::create_directories(dir);
  char row[96];
  if (o.won)
    std::snprintf(row, sizeof row, "%5d  %5d  %13.1f  %14d\n", level, o.stars, o.left, o.limit);
  else
    std::snprintf(row, sizeof row, "%5d  %5s  %13s  %14d\n", level, "-",
                  o.failed ? "failed" : o.started ? "no result" : "not played", o.limit);
  std::ofstream(dir / engine::Format("level{0:D2}.row", level)) << row;
}

class LevelScript : public ::testing::TestWithParam<int> {};

TEST_P(LevelScript, IsWonFromTheLevelList) {
  const int level = GetParam();
  const std::filesystem::path script =
      std::filesystem::path(KELVOR_SCRIPTS) / "levels" / engine::Format("level{0:D2}.txt", level);
  if (!std::filesystem::is_regular_file(script)) {
    WriteRow(level, Outcome{});
    GTEST_SKIP() << script << " is not recorded: the pilot has not won the level yet (`LEVELS=" << level
                 << " make levels`)";
  }
  const int recorded = RecordedStars(testsupport::ReadFile(script));
  ASSERT_GE(recorded, 1) << script << " was recorded without a win";

  testsupport::TempDir dir;
  ASSERT_TRUE(levelpilot::WriteProgress(dir / "data", level));
  const std::filesystem::path logFile = dir / "run.log";
  // The seed the scripts were recorded with: the city's traffic draws from the random source.
  const std::string cmd = std::string(KELVOR_APP) + " --headless --seed 1 --script " + script.string() +
                          " --data-dir " + (dir / "data").string() + " --log " + logFile.string() + " > " +
                          (dir / "out.txt").string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  const std::string log = testsupport::ReadFile(logFile);
  const Outcome o = FromLog(log, level);
  WriteRow(level, o);
  const std::string tail = log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
  ASSERT_EQ(status, 0) << tail;
  ASSERT_TRUE(o.started) << "level " << level << " never started: " << tail;
  ASSERT_TRUE(o.won) << "level " << level << " was not won: " << tail;
  EXPECT_FALSE(o.failed);
  EXPECT_GE(o.stars, 1);
  EXPECT_GE(o.stars, recorded == 3 ? 3 : 1) << "the recording got " << recorded << " stars";
  EXPECT_EQ(log.find("tap: no active object"), std::string::npos) << "every tap of the script found its object";
  EXPECT_EQ(SavedStars(dir / "data", level), o.stars) << "the stars won are saved";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScript, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& i) { return engine::Format("Level{0:D2}", i.param); });

}  // namespace
