// The recycling scroller: cell reuse over a long list, the centred index
// reported at drag end, snapping, flicks and changes of the item count.
#include <map>

#include "UiTestSupport.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RecyclingScroller.h"

using engine::Runtime;
using engine::ui::RecyclingScroller;

namespace {

struct Scroller : uitest::UiFixture {
  RecyclingScroller* list = nullptr;
  engine::GameObject* cell = nullptr;
  std::map<int, int> bindsOf;  // data index -> times bound
  std::vector<int> dragEnds;

  // A 1000 x 200 viewport at (100, 100) with 200-wide cells.
  RecyclingScroller* Make(int count, bool snap) {
    auto* canvas = MakeCanvas("Canvas");
    auto* view = MakeImage(canvas->transform(), "List", 100, 100, 1000, 200);
    auto* content = MakeRect(view->transform(), "Content", 0, 0, 0, 200);
    cell = MakeImage(content->transform(), "Cell", 0, 0, 200, 200);
    list = view->AddComponent<RecyclingScroller>();
    list->content = content->rectTransform();
    list->cellTemplate = cell;
    list->cellSize = 200.0f;
    list->snap = snap;
    list->cellBinder = [this](engine::GameObject* c, int i) {
      c->name("item" + std::to_string(i));
      ++bindsOf[i];
    };
    list->onDragEnd.AddListener([this](int i) { dragEnds.push_back(i); });
    list->SetDataCount(count);
    Runtime::Step();
    return list;
  }
  // Drags from x0 by the given per-frame moves (60 frames a second), holding
  // still for `hold` frames before lifting the finger.
  void Drag(float x0, const std::vector<float>& moves, int hold) {
    glm::vec2 p{x0, 200};
    events->ProcessPointer(0, p, engine::ui::PointerPhase::Down);
    Runtime::Step();
    for (float m : moves) {
      p.x += m;
      events->ProcessPointer(0, p, engine::ui::PointerPhase::Held);
      Runtime::Step();
    }
    for (int i = 0; i < hold; ++i) {
      events->ProcessPointer(0, p, engine::ui::PointerPhase::Held);
      Runtime::Step();
    }
    events->ProcessPointer(0, p, engine::ui::PointerPhase::Up);
  }
  float CellX(int index) {
    engine::GameObject* g = list->GetCell(index);
    return g ? g->rectTransform()->anchoredPosition().x : -1.0f;
  }
};

TEST_F(Scroller, TenThousandItemsReuseTheVisibleCells) {
  Make(10000, false);
  // 1000 / 200 = 5 cells plus one beyond each edge (none before item 0).
  EXPECT_EQ(list->boundCellCount(), 7);
  EXPECT_EQ(cell->activeSelf(), false);  // the template itself is never shown
  int made = list->cellsCreated();
  for (float off : {150.0f, 4000.0f, 1999999.0f, 777777.0f, 0.0f, 1e9f}) {
    list->SetOffset(off);
    Runtime::Step();
    int first = list->CenterIndex() - 2;
    for (int i = std::max(0, first); i < first + 5 && i < 10000; ++i) {
      ASSERT_NE(list->GetCell(i), nullptr) << "offset " << off << " item " << i;
      EXPECT_EQ(list->GetCell(i)->name(), "item" + std::to_string(i));
      EXPECT_FLOAT_EQ(CellX(i), i * 200.0f);
    }
  }
  EXPECT_LE(list->cellsCreated(), made + 1);
  EXPECT_LE(list->cellCount(), 8);
  // The end of the list: the last item is reachable and nothing lies beyond.
  EXPECT_FLOAT_EQ(list->offset(), 10000 * 200.0f - 1000.0f);
  EXPECT_NE(list->GetCell(9999), nullptr);
  EXPECT_EQ(list->GetCell(10000), nullptr);
}

TEST_F(Scroller, DragEndReportsTheCentredIndexAndSnapsOntoIt) {
  Make(50, true);
  // Snapping lets item 0 sit at the centre: its centre (100) at 500.
  EXPECT_FLOAT_EQ(list->offset(), -400.0f);
  EXPECT_EQ(list->CenterIndex(), 0);
  // 450 px to the left, then the finger rests: no glide.
  Drag(700, {-150, -150, -150}, 6);
  ASSERT_EQ(dragEnds.size(), 1u);
  EXPECT_EQ(dragEnds[0], 2);  // offset 50: (50 + 400) / 200 = 2.25
  Runtime::RunFrames(120);
  EXPECT_NEAR(list->offset(), list->OffsetForIndex(2), 0.01f);
  EXPECT_FALSE(list->settling());
  EXPECT_EQ(list->CenterIndex(), 2);
  // The centred cell sits in the middle of the viewport.
  EXPECT_FLOAT_EQ(CellX(2) + 100.0f - list->offset(), 500.0f);

  // A flick (the last move is fast) carries on past the finger's place.
  Drag(700, {-40, -60}, 0);
  ASSERT_EQ(dragEnds.size(), 2u);
  EXPECT_GT(dragEnds[1], 3);
  Runtime::RunFrames(200);
  EXPECT_EQ(list->CenterIndex(), dragEnds[1]);

  // Against the start of the list the index stays at 0.
  list->ScrollToIndex(0, true);
  Drag(300, {200, 200}, 0);
  EXPECT_EQ(dragEnds.back(), 0);
}

TEST_F(Scroller, CountChangesRebindAndBadCountsAreRefused) {
  Make(10000, false);
  list->SetOffset(50000);
  Runtime::Step();
  bindsOf.clear();
  list->SetDataCount(3);
  EXPECT_FLOAT_EQ(list->offset(), 0.0f);  // 3 cells fit: nothing to scroll
  EXPECT_EQ(list->boundCellCount(), 3);
  EXPECT_EQ(bindsOf.size(), 3u);
  int live = 0;
  for (auto* t : list->content->children()) live += t->gameObject()->activeSelf();
  EXPECT_EQ(live, 3);

  engine::LogCapture cap;
  list->SetDataCount(-5);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "below 0"));
  EXPECT_EQ(list->dataCount(), 0);
  EXPECT_EQ(list->boundCellCount(), 0);
  EXPECT_EQ(list->CenterIndex(), -1);
  Drag(700, {-100, -100}, 0);  // dragging an empty list reports no item
  EXPECT_EQ(dragEnds.back(), -1);
}

TEST_F(Scroller, ScrollerFromDataWithoutATemplateLogsAndShowsNothing) {
  engine::LogCapture cap;
  auto objs = Build(R"({"objects": [
    {"id": "c", "name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}]},
    {"id": "v", "name": "Shop", "parent": "c", "rect": {"sizeDelta": [800, 200]},
     "components": [{"type": "Image"}, {"type": "RecyclingScroller", "fields": {"content": "k", "snap": true}}]},
    {"id": "k", "name": "Content", "parent": "v", "rect": {}}
  ]})");
  ASSERT_EQ(objs.size(), 1u);
  auto* s = objs[0]->transform()->Find("Shop")->gameObject()->GetComponent<RecyclingScroller>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->snap);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "no cell template"));
  s->SetDataCount(100);
  Runtime::RunFrames(3);
  EXPECT_EQ(s->cellCount(), 0);
  EXPECT_EQ(s->CenterIndex(), 0);
}

}  // namespace
