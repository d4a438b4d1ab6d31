// Pointer routing of the event system: the topmost raycast target under the
// pointer across siblings, children, canvases, canvas groups and masks, and
// the event sequences of taps, drags and scrolls.
#include <functional>

#include "UiTestSupport.h"
#include "engine/ui/Selectable.h"

namespace {

using namespace engine::ui;
using engine::GameObject;

// Records every event it gets as "<object>:<event>".
class Recorder : public engine::Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
  KELVOR_TYPE(Recorder, engine::Behaviour)

 public:
  // The log is a function-local static, so all recorders share one list. That is what lets a test
  // check the order of events across several objects, and why it has to be emptied between tests.
  static std::vector<std::string>& log() {
    static std::vector<std::string> l;
    return l;
  }
  // Filled by OnDrag alone, so its size equals the number of "drag" entries in the log and index i
  // is the delta of the i-th drag.
  static std::vector<glm::vec2>& deltas() {
    static std::vector<glm::vec2> d;
    return d;
  }
  bool drag = true;  // take drags
  // Joins the object name and the event, so a press on "Panel" is logged as "Panel:down".
  void add(const char* e) { log().push_back(gameObject()->name() + ":" + e); }
  void OnPointerDown(PointerEventData&) override { add("down"); }
  void OnPointerUp(PointerEventData&) override { add("up"); }
  void OnPointerClick(PointerEventData&) override { add("click"); }
  void OnPointerEnter(PointerEventData&) override { add("enter"); }
  void OnPointerExit(PointerEventData&) override { add("exit"); }
  void OnInitializePotentialDrag(PointerEventData&) override { add("init"); }
  void OnBeginDrag(PointerEventData&) override { add("begin"); }
  void OnDrag(PointerEventData& e) override {
    add("drag");
    deltas().push_back(e.delta);
  }
  void OnEndDrag(PointerEventData&) override { add("end"); }
  void OnScroll(PointerEventData& e) override { add("scroll"); }
};

}  // namespace

KELVOR_REGISTER(Recorder) {}

