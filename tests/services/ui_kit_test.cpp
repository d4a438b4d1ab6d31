// The services layer's UI kit: the tween components' loops on real time,
// the scroll-area and scrollbar adjusters, the idle auto-advance and the
// drop-down list, with their degenerate cases.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "services/ServicesTime.h"
#include "services/ui/DropDownItem.h"
#include "services/ui/EmptyTouchAutoActionDeal.h"
#include "services/ui/ScrollRectAdjust.h"
#include "services/ui/ScrollbarAdjust.h"
#include "services/ui/UITweenAnimations.h"
#include "support/TestSupport.h"

using engine::Runtime;

namespace {

// Starts a runtime with one canvas for each test. Rect puts a sized object under that canvas or
// under a given parent, and Seconds plays time forward in frames.
struct UiKitTest : ::testing::Test {
  engine::GameObject* canvas = nullptr;
  void SetUp() override {
    engine::Debug::SetConsole(false);
    Runtime::Init(engine::RuntimeOptions{});
    canvas = engine::GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<engine::ui::Canvas>();
  }
  void TearDown() override {
    // The override is static and would carry over into the next test. The value -1 cannot be a
    // count of touches, unlike the 0 and 1 that the idle test sets.
    EmptyTouchAutoActionDeal::touchCountOverride = -1;
    Runtime::Shutdown();
  }
  engine::GameObject* Rect(const char* name, glm::vec2 size, engine::GameObject* parent = nullptr) {
    auto* go = engine::GameObject::Create(name, nullptr, true);
    go->transform()->SetParent((parent ? parent : canvas)->transform(), false);
    go->rectTransform()->sizeDelta(size);
    return go;
  }
  // Counts on 60 frames to the second. Adding 0.5 rounds to the nearest frame: 1.9 s is 114 frames
  // even if the product falls just below 114 and would be cut to 113.
  static void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) Runtime::Step();
  }
};

// ------------------------------------------------------------ tweens

TEST_F(UiKitTest, TransformTweensLoopOnRealTimeAndRestartCleanly) {
  engine::GameObject* box = Rect("Box", {100, 100});
  auto* a = box->AddComponent<ScaleAnimation>();
  a->item = box->rectTransform();
  a->startValue = glm::vec3(1.0f);
  a->endValue = glm::vec3(2.0f);
  engine::Time::timeScale(0.0f);  // paused game: the animation runs on
  Runtime::Step();                 // starts
  Seconds(0.5);
  // Half of a one-second pass from 1 to 2. The tolerance of 0.05 is worth three frames, as one
  // frame moves the scale by 1/60.
  EXPECT_NEAR(box->transform()->localScale().x, 1.5f, 0.05f);
  Seconds(0.75);  // 1.25 s: restart loop, a quarter into the second pass
  EXPECT_NEAR(box->transform()->localScale().x, 1.25f, 0.05f);
  // A second start has to replace the running tween; two tweens on one transform would both write
  // its scale. The total below covers the whole runtime, so it also shows that nothing else is
  // left running.
  a->StartTween();
  a->StartTween();
  EXPECT_EQ(box->transform()->localScale().x, 1.0f) << "back to the start value";
  EXPECT_EQ(engine::Tweens::TotalActiveTweens(), 1) << "one tween, not two";
  a->EndTween();
  EXPECT_FALSE(engine::Tweens::IsTweening(box->transform()));

  auto* pos = box->AddComponent<AnchorPositionAnimation>();
  pos->item = box->rectTransform();
  pos->endValue = {100, 0, 0};
  // With Yoyo the first second goes from 0 to 100 and the next one returns, so 1.5 s lands on 50.
  // A restart loop would also be at 50 here, but on its way up.
  pos->loopType = engine::LoopType::Yoyo;
  Runtime::Step();
  Seconds(1.5);  // back half-way
  EXPECT_NEAR(box->rectTransform()->anchoredPosition().x, 50.0f, 3.0f);
  // The time scale is global state, so it goes back to 1 before the test ends.
  engine::Time::timeScale(1.0f);
}

