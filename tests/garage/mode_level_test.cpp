// The mode select's fuel rule and the level selection's pages, stars, locks
// and paid page locks, in the shipped garage.
#include "GarageFixture.h"

#include "core/ModeInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/runtime/Resources.h"
#include "garage/ModeSelect.h"
#include "ui/Kit/Paging.h"
#include "ui/Widget/WidgetName.h"

using Tavrin::Widget::WidgetName;

namespace {
// Goes through the garage's own Play step and leaves 20 frames for the window to appear. The
// result is null if no ModeSelect turned up, so callers assert on it before use.
ModeSelect* OpenModeSelect(Garage* g) {
  g->Play();
  engine::Runtime::RunFrames(20);
  return engine::FindObjectOfType<ModeSelect>();
}
}  // namespace

// The table brackets the limit from both sides: with 4.99 in a tank of 100 the two fuel-bound
// modes must refuse, and with exactly 5.0 they must start, so the limit itself counts as enough.
TEST_F(GarageFixture, FreeRunAndCareerNeedFivePercentFuelLevelModeNone) {
  struct Case {
    float oil;
    void (ModeSelect::*select)();
    bool starts;
  };
  const Case cases[] = {
      {4.99f, &ModeSelect::FreeRunSelected, false}, {4.99f, &ModeSelect::CareerSelected, false},
      {4.99f, &ModeSelect::LevelSelected, true},    {5.0f, &ModeSelect::FreeRunSelected, true},
      {5.0f, &ModeSelect::CareerSelected, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oil);
    // The framework has already run SetUp once, so each case tears that state down first and
    // builds a fresh garage. The last SetUp here is paired with the framework's own TearDown.
    TearDown();
    SetUp();
    Garage* g = OpenGarage();
    Profile()->gameOil(c.oil);  // of a 100 tank
    ModeSelect* m = OpenModeSelect(g);
    ASSERT_NE(m, nullptr);
    (m->*c.select)();
    m->PlayButtonClicked();
    engine::Runtime::RunFrames(3);
    const bool level = m->selectedType == ModeSelect::ModeType::Level;
    // Level mode loads no scene at this point but opens the level panel, so success is read from a
    // different place for it than for the other two modes.
    const bool started = level ? LevelAndScenePanelControl::instance()->isShow : Loading::loadName == "ingame";
    EXPECT_EQ(started, c.starts);
    if (c.starts) continue;
    engine::GameObject* dialog = engine::GameObject::Find("Dialog(Clone)");
    ASSERT_NE(dialog, nullptr) << "the no-fuel message";
    // Drawn over the mode select window, which was pushed onto the same canvas later.
    engine::Transform* layer = dialog->transform()->parent();
    ASSERT_NE(layer, nullptr);
    // Siblings are drawn in order, so the topmost one has the highest index: with three children
    // it must be 2.
    EXPECT_EQ(layer->GetSiblingIndex(), layer->parent()->childCount() - 1);
  }
}

TEST_F(GarageFixture, LevelListShowsStarsLocksAndOpensOnThePageOfTheCurrentLevel) {
  // The records are filled in before the garage opens, as the test asks for no refresh of the list
  // afterwards.
  Main::Sington()->GetNowLevelData(1)->nowStars(3);
  Main::Sington()->GetNowLevelData(2)->isunlcok(true);
  Main::Sington()->GetNowLevelData(12)->isunlcok(true);
  Profile()->nowlevel(12);
  Garage* g = OpenGarage();
  (void)g;
  LevelSelect* ls = LevelAndScenePanelControl::instance()->levelSelect.get();
  ASSERT_EQ(ls->levelButtons.size(), 40u);
  EXPECT_EQ(ls->pageSelect->maxPage, 4);
  // Pages count from 0: level 12 gives (12 - 1) / 10 = 1.
  EXPECT_EQ(ls->pageSelect->nowPage, 1) << "level 12 is on the second page of 10";
  // Level n sits at index n - 1. The test never unlocks level 1 itself, yet its icon has to be
  // open.
  LevelIcon* one = ls->levelButtons[0].get();
  EXPECT_FALSE(one->islock);
  EXPECT_EQ(one->starCount, 3);
  for (auto& s : one->stars) EXPECT_EQ(s->sprite, one->lightStar);
  LevelIcon* three = ls->levelButtons[2].get();
  EXPECT_TRUE(three->islock);
  // The stars of a locked icon are hidden by a zero scale, so an active check would not tell.
  EXPECT_EQ(three->star->transform()->localScale(), glm::vec3(0.0f));
  // A locked icon starts nothing; an unlocked one sets the level and loads it.
  three->OnClick();
  EXPECT_TRUE(Loading::loadName.empty());
  EXPECT_EQ(Profile()->nowlevel(), 12);
  ls->levelButtons[1]->OnClick();
  EXPECT_EQ(Profile()->nowlevel(), 2);
  EXPECT_EQ(Loading::loadName, "ingame");
}