namespace {

// One row of the routing table. An empty expected name stands for a raycast that hits nothing.
struct RoutingCase {
  const char* name;
  // Builds on top of the base scene (canvas "C" with "A" at 100..300 and "B"
  // at 200..400, B after A) and answers the expected object (or "").
  std::function<void(engine::ui::Canvas* c, GameObject* a, GameObject* b)> setup;
  const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the raw bytes of the struct.
void PrintTo(const RoutingCase& c, std::ostream* os) { *os << c.name; }

struct Routing : uitest::UiFixture, ::testing::WithParamInterface<RoutingCase> {};

// A and B overlap on 200..300 in both axes, so the point (250, 250) lies in both. Each case then
// differs only by what its setup does to order, flags or masks.
TEST_P(Routing, TopmostTargetAtTheOverlap) {
  const RoutingCase& tc = GetParam();
  Canvas* c = MakeCanvas("C");
  GameObject* a = MakeImage(c->transform(), "A", 100, 100, 200, 200);
  GameObject* b = MakeImage(c->transform(), "B", 200, 200, 200, 200);
  // Setup runs before the canvas update, so its changes to parents, sizes and sort orders are in
  // place when the canvases are brought up to date for the raycast.
  tc.setup(c, a, b);
  Canvas::ForceUpdateCanvases();
  GameObject* hit = events->RaycastTop({250, 250});
  // A null hit becomes the empty string, so a miss is compared in the same way as a name and never
  // dereferenced.
  EXPECT_EQ(hit ? hit->name() : std::string(), tc.expected) << tc.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Routing,
    ::testing::Values(
        RoutingCase{"later sibling in front", [](auto*, auto*, auto*) {}, "B"},
        RoutingCase{"sibling order changed", [](auto*, GameObject* a, auto*) { a->transform()->SetAsLastSibling(); }, "A"},
        RoutingCase{"child in front of its parent",
                    [](auto*, GameObject* a, GameObject* b) {
                      // B goes to the back first, so A already wins over B. A1 starts 120 into A,
                      // covers 220..270 on screen and takes the point from its own parent.
                      b->transform()->SetAsFirstSibling();
                      uitest::UiFixture::MakeImage(a->transform(), "A1", 120, 120, 50, 50);
                    },
                    "A1"},
        RoutingCase{"no raycast target passes through",
                    [](auto*, auto*, GameObject* b) { b->GetComponent<Image>()->raycastTarget = false; }, "A"},
        RoutingCase{"a graphic scaled to nothing takes no tap at its centre",
                    [](auto* c, auto*, auto*) {
                      // Z is added last and spans 150..350, so at full scale it would be hit. Its
                      // centre is exactly the tap point, which makes this the edge case of a
                      // rectangle with no area lying right under the pointer.
                      GameObject* z = uitest::UiFixture::MakeImage(c->transform(), "Z", 150, 150, 200, 200);
                      z->transform()->localScale(glm::vec3(0.0f, 0.0f, 1.0f));
                    },
                    "B"},
        RoutingCase{"disabled graphic passes through",
                    [](auto*, auto*, GameObject* b) { b->GetComponent<Image>()->enabled(false); }, "A"},
        RoutingCase{"inactive object passes through", [](auto*, auto*, GameObject* b) { b->SetActive(false); }, "A"},
        RoutingCase{"group not blocking raycasts",
                    [](auto*, auto*, GameObject* b) { b->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "A"},
        RoutingCase{"group not interactable",
                    [](auto*, auto*, GameObject* b) { b->AddComponent<CanvasGroup>()->interactable = false; }, "A"},
        RoutingCase{"disabled group has no effect",
                    [](auto*, auto*, GameObject* b) {
                      auto* g = b->AddComponent<CanvasGroup>();
                      g->blocksRaycasts = false;
                      // Switching the component off takes its blocksRaycasts = false out of play,
                      // so B is hit as if it had no group.
                      g->enabled(false);
                    },
                    "B"},
        RoutingCase{"parent group blocks the whole subtree",
                    [](Canvas* c, auto*, GameObject* b) {
                      // The panel has no graphic and cannot be hit itself. It only carries the
                      // group, and B stays under the tap point after the move, so falling through
                      // to A can come only from the inherited flag.
                      GameObject* panel = uitest::UiFixture::MakeRect(c->transform(), "Panel", 0, 0, 1920, 1080);
                      b->transform()->SetParent(panel->transform(), true);
                      panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
                    },
                    "A"},
        RoutingCase{"child group ignoring its parents is hit again",
                    [](Canvas* c, auto*, GameObject* b) {
                      GameObject* panel = uitest::UiFixture::MakeRect(c->transform(), "Panel", 0, 0, 1920, 1080);
                      b->transform()->SetParent(panel->transform(), true);
                      panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
                      // The same panel as in the case above still refuses raycasts, but B's own
                      // group cuts off the groups above it, and its own blocksRaycasts is left
                      // untouched.
                      b->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
                    },
                    "B"},
        RoutingCase{"higher sort order canvas wins over hierarchy order",
                    [](Canvas* c, auto*, auto*) {
                      // Sets the middle of three orders: Low at -1, C at 0, Top at 5. T covers
                      // 240..260, just around the tap point.
                      c->sortingOrder = 0;
                      Canvas* top = uitest::UiFixture::MakeCanvas("Top", 5);
                      uitest::UiFixture::MakeImage(top->transform(), "T", 240, 240, 20, 20);
                      // Enabled later but ordered lower: stays behind.
                      Canvas* low = uitest::UiFixture::MakeCanvas("Low", -1);
                      // L covers the whole screen, so it would take the hit if creation order
                      // counted for more than sortingOrder.
                      uitest::UiFixture::MakeImage(low->transform(), "L", 0, 0, 1920, 1080);
                    },
                    "T"},
        RoutingCase{"nested canvas with its own order",
                    [](Canvas* c, GameObject* a, auto*) {
                      a->transform()->SetAsLastSibling();  // A in front of B...
                      GameObject* n = uitest::UiFixture::MakeRect(c->transform(), "Nested", 0, 0, 1920, 1080);
                      n->transform()->SetAsFirstSibling();  // ...and the nested one behind both in the hierarchy
                      auto* nc = n->AddComponent<Canvas>();
                      // With the override the nested canvas is ordered by its own value 3 and not
                      // by its place in the hierarchy, where it would lose to A and B.
                      nc->overrideSorting = true;
                      nc->sortingOrder = 3;
                      uitest::UiFixture::MakeImage(n->transform(), "N", 240, 240, 20, 20);
                    },
                    "N"},
        RoutingCase{"mask hides a child outside it",
                    [](auto*, auto*, GameObject* b) {
                      b->AddComponent<Mask>();
                      // B shrinks to 200..220; its child covers the tap point outside it.
                      b->rectTransform()->sizeDelta({20, 20});
                      // K covers 240..270 on screen, so the point is inside K but outside the mask
                      // at 200..220. The shrunken B no longer covers it either, which leaves A.
                      uitest::UiFixture::MakeImage(b->transform(), "K", 40, 40, 30, 30);
                    },
                    "A"},
        RoutingCase{"child inside the mask is hit",
                    [](auto*, auto*, GameObject* b) {
                      b->AddComponent<RectMask2D>();
                      // K covers 210..310 on screen, within B's 200..400, so the mask lets the hit
                      // through and the child wins over its parent.
                      uitest::UiFixture::MakeImage(b->transform(), "K", 10, 10, 100, 100);
                    },
                    "K"},
        RoutingCase{"nothing there",
                    [](auto*, GameObject* a, GameObject* b) {
                      a->SetActive(false);
                      b->SetActive(false);
                    },
                    ""},
        RoutingCase{"disabled canvas is skipped",
                    [](Canvas* c, auto*, auto*) { c->enabled(false); }, ""}),
    [](const ::testing::TestParamInfo<RoutingCase>& i) {
      // GoogleTest accepts only letters, digits and underscores in parameterised test names, so
      // "later sibling in front" becomes "later_sibling_in_front". Case names must still differ
      // after this replacement, since duplicate test names are rejected.
      std::string s = i.param.name;
      for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return s;
    });

using Raycasts = uitest::UiFixture;

// The expected order shows both sorting levels: within canvas C the child comes before its parent,
// and the canvas with the lower order follows after them.
TEST_F(Raycasts, RaycastAllListsEveryTargetFrontFirst) {
  Canvas* back = MakeCanvas("Back", -2);
  MakeImage(back->transform(), "Floor", 0, 0, 1920, 1080);
  Canvas* c = MakeCanvas("C");
  GameObject* a = MakeImage(c->transform(), "A", 100, 100, 200, 200);
  // A1 has exactly the rectangle of A, so only the hierarchy can decide which of the two comes
  // first.
  MakeImage(a->transform(), "A1", 0, 0, 200, 200);
  // B covers the point and is the last sibling, but it must be absent from the list and not merely
  // sorted behind.
  MakeImage(c->transform(), "B", 200, 200, 200, 200)->GetComponent<Image>()->raycastTarget = false;
  std::vector<RaycastResult> hits;
  events->RaycastAll({250, 250}, hits);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.gameObject->name() + "@" + h.canvas->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"A1@C", "A@C", "Floor@Back"}));
}