TEST_F(UiKitTest, ValueTweensPaintRevealAndDieWithTheirComponent) {
  engine::GameObject* label = Rect("Label", {300, 50});
  auto* text = label->AddComponent<engine::ui::Text>();
  auto* reveal = label->AddComponent<TextAnimation>();
  reveal->item = text;
  reveal->tipInfo = "Kelvör";  // six characters, one of them two bytes
  // The end value counts characters, not bytes. The text takes seven bytes, so a cut after six of
  // them would lose the last letter.
  reveal->endValue = 6;
  // A single pass, so the full text is still there at 1.1 s instead of being revealed anew.
  reveal->loopCount = 1;
  Runtime::Step();
  EXPECT_EQ(text->text(), "");
  Seconds(0.5);
  EXPECT_EQ(text->text(), "Kel");
  Seconds(0.6);
  EXPECT_EQ(text->text(), "Kelvör");
  // Lengths outside the text are held to its ends: -3 shows nothing and 99 shows the whole text.
  for (float v : {-3.0f, 99.0f}) {
    reveal->currentLength = v;
    reveal->FreshText();
    EXPECT_EQ(text->text(), v < 0 ? "" : "Kelvör");
  }

  engine::GameObject* dot = Rect("Dot", {10, 10});
  auto* img = dot->AddComponent<engine::ui::Image>();
  auto* color = dot->AddComponent<ColorAnimation>();
  color->item = img;
  // From red to blue over the pass, so red is down to about 0.5 half-way. The second list of keys
  // is left empty.
  color->colorGradient.SetKeys({{engine::Color(1, 0, 0, 1), 0.0f}, {engine::Color(0, 0, 1, 1), 1.0f}}, {});
  Runtime::Step();
  Seconds(0.5);
  EXPECT_NEAR(img->color().r, 0.5f, 0.05f);
  EXPECT_TRUE(engine::Tweens::IsTweening(color));
  // Kept only as the key for the lookup after the component is gone; the pointer is not followed
  // again. The tween has to end with the component, or it would go on writing to a destroyed
  // object.
  const engine::Object* id = color;
  engine::Object::Destroy(dot);
  Runtime::Step();
  EXPECT_FALSE(engine::Tweens::IsTweening(id)) << "the colour tween goes with its component";

  // The stepper: colour 0 on the first frame, then 1, 2, 0 each second, paused or not.
  engine::GameObject* lamp = Rect("Lamp", {10, 10});
  auto* lampImg = lamp->AddComponent<engine::ui::Image>();
  auto* steps = lamp->AddComponent<ColorImageAnimation>();
  steps->item = lampImg;
  steps->colors = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1), engine::Color(0, 0, 1, 1)};
  engine::Time::timeScale(0.0f);
  Runtime::Step();
  EXPECT_EQ(lampImg->color().r, 1.0f);
  std::vector<int> seen;
  // Half a second of offset puts each reading in the middle of a step, at 1.5, 2.5 and 3.5 s, so a
  // frame more or less around the change of colour does not matter.
  Seconds(0.5);
  for (int i = 0; i < 3; ++i) {
    Seconds(1.0);
    seen.push_back(steps->nowColorIndex);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
  engine::Time::timeScale(1.0f);
}

TEST_F(UiKitTest, MarqueeTravelsWrapsRefitsAndShrinksItsFont) {
  engine::GameObject* window = Rect("Window", {600, 50});
  engine::GameObject* content = Rect("Content", {200, 50}, window);
  auto* text = content->AddComponent<engine::ui::Text>();
  text->fontSize = 60;
  auto* m = window->AddComponent<ContentScrollAnimation>();
  m->showArea = window->rectTransform();
  m->content = content->rectTransform();
  m->direction = ContentScrollAnimation::Direction::RightToLeft;
  Runtime::Step();
  // The content has left the window when its centre is half of both widths away: (600 + 200) / 2 =
  // 400 to each side.
  EXPECT_EQ(m->moveRange, glm::vec2(-400, 400));
  EXPECT_EQ(text->fontSize, 44) << "trunc(50 x 0.89)";
  // One unit short of the left end. The next move of 5 reaches -404, and the 4 units of overshoot
  // are carried over, which gives 400 - 4 = 396 instead of a jump to exactly 400.
  content->rectTransform()->anchoredPosition({-399, 0});
  Runtime::Step();  // 5 units to the left: wraps to the right end
  EXPECT_NEAR(content->rectTransform()->anchoredPosition().x, 396.0f, 0.01f);
  // The range becomes (1000 + 200) / 2 = 600 to each side, without restarting the component.
  window->rectTransform()->sizeDelta({1000, 50});
  Runtime::Step();
  EXPECT_EQ(m->moveRange, glm::vec2(-600, 600)) << "a resize recomputes the range";
}

