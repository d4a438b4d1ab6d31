// Card lists: cards made and reused from a template, content sizes and
// filler elements, the count limit, resource rules and status objects.
#include <algorithm>

#include "engine/runtime/Resources.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "promotion/PromoTestSupport.h"
#include "promotion/VantorScrollList.h"

using namespace VantorSystem;
using engine::Runtime;
using promotest::PromoTest;

namespace {

// Ids run from prefix plus 0 to prefix plus n - 1, so Games("g", 3) gives g0, g1 and g2. The
// prefix lets a test see which call filled a card. The resource lists stay empty, which matters
// once a list has resource rules.
GameList Games(const std::string& prefix, int n) {
  GameList out;
  for (int i = 0; i < n; ++i) {
    auto g = std::make_shared<VantorResponseGameInfoAndResource>();
    g->game_id = prefix + std::to_string(i);
    g->name = "Game " + g->game_id;
    out.push_back(g);
  }
  return out;
}

// A null parent leaves the object without one, as for the view at the root. The size is set last,
// after the parent is in place.
engine::GameObject* Rect(const char* name, engine::GameObject* parent, glm::vec2 size) {
  auto* g = engine::GameObject::Create(name, nullptr, true);
  if (parent) g->transform()->SetParent(parent->transform(), false);
  g->rectTransform()->sizeDelta(size);
  return g;
}

// Null references count as zero. The size of the vector can't stand in for this count, because the
// list keeps cards it no longer shows and deactivates them.
int ActiveCount(const std::vector<engine::Ref<VantorDetailFillItem>>& items) {
  return static_cast<int>(std::count_if(items.begin(), items.end(),
                                        [](const auto& c) { return c && c->gameObject()->activeSelf(); }));
}

// A list in code: a view of the given size, its content, a card template and
// a filler template under the content.
struct ListRig {
  engine::ui::ScrollRect* scroll = nullptr;
  engine::GameObject* content = nullptr;
  engine::GameObject* filler = nullptr;
  VantorScrollList* list = nullptr;

  // Builds view, content, card and filler in code, then wires them into the list. It doesn't run a
  // frame: tests first change spacing, scroll flags or limits, then call Runtime::Step() and after
  // that pass in games. The group type decides whether the list lays out as a column or as a grid.
  template <class Group>
  Group* Make(glm::vec2 view, glm::vec2 contentSize, glm::vec2 card, bool vertical) {
    auto* v = Rect("View", nullptr, view);
    scroll = v->AddComponent<engine::ui::ScrollRect>();
    // Exactly one direction is on here. The test for scrolling both ways has to switch the second
    // one on itself after Make.
    scroll->horizontal = !vertical;
    scroll->vertical = vertical;
    content = Rect("Content", v, contentSize);
    scroll->content = content->rectTransform();
    auto* group = content->AddComponent<Group>();
    auto* c = Rect("Card", content, card);
    auto* le = c->AddComponent<engine::ui::LayoutElement>();
    // The minimum size repeats the size of the card's rect, so the expected numbers hold whichever
    // of the two the layout reads.
    le->minWidth = card.x;
    le->minHeight = card.y;
    auto* item = c->AddComponent<VantorDetailFillItem>();
    // The filler is as large as a card, so one more filler in a column costs the same as one more
    // card: 200 plus the spacing of 10.
    filler = Rect("Filler", content, card);
    list = v->AddComponent<VantorScrollList>();
    list->scrollRect = scroll;
    list->itemParent = content->rectTransform();
    list->layoutGroup = group;
    list->itemPrefab = item;
    list->minAreaEmptySpaceItemPrefab = filler->transform();
    list->limitMinShowAreaSize = true;
    return group;
  }
  // Walks the children in sibling order, so a comparison checks the order on screen as well as the
  // count. Inactive children are left out, which hides kept cards and fillers that are not in use.
  std::vector<std::string> ActiveChildNames() const {
    std::vector<std::string> out;
    for (int i = 0; i < content->transform()->childCount(); ++i) {
      auto* c = content->transform()->GetChild(i)->gameObject();
      if (c->activeSelf()) out.push_back(c->name());
    }
    return out;
  }
};

}  // namespace

// ------------------------------------------------------------- card lists

using Lists = PromoTest;

// Two fillers bring the content to 620 + 2 x 210 = 1040, a little more than the view of 1000. The
// number is rounded up, so the content overshoots instead of leaving a gap at the bottom.
TEST_F(Lists, VerticalListFillsTheVisibleAreaWithFillersAfterTheCards) {
  ListRig rig;
  auto* group = rig.Make<engine::ui::VerticalLayoutGroup>({600, 1000}, {600, 0}, {600, 200}, true);
  group->spacing = 10;
  Runtime::Step();
  GameList games = Games("g", 3);
  rig.list->SetInfos(&games);
  // 3 x 200 + 2 x 10 = 620; (1000 - 620) / 210 rounds up to 2 fillers.
  EXPECT_FLOAT_EQ(rig.content->rectTransform()->rect().height, 1040.0f);
  // The card and filler templates are children of the content too. Their plain names are missing
  // here, so they must be inactive, and the fillers must come after the last card.
  EXPECT_EQ(rig.ActiveChildNames(),
            (std::vector<std::string>{"Card(Clone)", "Card(Clone)", "Card(Clone)", "Filler(Clone)", "Filler(Clone)"}));
  EXPECT_EQ(rig.list->items[1]->gameInfo->game_id, "g1");

  // A shorter list keeps the card objects and deactivates the extra ones.
  GameList one = Games("h", 1);
  // The new prefix proves that the first card was given new data: a card left as it was would
  // still say g0.
  rig.list->SetInfos(&one);
  EXPECT_EQ(rig.list->items.size(), 3u);
  EXPECT_EQ(ActiveCount(rig.list->items), 1);
  EXPECT_EQ(rig.list->items[0]->gameInfo->game_id, "h0");
}

