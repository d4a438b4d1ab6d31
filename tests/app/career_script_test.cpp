// Career played by the executable from its recorded script
// (tests/scripts/career.txt, recorded by tools/levelpilot --career): from the
// title through the garage and the mode select, cans until the truck is
// full, the station unload, the loader's dump at the landfill and back to
// the truck for a few cans more. The coins, the experience and the city
// level saved must be what the cans and dumps the log books pay, and a
// second start of the executable on the same data folder must take the
// saved load, experience and city level up again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "core/Data/GDERecords.h"
#include "core/GDEDataExtensions.h"
#include "core/Main.h"
#include "engine/core/Log.h"
#include "engine/data/DataTables.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "support/TestSupport.h"
#include "SavedGame.h"
#include "tools/levelpilot/Progress.h"

namespace {

// The progress the pilot records Career from (levelpilot --career).
constexpr int kCareerProgress = 5;
constexpr int kCanCoins = 4, kDumpCoins = 8, kCanExperience = 10;

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// What the settings and records of a data folder hold after a run.
struct Saved {
  int money = 0, load = 0, experience = 0, level = 0;
};

Saved ReadSaved(const std::filesystem::path& dataDir) {
  const SavedGame saved(dataDir);
  Saved s;
  s.money = Main::Sington()->GetUserData()->money();
  s.load = engine::Prefs::GetInt("HasGetGarBageCan", 0);
  s.experience = engine::Prefs::GetInt("HasExp", 0);
  s.level = engine::Prefs::GetInt("NoeLevel", 0);
  return s;
}

int RunGame(const std::filesystem::path& script, const std::filesystem::path& dataDir, const std::filesystem::path& log,
        const std::filesystem::path& out) {
  // The seed the script was recorded with: the city's traffic draws from the random source.
  const std::string cmd = std::string(KELVOR_APP) + " --headless --seed 1 --script " + script.string() +
                          " --data-dir " + dataDir.string() + " --log " + log.string() + " > " + out.string() +
                          " 2>&1";
  return std::system(cmd.c_str());
}

std::string Tail(const std::string& log) { return log.substr(log.size() > 3000 ? log.size() - 3000 : 0); }

TEST(CareerScript, GoesRoundTheLoopPaysWhatItBooksAndARestartResumesTheLoad) {
  const std::filesystem::path script = std::filesystem::path(KELVOR_SCRIPTS) / "career.txt";
  const std::string text = testsupport::ReadFile(script);
  std::smatch m;
  const std::regex result(
      "# result: ([0-9]+) cans, ([0-9]+) dumps, coins \\+([0-9]+), load ([0-9]+) of ([0-9]+), experience ([0-9]+), "
      "city level ([0-9]+)\n");
  ASSERT_TRUE(std::regex_search(text, m, result)) << script << " has no result header of a run round the loop";
  const int cans = std::stoi(m[1]), dumps = std::stoi(m[2]), load = std::stoi(m[4]), capacity = std::stoi(m[5]);
  const int experience = std::stoi(m[6]), level = std::stoi(m[7]);
  ASSERT_GE(dumps, 1);
  ASSERT_GT(cans, capacity) << "the recording went back to the cans after the dump";
  ASSERT_GT(load, 0) << "the recording ends with a load to resume";

  testsupport::TempDir dir;
  const std::filesystem::path data = dir / "data";
  ASSERT_TRUE(levelpilot::WriteProgress(data, kCareerProgress));
  const Saved before = ReadSaved(data);
  ASSERT_EQ(before.load, 0);

  const int status = RunGame(script, data, dir / "run.log", dir / "out.txt");
  const std::string log = testsupport::ReadFile(dir / "run.log");
  ASSERT_EQ(status, 0) << Tail(log);
  EXPECT_EQ(log.find("tap: no active object"), std::string::npos) << "every tap of the script found its object";
  EXPECT_NE(log.find("CareerManager: set up with load 0 of " + std::to_string(capacity)), std::string::npos)
      << Tail(log);
  const int booked = Count(log, "CareerManager: can collected, +4 coins");
  const int dumped = Count(log, "CareerLoaderClearGarbage: load dumped at the landfill, +8 coins");
  EXPECT_EQ(booked, cans) << Tail(log);
  EXPECT_EQ(dumped, dumps) << Tail(log);
  EXPECT_NE(log.find("CareerManager: can collected, +4 coins, load " + std::to_string(capacity) + " of " +
                     std::to_string(capacity)),
            std::string::npos)
      << "the truck was filled before the unload";

  const Saved after = ReadSaved(data);
  EXPECT_EQ(after.money - before.money, booked * kCanCoins + dumped * kDumpCoins);
  EXPECT_EQ(after.load, load);
  EXPECT_EQ(after.load, booked - dumped * capacity) << "the unload emptied the full truck";
  EXPECT_EQ(after.experience, experience);
  EXPECT_EQ(after.level, level);
  if (level == 0) EXPECT_EQ(after.experience, booked * kCanExperience);

  // A restart: the same way from the title into Career, then a while at the
  // station. The loop takes the saved load, experience and level up again.
  std::string resume;
  std::istringstream lines(text);
  double lastTap = 0.0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find(" axis ") != std::string::npos) break;
    resume += line + "\n";
    if (line.find(" tap ") != std::string::npos) lastTap = std::atof(line.c_str());
  }
  resume += std::to_string(lastTap + 8.0) + " log resumed\n";
  const std::filesystem::path resumeScript = dir / "resume.txt";
  std::ofstream(resumeScript) << resume;
  ASSERT_EQ(RunGame(resumeScript, data, dir / "resume.log", dir / "resume.out"), 0);
  const std::string log2 = testsupport::ReadFile(dir / "resume.log");
  EXPECT_NE(log2.find("CareerManager: set up with load " + std::to_string(load) + " of " + std::to_string(capacity) +
                      ", experience " + std::to_string(experience) + ", city level " + std::to_string(level)),
            std::string::npos)
      << Tail(log2);
  const Saved resumed = ReadSaved(data);
  EXPECT_EQ(resumed.load, load);
  EXPECT_EQ(resumed.money, after.money);
}

}  // namespace
