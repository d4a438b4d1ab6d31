/*
 * Drives the title and help screens, whose buttons lead to other scenes through either ChangeScene
 * or Loading. Each button first asks SceneAvailable, so a missing target leaves the player on the
 * current screen. The play button also depends on a saved flag that separates the first press from
 * later ones.
 */
#include "play/Cover.h"

#include "core/Main.h"
#include "core/ModeInfo.h"
#include "core/SceneFlow/ChangeScene.h"
#include "core/SceneFlow/Loading.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Scene.h"
#include "ui/Tween/UITween.h"

// Relies on a negative build index for an unknown scene; the second argument only names the caller
// in the log.
bool Cover::SceneAvailable(const std::string& scene, const std::string& from) {
  if (engine::SceneManager::GetBuildIndexByName(scene) >= 0) return true;
  engine::Debug::LogWarning(from + ": the scene \"" + scene + "\" is not in the build yet; the screen stays");
  return false;
}

void Cover::Awake() {
  if (ModeInfo* m = ModeInfo::GetSington()) m->GameStartSet();
}

void Cover::Start() {
  Main::Sington();
  UITween::ShowTween("Cover");
  FreshStarNumber();
}

void Cover::FreshStarNumber() {
  Main* hub = Main::Sington();
  auto user = hub ? hub->GetUserData() : nullptr;
  // Without user data the labels keep their current text; with a count of 36 they read "/36".
  if (!user) return;
  const std::string text = "/" + std::to_string(user->unlockStarsNumber());
  for (auto& t : DestStar)
    if (t) t->text(text);
}

void Cover::OnHelp() {
  if (SceneAvailable("Help", "Cover.OnHelp")) ChangeScene::StartChange("Help", 2.0f);
}

void Cover::OnProMode() {
  // The key is stored under this exact spelling; changing it would send returning players through
  // the first-play branch again.
  if (engine::Prefs::GetInt("FristTime", 0) == 0) {
    // The first play: level 1 at once. Nothing is stored while the play scene
    // is missing, so the first real play still starts with level 1.
    if (!SceneAvailable("ingame", "Cover.OnProMode")) return;
    // Flag and level are set before the load starts, so the play scene finds level 1 already
    // chosen.
    engine::Prefs::SetInt("FristTime", 1);
    if (Main* hub = Main::Sington())
      if (auto user = hub->GetUserData()) user->nowlevel(1);
    Loading::LoadScene("ingame", "Loading");
  } else {
    if (!SceneAvailable("Garage", "Cover.OnProMode")) return;
    Loading::LoadScene("Garage", "Loading");
  }
}

KELVOR_REGISTER(Cover) {
  r.Field("DestStar", &Cover::DestStar).Field("NowStar", &Cover::NowStar);
  r.Method("FreshStarNumber", &Cover::FreshStarNumber).Method("OnHelp", &Cover::OnHelp).Method("OnProMode", &Cover::OnProMode);
}

void HelpUI::OnEnable() { UITween::ShowTween("Help"); }
void HelpUI::OnBack() {
  if (Cover::SceneAvailable("Cover", "HelpUI.OnBack")) ChangeScene::StartChange("Cover", 2.0f);
}
void HelpUI::OnLevel() {
  if (Cover::SceneAvailable("LevelSelect", "HelpUI.OnLevel")) ChangeScene::StartChange("LevelSelect", 2.0f);
}
void HelpUI::OnGarage() {
  if (Cover::SceneAvailable("Garage", "HelpUI.OnGarage")) Loading::LoadScene("Garage", "Loading");
}

KELVOR_REGISTER(HelpUI) {
  r.Method("OnBack", &HelpUI::OnBack).Method("OnLevel", &HelpUI::OnLevel).Method("OnGarage", &HelpUI::OnGarage);
}
