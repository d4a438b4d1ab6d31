// The generated levels: the committed layouts and level records are what the
// generator makes from the committed city; the level rules (cans, unloads,
// loader, time limit, stars) hold for every level; numbers are written in the
// C locale; a game data without a level record is refused.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "support/TestSupport.h"
#include "tools/worldgen/LevelGenerator.h"
#include "tools/worldgen/PropTextures.h"

namespace {

namespace fs = std::filesystem;
using Plan = LevelGenerator::Plan;

// One generation for the whole file (it reads the city and asks ~2000 routes).
struct Generated {
  // The folder lives as long as the static object that owns it, so each test can still read the
  // generated files.
  testsupport::TempDir out;
  std::vector<Plan> plans;
  std::vector<std::string> errors;
  bool ok = false;
  // GoogleTest's ASSERT macros cannot be used in a constructor, so the outcome is kept in ok and
  // errors, and the tests assert it.
  Generated() {
    engine::Debug::SetConsole(false);
    ok = LevelGenerator::Generate(KELVOR_ASSET_DIR, out.path(), errors, &plans);
  }
};
// The static is built on the first call, so a filtered run that never asks for the plans skips the
// slow generation. Every caller shares the one object: a test that changed it would affect the
// others.
Generated& Gen() {
  static Generated g;
  return g;
}

TEST(LevelGeneratorTest, TheCommittedLevelsAreWhatTheGeneratorMakes) {
  Generated& g = Gen();
  ASSERT_TRUE(g.ok) << (g.errors.empty() ? "" : g.errors.front());
  const fs::path committed = KELVOR_ASSET_DIR;
  for (int n = 1; n <= LevelGenerator::kLevelCount; ++n) {
    const std::string rel = "resources/Level/Level" + std::to_string(n) + ".json";
    // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print both files in
    // full.
    EXPECT_TRUE(testsupport::ReadFile(g.out / rel) == testsupport::ReadFile(committed / rel))
        << "assets/" << rel << " is out of date: run `make world` and commit it";
  }
  EXPECT_TRUE(testsupport::ReadFile(g.out / "resources/Level/CareerLevel.json") ==
              testsupport::ReadFile(committed / "resources/Level/CareerLevel.json"))
      << "assets/resources/Level/CareerLevel.json is out of date: run `make world` and commit it";
  // The names come from Files(), so a texture added there is compared without a change here.
  std::vector<std::string> more = proptextures::Files();
  more.push_back("resources/Level/FreeMode.json");
  for (const std::string& rel : more)
    EXPECT_TRUE(testsupport::ReadFile(g.out / rel) == testsupport::ReadFile(committed / rel))
        << "assets/" << rel << " is out of date: run `make world` and commit it";
  EXPECT_TRUE(testsupport::ReadFile(g.out / "data/gde_data.json") ==
              testsupport::ReadFile(committed / "data/gde_data.json"))
      << "the level records of assets/data/gde_data.json are out of date: run `make world` and commit it";
}

TEST(LevelGeneratorTest, EveryLevelFollowsTheRules) {
  Generated& g = Gen();
  ASSERT_TRUE(g.ok);
  // This must stop the test on a mismatch, since plans[0] is read right after it.
  ASSERT_EQ(g.plans.size(), 40u);
  EXPECT_FLOAT_EQ(g.plans[0].capacity, 50.0f);  // the play scene's truck
  EXPECT_FLOAT_EQ(g.plans[0].canWeight, 10.0f);
  int previousLimit = 0;
  for (const Plan& p : g.plans) {
    const int n = p.number;
    SCOPED_TRACE("level " + std::to_string(n));
    // Integer division adds one can every three levels: level 9 has 2 + 3 = 5 and level 39 has 2 +
    // 13 = 15. The cap of 15 would first matter at level 42.
    EXPECT_EQ(static_cast<int>(p.cans.size()), std::min(15, 2 + n / 3));
    // A set drops repeats, so equal sizes prove that the spots differ.
    EXPECT_EQ(std::set<int>(p.cans.begin(), p.cans.end()).size(), p.cans.size()) << "a spot used twice";
    EXPECT_EQ(p.unloads > 0, n >= 10);
    EXPECT_EQ(p.loader, n >= 36);
    EXPECT_EQ(p.finalUnload, n >= 10);
    // The truck never carries more than it holds: an unload before every
    // can that would not fit.
    float load = 0.0f;
    // Replays the trip. unloadBefore holds indices into cans, and the load falls to zero before
    // such a can is added. With level 1's capacity of 50 and cans of 10, five fit and a sixth
    // would need an unload first. The small margin covers float sums.
    for (size_t i = 0; i < p.cans.size(); ++i) {
      if (std::find(p.unloadBefore.begin(), p.unloadBefore.end(), static_cast<int>(i)) != p.unloadBefore.end())
        load = 0.0f;
      load += p.canWeight;
      EXPECT_LE(load, p.capacity + 1e-4f) << "can " << i;
    }
    if (n >= 10) EXPECT_GT(p.canWeight * static_cast<float>(p.cans.size()), p.capacity) << "the load passes the capacity";
    else EXPECT_LE(p.canWeight * static_cast<float>(p.cans.size()), p.capacity) << "one load";
    EXPECT_EQ(p.timeLimit, LevelGenerator::TimeLimit(p.routeLength, static_cast<int>(p.cans.size()), p.unloads));
    EXPECT_GT(p.timeLimit, previousLimit) << "each level is longer than the one before";
    // The thresholds are 40, 25 and 10 percent of the time limit, computed from the limit after
    // its rounding.
    EXPECT_EQ(p.g3st, LevelGenerator::StarThreshold(p.timeLimit, 40));
    EXPECT_EQ(p.g2st, LevelGenerator::StarThreshold(p.timeLimit, 25));
    EXPECT_EQ(p.g1st, LevelGenerator::StarThreshold(p.timeLimit, 10));
    previousLimit = p.timeLimit;
  }
  // Level 1 is the shortest: its two cans are the spots nearest to the start.
  for (size_t i = 1; i < g.plans.size(); ++i) EXPECT_LT(g.plans[0].routeLength, g.plans[i].routeLength) << i + 1;
}

TEST(LevelGeneratorTest, TimeLimitAndStarArithmetic) {
  // The cases follow route / 8 plus 20 for each can and 30 for each unload, rounded up to a full
  // ten. For a route of 2001 with 5 cans and 2 unloads that is 250.125 + 100 + 60 = 410.125, so
  // 420, while a route of 2000 lands on 410 and stays.
  struct Case {
    float route;
    int cans, unloads, limit;
  } cases[] = {
      {0.0f, 2, 0, 40},       // exactly 40 s
      {8.0f, 2, 0, 50},       // 41 s rounds up
      {80.0f, 2, 0, 50},      // 50 s stays
      {387.4f, 2, 0, 90},     // 48.4 + 40
      {2000.0f, 5, 2, 410},   // 250 + 100 + 60
      {2001.0f, 5, 2, 420},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelGenerator::TimeLimit(c.route, c.cans, c.unloads), c.limit) << c.route;
  EXPECT_EQ(LevelGenerator::StarThreshold(90, 40), 36);
  EXPECT_EQ(LevelGenerator::StarThreshold(90, 25), 23);  // 22.5 rounds half up
  EXPECT_EQ(LevelGenerator::StarThreshold(90, 10), 9);
  // The pairs sit on both sides of a step: level 2 still has 2 cans and level 3 has 3, while 9 and
  // 10 share 5.
  for (auto [level, cans] : {std::pair{1, 2}, {2, 2}, {3, 3}, {9, 5}, {10, 5}, {39, 15}, {40, 15}})
    EXPECT_EQ(LevelGenerator::CanCount(level), cans) << level;
}

TEST(LevelGeneratorTest, NumbersAreWrittenInTheCLocale) {
  // Whatever locale the process runs in (a comma locale where one exists).
  const char* old = std::setlocale(LC_ALL, nullptr);
  // The text setlocale returns may be overwritten by the next call, so it is copied before the
  // loop changes the locale.
  std::string saved = old ? old : "C";
  // Stops at the first locale the machine has. With none of them installed the current one stays,
  // and the checks below still hold.
  for (const char* l : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"})
    if (std::setlocale(LC_ALL, l)) break;
  EXPECT_EQ(LevelGenerator::Number(2.5, 3), "2.5");
  EXPECT_EQ(LevelGenerator::Number(-307.00049, 3), "-307");
  // The value rounds to zero and has to lose its sign as well, or "-0" would be written. Trailing
  // zeros and a bare point go too, as in 2.5 and -307.
  EXPECT_EQ(LevelGenerator::Number(-0.0001, 3), "0");
  EXPECT_EQ(LevelGenerator::Number(421.62231, 3), "421.622");
  // The locale belongs to the whole process, so later tests would inherit it. The checks above are
  // EXPECT, which lets a failing run get here too.
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(LevelGeneratorTest, GameDataWithoutALevelRecordIsRefused) {
  Plan p;
  p.number = 2;
  p.timeLimit = 100;
  p.g1st = 10, p.g2st = 25, p.g3st = 40;
  // The key level20 begins with level2, so a search that leaves out the closing quote could change
  // the wrong record.
  const std::string data =
      "{\"schemas\": [\n"
      "  {\"name\": \"Level\", \"records\": [\n"
      "    {\"_key\": \"level2\", \"isunlcok\": false, \"Time\": 95.0, \"g3st\": 38.0, \"g2st\": 24.0, \"g1st\": 10.0, "
      "\"money\": 22},\n"
      "    {\"_key\": \"level20\", \"Time\": 1.0}\n"
      "  ]}\n]}\n";
  std::string out, why;
  ASSERT_TRUE(LevelGenerator::UpdateGameData(data, {p}, out, why)) << why;
  // The four numbers change in place; isunlcok before them, money after them and the layout stay
  // as they were.
  EXPECT_NE(out.find("{\"_key\": \"level2\", \"isunlcok\": false, \"Time\": 100.0, \"g3st\": 40.0, \"g2st\": 25.0, "
                     "\"g1st\": 10.0, \"money\": 22},\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("{\"_key\": \"level20\", \"Time\": 1.0}\n"), std::string::npos) << "other records stay";
  p.number = 3;
  // The plan now asks for level3, which this data lacks. The call must fail and name the key
  // instead of passing the text through unchanged.
  EXPECT_FALSE(LevelGenerator::UpdateGameData(data, {p}, out, why));
  EXPECT_EQ(why, "the game data has no level record \"level3\"");
}

}  // namespace