// ------------------------------------------------------------ scroll helpers

TEST_F(UiKitTest, ScrollRangesSizesAndGuardedDivisions) {
  glm::vec2 range;
  float f, a, p;
  // A content of 1000 in a viewport of 400 can travel 600. Anchored and pivoted at 0 it moves from
  // 0 down to -600, and the first float returns the length of that travel.
  ScrollRectAdjust::GetPositionRange(range, f, a, p, 400, 1000, 0, 0, 0);
  EXPECT_EQ(range, glm::vec2(-600, 0));
  EXPECT_EQ(f, 600);
  ScrollRectAdjust::GetPositionRange(range, f, a, p, 400, 300, 0.5f, 0.5f, 0.5f);
  EXPECT_EQ(range, glm::vec2(0, 0)) << "no larger than the viewport: one point";

  // Three cells of 100 with two gaps of 10 take 320 of the 330; a fourth would need 430. The gap
  // is counted between cells, not after the last one.
  EXPECT_EQ(ScrollRectAdjust::GetMaxElementCount(330, 100, 10, 0), 3);
  EXPECT_EQ(ScrollRectAdjust::GetMaxElementCount(330, 0, 0, 0), 0) << "cells of no size";
  EXPECT_EQ(ScrollRectAdjust::CacualteNormalizedPosition(0, 20, 2), 0.0f);
  EXPECT_EQ(ScrollRectAdjust::CacualteNormalizedPosition(19, 20, 2), 1.0f);
  EXPECT_EQ(ScrollRectAdjust::CacualteNormalizedPosition(3, 20, 0), 0.0f) << "no cells a line";
  EXPECT_EQ(ScrollRectAdjust::CacualteNormalizedPosition(0, 0, 2), 0.0f) << "empty list";

  engine::GameObject* view = Rect("View", {400, 200});
  engine::GameObject* content = Rect("Content", {0, 200}, view);
  auto* line = content->AddComponent<engine::ui::HorizontalLayoutGroup>();
  line->spacing = 10;
  line->padding.left = line->padding.right = 20;
  auto* preset = content->AddComponent<engine::ui::LayoutElement>();
  preset->minWidth = 100;
  // Ten cells of 100, nine gaps of 10 and 40 of padding: 1000 + 90 + 40 = 1130. The call also
  // writes this width to the content it is given, as the next check shows.
  EXPECT_EQ(ScrollRectAdjust::CaculateLayoutSize(10, line, preset, ScrollAxis::Horizontal, content->rectTransform(), 0,
                                                  view->rectTransform()),
            1130.0f);
  EXPECT_EQ(content->rectTransform()->rect().width, 1130.0f);
  // One cell with its padding needs just 140, so the viewport's 400 wins. The content may be null;
  // the size is then only returned.
  EXPECT_EQ(ScrollRectAdjust::CaculateLayoutSize(1, line, preset, ScrollAxis::Horizontal, nullptr, 0, view->rectTransform()),
            400.0f) << "at least the viewport";
  engine::LogCapture log;
  // A missing layout group or preset is logged and gives size 0.
  EXPECT_EQ(ScrollRectAdjust::CaculateLayoutSize(3, nullptr, preset, ScrollAxis::Horizontal, nullptr, 0, nullptr), 0.0f);
  EXPECT_EQ(ScrollRectAdjust::CaculateLayoutSize(3, line, nullptr, ScrollAxis::Horizontal, nullptr, 0, nullptr), 0.0f);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "target layoutGroup is null."));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "target layoutElementPreset is null."));
}

