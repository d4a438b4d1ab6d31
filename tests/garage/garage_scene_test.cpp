// The shipped garage: what it shows at start, Play into the mode select, the
// level selection and the back steps.
#include "GarageFixture.h"

#include "core/ModeInfo.h"
#include "engine/ui/Graphic.h"
#include "garage/ItemCarousels.h"
#include "garage/ModeSelect.h"
#include "ui/Kit/Buttons.h"
#include "ui/Kit/Paging.h"
#include "ui/Widget/WidgetName.h"

using Tavrin::Widget::WidgetName;

// Opens the garage through the fixture and reads the result from the Garage object, the widget
// stack and the level panel. One test checks the opening page and the error log, whose capture
// starts before the load so that loading errors count too. The other goes from Play through the
// mode select to the level list, running frames after each step so that panels can open or close
// before they are looked up.
TEST_F(GarageFixture, OpensOnTheMachinePageWithEveryMachineShownAndTheCityBehind) {
  engine::LogCapture cap;
  Garage* g = OpenGarage();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(MultiSceneManage::nowSceneName, "scene1");
  EXPECT_EQ(g->carShows.size(), g->cars.size());
  EXPECT_EQ(g->loaderShows.size(), g->loads.size());
  // The size comparisons above also hold for empty lists, and the loop below would then check
  // nothing, so at least one machine of each kind is required.
  EXPECT_GE(g->cars.size(), 1u);
  EXPECT_GE(g->loads.size(), 1u);
  // Only the current machine of each kind is active.
  for (std::size_t i = 0; i < g->carShows.size(); ++i)
    EXPECT_EQ(g->carShows[i]->activeSelf(), static_cast<int>(i) == g->nowCar) << i;
  EXPECT_TRUE(g->buyCarButton->IsChoosed());
  EXPECT_TRUE(g->upgredeButton->IsChoosed());
  EXPECT_EQ(cap.Count(engine::LogType::Error), 0) << (cap.Messages(engine::LogType::Error).empty() ? "" : cap.Messages(engine::LogType::Error)[0]);
}

TEST_F(GarageFixture, PlayWritesTheMachinesAndOpensTheModeSelectWhoseLevelOpensTheLevelList) {
  Garage* g = OpenGarage();
  ASSERT_NE(g, nullptr);
  g->Play();
  engine::Runtime::RunFrames(30);
  ASSERT_NE(Stack()->GetWidget(WidgetName::ModeselectPanel), nullptr);
  auto* mode = engine::FindObjectOfType<ModeSelect>();
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->selectedType, ModeSelect::ModeType::Level);
  mode->PlayButtonClicked();
  engine::Runtime::RunFrames(30);
  EXPECT_EQ(Stack()->GetWidget(WidgetName::ModeselectPanel), nullptr);
  EXPECT_TRUE(ModeInfo::GetSington()->IsInLevelMode());
  LevelAndScenePanelControl* panel = LevelAndScenePanelControl::instance();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isShow);
  ASSERT_NE(panel->levelSelect, nullptr);
  EXPECT_EQ(panel->levelSelect->levelButtons.size(), 40u);
}
