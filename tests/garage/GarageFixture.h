/*
 * Starts the engine before each test and shuts it down afterwards, so a test body works on live
 * singletons. SetUp clears state but loads no scene; a test that needs the garage calls
 * OpenGarage, which loads it and steps frames before handing it back. The profile, car and item
 * accessors all go through the Main singleton. A derived fixture that overrides SetUp or TearDown
 * has to call these versions too, or the engine is not started or stopped.
 */
#pragma once
// The shipped garage scene in a headless runtime with a fresh profile (the
// settings store in memory), stepped frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "core/GDEDataExtensions.h"
#include "core/Main.h"
#include "core/SceneFlow/Loading.h"
#include "core/SceneFlow/MultiSceneManage.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/data/DataTables.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "garage/Garage.h"
#include "ui/Widget/WidgetManager.h"

class GarageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    engine::Runtime::Init(std::move(o));
    engine::Prefs::DeleteAll();
    engine::DataTables::Reset();
    // Both flags are static and so outlive a runtime shutdown; they are set again for each test.
    Main::initDataFlag = true;
    GDEDataExtensions::initDataFlag = true;
    Loading::loadName.clear();
    engine::NotificationCenter::DefaultCenter().Clear();
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
    engine::DataTables::Reset();
  }
  static std::shared_ptr<GDEUserDataData> Profile() { return Main::Sington()->GetUserData(); }
  static std::shared_ptr<GDECarData> Car(const std::string& key) {
    return Main::Sington()->TryGetCustom<GDECarData>(key);
  }
  static std::shared_ptr<GDEItemData> Item(const std::string& key) {
    return Main::Sington()->TryGetCustom<GDEItemData>(key);
  }
  // Loads the garage and runs past its start sequence (0.45 s).
  Garage* OpenGarage(int frames = 60) {
    engine::SceneManager::LoadScene("Garage");
    engine::Runtime::RunFrames(frames);
    return Garage::single.get();
  }
  static Tavrin::Widget::WidgetManager* Stack() { return Tavrin::Widget::WidgetManager::Instance(); }
};