// The recorder's lists are static and outlive a test, so they are cleared here. Otherwise the
// exact log comparisons would also see events of earlier tests.
struct Events : uitest::UiFixture {
  void SetUp() override {
    UiFixture::SetUp();
    Recorder::log().clear();
    Recorder::deltas().clear();
  }
};

// The raycast hits Label, yet each event lands on Panel because routing climbs to the nearest
// object with a handler. "init" follows the press at once, before it is known whether a drag will
// come.
TEST_F(Events, TapSendsEnterDownUpClickExitToTheHandlerAboveTheHit) {
  Canvas* c = MakeCanvas("C");
  GameObject* panel = MakeImage(c->transform(), "Panel", 0, 0, 500, 500);
  panel->AddComponent<Recorder>();
  GameObject* label = MakeImage(panel->transform(), "Label", 10, 10, 50, 50);  // no handler: events go up
  (void)label;
  Tap({20, 20});
  EXPECT_EQ(Recorder::log(), (std::vector<std::string>{"Panel:enter", "Panel:down", "Panel:init", "Panel:up",
                                                        "Panel:click", "Panel:exit"}));
}

TEST_F(Events, ReleaseElsewhereGivesNoClick) {
  Canvas* c = MakeCanvas("C");
  MakeImage(c->transform(), "P", 0, 0, 100, 100)->AddComponent<Recorder>()->drag = false;
  MakeImage(c->transform(), "Q", 200, 0, 100, 100);
  // The pointer moves 200 pixels below, and the recorder has drag handlers, so a usual threshold
  // would add begin, drag and end to the log.
  events->pixelDragThreshold = 100000;  // no drag
  events->ProcessPointer(1, {50, 50}, PointerPhase::Down);
  // Moving onto Q while held already sends P its exit. That is why "P:exit" comes before "P:up" in
  // the expected list.
  events->ProcessPointer(1, {250, 50}, PointerPhase::Held);
  // The up event still goes to P, the object that was pressed, although the pointer is over Q. The
  // click is dropped because press and release are on different objects.
  events->ProcessPointer(1, {250, 50}, PointerPhase::Up);
  EXPECT_EQ(Recorder::log(), (std::vector<std::string>{"P:enter", "P:down", "P:init", "P:exit", "P:up"}));
}