TEST_F(UiKitTest, PullPastTheEndAsksOnceForMoreAndTheBarFades) {
  engine::GameObject* view = Rect("View", {400, 200});
  engine::GameObject* content = Rect("Content", {300, 200}, view);
  auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
  scroll->content = content->rectTransform();
  scroll->vertical = false;
  auto* adjust = view->AddComponent<ScrollRectAdjust>();
  int asked = 0;
  adjust->requestMoreContensEvent.AddListener([&] { ++asked; });
  Runtime::Step();
  // The pull is set again after each frame, so it stays at 20 whatever the scroll rect does to the
  // content in between.
  content->rectTransform()->anchoredPosition({-20, 0});  // pulled 20 past its end
  for (int i = 0; i < 60; ++i) {
    Runtime::Step();
    content->rectTransform()->anchoredPosition({-20, 0});
  }
  // Sixty frames past the end raise one request. A flag holds back the rest until the content has
  // been seen back in its range, which the frame after the reset to 0 provides.
  EXPECT_EQ(asked, 1);
  content->rectTransform()->anchoredPosition({0, 0});
  Runtime::Step();
  EXPECT_FALSE(adjust->hasSendEvent) << "armed again";

  engine::GameObject* bar = Rect("Bar", {20, 200});
  adjust->autoHideScrollbarCanvasGroup = bar->AddComponent<engine::ui::CanvasGroup>();
  // Starts the countdown anew: the bar stays fully visible for 4 s and then fades over 1 s. So it
  // is still at 1 after 3.9 s, at about 0.5 after 4.5 s and at 0 after 5.5 s.
  adjust->ResetAutoHideTimeLeft();
  Seconds(3.9);
  EXPECT_EQ(adjust->autoHideScrollbarCanvasGroup->alpha(), 1.0f);
  Seconds(0.6);
  EXPECT_NEAR(adjust->autoHideScrollbarCanvasGroup->alpha(), 0.5f, 0.05f);
  Seconds(1.0);
  EXPECT_EQ(adjust->autoHideScrollbarCanvasGroup->alpha(), 0.0f);
}

TEST_F(UiKitTest, ScrollbarCloneFollowsAndSetsTheValue) {
  engine::GameObject* barGo = Rect("Bar", {400, 20});
  engine::GameObject* area = Rect("Sliding", {400, 20}, barGo);
  engine::GameObject* handle = Rect("Handle", {0, 0}, area);
  handle->AddComponent<engine::ui::Image>();
  auto* bar = barGo->AddComponent<engine::ui::Scrollbar>();
  bar->handleRect = handle->rectTransform();
  bar->size(0.25f);
  auto* adjust = barGo->AddComponent<ScrollbarAdjust>();
  // Enlarges the touch area across the bar only: 20 x 3 = 60 high, with the width still 400.
  adjust->expandScrollBarAreaValue = 3;
  Runtime::Step();
  ASSERT_TRUE(adjust->targetCloneHandle);
  EXPECT_EQ(adjust->targetCloneHandle->rect().width, 100.0f);
  EXPECT_EQ(adjust->expandArea->rect().height, 60.0f);
  EXPECT_EQ(adjust->expandArea->rect().width, 400.0f);
  // A quarter-size handle on a bar of 400 is 100 wide and has 300 of travel. Measured from the
  // centre that is -150 to 150, the positions for the values 0 and 1.
  bar->value(0.0f);
  Runtime::Step();
  EXPECT_FLOAT_EQ(adjust->targetCloneHandle->anchoredPosition().x, -150.0f);
  bar->value(1.0f);
  Runtime::Step();
  EXPECT_FLOAT_EQ(adjust->targetCloneHandle->anchoredPosition().x, 150.0f);
  bar->direction = engine::ui::Direction::RightToLeft;
  Runtime::Step();
  EXPECT_FLOAT_EQ(adjust->targetCloneHandle->anchoredPosition().x, -150.0f) << "mirrored";
  bar->direction = engine::ui::Direction::LeftToRight;

  // Dragging to +75 sets 0.75; past the end it is clamped.
  adjust->drag = true;
  adjust->targetCloneHandle->anchoredPosition({75, 0});
  Runtime::Step();
  EXPECT_FLOAT_EQ(bar->value(), 0.75f);
  // The clamp works on both axes: 900 is held at 150, and the 7 across the bar goes back to 0.
  adjust->targetCloneHandle->anchoredPosition({900, 7});
  adjust->ClampHandle();
  EXPECT_EQ(adjust->targetCloneHandle->anchoredPosition(), glm::vec2(150, 0));

  // A bar whose handle fills it has no travel: the value stays, nothing divides by zero.
  bar->size(1.0f);
  bar->value(0.3f);
  Runtime::Step();
  EXPECT_FLOAT_EQ(bar->value(), 0.3f);
  EXPECT_FLOAT_EQ(adjust->OffsetValue(10, 400), 0.3f);
}

// ------------------------------------------------------------ idle auto-advance

