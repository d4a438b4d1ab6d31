// The machine list's drag pager and its page message.
#include "GarageFixture.h"

#include "engine/core/GameObject.h"
#include "garage/CarList.h"

namespace {

// Sits on the pager's own object and records the page of each DragEnd message.
struct Receiver : engine::Behaviour {
  KELVOR_TYPE(Receiver, engine::Behaviour)

 public:
  // Static, so it outlives each pager and has to be cleared before every case.
  static inline std::vector<int> got;
  void DragEnd(int page) { got.push_back(page); }
};
KELVOR_REGISTER(Receiver) { r.Method("DragEnd", &Receiver::DragEnd); }

CarButtonDrag* MakePager(int pages) {
  auto* root = engine::GameObject::Create("List", nullptr, true);
  auto* strip = engine::GameObject::Create("Strip", nullptr, true);
  strip->transform()->SetParent(root->transform(), false);
  auto* d = root->AddComponent<CarButtonDrag>();
  root->AddComponent<Receiver>();
  d->rectTransfrom = engine::Ref<engine::RectTransform>(strip->rectTransform());
  d->maxPage = pages;
  d->pageDistance = 1000.0f;
  d->enabled(false);  // the test moves it itself
  return d;
}

}  // namespace

TEST_F(GarageFixture, DragPagerSettlesOnTheNearestPageOrFlicksOne) {
  struct Case {
    const char* name;
    int startPage;
    float offsetPages;  // where the strip ends, in pages to the left
    float lastMove;     // pixels of the last drag event
    int page;
  };
  // A flick counts somewhere between 40 and 60 pixels. Halves go to the even page, so 0.5 gives 0
  // and 1.5 gives 2. With three pages the last index is 2, which a further flick must not pass.
  const Case cases[] = {
      {"0.6 pages turns", 0, 0.6f, 0, 1},       {"0.4 pages and a flick turns", 0, 0.4f, -60, 1},
      {"0.4 pages, a slow end stays", 0, 0.4f, -40, 0}, {"half a page stays (even)", 0, 0.5f, 0, 0},
      {"one and a half gives 2", 0, 1.5f, 0, 2},  {"a flick at the last page stays", 2, 2.0f, -80, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Receiver::got.clear();
    CarButtonDrag* d = MakePager(3);
    engine::Runtime::Step();
    d->nowPage = d->oldPage = c.startPage;
    // Higher pages lie to the left, hence the minus: 0.6 pages puts the strip at -600, nearer to
    // page 1 at -1000 than to page 0.
    d->rectTransfrom->anchoredPosition({-c.offsetPages * 1000.0f, 0});
    d->screenScale = 1.0f;
    d->moveScale = 1.0f;
    d->Drag({c.lastMove, 0}, true);
    d->EndDrag();
    EXPECT_EQ(d->nowPage, c.page);
    // Comparing the whole list also proves that the message came exactly once, even when the page
    // did not change.
    EXPECT_EQ(Receiver::got, std::vector<int>{c.page});
    engine::Object::DestroyImmediate(d->gameObject());
  }
}

TEST_F(GarageFixture, AListOfFewerMachinesThanTheGarageChoosesByKeyAndAnEmptyOneIsHarmless) {
  Garage* g = OpenGarage();
  auto* go = engine::GameObject::Create("CarList", nullptr, true);
  // Kept inactive until the cars are set, so activation already finds the short list.
  go->SetActive(false);
  auto* list = go->AddComponent<CarListView>();
  list->cars = {Car("car3")};
  go->SetActive(true);
  list->DragEnd(0);
  EXPECT_EQ(g->nowCar, 2) << "car3 is the garage's third truck";
  list->DragEnd(5);  // past its list: nothing
  EXPECT_EQ(g->nowCar, 2);
  list->cars.clear();
  // Rebuilds the view from no cars; the drag after it must leave the earlier choice alone.
  list->CreatCarView();
  list->DragEnd(0);
  EXPECT_EQ(g->nowCar, 2);
}
