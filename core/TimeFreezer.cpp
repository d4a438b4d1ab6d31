/*
 * Turns enabling and disabling of the component into taking and releasing a TimeManager lock. Both
 * events ask IsFreezeTimeScene afresh, so the scene active at that moment decides.
 */
#include "core/TimeFreezer.h"

#include "core/TimeManager.h"
#include "engine/core/Format.h"
#include "engine/runtime/Scene.h"

KELVOR_REGISTER(TimeFreezer) {
  r.Field("alwaysFreeze", &TimeFreezer::alwaysFreeze)
      .Field("alwaysUnFreeze", &TimeFreezer::alwaysUnFreeze)
      .Field("freezeTimeSceneKeywords", &TimeFreezer::freezeTimeSceneKeywords);
  r.Method("FreezeTime", static_cast<void (TimeFreezer::*)()>(&TimeFreezer::FreezeTime));
  r.Method("UnFreezeTime", static_cast<void (TimeFreezer::*)()>(&TimeFreezer::UnFreezeTime));
}

namespace {
std::string Upper(std::string_view s) { return engine::ToUpperAscii(s); }  // the same in every locale
}  // namespace

void TimeFreezer::OnEnable() {
  if (alwaysFreeze || IsFreezeTimeScene()) FreezeTime();
}

void TimeFreezer::OnDisable() {
  // With only alwaysFreeze set, disabling keeps the lock; it then lasts until UnFreezeTime is
  // called or the object is destroyed.
  if (alwaysUnFreeze || IsFreezeTimeScene()) UnFreezeTime();
}

void TimeFreezer::FreezeTime() { FreezeTime(gameObject()); }
void TimeFreezer::UnFreezeTime() { UnFreezeTime(gameObject()); }
void TimeFreezer::FreezeTime(engine::GameObject* item) { TimeManager::FreezeTime(item); }
void TimeFreezer::UnFreezeTime(engine::GameObject* item) { TimeManager::UnFreezeTime(item); }

bool TimeFreezer::IsFreezeTimeScene() const {
  if (freezeTimeSceneKeywords.empty()) return false;
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  // Both sides are put in upper case, so the keyword "boss" matches a scene named "BossRoom2". No
  // active scene counts as an empty name.
  const std::string name = Upper(scene ? scene->name() : std::string());
  for (const std::string& keyword : freezeTimeSceneKeywords)
    if (name.find(Upper(keyword)) != std::string::npos) return true;
  return false;
}
