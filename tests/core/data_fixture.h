#pragma once
// A headless runtime with a fresh settings store and the game data loaded
// anew from assets/data/gde_data.json.
#include <gtest/gtest.h>

#include "core/GDEDataExtensions.h"
#include "core/Main.h"
#include "engine/data/DataTables.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "support/TestSupport.h"

struct DataFixture : ::testing::Test {
  testsupport::TempDir dir;
  std::vector<std::pair<std::string, float>> sounds;

  void SetUp() override {
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.dataDir = dir.path();
    engine::Runtime::Init(std::move(o));
    engine::DataTables::Reset();
    Main::initDataFlag = true;
    GDEDataExtensions::initDataFlag = true;
    Main::playSoundHook = [this](const std::string& g, float v) { sounds.emplace_back(g, v); };
  }
  void TearDown() override {
    Main::playSoundHook = nullptr;
    engine::Runtime::Shutdown();
    engine::DataTables::Reset();
  }
  Main* hub() { return Main::Sington(); }
  // Forgets the tables and every live record, and loads the asset again.
  void reload() {
    engine::DataTables::Reset();
    Main::initDataFlag = true;
    Main::InitGDEDataManager();
  }
};