TEST_F(Lists, GridFillersCompleteTheLastRowAndAddWholeRows) {
  ListRig rig;
  // Three cells need 3 x 150 + 2 x 10 = 470 of the 500 width; a fourth would need 630. Seven games
  // therefore take three rows, with one card in the last.
  auto* grid = rig.Make<engine::ui::GridLayoutGroup>({500, 800}, {500, 0}, {150, 150}, true);
  grid->spacing = {10, 10};
  Runtime::Step();
  GameList games = Games("g", 7);
  rig.list->SetInfos(&games);
  // 3 per row, 3 rows = 470 high; 3 more rows of 160 reach 950 >= 800:
  // 3 x 3 fillers plus the 2 places left in the last row of cards.
  EXPECT_EQ(grid->cellSize, glm::vec2(150, 150));
  EXPECT_FLOAT_EQ(rig.content->rectTransform()->rect().height, 950.0f);
  int fillers = 0;
  // Adds one for an active filler and zero for a null or inactive one, since the vector may hold
  // fillers that are not shown.
  for (const auto& f : rig.list->minAreaEmptySpaceItems) fillers += f && f->gameObject()->activeSelf();
  EXPECT_EQ(fillers, 11);
}

// A grid that scrolls both ways is a configuration error and is laid out as
// for horizontal scrolling (columns across a width), not as vertical.
TEST_F(Lists, AGridScrollingBothWaysIsLoggedAndSizedAsHorizontal) {
  ListRig rig;
  // The content has a fixed height of 500 and no width, so the width is the side the list has to
  // work out. Seven games at three per column give three columns.
  auto* grid = rig.Make<engine::ui::GridLayoutGroup>({800, 500}, {0, 500}, {150, 150}, false);
  grid->spacing = {10, 10};
  // Make turned on horizontal scrolling alone. This adds the second direction before the first
  // frame and before the list gets its games.
  rig.scroll->vertical = true;
  Runtime::Step();
  GameList games = Games("g", 7);
  rig.list->SetInfos(&games);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Error ScrollRect Dicretion Config. "));
  // 3 per column, 3 columns = 470 wide; 3 more columns of 160 reach 950 >= 800.
  EXPECT_FLOAT_EQ(rig.content->rectTransform()->rect().width, 950.0f);
}