struct FakePager : engine::Behaviour, AutoAdvancePager {
  KELVOR_TYPE(FakePager, engine::Behaviour)
 public:
  int now = 0, pages = 5;
  std::vector<int> visited;
  int PagerNowPage() const override { return now; }
  int PagerMaxPage() const override { return pages; }
  void PagerStep(int s) override { PagerSetPage(now + s); }
  void PagerSetPage(int p) override {
    now = std::clamp(p, 0, pages - 1);
    visited.push_back(now);
  }
};
KELVOR_REGISTER(FakePager) {}

TEST_F(UiKitTest, IdleAutoAdvanceStepsPagesAndWaitsForTouches) {
  // Each case lists the pages visited from page 0 of five. Restart jumps from the last page to the
  // first, while Yoyo turns round without visiting an end twice. A page offset of 1 takes one page
  // off the end, so the last one reached is 3.
  struct Case {
    EmptyTouchAutoActionDeal::LoopType loop;
    int maxPageOffset;
    std::vector<int> pages;
  } cases[] = {
      {EmptyTouchAutoActionDeal::LoopType::Restart, 0, {1, 2, 3, 4, 0, 1}},
      {EmptyTouchAutoActionDeal::LoopType::Yoyo, 0, {1, 2, 3, 4, 3, 2, 1, 0, 1}},
      {EmptyTouchAutoActionDeal::LoopType::Restart, 1, {1, 2, 3, 0, 1}},
  };
  for (const Case& c : cases) {
    engine::GameObject* list = Rect("List", {100, 100});
    auto* pager = list->AddComponent<FakePager>();
    auto* idle = list->AddComponent<EmptyTouchAutoActionDeal>();
    idle->moveLoopType = c.loop;
    idle->maxPageOffset = c.maxPageOffset;
    ASSERT_EQ(idle->pager(), pager) << "found among its components";
    // The action is triggered directly and no frame runs in between, so the idle timer cannot add
    // steps of its own.
    for (size_t i = 0; i < c.pages.size(); ++i) idle->TriggerAutoAction();
    EXPECT_EQ(pager->visited, c.pages);
    // The frame after it completes the removal, so the old list is gone before the next case
    // builds its own.
    engine::Object::Destroy(list);
    Runtime::Step();
  }

  // Timing: the first step 2 s after the last touch, then every second.
  engine::GameObject* list = Rect("Timed", {100, 100});
  auto* pager = list->AddComponent<FakePager>();
  list->AddComponent<EmptyTouchAutoActionDeal>();
  Runtime::Step();
  // The checks sit 0.1 s to either side of the 2 s mark, which leaves a few frames of slack for
  // the start-up frame and rounding.
  Seconds(1.9);
  EXPECT_TRUE(pager->visited.empty());
  Seconds(0.2);
  EXPECT_EQ(pager->visited.size(), 1u);
  Seconds(1.0);
  EXPECT_EQ(pager->visited.size(), 2u);
  // Three seconds would be enough for three more steps, but a touch holds them back. Its release
  // starts the full 2 s again, not the 1 s between steps.
  EmptyTouchAutoActionDeal::touchCountOverride = 1;
  Seconds(3.0);
  EXPECT_EQ(pager->visited.size(), 2u) << "held while touched";
  EmptyTouchAutoActionDeal::touchCountOverride = 0;
  Seconds(1.9);
  EXPECT_EQ(pager->visited.size(), 2u) << "the full pause after the touch";
  Seconds(0.2);
  EXPECT_EQ(pager->visited.size(), 3u);
}

