// The city upgrade in the shipped play scene (Career): a level-up from city
// level 2 to 3 plays the fly-by with the HUD's captions and building overlay
// in order - the old houses kept for the watch time, the "old houses" caption,
// the houses gone half-way with the building overlay filling its bar, the new
// buildings and their caption once it ends, the HUD and driving camera back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GDEDataExtensions.h"
#include "core/Main.h"
#include "core/ModeInfo.h"
#include "engine/core/Log.h"
#include "engine/data/DataTables.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "play/CarParkGameRule.h"
#include "play/CarParkUICtrl.h"
#include "play/CareerLoop.h"
#include "roads/EnviormentControl.h"
#include "ui/Widget/UITween.h"
#include "support/TestSupport.h"

using engine::GameObject;
using engine::Runtime;
using Tavrin::Widget::UITween;

namespace {

struct CityUpgradeTest : ::testing::Test {
  testsupport::TempDir dir;
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.dataDir = dir.path();
    o.seed = 3;
    Runtime::Init(std::move(o));
    engine::DataTables::Reset();
    Main::initDataFlag = true;
    GDEDataExtensions::initDataFlag = true;
    ModeInfo::GetSington()->IsInCareerMode(true);
  }
  void TearDown() override {
    Runtime::Shutdown();
    engine::DataTables::Reset();
  }
  // The registered framework tweens of a name.
  static std::vector<UITween*> Named(const std::string& name) {
    std::vector<UITween*> out;
    for (auto& r : UITween::totalTweenList())
      if (r && r->tweenName == name) out.push_back(r.get());
    return out;
  }
  // A caption's body is on screen (shown and not faded out).
  static bool CaptionShown(const std::string& tween) {
    auto t = Named(tween);
    if (t.size() != 1 || !t[0]->rootTarget) return false;
    auto* group = t[0]->GetComponent<engine::ui::CanvasGroup>();
    return t[0]->rootTarget->activeSelf() && group && group->alpha() > 0.5f;
  }
  static bool AllActive(const EnviormentControl::ObjectList& list, bool active) {
    for (auto& g : list)
      if (!g || g->activeSelf() != active) return false;
    return !list.empty();
  }
};