// A drag handled by the pressed object itself keeps its click (as a press
// that moved); see the next test for a drag taken by a parent.
TEST_F(Events, DragBeginsPastTheThresholdWithPixelDeltas) {
  Canvas* c = MakeCanvas("C");
  MakeImage(c->transform(), "P", 0, 0, 500, 500)->AddComponent<Recorder>();
  events->ProcessPointer(0, {100, 100}, PointerPhase::Down);
  events->ProcessPointer(0, {104, 100}, PointerPhase::Held);  // under the threshold
  // This is about 31.6 pixels from the press point and crosses the threshold. The one sample sends
  // both begin and the first drag.
  events->ProcessPointer(0, {130, 90}, PointerPhase::Held);
  events->ProcessPointer(0, {150, 90}, PointerPhase::Held);
  events->ProcessPointer(0, {150, 90}, PointerPhase::Up);
  // On release the order is a last drag, up, click, end, exit, so the drag is still open when the
  // click arrives.
  EXPECT_EQ(Recorder::log(), (std::vector<std::string>{"P:enter", "P:down", "P:init", "P:begin", "P:drag", "P:drag",
                                                        "P:drag", "P:up", "P:click", "P:end", "P:exit"}));
  // The last drag is the release sample (no move).
  ASSERT_EQ(Recorder::deltas().size(), 3u);
  // Deltas count from the previous sample and not from the press: 130 - 104 = 26 and 90 - 100 =
  // -10. The sample under the threshold sent no drag but still moved the reference point.
  EXPECT_EQ(Recorder::deltas()[0], glm::vec2(26, -10));
  EXPECT_EQ(Recorder::deltas()[1], glm::vec2(20, 0));
  EXPECT_EQ(Recorder::deltas()[2], glm::vec2(0, 0));
  // The state of pointer 0 is kept after the release, with only its dragging flag cleared.
  EXPECT_TRUE(events->GetPointer(0) && !events->GetPointer(0)->dragging);
}