TEST_F(UiKitTest, IdleAutoAdvanceGlidesAScrollContentAndRestartsAtItsEnd) {
  engine::GameObject* view = Rect("View", {400, 200});
  engine::GameObject* content = Rect("Content", {1000, 200}, view);
  // Anchored and pivoted at its left edge, the content's x is 0 at the start and 400 - 1000 = -600
  // at its end.
  content->rectTransform()->anchorMin({0, 0.5f});
  content->rectTransform()->anchorMax({0, 0.5f});
  content->rectTransform()->pivot({0, 0.5f});
  auto* grid = content->AddComponent<engine::ui::GridLayoutGroup>();
  grid->cellSize = {280, 180};
  grid->spacing = {20, 0};
  auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
  scroll->content = content->rectTransform();
  scroll->vertical = false;
  // Added last, because the scroll rect and the offset of 280 + 20 = 300 are checked before a
  // frame has run, so the content and its grid have to be in place by now.
  auto* idle = view->AddComponent<EmptyTouchAutoActionDeal>();
  idle->moveDirection = -1;
  EXPECT_EQ(idle->scrollRect.get(), scroll);
  EXPECT_EQ(idle->elementOffset, 300) << "cell + spacing";
  Runtime::Step();
  content->rectTransform()->anchoredPosition({-500, 0});
  // One cell on from -500 would be -800, which is beyond the end and is held at -600.
  idle->TriggerAutoAction();
  EXPECT_EQ(idle->contentPositionRange, glm::vec2(-600, 0)) << "anchored and pivoted at its left edge";
  Seconds(0.6);
  EXPECT_NEAR(content->rectTransform()->anchoredPosition().x, -600.0f, 0.5f) << "clamped to its end";
  idle->TriggerAutoAction();  // at the end, restart: glide back to the other end (0)
  Seconds(0.1);
  // The glide back to 0 is still under way after 0.1 s. Jumping to its target first makes the next
  // step start from 0 and end at -300; starting from the half-way position would leave the content
  // between two cells.
  idle->TriggerAutoAction();  // the running glide is completed first, then one more cell
  Seconds(0.6);
  EXPECT_NEAR(content->rectTransform()->anchoredPosition().x, -300.0f, 0.5f);
}

// ------------------------------------------------------------ drop-down

enum class Fruit : int { Apple = 0, Pear = 1, Plum = 2 };

// Builds a list by hand: a header row that shows the selection, a root for the rows and a template
// row to copy. The listener counts the change events, which the tests compare with the number of
// real changes.
struct DropDownTest : UiKitTest {
  DropDownItem* list = nullptr;
  int changes = 0;
  void SetUp() override {
    // The base set-up comes first, since the runtime and the canvas must exist before objects are
    // created.
    UiKitTest::SetUp();
    // Registered out of order on purpose, so that a list ordered by value can be told from one in
    // order of registration.
    engine::RegisterEnum<Fruit>("Fruit", {{"Plum", Fruit::Plum}, {"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}});
    engine::GameObject* root = Rect("Fruits", {300, 60});
    engine::GameObject* header = Rect("Header", {300, 60}, root);
    auto* headerRow = header->AddComponent<DropDownItemElement>();
    headerRow->elementText = header->AddComponent<engine::ui::Text>();
    engine::GameObject* rows = Rect("Rows", {300, 0}, root);
    // The template sits under the rows' root itself, so it counts among that root's children along
    // with the copies.
    engine::GameObject* tmpl = Rect("Row", {200, 50}, rows);
    auto* row = tmpl->AddComponent<DropDownItemElement>();
    row->elementText = tmpl->AddComponent<engine::ui::Text>();
    list = root->AddComponent<DropDownItem>();
    list->selectValue = headerRow;
    list->itemPrefab = row;
    list->itemButtonRoot = rows->rectTransform();
    list->ValueChangeEvent.AddListener([this](DropDownItem*) { ++changes; });
  }
};

TEST_F(DropDownTest, InitSelectionsEventsAndRows) {
  engine::LogCapture log;
  list->InitEnum(Fruit::Pear);
  EXPECT_EQ(list->itemList, (std::vector<std::string>{"Apple", "Pear", "Plum"})) << "ordered by value";
  EXPECT_EQ(list->Value(), "Pear");
  EXPECT_EQ(changes, 0) << "an entry as selection raises nothing";
  EXPECT_EQ(list->itemButtons.size(), 3u);
  EXPECT_EQ(list->selectValue->text(), "Pear");
  EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());

  // The selection changes from Pear to empty, and that is the one event counted. The wrong name is
  // not kept as the value.
  list->Init({"Apple", "Pear", "Plum"}, "Cherry");
  EXPECT_EQ(list->Value(), "");
  EXPECT_EQ(changes, 1) << "a non-entry: logged, and the value becomes empty";
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "didn't have a selection of Value(Cherry)"));
  list->Init({"Apple", "Pear"}, "");
  EXPECT_EQ(changes, 1) << "an empty selection raises nothing";