TEST_F(CityUpgradeTest, LevelThreeFlyByPlaysItsCaptionsAndBuildingOverlayInOrder) {
  engine::LogCapture cap;
  engine::Prefs::SetInt("NoeLevel", 2);
  engine::SceneManager::LoadScene("ingame");
  CareerManager* career = nullptr;
  for (int i = 0; i < 600 && !career; ++i) {
    Runtime::Step();
    career = engine::FindObjectOfType<CareerManager>();
  }
  ASSERT_TRUE(career);
  Runtime::RunSeconds(1.0);
  CarParkGameRule* rule = CarParkGameRule::single.get();
  ASSERT_TRUE(rule && rule->uiCtrl);
  CarParkUICtrl* hud = rule->uiCtrl.get();
  EnviormentControl* city = engine::FindObjectOfType<EnviormentControl>();
  ASSERT_TRUE(city);
  ASSERT_FALSE(hud->withoutAnimationUI.empty());
  EXPECT_TRUE(AllActive(city->hideINLevel3, true)) << "level 2 keeps the old houses";
  EXPECT_TRUE(AllActive(city->showInLevel3, false));
  EXPECT_TRUE(Named("UpgradeLevel3Hide").empty()) << "a play without a fly-by carries no captions";

  // The experience for level 3: the career loop starts the fly-by.
  career->nowClearExp = career->expNeed[2];
  career->CheckLevelUp();
  ASSERT_EQ(career->nowClearLevel, 3);
  ASSERT_TRUE(city->isUpgrading());
  // The HUD has made its upgrade content: every caption of levels 3 to 5 is
  // one tween of its name, waiting unseen, and the building overlay is off.
  for (int n = 3; n <= 5; ++n)
    for (const char* part : {"Hide", "Show"}) {
      const std::string name = "UpgradeLevel" + std::to_string(n) + part;
      ASSERT_EQ(Named(name).size(), 1u) << name;
      EXPECT_FALSE(CaptionShown(name)) << name;
    }
  ASSERT_TRUE(hud->buildingAnimation);
  EXPECT_FALSE(hud->buildingAnimation->activeSelf());
  GameObject* flyBy = city->cameraList[2].get();
  ASSERT_TRUE(flyBy);
  Runtime::RunSeconds(0.5);
  EXPECT_TRUE(flyBy->activeSelf());
  for (auto& g : hud->withoutAnimationUI) EXPECT_FALSE(g->activeSelf()) << g->name() << " hidden";
  EXPECT_TRUE(AllActive(city->hideINLevel3, true)) << "the old state is watched first";
  EXPECT_FALSE(CaptionShown("UpgradeLevel3Hide")) << "nothing before the watch time";

  // After the watch time (1 s): the caption of the old houses.
  Runtime::RunSeconds(1.0);  // 1.5 s
  EXPECT_TRUE(CaptionShown("UpgradeLevel3Hide"));
  EXPECT_FALSE(CaptionShown("UpgradeLevel4Hide"));
  EXPECT_TRUE(AllActive(city->hideINLevel3, true));

  // Half of the 6 s after the watch time: the houses go and the building
  // overlay raises its blocks and fills its bar for 2 s.
  Runtime::RunSeconds(3.0);  // 4.5 s
  EXPECT_TRUE(AllActive(city->hideINLevel3, false));
  EXPECT_TRUE(AllActive(city->showInLevel3, false)) << "the new buildings wait for the overlay";
  EXPECT_TRUE(hud->buildingAnimation->activeSelf());
  auto bars = Named("ShowProcessAnimation");
  ASSERT_FALSE(bars.empty());
  engine::ui::Image* fill = nullptr;
  for (UITween* t : bars)
    if (t->tweenType == UITween::UITweenType::FillAmount) fill = t->GetUIImage();
  ASSERT_TRUE(fill);
  EXPECT_GT(fill->fillAmount(), 0.1f);
  EXPECT_LT(fill->fillAmount(), 0.5f);
  Runtime::RunSeconds(1.0);  // 5.5 s
  EXPECT_GT(fill->fillAmount(), 0.6f);
  EXPECT_FALSE(CaptionShown("UpgradeLevel3Hide")) << "the first caption has faded";

  // The overlay ends: the new buildings stand and their caption shows.
  Runtime::RunSeconds(1.0);  // 6.5 s
  EXPECT_FALSE(hud->buildingAnimation->activeSelf());
  EXPECT_TRUE(AllActive(city->showInLevel3, true));
  EXPECT_TRUE(CaptionShown("UpgradeLevel3Show"));
  EXPECT_TRUE(flyBy->activeSelf());

  // 2 s later the driving camera and the HUD come back; the caption is gone.
  Runtime::RunSeconds(2.0);  // 8.5 s
  EXPECT_FALSE(city->isUpgrading());
  EXPECT_FALSE(flyBy->activeSelf());
  EXPECT_TRUE(city->MainCameraRe() && city->MainCameraRe()->activeSelf());
  for (auto& g : hud->withoutAnimationUI) EXPECT_TRUE(g->activeSelf()) << g->name() << " back";
  for (auto& g : hud->withoutAnimationCareerUI) EXPECT_TRUE(g->activeSelf()) << g->name() << " back";
  EXPECT_FALSE(CaptionShown("UpgradeLevel3Show"));
  for (int n = 3; n <= 5; ++n)
    for (const char* part : {"Hide", "Show"}) {
      auto t = Named("UpgradeLevel" + std::to_string(n) + part);
      ASSERT_EQ(t.size(), 1u);
      EXPECT_FALSE(t[0]->rootTarget->activeSelf()) << "caption bodies end switched off";
    }
  // No error of the sequence, its tweens or the template (the services' own
  // offline errors are not this test's).
  for (const std::string& e : cap.Messages(engine::LogType::Error))
    for (const char* mine : {"UITween", "EnviormentControl", "CityUpgrade", "ingame.json"})
      if (e.find(mine) != std::string::npos) ADD_FAILURE() << e;
}

}  // namespace
