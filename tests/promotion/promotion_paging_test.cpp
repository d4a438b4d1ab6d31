// Page select and page dots of the promotion lists: clamping, page counts,
// swipes and snapping, the dot strip and its arrows.
#include "engine/runtime/Runtime.h"
#include "engine/ui/ScrollRect.h"
#include "promotion/PromoTestSupport.h"
#include "promotion/VantorScrollList.h"
#include "promotion/VantorScrollListPageSelect.h"

using namespace VantorSystem;
using engine::Runtime;

namespace {

// Makes a UI object of the given size, at the root when parent is null. SetParent with false keeps
// the local values instead of preserving the world position.
engine::GameObject* Rect(const char* name, engine::GameObject* parent, glm::vec2 size) {
  auto* g = engine::GameObject::Create(name, nullptr, true);
  if (parent) g->transform()->SetParent(parent->transform(), false);
  g->rectTransform()->sizeDelta(size);
  return g;
}

// A view 100 wide over content 1000 wide, so one page is 100 units and page n rests at x = 100 *
// n. Tests call Make, adjust fields, then step once so that the components initialise with those
// settings; only then do they page, drag or wait for the snap.
struct Paging : promotest::PromoTest {
  engine::ui::ScrollRect* scroll = nullptr;
  engine::GameObject* content = nullptr;
  VantorScrollListPageSelect* select = nullptr;
  int events = 0;

  // Inertia and movement type are left at the ScrollRect's defaults on purpose: the first test
  // expects initialisation to correct and log them.
  void Make() {
    auto* view = Rect("View", nullptr, {100, 100});
    scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll->vertical = false;
    content = Rect("Content", view, {1000, 100});
    scroll->content = content->rectTransform();
    select = view->AddComponent<VantorScrollListPageSelect>();
    select->_scrollRect = scroll;
    select->pageChangeEvent.AddListener([this] { ++events; });
  }
  float X() const { return content->rectTransform()->anchoredPosition().x; }
  // Takes the place of a finger: it shifts the content directly between BeginDragging and
  // EndDragging.
  void MoveBy(float dx) {
    auto p = content->rectTransform()->anchoredPosition();
    content->rectTransform()->anchoredPosition({p.x + dx, p.y});
  }
};

}  // namespace

TEST_F(Paging, ClampCountsAndPageOffsets) {
  Make();
  Runtime::Step();
  // Wrong scroll settings are corrected (and logged) at initialisation.
  EXPECT_FALSE(scroll->inertia);
  EXPECT_EQ(scroll->movementType, engine::ui::ScrollRect::MovementType::Unrestricted);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "ScrollRect.inertia should be false"));
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "ScrollRect.movementType can't be Elastic"));

  // Start-up may already have raised events, so the count is compared with its value here.
  int before = events;
  // The last page index is 4 at this point, so 7 becomes 4 and -2 becomes 0. Each of the two calls
  // raises one event.
  select->SetAndClampNowPageIndex(7);
  EXPECT_EQ(select->nowPage(), 4);
  select->SetAndClampNowPageIndex(-2);
  EXPECT_EQ(select->nowPage(), 0);
  EXPECT_EQ(events, before + 2);

  // Items are divided by the page size and rounded up: 12 items at 4 a page fill 3 pages and a
  // 13th opens a fourth. No items still count as one page.
  for (auto [total, pages] : {std::pair{11, 3}, {12, 3}, {13, 4}, {0, 1}}) {
    select->SetMaxPage(total, 4);
    EXPECT_EQ(select->maxPage(), pages) << total;
  }
  // The distance is divided by the page width of 100 and halves go to the even number: 0.5 gives
  // 0, while 1.5 and 2.5 both give 2.
  for (auto [distance, offset] : {std::pair{50.0f, 0}, {150.0f, 2}, {-150.0f, -2}, {250.0f, 2}, {99.0f, 1}})
    EXPECT_EQ(select->GetPageOffset(distance), offset) << distance;
}

TEST_F(Paging, QuickSwipeStepsAPageASlowOneSnapsBack) {
  Make();
  Runtime::Step();
  for (auto [seconds, page] : {std::pair{0.2, 1}, {0.3, 0}}) {
    select->SetAndClampNowPageIndex(0, true);
    select->BeginDragging();
    // 40 units are 0.4 of a page, which rounds to no page at all. The step to page 1 therefore
    // comes from the short drag time: 0.2 seconds is quick enough and 0.3 is not.
    MoveBy(40);
    Runtime::RunSeconds(seconds);
    select->EndDragging();
    EXPECT_EQ(select->nowPage(), page) << seconds;
    Runtime::RunSeconds(2);
    EXPECT_NEAR(X(), 100.0f * page, 1e-3f);
    EXPECT_FALSE(select->inSnapingPosition());
  }
}