TEST_F(Events, DraggingAParentCancelsTheChildButtonsClick) {
  Canvas* c = MakeCanvas("C");
  GameObject* list = MakeImage(c->transform(), "List", 0, 0, 500, 500);
  // The recorder makes List the drag handler. Item has only a button, so a drag that starts on it
  // is taken by its parent.
  list->AddComponent<Recorder>();
  GameObject* item = MakeImage(list->transform(), "Item", 0, 0, 100, 100);
  auto* button = item->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  events->ProcessPointer(0, {50, 50}, PointerPhase::Down);
  // The pointer moves 40 pixels but stays inside Item, so the release is still over the button and
  // the missing click is due to the drag alone.
  events->ProcessPointer(0, {50, 90}, PointerPhase::Held);
  events->ProcessPointer(0, {50, 90}, PointerPhase::Up);
  EXPECT_EQ(clicks, 0);
  // The cancelled press must also reset the button's pressed state, not just swallow the click.
  EXPECT_FALSE(button->isPointerDown());
  // The cancel covers that one press, and a fresh tap on the same button clicks again.
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Events, ScrollGoesToTheScrollHandlerAndSyntheticPointerWorksLikeAnyOther) {
  Canvas* c = MakeCanvas("C");
  MakeImage(c->transform(), "P", 0, 0, 100, 100)->AddComponent<Recorder>();
  // The fourth argument is the scroll delta. Even a hover sample first sends enter and then the
  // scroll.
  events->ProcessPointer(kSyntheticPointerId, {50, 50}, PointerPhase::Hover, {0, 1});
  EXPECT_EQ(Recorder::log(), (std::vector<std::string>{"P:enter", "P:scroll"}));
  // P stays entered from the hover, so the press that follows logs no second enter.
  Recorder::log().clear();
  events->ProcessPointer(kSyntheticPointerId, {50, 50}, PointerPhase::Down);
  events->ProcessPointer(kSyntheticPointerId, {50, 50}, PointerPhase::Up);
  EXPECT_EQ(Recorder::log(), (std::vector<std::string>{"P:down", "P:init", "P:up", "P:click", "P:exit"}));
  // The pointer still counts as over an object after the release, although P has had its exit by
  // then.
  EXPECT_TRUE(events->IsPointerOverGameObject(kSyntheticPointerId));
}

TEST_F(Events, HandlerDestroyingItsObjectMidTapIsSafe) {
  Canvas* c = MakeCanvas("C");
  GameObject* p = MakeImage(c->transform(), "P", 0, 0, 100, 100);
  auto* b = p->AddComponent<Button>();
  // The listener destroys the button that is calling it. After the tap, p and b dangle, so the
  // rest of the test must not touch them.
  b->onClick.AddListener([p] { engine::Object::DestroyImmediate(p); });
  Tap({50, 50});
  // A further sample at the same spot makes the router work from whatever it remembered about P,
  // which no longer exists.
  events->ProcessPointer(0, {50, 50}, PointerPhase::Hover);
  EXPECT_EQ(events->RaycastTop({50, 50}), nullptr);
}

// Handlers that destroy what the pointer is on, or switch the event system
// off, leave the routing in a sound state.
class Destroyer : public engine::Behaviour, public IPointerDownHandler, public IPointerEnterHandler {
  KELVOR_TYPE(Destroyer, engine::Behaviour)

 public:
  bool onEnter = false;
  // Makes the down handler switch the event system off while it is still routing that very press.
  bool disableEvents = false;
  void OnPointerEnter(PointerEventData&) override {
    if (onEnter) engine::Object::DestroyImmediate(gameObject());
  }
  // The flag has to be read before the destroy call, since that call ends the life of this
  // component too.
  void OnPointerDown(PointerEventData&) override {
    if (disableEvents) EventSystem::current()->enabled(false);
    engine::Object::DestroyImmediate(gameObject());
  }
};
KELVOR_REGISTER(Destroyer) {}

