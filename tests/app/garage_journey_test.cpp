// The garage played by the executable on a later start: tests/scripts/level1.txt
// wins level 1 in a fresh data folder, then tests/scripts/garage_journey.txt
// goes title -> garage (upgrade the truck, buy a paint) -> mode select ->
// level select -> level 2. The saved choices are read back as the next start
// would read them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/GDEDataExtensions.h"
#include "core/Main.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/DataTables.h"
#include "engine/runtime/Runtime.h"
#include "support/TestSupport.h"
#include "SavedGame.h"

namespace {

struct Saved {
  int money = 0, nowlevel = 0, truckLevel = 0, upgradePrice = 0, paintPrice = 0;
  std::string nowcar, nowpaint, temppaint;
  bool paintOwned = false;
  float level2Time = 0.0f;
};

Saved Read(const std::filesystem::path& dataDir) {
  const SavedGame saved(dataDir);
  Saved s;
  Main* hub = Main::Sington();
  auto user = hub->GetUserData();
  s.money = user->money();
  s.nowlevel = user->nowlevel();
  s.nowcar = user->nowcar();
  auto car = hub->TryGetCustom<GDECarData>("car1");
  s.truckLevel = car->nowLevel();
  s.upgradePrice = car->upDateMoney();
  s.nowpaint = car->nowpaint()->Key();
  s.temppaint = car->temppaint()->Key();
  auto paint = hub->TryGetCustom<GDEItemData>("car1_Paint2");
  s.paintOwned = paint->isunlcok();
  s.paintPrice = paint->unLockItem()->coin();
  s.level2Time = hub->GetNowLevelData(2)->Time();
  return s;
}

std::string Play(const testsupport::TempDir& dir, const std::string& script, const std::string& name) {
  const std::string logFile = (dir / (name + ".log")).string();
  // The seed the driving scripts were recorded with (the city's traffic draws from it).
  const std::string cmd = std::string(KELVOR_APP) + " --headless --seed 1 --script " + KELVOR_SCRIPTS + "/" + script +
                          " --data-dir " + (dir / "data").string() + " --log " + logFile + " > " +
                          (dir / (name + ".out")).string() + " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << script;
  std::ifstream f(logFile);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

TEST(GarageJourney, UpgradeAndPaintBoughtWithCoinsThenLevelTwoFromTheLevelList) {
  testsupport::TempDir dir;
  const std::string first = Play(dir, "level1.txt", "level1");
  ASSERT_NE(first.find("has play win star"), std::string::npos) << "level 1 is won first";
  const Saved before = Read(dir / "data");
  ASSERT_EQ(before.truckLevel, 0);
  ASSERT_FALSE(before.paintOwned);
  ASSERT_GE(before.money, before.upgradePrice + before.paintPrice);

  const std::string log = Play(dir, "garage_journey.txt", "journey");
  const Saved after = Read(dir / "data");
  // Exactly one upgrade step and one paint were paid.
  EXPECT_EQ(after.money, before.money - before.upgradePrice - before.paintPrice);
  EXPECT_EQ(after.truckLevel, 1);
  EXPECT_TRUE(after.paintOwned);
  EXPECT_EQ(after.nowpaint, "car1_Paint2");
  EXPECT_EQ(after.temppaint, "car1_Paint2");
  EXPECT_EQ(after.nowcar, "car1");
  EXPECT_EQ(after.nowlevel, 2);
  // The play scene runs level 2 with its own time limit.
  EXPECT_NE(log.find(engine::Format("level 2 starts (Level/Level2, time limit {0} s)", after.level2Time)), std::string::npos)
      << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
  EXPECT_EQ(log.find("tap: no active object"), std::string::npos) << "every tap of the script found its object";
}

}  // namespace
