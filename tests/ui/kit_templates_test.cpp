// The interface-kit templates as the game loads them: they load without a
// fault, and they work under scripted input (drags, flicks and taps by
// hierarchy path) on stepped frames.
#include "WidgetStackFixture.h"
#include "engine/input/InputScript.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/RecyclingScroller.h"
#include "ui/Kit/Buttons.h"
#include "ui/Kit/Gauges.h"
#include "ui/Kit/LevelList.h"
#include "ui/Kit/NumberDisplays.h"
#include "ui/Kit/Paging.h"

using engine::Runtime;

namespace {

// Puts real templates under the fixture's canvas and drives them with timed pointer scripts, so
// the tests use the same hierarchy paths and serialized references as the loaded templates.
struct KitTemplates : widgettest::Fixture {
  engine::GameObject* Place(const std::string& path) {
    engine::GameObject* tpl = engine::Resources::LoadTemplate(path);
    EXPECT_NE(tpl, nullptr) << path;
    if (!tpl) return nullptr;
    auto* go = engine::Instantiate(tpl, canvas->transform(), false);
    // An instance is otherwise named with a "(Clone)" suffix. The template's own name keeps script
    // paths such as Canvas/LevelPager/Footer/Right valid.
    go->name(tpl->name());
    Runtime::Step();
    return go;
  }
  // Events stamped with Now() are due at once, so nearly all of the 1.5 seconds is left for easing
  // to settle before the caller checks positions.
  static void Script(const std::string& text) {
    engine::InputScript::LoadText(text);
    Runtime::RunSeconds(1.5);
  }
  // Script times are absolute on the unscaled clock, so a script written in mid-test must start
  // from this value and not from zero.
  static std::string Now() {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", engine::Time::unscaledTime());
    return b;
  }
};

TEST_F(KitTemplates, EveryTemplateLoadsCleanly) {
  engine::LogCapture cap;
  for (const char* p : {"UIPrefab/CoinCounter", "UIPrefab/TabButton", "UIPrefab/PropertyBar", "UIPrefab/LevelPager",
                        "UIPrefab/ItemScroller"})
    Place(p);
  auto errors = cap.Messages(engine::LogType::Error);
  // The message is built only when the check fails, so front() is not reached on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(KitTemplates, LevelPagerPagesByDragFlickAndArrows) {
  auto* pager = Place("UIPrefab/LevelPager");
  auto* maker = pager->transform()->Find("Viewport/Content")->gameObject()->GetComponent<LevelListMaker>();
  auto* select = pager->GetComponent<SelectType1>();
  auto* number = pager->transform()->Find("Footer")->gameObject()->GetComponent<PageNumber>();
  auto& items = maker->MakeList(30);
  ASSERT_EQ(items.size(), 30u);
  // Init follows MakeList, so the page texts are read with all 30 items in place.
  number->Init();
  Runtime::Step();
  EXPECT_EQ(number->nowPageText->text(), "1");
  EXPECT_EQ(number->maxPageText->text(), "3");
  EXPECT_FALSE(number->leftButton->gameObject()->activeSelf());

  // A slow drag of a fifth of the screen and a quick last move: a flick.
  std::string t = Now();
  // The drag covers 250 pixels. At the 1.25 units per pixel of the pager tests that is 312.5
  // units, under half of a 1280-unit page, so rounding alone would stay on page 0. The last move
  // of 100 pixels is what turns the page.
  Script(t + " touch 1400 500 down\n" + t + " touch 1300 500 move\n" + t + " touch 1250 500 move\n" + t +
         " touch 1150 500 move\n" + t + " touch 1150 500 up\n");
  EXPECT_EQ(select->nowPage, 1);
  // The drag moved the pager without using the footer's buttons, so the text is refreshed by hand
  // before it is read. Pages count from 0 in the pager and from 1 in the text.
  number->FreshPage();
  EXPECT_EQ(number->nowPageText->text(), "2");
  EXPECT_NEAR(maker->gameObject()->rectTransform()->anchoredPosition().x, -1280.0f, 2.0f);

  // The right arrow by its path, then the dots follow.
  Script(Now() + " tap Canvas/LevelPager/Footer/Right\n");
  EXPECT_EQ(select->nowPage, 2);
  EXPECT_FALSE(number->rightButton->gameObject()->activeSelf());
  auto* dots = pager->transform()->Find("Dots")->gameObject()->GetComponent<DotsControl>();
  EXPECT_EQ(dots->dots[2]->sprite, dots->lightDotSprite);
  EXPECT_EQ(dots->dots[0]->sprite, dots->darkDotSprite);
}

TEST_F(KitTemplates, CoinCounterTabAndBarShowTheirTexts) {
  auto* coins = Place("UIPrefab/CoinCounter");
  auto* count = coins->transform()->Find("Num")->gameObject()->GetComponent<TextChangeAnimation>();
  count->text->text("120");
  int done = 0;
  // The start value is read from the shown text, 120. The -1 passes no duration, so the checks
  // rest on the component's own count time: still between the two numbers at 0.25 s, done by 0.55
  // s.
  count->ChangeNum(170, [&] { ++done; }, false, -1.0f);
  Runtime::RunSeconds(0.25);
  int mid = std::stoi(count->text->text());
  EXPECT_GT(mid, 120);
  EXPECT_LT(mid, 170);
  Runtime::RunSeconds(0.3);
  EXPECT_EQ(count->text->text(), "170");
  EXPECT_EQ(done, 1);

  auto* tab = Place("UIPrefab/TabButton")->GetComponent<ThreeStateButton>();
  tab->SetLight(true);
  tab->SetChoosed(true);
  EXPECT_TRUE(tab->IsChoosed());
  EXPECT_FALSE(tab->redPoint->enabled());

  auto* bar = Place("UIPrefab/PropertyBar")->GetComponent<PropertyDisplayer>();
  // The test sets no maximum; the 5 comes with the template. The current value gives 3/5 = 0.6 and
  // the target 4/5 = 0.8. The text is right at once, while the fills get half a second to arrive.
  bar->Fill(3.0f, 4.0f);
  EXPECT_EQ(bar->currentInfoText->text(), "3/5");
  Runtime::RunSeconds(0.5);
  EXPECT_FLOAT_EQ(bar->current->slotImage->fillAmount(), 0.6f);
  EXPECT_FLOAT_EQ(bar->target->slotImage->fillAmount(), 0.8f);
}

TEST_F(KitTemplates, ItemScrollerReportsTheItemDraggedToTheCentre) {
  auto* root = Place("UIPrefab/ItemScroller");
  auto* list = root->GetComponent<engine::ui::RecyclingScroller>();
  // Set before the data count, so that cells are bound with it from the start. Labels count from
  // 1: index 2 reads "Truck 3".
  list->cellBinder = [](engine::GameObject* cell, int i) {
    cell->transform()->Find("Name")->gameObject()->GetComponent<engine::ui::Text>()->text("Truck " + std::to_string(i + 1));
  };
  std::vector<int> ends;
  list->onDragEnd.AddListener([&](int i) { ends.push_back(i); });
  list->SetDataCount(1000);
  Runtime::Step();
  EXPECT_EQ(list->CenterIndex(), 0);
  int made = 0;
  // Two cell widths (304 units each at the canvas scale of 1) to the left, resting before the lift.
  std::string t = Now();
  Script(t + " touch 1200 540 down\n" + t + " touch 1000 540 move\n" + t + " touch 800 540 move\n" + t +
         " touch 592 540 move\n");
  // The lift comes in a second script, 1.5 seconds after the last move. The list has come to rest
  // by then, so no leftover speed carries it past index 2.
  Script(Now() + " touch 592 540 up\n");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0], 2);
  EXPECT_EQ(list->CenterIndex(), 2);
  EXPECT_EQ(list->GetCell(2)->transform()->Find("Name")->gameObject()->GetComponent<engine::ui::Text>()->text(),
            "Truck 3");
  // Seven cells meet the 1600-unit viewport at most, with one more on each
  // side; far jumps reuse them.
  auto jumps = [&] {
    // The jumps include both ends of the 1000 items, 0 and 999, where a window of cells has
    // neighbours on one side only.
    for (int i : {900, 10, 999, 0, 500}) {
      list->ScrollToIndex(i, true);
      Runtime::Step();
    }
  };
  jumps();
  made = list->cellsCreated();
  EXPECT_LE(made, 9);
  // The same jumps again must create no cell: the pool has reached its full size after the first
  // round.
  jumps();
  EXPECT_EQ(list->cellsCreated(), made);
}

}  // namespace
