// Paging: the drag pager by scripted drags and flicks, its clamps and
// rounding, the page number with its buttons, and the page dots.
#include "KitFixture.h"
#include "engine/ui/Selectable.h"
#include "ui/Kit/Paging.h"

using engine::Runtime;
using engine::ui::PointerPhase;

namespace {

struct Pager : kittest::Fixture {
  SelectType1* pager = nullptr;
  engine::RectTransform* content = nullptr;

  // A full-screen pager over a content rectangle of 3 pages.
  void Make(int pages, bool fixLimit = false) {
    auto* area = Img("Pager");
    area->rectTransform()->anchorMin({0, 0});
    area->rectTransform()->anchorMax({1, 1});
    area->rectTransform()->sizeDelta({0, 0});
    content = Rect("Content", area->transform())->rectTransform();
    content->anchoredPosition({0, 0});
    pager = area->gameObject()->AddComponent<SelectType1>();
    pager->rectTransfrom = content;
    pager->maxPage = pages;
    pager->fixLimit = fixLimit;
    pager->Awake();  // fields set after creation: read the content again
    Frames(1);
  }
  float X() const { return content->anchoredPosition().x; }
  // A scripted drag through the event system: moves per frame, in pixels.
  void Drag(const std::vector<float>& moves) {
    glm::vec2 p{1500, 500};
    events->ProcessPointer(0, p, PointerPhase::Down);
    Frames(1);
    for (float m : moves) {
      p.x += m;
      events->ProcessPointer(0, p, PointerPhase::Held);
      Frames(1);
    }
    events->ProcessPointer(0, p, PointerPhase::Up);
  }
  // Pixels that move the content by `units` (moveScale 3 x 800 / 1920).
  static float Px(float units) { return units / (3.0f * 800.0f / 1920.0f); }
};

TEST_F(Pager, DragAcrossPagesShowsThePageAndSettlesOnIt) {
  Make(3);
  EXPECT_FLOAT_EQ(pager->screenScale, 800.0f / 1920.0f);
  // 1.4 page distances to the left, in small steps.
  std::vector<float> moves(14, -Px(128.0f));
  Drag(moves);
  EXPECT_EQ(pager->nowPage, 1);
  Runtime::RunSeconds(3.0);
  EXPECT_NEAR(X(), -1280.0f, 0.5f);
}

TEST_F(Pager, FlicksStepOnePageWithinTheEnds) {
  struct Case {
    int startPage;
    float third;  // the slow part of the drag, in pixels
    float last;   // the last move, in pixels
    int page;
  } cases[] = {
      {0, -Px(1280.0f / 3), -60, 1},  // a third of a page, then a flick forward
      {0, -Px(1280.0f / 3), -40, 0},  // too slow for a flick
      {0, 30, 60, 0},                 // a flick back on the first page
      {2, -30, -60, 2},               // a flick forward on the last page
      {1, 30, 60, 0},
  };
  for (const Case& c : cases) {
    Make(3);
    pager->nowPage = c.startPage;
    content->anchoredPosition({-1280.0f * c.startPage, 0});
    Drag({c.third, c.last});
    EXPECT_EQ(pager->nowPage, c.page) << "from " << c.startPage << " last " << c.last;
  }
}

TEST_F(Pager, RoundingAndTheFixedLimit) {
  Make(3);
  engine::ui::PointerEventData e;
  e.dragging = true;
  e.delta = {0.001f, 0};  // a drag event needs a moving pointer
  // Offsets of exactly half a page and one and a half pages: halves to even.
  content->anchoredPosition({-640, 0});
  pager->OnDrag(e);
  EXPECT_EQ(pager->nowPage, 0);
  content->anchoredPosition({-1920, 0});
  pager->OnDrag(e);
  EXPECT_EQ(pager->nowPage, 2);

  Make(3, true);
  e.delta = {Px(5000), 0};
  pager->OnDrag(e);
  EXPECT_FLOAT_EQ(X(), 0.0f);  // stops at the first page
  e.delta = {-Px(9000), 0};
  pager->OnDrag(e);
  EXPECT_FLOAT_EQ(X(), -2560.0f);  // and at the last
}

TEST_F(Pager, PageNumberShowsPagesAndHidesButtonsAtTheEnds) {
  Make(3);
  auto* number = Rect("Number")->AddComponent<PageNumber>();
  number->nowPageText = Txt("now");
  number->maxPageText = Txt("max");
  number->leftButton = Img("left")->gameObject()->AddComponent<engine::ui::Button>();
  number->rightButton = Img("right")->gameObject()->AddComponent<engine::ui::Button>();
  number->pageselect = pager;
  number->Init();
  number->Init();  // a second Init does not double the clicks
  EXPECT_EQ(number->nowPageText->text(), "1");
  EXPECT_EQ(number->maxPageText->text(), "3");
  EXPECT_FALSE(number->leftButton->gameObject()->activeSelf());
  EXPECT_TRUE(number->rightButton->gameObject()->activeSelf());
  number->rightButton->Press();
  EXPECT_EQ(pager->nowPage, 1);
  number->rightButton->Press();
  EXPECT_EQ(number->nowPageText->text(), "3");
  EXPECT_FALSE(number->rightButton->gameObject()->activeSelf());
  EXPECT_TRUE(number->leftButton->gameObject()->activeSelf());
  Runtime::RunSeconds(3.0);
  EXPECT_NEAR(X(), -2560.0f, 0.5f);  // a page set from outside eases in too
}

TEST_F(Pager, DotsFollowThePageAndZeroDotsAreHarmless) {
  Make(5);
  auto* dots = Rect("Dots")->AddComponent<DotsControl>();
  dots->pageSelect = pager;
  dots->lightDotSprite = Spr("light");
  dots->darkDotSprite = Spr("dark");
  for (int i = 0; i < 5; ++i) dots->dots.emplace_back(Img("dot"));
  Frames(1);
  EXPECT_EQ(Name(dots->dots[0].get()), "light");
  EXPECT_EQ(dots->dots[3]->gameObject()->name(), "dot 3");
  pager->nowPage = 3;
  Frames(1);
  EXPECT_EQ(Name(dots->dots[0].get()), "dark");
  EXPECT_EQ(Name(dots->dots[3].get()), "light");

  dots->dots.clear();
  pager->nowPage = 4;
  Frames(1);
  EXPECT_EQ(dots->oldIndex, 4);
}

}  // namespace