// A count n fits when n elements and n - 1 spaces stay within the layout less its padding. With
// 670 and padding 20, 650 is left: four elements take 630, five would take 790. Sizes too small
// for one element, zero and negative ones still give 1, so callers can divide by the result.
TEST_F(Lists, LayoutArithmetic) {
  struct Case {
    float layout, element, space, padding;
    int count;
  } cases[] = {{500, 150, 10, 0, 3}, {100, 150, 10, 0, 1}, {0, 150, 10, 0, 1}, {670, 150, 10, 20, 4}, {-50, 10, 0, 0, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(VantorScrollList::GetMaxElementCount(c.layout, c.element, c.space, c.padding, false), c.count)
        << c.layout << " " << c.element;
  // Three elements have two gaps: 3 x 200 + 2 x 10 = 620. With no elements just the padding of 8
  // remains; counting -1 gaps would give -2.
  EXPECT_FLOAT_EQ(VantorScrollList::GetMinLayoutSize(3, 200, 10, 0), 620.0f);
  EXPECT_FLOAT_EQ(VantorScrollList::GetMinLayoutSize(0, 200, 10, 8), 8.0f);  // no negative spacing
}

// Follows the four status objects through three states: no games, some games with room for more,
// and the limit reached.
TEST_F(Lists, CountLimitAndStatusFlags) {
  ListRig rig;
  rig.Make<engine::ui::VerticalLayoutGroup>({600, 1000}, {600, 0}, {600, 200}, true);
  auto flag = [](const char* n) { return engine::Ref<engine::GameObject>(engine::GameObject::Create(n)); };
  auto empty = flag("Empty"), has = flag("Has"), more = flag("More"), all = flag("All");
  rig.list->emptyItemFlags = {empty};
  rig.list->hasItemsFlags = {has};
  rig.list->dragToLoadMoreContentFlags = {more};
  rig.list->hasLoadAllContentFlags = {all};
  // Two batches of six make twelve, two over the limit. The second batch is cut and not refused:
  // b0 to b3 get in and b4 and b5 are dropped, so index 9 holds b3.
  rig.list->maxCountLimit = 10;
  Runtime::Step();
  // No games have been passed in yet, so the first frame alone has to put the status objects
  // right.
  EXPECT_TRUE(empty->activeSelf());
  EXPECT_FALSE(has->activeSelf());
  GameList first = Games("a", 6), second = Games("b", 6);
  rig.list->AddInfos(&first);
  EXPECT_FALSE(rig.list->hasLoadAllContent);
  EXPECT_TRUE(more->activeSelf());
  EXPECT_TRUE(has->activeSelf());
  EXPECT_FALSE(empty->activeSelf());
  rig.list->AddInfos(&second);
  ASSERT_EQ(rig.list->infos.size(), 10u);
  EXPECT_EQ(rig.list->infos[9]->game_id, "b3");
  EXPECT_TRUE(rig.list->hasLoadAllContent);
  EXPECT_FALSE(more->activeSelf());
  EXPECT_TRUE(all->activeSelf());
  EXPECT_EQ(ActiveCount(rig.list->items), 10);

  // Games without a required resource type are dropped (logged).
  ListRig typed;
  typed.Make<engine::ui::VerticalLayoutGroup>({600, 1000}, {600, 0}, {600, 200}, true);
  // The rule is set before SetInfos, which applies it to the incoming games. m0 has no resources
  // and falls out; m1 gets an icon below and stays, moving up to index 0.
  typed.list->resourceTypes = {VantorResourceType::Icon};
  GameList mixed = Games("m", 2);
  auto icon = std::make_shared<VantorResponseResourceInfo>();
  icon->resource_type = VantorResourceType::Icon;
  icon->resource_id = "i1";
  mixed[1]->resources.push_back(icon);
  Runtime::Step();
  typed.list->SetInfos(&mixed);
  ASSERT_EQ(typed.list->infos.size(), 1u);
  EXPECT_EQ(typed.list->infos[0]->game_id, "m1");
  EXPECT_TRUE(log->Contains(engine::LogType::Warning, "didn't match require resource types:(1)"));
}

TEST_F(Lists, WindowTemplatesLoadAndStartWithoutErrors) {
  for (const char* path : {"VantorMoregames", "VantorMoreGamesList", "Vantor/GameCard", "Vantor/PageDots"}) {
    SCOPED_TRACE(path);
    // A fresh capture for each path keeps the errors of one template from being reported under
    // another.
    engine::LogCapture cap;
    engine::GameObject* tmpl = engine::Resources::LoadTemplate(path);
    ASSERT_NE(tmpl, nullptr);
    // Runs a copy so that the loaded template itself is not changed. The short run afterwards
    // gives start-up code and the first frames a chance to log errors.
    engine::GameObject* copy = engine::Instantiate(tmpl);
    Runtime::RunSeconds(0.1);
    for (auto& e : cap.Messages(engine::LogType::Error)) ADD_FAILURE() << e;
    // Destroyed at once, so that this copy can't run on and log into the capture of the next
    // template.
    engine::Object::DestroyImmediate(copy);
  }
}

TEST_F(Lists, ScrollBarStepsByPagesOverHalfASecondOfRealTime) {
  ListRig rig;
  rig.Make<engine::ui::VerticalLayoutGroup>({600, 1000}, {600, 0}, {600, 200}, true);
  auto* bar = engine::GameObject::Create("Bar", nullptr, true)->AddComponent<engine::ui::Scrollbar>();
  rig.scroll->verticalScrollbar = bar;
  Runtime::Step();
  // A handle of 0.25 leaves 0.75 of the bar to travel, so one page is 0.25 / 0.75, a third of the
  // value range.
  bar->size(0.25f);
  bar->SetValueWithoutNotify(1.0f);
  engine::Time::timeScale(0.0f);  // the scroll runs on real time
  // One page down from the start of a OneToZero bar: 1 - 0.25 / 0.75.
  rig.list->ScrollPageOffset(1);
  Runtime::RunSeconds(0.6);
  EXPECT_NEAR(bar->value(), 1.0f - 1.0f / 3.0f, 1e-4f);
  // Five pages would be 5/3 of the range with just 2/3 left, so the value stops at 0.
  rig.list->ScrollPageOffset(5);  // clamped at the end
  Runtime::RunSeconds(0.6);
  EXPECT_NEAR(bar->value(), 0.0f, 1e-4f);
  rig.list->ScrollToStart();
  Runtime::RunSeconds(0.6);
  EXPECT_NEAR(bar->value(), 1.0f, 1e-4f);
  // A full-size handle leaves no travel, and the page step would divide by 1 - 1 = 0. The value
  // has to stay where it is.
  bar->size(1.0f);  // nothing to scroll
  rig.list->ScrollPageOffset(1);
  Runtime::RunSeconds(0.6);
  EXPECT_NEAR(bar->value(), 1.0f, 1e-4f);
  // The time scale is global, so it is put back for the tests that follow. The checks above are
  // EXPECTs, which don't leave the test early and skip this line.
  engine::Time::timeScale(1.0f);
}