  // Init(list) selects the first entry when the value is not in it; rows follow the count.
  list->Init(std::vector<std::string>{"Kiwi", "Lime", "Fig", "Date"});
  EXPECT_EQ(list->Value(), "Kiwi");
  EXPECT_EQ(list->itemButtons.size(), 4u);
  // Remembered to show that shrinking from four rows to one keeps the first row object and does
  // not build a new one.
  DropDownItemElement* first = list->itemButtons[0].get();
  list->Init(std::vector<std::string>{"Kiwi"});
  // The surplus rows are gone from the hierarchy after a frame, so the children are counted after
  // this step.
  Runtime::Step();
  ASSERT_EQ(list->itemButtons.size(), 1u);
  EXPECT_EQ(list->itemButtons[0].get(), first) << "rows are reused by index";
  EXPECT_EQ(list->itemButtonRoot->childCount(), 2) << "the template and one row: the surplus is destroyed";

  // Counted from here, because the calls above may have raised events of their own. Kiwi stays
  // selected through the next Init, which therefore adds none; the first change to Lime adds one.
  const int before = changes;
  list->Init(std::vector<std::string>{"Kiwi", "Lime"});
  list->Value("Lime");
  list->Value("Lime");
  EXPECT_EQ(changes, before + 1) << "the same value twice: one event";
  // Toggling a row selects its entry and switches the other row off, so the rows and the value
  // agree.
  list->OnElementToggle(list->itemButtons[0].get());
  EXPECT_EQ(list->Value(), "Kiwi");
  EXPECT_TRUE(list->itemButtons[0]->isOn());
  EXPECT_FALSE(list->itemButtons[1]->isOn());

  // An empty list: the value becomes empty through the rule.
  list->Init(std::vector<std::string>{});
  EXPECT_EQ(list->Value(), "");
}

TEST_F(DropDownTest, EnumValuesFoldingAndDirections) {
  list->InitEnum(Fruit::Plum);
  EXPECT_EQ(list->GetEnumValue<Fruit>(), Fruit::Plum);
  Fruit f = Fruit::Apple;
  EXPECT_TRUE(list->TryGetEnumValue(f));
  EXPECT_EQ(f, Fruit::Plum);
  // With an empty value there is nothing to parse: one call returns no value, and the other
  // returns false, logs the error and leaves its argument alone.
  list->Init(std::vector<std::string>{}, "");
  EXPECT_EQ(list->GetEnumValue<Fruit>(), std::nullopt) << "answers, never fails";
  engine::LogCapture log;
  // Pear differs from the last selection and from the zero enumerator, so a write to the argument
  // on failure would show.
  f = Fruit::Pear;
  EXPECT_FALSE(list->TryGetEnumValue(f));
  EXPECT_EQ(f, Fruit::Pear);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Parse Value() to  EnumType(Fruit) Exception :"));

  // Unfolding from folded takes 0.5 s; the list opens downwards by default.
  list->InitEnum(Fruit::Apple);
  EXPECT_TRUE(list->foldFlag);
  // Gives any folding movement time to end, so that the unfolding is timed from the folded state.
  Seconds(0.6);
  list->ToggleFold(false);
  Seconds(0.25);
  // At half the time a linear movement would be at 0.5; the eased one is already ahead of that but
  // not yet done.
  EXPECT_GT(list->itemButtonRoot->localScale().y, 0.5f);  // the tween library's default ease
  EXPECT_LT(list->itemButtonRoot->localScale().y, 0.95f);
  Seconds(0.3);
  EXPECT_NEAR(list->itemButtonRoot->localScale().y, 1.0f, 1e-4f);
  EXPECT_EQ(list->itemButtonRoot->rect().height, 60.0f + 50.0f * 3) << "header plus three rows";
  // The third row lies below the header and two rows: -60 - 2 x 50 = -160.
  EXPECT_EQ(list->itemButtons[2]->elementRect()->anchoredPosition(), glm::vec2(0, -60 - 100));

  list->UpdateSizeInfo(DropDownItem::DropDownDirction::Left);
  EXPECT_EQ(list->foldScale, glm::vec3(0, 1, 1)) << "collapses across x";
  // Sideways, a row takes the header's width of 300, not the template's 200, so three rows and the
  // header make 1200.
  EXPECT_EQ(list->itemButtonRoot->rect().width, 300.0f + 300.0f * 3) << "the width grows with the rows (aligned to the header)";

  // The static helpers skip (and name) a missing list.
  log.Clear();
  // The empty reference at index 1 is reported by its index and skipped, while the list at index 0
  // is still filled and selects A.
  DropDownItem::Init({"A"}, "A", {engine::Ref<DropDownItem>(list), engine::Ref<DropDownItem>()});
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Init items Null Element Item At Index 1 -> "));
  EXPECT_EQ(list->Value(), "A");
}

}  // namespace
