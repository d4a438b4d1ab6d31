#include "tools/levelpilot/Progress.h"

#include <string>

#include "core/Data/GDERecords.h"
#include "core/GDEDataExtensions.h"
#include "core/Main.h"
#include "engine/core/Log.h"
#include "engine/data/DataTables.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"

namespace levelpilot {

namespace {
// The level list's bought pages: the page locks are named by their index,
// the first covering levels 21 to 30, the second 31 to 40.
constexpr int kFirstLockedLevel[] = {21, 31};
}  // namespace

bool WriteProgress(const std::filesystem::path& dataDir, int level) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (level <= 1) return !ec;
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  o.dataDir = dataDir;
  engine::Runtime::Init(std::move(o));
  engine::DataTables::Reset();
  Main::initDataFlag = true;
  GDEDataExtensions::initDataFlag = true;
  const bool open = engine::Prefs::IsOpen();
  if (!open) {
    engine::Debug::LogError("levelpilot: cannot open the settings in " + dataDir.string());
  } else {
    Main* hub = Main::Sington();
    for (int n = 1; n <= level; ++n) {
      auto rec = hub->GetNowLevelData(n);
      rec->isunlcok(true);
      if (n < level) rec->nowStars(3);
    }
    hub->GetUserData()->nowlevel(level);
    // The highest level started (what allows the action skips).
    engine::Prefs::SetInt("MaxLevel", level - 1);
    // The first start and the first play are behind the player.
    engine::Prefs::SetInt("hasStartUpBefore", 1);
    engine::Prefs::SetInt("FristTime", 1);
    // So is the garage's first visit with its daily spin.
    engine::Prefs::SetInt("HasSpinPanel", 1);
    for (int i = 0; i < 2; ++i)
      if (level >= kFirstLockedLevel[i]) engine::Prefs::SetInt("LevelAdditionLock" + std::to_string(i), 1);
    engine::Prefs::Save();
  }
  engine::Runtime::Shutdown();
  engine::DataTables::Reset();
  return open;
}

}  // namespace levelpilot
