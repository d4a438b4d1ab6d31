// The developer unlock as a release build compiles it: no count, no unlock.
#include <gtest/gtest.h>

#include "core/Main.h"
#include "engine/core/Log.h"
#include "engine/data/DataTables.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "tools/dev/UnlockAll.h"

#ifndef NDEBUG
#error "this test checks the release build of the unlock"
#endif

// Sets up a runtime by hand, sends Escape presses well past the unlock count, then calls the
// unlock directly and checks that money, level 40 and the stored preferences are as before.
// Preferences and data tables are cleared before play begins, so nothing saved earlier can look
// like an unlock.
TEST(DevUnlockRelease, BackPressesChangeNothingInAReleaseBuild) {
  engine::Debug::SetConsole(false);
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  engine::Runtime::Init(std::move(o));
  engine::Prefs::DeleteAll();
  engine::DataTables::Reset();
  Main::initDataFlag = true;
  engine::Application::isPlaying(true);
  EXPECT_FALSE(UnlockAll::available());
  const int money = Main::Sington()->GetUserData()->money();
  auto* unlock = engine::GameObject::Create("Dev")->AddComponent<UnlockAll>();
  // Press and release each get a step, so the input sees separate presses and not one long hold.
  for (int i = 0; i < 3 * UnlockAll::kUnlockCount; ++i) {
    engine::Input::PressKey(engine::KeyCode::Escape);
    engine::Runtime::Step();
    engine::Input::ReleaseKey(engine::KeyCode::Escape);
    engine::Runtime::Step();
  }
  UnlockAll::UNlockAllData();
  EXPECT_EQ(unlock->currentBackPressCount, 0);
  EXPECT_EQ(Main::Sington()->GetUserData()->money(), money);
  EXPECT_FALSE(Main::Sington()->GetNowLevelData(40)->isunlcok());
  EXPECT_FALSE(engine::Prefs::HasKey("UserData_money"));
  engine::Runtime::Shutdown();
  engine::DataTables::Reset();
}
