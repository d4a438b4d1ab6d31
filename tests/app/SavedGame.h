#pragma once
// The saved game of a data folder as the next start reads it: the runtime
// without scenes over that folder, with the game data loaded afresh; closed
// (and the data tables dropped) when it goes out of scope.
#include <filesystem>
#include <utility>

#include "core/GDEDataExtensions.h"
#include "core/Main.h"
#include "engine/core/Log.h"
#include "engine/data/DataTables.h"
#include "engine/runtime/Runtime.h"

class SavedGame {
 public:
  explicit SavedGame(const std::filesystem::path& dataDir) {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.dataDir = dataDir;
    engine::Runtime::Init(std::move(o));
    engine::DataTables::Reset();
    Main::initDataFlag = true;
    GDEDataExtensions::initDataFlag = true;
  }
  ~SavedGame() {
    engine::Runtime::Shutdown();
    engine::DataTables::Reset();
  }
  SavedGame(const SavedGame&) = delete;
  SavedGame& operator=(const SavedGame&) = delete;
};