TEST_F(Paging, LinearAndSmoothSnapping) {
  Make();
  // One page of 100 units in 0.5 seconds gives a constant 200 units per second, hence about 50
  // after 0.25 seconds. The tolerance of 4 units equals 0.02 seconds of movement.
  select->forceLinerMoveTime = 0.5f;
  Runtime::Step();
  select->SetAndClampNowPageIndex(1);
  Runtime::RunSeconds(0.25);
  EXPECT_NEAR(X(), 50.0f, 4.0f) << "200 units per second";
  Runtime::RunSeconds(0.5);
  EXPECT_EQ(X(), 100.0f);

  // A negative time selects the smooth movement, which slows down towards its goal.
  select->forceLinerMoveTime = -1.0f;
  select->SetAndClampNowPageIndex(3);
  float last = X();
  bool slowed = false;
  // The limit of 200 frames turns a movement that never arrives into a failed check instead of an
  // endless loop.
  for (int i = 0; i < 200 && X() != 300.0f; ++i) {
    Runtime::Step();
    // Being seen less than one unit short of the goal shows that the movement slows before the
    // final jump.
    if (X() != 300.0f && 300.0f - X() < 1.0f) slowed = true;
    EXPECT_GE(X(), last);
    last = X();
  }
  EXPECT_EQ(X(), 300.0f) << "the last 0.1 is a jump to the exact page";
  EXPECT_TRUE(slowed);
  // The snapping flag may need one more frame after the exact position is reached.
  Runtime::Step();
  EXPECT_FALSE(select->inSnapingPosition());
}

TEST_F(Paging, AnEmptyListAnnouncesItsPageOnce) {
  Make();
  auto* list = select->gameObject()->AddComponent<VantorScrollList>();
  list->scrollRect = scroll;
  select->scrollList = list;
  Runtime::Step();
  EXPECT_EQ(select->maxPage(), 1);
  int before = events;
  // Half a second of idle frames: an empty list must not keep announcing its single page.
  Runtime::RunSeconds(0.5);
  EXPECT_EQ(events, before);
  // Games in the list: the page count follows.
  GameList games;
  for (int i = 0; i < 3; ++i) {
    games.push_back(std::make_shared<VantorResponseGameInfoAndResource>());
    games.back()->game_id = "g" + std::to_string(i);
  }
  list->SetInfos(&games);
  Runtime::Step();
  // Three games make three pages, one game to a page.
  EXPECT_EQ(select->maxPage(), 3);
}

TEST_F(Paging, DotStripSlidesWithThePageAndShowsItsArrows) {
  Make();
  // Set directly on the field before the first frame, so that the strip builds its 12 dots at
  // start.
  select->_maxPage = 12;
  auto* area = Rect("Dots", nullptr, {300, 40});
  auto* strip = Rect("Strip", area, {40, 40});
  auto* dot = Rect("Dot", strip, {24, 24})->AddComponent<engine::ui::Image>();
  auto* points = strip->AddComponent<VantorScrollListPagePoint>();
  points->scrollPageSelect = select;
  points->pointPrefab = dot;
  points->spriteChangeState = false;
  points->colorChangeState = true;
  points->colorOn = engine::Color::red();
  points->colorOff = engine::Color::white();
  auto* window = area->AddComponent<VantorScrollListPagePointArea>();
  window->pagePoint = points;
  auto* minEnd = Rect("Min", area, {0, 0});
  // The two hide points sit at the ends of the 300 wide area; dots beyond them are switched off.
  minEnd->rectTransform()->anchoredPosition({-150, 0});
  auto* maxEnd = Rect("Max", area, {0, 0});
  maxEnd->rectTransform()->anchoredPosition({150, 0});
  window->minArrowFlag = Rect("Before", area, {10, 10});
  window->maxArrowFlag = Rect("After", area, {10, 10});
  window->minHidePoint = minEnd->transform();
  window->maxHidePoint = maxEnd->transform();
  // The dots do not follow the page by themselves here; this listener refreshes them on each page
  // change.
  select->pageChangeEvent.AddListener([points] { points->FreshPointIndex(); });
  Runtime::Step();
  ASSERT_EQ(points->pointList.size(), 12u);
  EXPECT_EQ(area->rectTransform()->rect().width, 300.0f) << "six dot steps";
  EXPECT_EQ(points->pointList[0]->color().vec(), engine::Color::red().vec());

  // Six steps of 50 units fit the area, so pages 0 to 5 are all visible with the strip resting at
  // 150.
  for (int page = 0; page <= 5; ++page) {
    select->SetAndClampNowPageIndex(page);
    Runtime::Step();
    EXPECT_FLOAT_EQ(strip->rectTransform()->anchoredPosition().x, 150.0f) << page;
  }
  EXPECT_FALSE(window->minArrowFlag->activeSelf());
  EXPECT_TRUE(window->maxArrowFlag->activeSelf());
  EXPECT_TRUE(points->pointList[5]->enabled());
  EXPECT_FALSE(points->pointList[6]->enabled());
  // Page 6 lies one step outside, so the strip moves from 150 to 100. Something is now hidden on
  // the low side and the first arrow appears.
  select->SetAndClampNowPageIndex(6);
  Runtime::Step();
  EXPECT_FLOAT_EQ(strip->rectTransform()->anchoredPosition().x, 100.0f);
  EXPECT_TRUE(window->minArrowFlag->activeSelf());
  EXPECT_EQ(points->pointList[6]->color().vec(), engine::Color::red().vec());
  EXPECT_EQ(points->pointList[0]->color().vec(), engine::Color::white().vec());

  // A single page shows one dot.
  select->maxPage(1);
  points->FreshPointIndex();
  int active = 0;
  // Surplus dots stay in the list with their objects inactive, so active objects are counted, not
  // list entries.
  for (const auto& p : points->pointList) active += p->gameObject()->activeSelf();
  EXPECT_EQ(active, 1);
}