TEST_F(Events, HandlersDestroyingTheHitOrTheEventSystemMidRouteAreSafe) {
  Canvas* c = MakeCanvas("C");
  GameObject* parent = MakeImage(c->transform(), "Parent", 0, 0, 300, 300);
  parent->AddComponent<Recorder>();
  MakeImage(parent->transform(), "Child", 0, 0, 100, 100)->AddComponent<Destroyer>();
  Tap({50, 50});  // the child goes in its down handler; the parent gets no click
  // There is no "Parent:down" either: Child's own handler took the press, and it is not passed on
  // to Parent once Child is gone.
  EXPECT_EQ(Recorder::log(), (std::vector<std::string>{"Parent:enter", "Parent:exit"}));
  Recorder::log().clear();
  // Child2 goes as soon as the pointer enters it. The two hovers below cover the sample that
  // destroys it and the next one, which has to route without it.
  MakeImage(parent->transform(), "Child2", 0, 0, 100, 100)->AddComponent<Destroyer>()->onEnter = true;
  events->ProcessPointer(0, {50, 50}, PointerPhase::Hover);
  events->ProcessPointer(0, {60, 60}, PointerPhase::Hover);
  EXPECT_EQ(events->RaycastTop({50, 50}), parent);
  auto* d = MakeImage(parent->transform(), "Child3", 0, 0, 100, 100)->AddComponent<Destroyer>();
  d->disableEvents = true;
  events->ProcessPointer(1, {50, 50}, PointerPhase::Down);
  EXPECT_EQ(events->GetPointer(1), nullptr);  // states dropped once the route ended
  // Routing must be switched on again before the next tap. Child3 is gone by now, so that tap
  // reaches Parent.
  events->enabled(true);
  Tap({50, 50}, 2);
  // Only the last entry is checked, because the log still holds what the hovers and the press on
  // Child3 added since it was cleared.
  EXPECT_EQ(Recorder::log().back(), "Parent:exit");
}

TEST_F(Events, PolledPointerInputIsRoutedEachFrame) {
  struct Source : PointerInput {
    std::vector<PointerSample> next;
    // Hands over the queued samples and empties the queue, so a later frame does not replay the
    // same press.
    void Poll(std::vector<PointerSample>& out) override {
      out.insert(out.end(), next.begin(), next.end());
      next.clear();
    }
  } src;
  Canvas* c = MakeCanvas("C");
  auto* b = MakeImage(c->transform(), "B", 0, 0, 100, 100)->AddComponent<Button>();
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  // The event system keeps a plain pointer to this local variable, so it has to be reset before
  // src goes out of scope.
  EventSystem::SetPointerInput(&src);
  // Press and release arrive in one batch, so a single frame step must route both, in order, to
  // give one click.
  src.next = {{3, {10, 10}, PointerPhase::Down}, {3, {10, 10}, PointerPhase::Up}};
  engine::Runtime::Step();
  EventSystem::SetPointerInput(nullptr);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Events, ScreenSpaceCanvasFollowsTheScreenAndScaler) {
  engine::Screen::SetResolution(1280, 720);
  Canvas* c = MakeCanvas("C");
  auto* s = c->gameObject()->AddComponent<CanvasScaler>();
  s->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  s->referenceResolution = {640, 360};
  // Width and height both give a ratio of 2 (1280 / 640 and 720 / 360), so the factor is 2
  // whatever the blend between them.
  s->matchWidthOrHeight = 0.5f;
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(c->scaleFactor(), 2.0f);
  EXPECT_EQ(c->rectTransform()->rect().size(), glm::vec2(640, 360));
  // An element at canvas (100, 100) of size 50 covers screen 200..300.
  MakeImage(c->transform(), "E", 100, 100, 50, 50);
  // Screen (250, 250) is canvas (125, 125), inside the element's 100..150. Screen (150, 150) is
  // canvas (75, 75) and misses it.
  EXPECT_NE(events->RaycastTop({250, 250}), nullptr);
  EXPECT_EQ(events->RaycastTop({150, 150}), nullptr);
  // Screen sizes below one pixel are refused.
  engine::Screen::SetResolution(0, -5);
  // Both sides are raised to 1 and the earlier 1280 x 720 is not kept.
  EXPECT_EQ(engine::Screen::width(), 1);
  EXPECT_EQ(engine::Screen::height(), 1);
}

}  // namespace