TEST_F(GarageFixture, PageLocksCoverTheLastPagesAndAreBoughtOnceWithCoins) {
  // With every record unlocked, a lock still seen below can come only from its page.
  for (int i = 1; i <= 40; ++i) Main::Sington()->GetNowLevelData(i)->isunlcok(true);
  OpenGarage();
  LevelSelect* ls = LevelAndScenePanelControl::instance()->levelSelect.get();
  ASSERT_EQ(ls->additionLockList.size(), 2u);
  LevelIconAdditionLock* third = ls->additionLockList[0].get();
  EXPECT_EQ(third->gameObject()->name(), "LevelAdditionLock0");
  ASSERT_EQ(third->levels.size(), 10u);
  EXPECT_EQ(third->levels.front()->level, 21);
  EXPECT_TRUE(third->levels.front()->islock) << "unlocked by its record, locked by its page";
  // Index 19 is level 20, the last one before the first paid page.
  EXPECT_FALSE(ls->levelButtons[19]->islock);
  auto user = Profile();
  // One coin short: the purchase must change neither the lock nor the wallet, but the question
  // still closes.
  user->money(third->unlockMoney - 1);
  // OnAdditionLevelUnlock takes no argument, so the page to buy has to be named by this call
  // first.
  ls->ShowAdditionLevelUnlockConfirm(third);
  ls->OnAdditionLevelUnlock();
  EXPECT_TRUE(third->levels.front()->islock);
  EXPECT_EQ(user->money(), third->unlockMoney - 1);
  EXPECT_FALSE(ls->additionUnlockConfirmRoot->activeSelf());
  // Exactly the price is enough and leaves 0.
  user->money(third->unlockMoney);
  ls->ShowAdditionLevelUnlockConfirm(third);
  ls->OnAdditionLevelUnlock();
  EXPECT_EQ(user->money(), 0);
  EXPECT_FALSE(third->levels.front()->islock);
  // The purchase is stored under the name of the lock's object, so renaming that object would lose
  // what players bought.
  EXPECT_EQ(engine::Prefs::GetInt("LevelAdditionLock0"), 1);
  EXPECT_TRUE(ls->additionLockList[1]->levels.front()->islock) << "the other page stays locked";
  // The bought page's cover goes, so that taps reach its level icons.
  EXPECT_FALSE(third->gameObject()->activeSelf());
  EXPECT_TRUE(ls->additionLockList[1]->gameObject()->activeSelf());
  // Bought once: the next visit shows the page open.
  engine::SceneManager::LoadScene("Garage");
  engine::Runtime::RunFrames(30);
  // The reload replaces the scene's objects, so the list is fetched again and the old lock pointer
  // is not used from here on.
  ls = LevelAndScenePanelControl::instance()->levelSelect.get();
  EXPECT_FALSE(ls->additionLockList[0]->levels.front()->islock);
  EXPECT_FALSE(ls->additionLockList[0]->gameObject()->activeSelf());
  EXPECT_TRUE(ls->additionLockList[1]->levels.front()->islock);
}

TEST_F(GarageFixture, CareerStartsTheFirstLevelsPlaySceneAndSaysItsLoopIsNotThereYet) {
  Garage* g = OpenGarage();
  ModeSelect* m = OpenModeSelect(g);
  ASSERT_NE(m, nullptr);
  m->CareerSelected();
  // The default of -1 keeps an unwritten key apart from the stored 0 for career.
  EXPECT_EQ(engine::Prefs::GetInt("LastChooseModeType", -1), 0);
  EXPECT_EQ(m->describleText->text(), "Career Mode Unlocked");
  // Any level other than 1 would do here; it makes the reset to 1 on play visible.
  Profile()->nowlevel(7);
  // The capture has to exist before the click, or the message would be gone by the time it is
  // looked for.
  engine::LogCapture cap;
  m->PlayButtonClicked();
  EXPECT_TRUE(ModeInfo::GetSington()->IsInCareerMode());
  EXPECT_EQ(Profile()->nowlevel(), 1);
  EXPECT_EQ(Loading::loadName, "ingame");
  if (!engine::Resources::Exists("Level/CareerLevel")) EXPECT_TRUE(cap.Contains("without its loop"));
}
