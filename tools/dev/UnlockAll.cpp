/*
 * Compiles to empty bodies under NDEBUG; otherwise Update counts Escape presses and calls
 * UNlockAllData in the update that reaches kUnlockCount.
 */
#include "tools/dev/UnlockAll.h"

#ifndef NDEBUG
#include "core/Main.h"
#include "engine/input/Input.h"
#endif

#ifdef NDEBUG
bool UnlockAll::available() { return false; }
void UnlockAll::UNlockAllData() {}
void UnlockAll::Update() {}
#else
bool UnlockAll::available() { return true; }

void UnlockAll::UNlockAllData() {
  Main* main = Main::Sington();
  if (auto user = main->GetUserData()) user->money(999999999);
  for (int n = 1; n <= 40; ++n)
    if (auto level = main->GetNowLevelData(n)) level->isunlcok(true);
}

void UnlockAll::Update() {
  // Tested before counting, so the unlock runs once; a component starting with a count of 15 skips
  // it.
  if (currentBackPressCount >= kUnlockCount) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ++currentBackPressCount;
  if (currentBackPressCount >= kUnlockCount) UNlockAllData();
}
#endif

KELVOR_REGISTER(UnlockAll) { r.Field("currentBackPressCount", &UnlockAll::currentBackPressCount); }
