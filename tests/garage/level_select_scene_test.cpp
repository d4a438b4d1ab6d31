// The "LevelSelect" scene of the shipped build: the garage's level panel on its
// own, in Level mode, with a back button to the garage.
#include "GarageFixture.h"

#include "core/ModeInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "garage/ModeSelect.h"
#include "ui/Kit/LevelList.h"
#include "ui/Kit/Paging.h"

namespace {
void Tap(engine::GameObject* g) {
  ASSERT_NE(g, nullptr);
  auto* b = g->GetComponent<engine::ui::Button>();
  ASSERT_NE(b, nullptr) << g->name();
  b->onClick.Invoke();
}
}  // namespace

class LevelSelectSceneTest : public GarageFixture {
 protected:
  LevelSelect* Open() {
    engine::SceneManager::LoadScene("LevelSelect");
    engine::Runtime::RunFrames(30);
    LevelAndScenePanelControl* panel = LevelAndScenePanelControl::instance();
    return panel ? panel->levelSelect.get() : nullptr;
  }
};

TEST_F(LevelSelectSceneTest, ShowsTheLevelsWithTheirStarsAndStartsAnUnlockedOneInLevelMode) {
  ASSERT_GE(engine::SceneManager::GetBuildIndexByName("LevelSelect"), 0) << "a scene of the shipped build";
  ModeInfo::GetSington()->NowModeInfo(ModeInfo::ModeType::Career);
  Main::Sington()->GetNowLevelData(1)->nowStars(2);
  Main::Sington()->GetNowLevelData(2)->isunlcok(true);
  Profile()->nowlevel(2);
  LevelSelect* ls = Open();
  ASSERT_NE(ls, nullptr);
  EXPECT_TRUE(ModeInfo::GetSington()->IsInLevelMode());
  EXPECT_EQ(ls->gameObject()->transform()->localScale(), glm::vec3(1.0f)) << "shown, not hidden as in the garage";
  ASSERT_EQ(ls->levelButtons.size(), 40u);
  EXPECT_EQ(ls->pageSelect->maxPage, 4);
  // The icons are laid out in a grid, one page of ten after the other.
  auto pos = [&](int i) { return ls->levelButtons[static_cast<std::size_t>(i)]->gameObject()->rectTransform()->anchoredPosition(); };
  EXPECT_LT(pos(0).x, pos(1).x);
  EXPECT_GT(pos(0).y, pos(5).y);
  EXPECT_FLOAT_EQ(pos(10).x - pos(0).x, ls->maker->pageDistance);
  LevelIcon* one = ls->levelButtons[0].get();
  EXPECT_FALSE(one->islock);
  EXPECT_EQ(one->starCount, 2);
  EXPECT_EQ(one->stars[1]->sprite, one->lightStar);
  EXPECT_EQ(one->stars[2]->sprite, one->darkStar);
  // A locked icon starts nothing.
  LevelIcon* three = ls->levelButtons[2].get();
  EXPECT_TRUE(three->islock);
  Tap(three->gameObject());
  EXPECT_TRUE(Loading::loadName.empty());
  EXPECT_EQ(Profile()->nowlevel(), 2);
  // An unlocked one starts that level.
  Tap(one->gameObject());
  EXPECT_EQ(Profile()->nowlevel(), 1);
  EXPECT_EQ(Loading::loadName, "ingame");
  EXPECT_TRUE(ModeInfo::GetSington()->IsInLevelMode());
}

TEST_F(LevelSelectSceneTest, BackGoesToTheGarage) {
  LevelSelect* ls = Open();
  ASSERT_NE(ls, nullptr);
  engine::Transform* back = ls->transform()->Find("BackButton");
  ASSERT_NE(back, nullptr);
  Tap(back->gameObject());
  EXPECT_EQ(Loading::loadName, "Garage");
}
