// Controls: buttons with listeners bound in scene data (each argument kind)
// and in code, toggle groups with and without notification, scroll rects.
#include <cmath>

#include "UiTestSupport.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace {

using namespace engine::ui;
using engine::GameObject;

// Records calls as text in arrival order, so one vector comparison checks which methods ran, in
// what order, with what argument kind and value.
class Receiver : public engine::Behaviour {
  KELVOR_TYPE(Receiver, engine::Behaviour)

 public:
  std::vector<std::string> calls;
  void OnNone() { calls.push_back("none"); }
  // std::to_string prints a float with six decimals, so 2.5 is recorded as "float:2.500000" and
  // expected strings must be spelled that way.
  void OnFloat(float v) { calls.push_back("float:" + std::to_string(v)); }
  void OnInt(int v) { calls.push_back("int:" + std::to_string(v)); }
  void OnBool(bool v) { calls.push_back(std::string("bool:") + (v ? "true" : "false")); }
  void OnString(std::string v) { calls.push_back("string:" + v); }
  void OnObject(GameObject* g) { calls.push_back("object:" + (g ? g->name() : std::string("null"))); }
};

}  // namespace

// The strings given here are the names that "method" entries in the scene JSON refer to, so
// renaming one means changing the scenes below as well. "Missing" must stay unregistered, because
// a test relies on the failed lookup.
KELVOR_REGISTER(Receiver) {
  r.Method("OnNone", &Receiver::OnNone)
      .Method("OnFloat", &Receiver::OnFloat)
      .Method("OnInt", &Receiver::OnInt)
      .Method("OnBool", &Receiver::OnBool)
      .Method("OnString", &Receiver::OnString)
      .Method("OnObject", &Receiver::OnObject);
}

namespace {

// Play covers x 0 to 100 and Sound x 200 to 300, both 100 high from the bottom-left corner, so
// taps at (50, 50) and (250, 50) hit one control each. The onClick list has one entry per argument
// kind, plus a last one that names its target by id and component and turns the integer 4 into a
// float through argType. Tests depend on the number and order of these entries.
const char* kButtonScene = R"({"objects": [
  {"id": "canvas", "name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}]},
  {"id": "recv", "name": "Receiver", "components": [{"type": "Receiver"}]},
  {"id": "btn", "name": "Play", "parent": "canvas",
   "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100], "anchoredPosition": [0, 0]},
   "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
     {"target": "recv", "method": "OnNone"},
     {"target": "recv", "method": "OnFloat", "arg": 2.5},
     {"target": "recv", "method": "OnInt", "arg": 3},
     {"target": "recv", "method": "OnBool", "arg": true},
     {"target": "recv", "method": "OnString", "arg": "hello"},
     {"target": "recv", "method": "OnObject", "arg": {"object": "btn"}},
     {"target": {"id": "recv", "component": "Receiver"}, "method": "OnFloat", "arg": 4, "argType": "float"}
   ]}}]},
  {"id": "tog", "name": "Sound", "parent": "canvas",
   "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100], "anchoredPosition": [200, 0]},
   "components": [{"type": "Image"}, {"type": "Toggle", "fields": {"isOn": true,
     "onValueChanged": [{"target": "recv", "method": "OnBool"}, {"target": "recv", "method": "OnString", "arg": "fixed"}]}}]}
]})";

struct Controls : uitest::UiFixture {};

TEST_F(Controls, SceneBoundClickCallsEachMethodByNameWithItsArgument) {
  Build(kButtonScene);
  auto* recv = GameObject::Find("Receiver")->GetComponent<Receiver>();
  auto* button = GameObject::Find("Play")->GetComponent<Button>();
  ASSERT_EQ(button->onClick.GetPersistentEventCount(), 7);
  // Indexes count from 0 in scene order, so 2 is the third entry.
  EXPECT_EQ(button->onClick.GetPersistentMethodName(2), "OnInt");
  int codeCalls = 0;
  // The listener added in code counts separately, as recv->calls shows just the scene-bound calls.
  button->onClick.AddListener([&] { ++codeCalls; });
  Tap({50, 50});
  // The object argument "btn" has been resolved to the GameObject named Play, and the literal 4
  // arrives through OnFloat rather than as an int.
  EXPECT_EQ(recv->calls, (std::vector<std::string>{"none", "float:2.500000", "int:3", "bool:true", "string:hello",
                                                    "object:Play", "float:4.000000"}));
  EXPECT_EQ(codeCalls, 1);
}

TEST_F(Controls, ValueEventPassesItsValueToCallsWithoutArgument) {
  Build(kButtonScene);
  auto* recv = GameObject::Find("Receiver")->GetComponent<Receiver>();
  auto* toggle = GameObject::Find("Sound")->GetComponent<Toggle>();
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(recv->calls.empty());  // values read from the scene notify nobody
  Tap({250, 50});
  EXPECT_FALSE(toggle->isOn());
  // The tap flips the toggle from true to false. The OnBool entry has no "arg" and receives that
  // new value, while the OnString entry keeps its own "fixed" argument and ignores it.
  EXPECT_EQ(recv->calls, (std::vector<std::string>{"bool:false", "string:fixed"}));
}

TEST_F(Controls, ButtonIgnoresTapsWhenNotInteractableOrItsGroupForbids) {
  Build(kButtonScene);
  auto* recv = GameObject::Find("Receiver")->GetComponent<Receiver>();
  GameObject* play = GameObject::Find("Play");
  auto* button = play->GetComponent<Button>();
  button->interactable(false);
  Tap({50, 50});
  EXPECT_TRUE(recv->calls.empty());
  button->interactable(true);
  // A group that is not interactable hides the button from the pointer too.
  auto* group = GameObject::Find("Canvas")->AddComponent<CanvasGroup>();
  // The group sits on the Canvas, the parent of Play, so the block has to reach the button from
  // above while its own interactable flag is true. The tap tests the pointer path and Press() the
  // direct one; both must do nothing.
  group->interactable = false;
  Tap({50, 50});
  button->Press();
  EXPECT_TRUE(recv->calls.empty());
  group->interactable = true;
  button->Press();
  // Exactly one press worth of calls: the seven scene entries, with nothing queued up from the
  // blocked attempts.
  EXPECT_EQ(recv->calls.size(), 7u);
}

// Covers two moments of failure. Entries 0 to 2 (no method, unknown target, array argument) are
// reported and dropped while the scene is built; an unknown method name is found out when the
// event fires.
TEST_F(Controls, BadCallsAreLoggedWithTheirPlaceAndTheGoodOnesKept) {
  // The capture must exist before Build, since the first errors are logged during it.
  engine::LogCapture cap;
  Build(R"({"objects": [
    {"id": "recv", "name": "Receiver", "components": [{"type": "Receiver"}]},
    {"id": "b", "name": "B", "rect": {}, "components": [{"type": "Button", "fields": {"onClick": [
      {"target": "recv"},
      {"target": "ghost", "method": "OnNone"},
      {"target": "recv", "method": "OnInt", "arg": [1, 2]},
      {"target": "recv", "method": "Missing"},
      {"target": "recv", "method": "OnInt", "arg": 7}
    ]}}]}]})");
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "call 0 needs a \"method\" name"));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "ghost"));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "unsupported argument [1,2]"));
  // "test-scene" is the file name that Build puts in its options, so the messages say which scene
  // they come from.
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "test-scene"));
  auto* b = GameObject::Find("B")->GetComponent<Button>();
  // Of five entries two remain: the one naming "Missing", which is kept until it is called, and
  // the valid OnInt with 7.
  EXPECT_EQ(b->onClick.GetPersistentEventCount(), 2);
  // Emptied so that the next check can be met just by a message logged during Press().
  cap.Clear();
  b->Press();
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "'Receiver' has no method 'Missing'"));
  // The failed call before it does not stop the later entry from running.
  EXPECT_EQ(GameObject::Find("Receiver")->GetComponent<Receiver>()->calls, std::vector<std::string>{"int:7"});
}

// Receiver lies outside the copied hierarchy, so the copy keeps pointing at the same object. The
// "btn" argument lies inside it and must follow to the clone, which is why the object call reports
// "Play(Clone)" instead of "Play".
TEST_F(Controls, CopiesKeepTheirSceneBoundCallsWithInnerTargetsRemapped) {
  Build(kButtonScene);
  auto* recv = GameObject::Find("Receiver")->GetComponent<Receiver>();
  GameObject* copy = engine::Instantiate(GameObject::Find("Play"), GameObject::Find("Canvas")->transform());
  ASSERT_NE(copy, nullptr);
  auto* b = copy->GetComponent<Button>();
  ASSERT_EQ(b->onClick.GetPersistentEventCount(), 7);
  EXPECT_EQ(b->onClick.GetPersistentTarget(0), recv->gameObject());
  b->Press();
  EXPECT_EQ(recv->calls, (std::vector<std::string>{"none", "float:2.500000", "int:3", "bool:true", "string:hello",
                                                    "object:Play(Clone)", "float:4.000000"}));
}

TEST_F(Controls, CodeListenersCanBeRemovedEvenWhileRunning) {
  auto* b = GameObject::Create("B", nullptr, true)->AddComponent<Button>();
  int a = 0, c = 0;
  // Declared before the listener because the lambda captures it by reference: the id is known once
  // AddListener has returned, and the lambda reads it later, during Press().
  int idA = 0;
  idA = b->onClick.AddListener([&] {
    ++a;
    b->onClick.RemoveListener(idA);
  });
  b->onClick.AddListener([&] { ++c; });
  b->Press();
  b->Press();
  // The first listener removes itself in the first press, so it runs once. The second must not be
  // skipped by that removal and runs in both presses, giving 2.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(c, 2);
  b->onClick.RemoveAllListeners();
  b->Press();
  EXPECT_EQ(c, 2);
}

struct ToggleGroups : uitest::UiFixture {
  ToggleGroup* group = nullptr;
  Toggle* t[3] = {};
  std::vector<std::string> calls;
  void SetUp() override {
    // The base SetUp comes first: it starts the runtime and the event system that the objects
    // created below belong to.
    UiFixture::SetUp();
    Canvas* c = MakeCanvas("C");
    group = c->gameObject()->AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      // Toggles are 90 wide at a step of 100, so T0 starts at x 0, T1 at 100 and T2 at 200, with a
      // gap of 10 between neighbours.
      t[i] = MakeImage(c->transform(), "T" + std::to_string(i), 100.0f * i, 0, 90, 90)->AddComponent<Toggle>();
      t[i]->group(group);
      // Entries read as toggle and new state, such as "T1+" for on and "T1-" for off. The index is
      // captured by value because the loop variable is gone when the event fires.
      t[i]->onValueChanged.AddListener([this, i](bool on) { calls.push_back("T" + std::to_string(i) + (on ? "+" : "-")); });
    }
    // T0 starts on without a callback, so each test begins with an empty call list.
    t[0]->SetIsOnWithoutNotify(true);
  }
};

TEST_F(ToggleGroups, TurningOneOnTurnsTheOthersOffWithCallbacks) {
  t[1]->isOn(true);
  // The order matters: the toggle being replaced reports off before the new one reports on.
  EXPECT_EQ(calls, (std::vector<std::string>{"T0-", "T1+"}));
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{t[1]});
  Tap({250, 50});  // a tap on T2
  EXPECT_EQ(calls, (std::vector<std::string>{"T0-", "T1+", "T1-", "T2+"}));
}

TEST_F(ToggleGroups, WithoutNotifyTheGroupStillSwitchesButNobodyIsCalled) {
  t[2]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(t[0]->isOn());
  EXPECT_TRUE(t[2]->isOn());
  EXPECT_EQ(group->GetFirstActiveToggle(), t[2]);
}

TEST_F(ToggleGroups, LastToggleStaysOnUnlessSwitchOffIsAllowed) {
  // Turning off the last active toggle is refused both from code here and by the tap on T0 that
  // follows, and neither attempt reports a change.
  t[0]->isOn(false);
  Tap({50, 50});
  EXPECT_TRUE(t[0]->isOn());
  EXPECT_TRUE(calls.empty());
  group->allowSwitchOff = true;
  t[0]->isOn(false);
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(calls, std::vector<std::string>{"T0-"});
  t[1]->isOn(true);
  // The false argument suppresses callbacks: T1 goes off, yet the list below has no "T1-".
  group->SetAllTogglesOff(false);
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(calls, (std::vector<std::string>{"T0-", "T1+"}));
}

// A 200x200 viewport with a 200x1000 content hanging from its top edge.
struct Scrolling : uitest::UiFixture {
  ScrollRect* sr = nullptr;
  engine::RectTransform* content = nullptr;
  std::vector<glm::vec2> changes;
  void SetUp() override {
    UiFixture::SetUp();
    Canvas* c = MakeCanvas("C");
    GameObject* view = MakeImage(c->transform(), "View", 0, 0, 200, 200);
    GameObject* cont = MakeRect(view->transform(), "Content", 0, 0, 200, 1000);
    content = cont->rectTransform();
    // MakeRect anchors to the bottom-left, so anchors and pivot are moved to the top-left corner
    // and the position is set again. From then on anchoredPosition().y is the distance scrolled: 0
    // shows the top, and 1000 - 200 = 800 shows the bottom.
    content->anchorMin({0, 1});
    content->anchorMax({0, 1});
    content->pivot({0, 1});
    content->anchoredPosition({0, 0});
    sr = view->AddComponent<ScrollRect>();
    sr->content = content;
    sr->viewport = view->rectTransform();
    sr->horizontal = false;
    sr->onValueChanged.AddListener([this](glm::vec2 v) { changes.push_back(v); });
  }
};

TEST_F(Scrolling, NormalizedPositionMapsTheHiddenContent) {
  EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 1.0f);  // top
  struct Case {
    float set;
    // Expected offset is (1 - set) * 800, because a normalized position of 1 is the top: 0.25
    // gives 0.75 * 800 = 600.
    float contentY;
  } cases[] = {{0.0f, 800.0f}, {0.25f, 600.0f}, {1.0f, 0.0f}, {0.5f, 400.0f}};
  for (auto& tc : cases) {
    sr->verticalNormalizedPosition(tc.set);
    EXPECT_NEAR(content->anchoredPosition().y, tc.contentY, 1e-3f) << tc.set;
    EXPECT_NEAR(sr->verticalNormalizedPosition(), tc.set, 1e-5f) << tc.set;
  }
  // Every step changes the position, so the four assignments give four notifications, with the
  // vertical value in y.
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_NEAR(changes[1].y, 0.25f, 1e-5f);
  // The content fits horizontally: that axis reads 0.
  EXPECT_EQ(sr->horizontalNormalizedPosition(), 0.0f);
}

TEST_F(Scrolling, ClampedDragStopsAtTheEndAndVerticalOnlyKeepsX) {
  sr->movementType = ScrollRect::MovementType::Clamped;
  events->ProcessPointer(0, {100, 100}, PointerPhase::Down);
  events->ProcessPointer(0, {100, 150}, PointerPhase::Held);
  EXPECT_TRUE(sr->dragging());
  // The finger is now 1300 above the press and 80 to its right, far outside the viewport. The drag
  // still goes on, the offset stops at 800, and x stays 0 because horizontal is off.
  events->ProcessPointer(0, {180, 1400}, PointerPhase::Held);
  events->ProcessPointer(0, {180, 1400}, PointerPhase::Up);
  EXPECT_FALSE(sr->dragging());
  EXPECT_NEAR(content->anchoredPosition().y, 800.0f, 1e-3f);
  EXPECT_EQ(content->anchoredPosition().x, 0.0f);
  EXPECT_NEAR(sr->verticalNormalizedPosition(), 0.0f, 1e-5f);
}

TEST_F(Scrolling, ElasticContentPulledPastTheEndSpringsBackAndInertiaDecays) {
  // movementType is not set here, so this test relies on the default being the elastic one.
  events->ProcessPointer(0, {100, 100}, PointerPhase::Down);
  events->ProcessPointer(0, {100, 120}, PointerPhase::Held);
  events->ProcessPointer(0, {100, 20}, PointerPhase::Held);  // pull down past the top by 100
  events->ProcessPointer(0, {100, 20}, PointerPhase::Up);
  float pulled = content->anchoredPosition().y;
  EXPECT_LT(pulled, 0.0f);
  EXPECT_GT(pulled, -100.0f);  // rubber band: less than the finger moved
  // After release the spring needs frames to work; 120 of them must bring the content within half
  // a unit of the top.
  engine::Runtime::RunFrames(120);
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);

  sr->verticalNormalizedPosition(0.5f);
  // Starts from offset 400, the middle, so there is room to move: a positive y velocity increases
  // the offset, towards the bottom.
  sr->velocity({0, 600});
  engine::Runtime::RunFrames(30);
  EXPECT_GT(content->anchoredPosition().y, 400.0f);
  EXPECT_LT(std::abs(sr->velocity().y), 600.0f);
  engine::Runtime::RunFrames(600);
  // Compared exactly: the decay has to end at a true zero and not just approach it.
  EXPECT_EQ(sr->velocity().y, 0.0f);
}

TEST_F(Scrolling, ScrollBarFollowsAndDrivesThePosition) {
  // The content's grandparent is the canvas, which makes the bar a sibling of the view, placed
  // just right of its 200 units.
  GameObject* barGo = MakeRect(content->parent()->parent(), "Bar", 210, 0, 20, 200);
  GameObject* handle = MakeRect(barGo->transform(), "Handle", 0, 0, 0, 0);
  auto* bar = barGo->AddComponent<Scrollbar>();
  bar->handleRect = handle->rectTransform();
  bar->direction = Direction::BottomToTop;
  // The bar is assigned while the scroll rect is disabled, so that enabling it again takes place
  // with the bar already set.
  sr->enabled(false);
  sr->verticalScrollbar = bar;
  sr->enabled(true);
  sr->verticalNormalizedPosition(0.5f);
  EXPECT_NEAR(bar->value(), 0.5f, 1e-5f);
  // The handle size is the visible share of the content: 200 / 1000 = 0.2.
  EXPECT_NEAR(bar->size(), 0.2f, 1e-5f);
  bar->value(0.0f);
  EXPECT_NEAR(content->anchoredPosition().y, 800.0f, 1e-3f);
  // Value and size stay in 0..1.
  bar->value(7.0f);
  bar->size(-1.0f);
  EXPECT_EQ(bar->value(), 1.0f);
  EXPECT_EQ(bar->size(), 0.0f);
}

TEST_F(Controls, SliderClampsRoundsAndFollowsThePointer) {
  Canvas* c = MakeCanvas("C");
  GameObject* go = MakeImage(c->transform(), "S", 0, 0, 200, 20);
  auto* s = go->AddComponent<Slider>();
  s->maxValue(10.0f);
  s->wholeNumbers(true);
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s->value(3.4f);
  s->value(42.0f);
  s->SetValueWithoutNotify(1.0f);
  // 3.4 is rounded to 3 and 42 is clamped to the maximum of 10. The silent change to 1 leaves no
  // entry.
  EXPECT_EQ(seen, (std::vector<float>{3.0f, 10.0f}));
  Tap({150, 10});  // three quarters along
  // 150 / 200 of the range 0 to 10 is 7.5, which rounds up to 8.
  EXPECT_EQ(s->value(), 8.0f);
  s->direction = Direction::RightToLeft;
  Tap({150, 10});
  // Measured from the right edge the same point is a quarter along, 2.5, which must round up to 3.
  // Rounding halves to the nearest even number would give 2 and fail here.
  EXPECT_EQ(s->value(), 3.0f);
}

TEST_F(Controls, InputFieldEditsAndEndsWithTheText) {
  Canvas* c = MakeCanvas("C");
  GameObject* go = MakeImage(c->transform(), "Name", 0, 0, 200, 40);
  auto* label = MakeRect(go->transform(), "Text", 0, 0, 200, 40)->AddComponent<Text>();
  auto* f = go->AddComponent<InputField>();
  f->textComponent = label;
  f->characterLimit = 5;
  std::vector<std::string> ended;
  f->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });
  f->ProcessText("ignored");  // not focused
  Tap({20, 20});
  EXPECT_TRUE(f->isFocused());
  // The limit of 5 applies as characters arrive: "abcde" is kept and "fg" dropped, two backspaces
  // leave "abc", then Z is added. Trimming at the end instead would give "abcde".
  f->ProcessText("abcdefg\b\bZ");
  EXPECT_EQ(f->text(), "abcZ");
  EXPECT_EQ(label->text(), "abcZ");
  // A newline finishes the edit: it drops the focus and sends the text to onEndEdit without
  // becoming part of it.
  f->ProcessText("\n");
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"abcZ"});
  f->contentType = InputField::ContentType::IntegerNumber;
  f->SetTextWithoutNotify("");
  Tap({20, 20});
  // The integer type filters out "a" and "." one by one and keeps the rest, so "-123" remains,
  // which fits the limit of 5.
  f->ProcessText("-1a2.3");
  Tap({900, 900});  // a press elsewhere ends the edit
  EXPECT_EQ(ended, (std::vector<std::string>{"abcZ", "-123"}));
}

}  // namespace

namespace {

TEST_F(Controls, DropdownPicksAnOptionAndShowsItsText) {
  // captionText refers by id to an object listed later in the scene, so references must resolve
  // regardless of order. The label has raycastTarget off so that it does not take the tap meant
  // for the dropdown beneath it.
  Build(R"({"objects": [
    {"id": "canvas", "name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}]},
    {"id": "recv", "name": "Receiver", "components": [{"type": "Receiver"}]},
    {"id": "dd", "name": "Quality", "parent": "canvas",
     "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 40], "anchoredPosition": [0, 0]},
     "components": [{"type": "Image"}, {"type": "Dropdown", "fields": {"options": ["Low", "Mid", "High"], "value": 1,
       "captionText": "label", "onValueChanged": [{"target": "recv", "method": "OnInt"}]}}]},
    {"id": "label", "name": "Label", "parent": "dd", "rect": {}, "components": [{"type": "Text", "fields": {"raycastTarget": false}}]}
  ]})");
  auto* dd = GameObject::Find("Quality")->GetComponent<Dropdown>();
  auto* label = GameObject::Find("Label")->GetComponent<Text>();
  auto* recv = GameObject::Find("Receiver")->GetComponent<Receiver>();
  EXPECT_EQ(dd->value(), 1);
  // Loading already shows the caption of option 1, while the receiver has not been called.
  EXPECT_EQ(label->text(), "Mid");
  EXPECT_TRUE(recv->calls.empty());
  Tap({50, 20});
  EXPECT_TRUE(dd->isExpanded());
  dd->Choose(7);  // past the end: the last option
  EXPECT_FALSE(dd->isExpanded());
  EXPECT_EQ(dd->value(), 2);
  EXPECT_EQ(label->text(), "High");
  dd->value(2);  // no change, no call
  dd->SetValueWithoutNotify(0);
  EXPECT_EQ(label->text(), "Low");
  // Just the choice that moved the value from 1 to 2 was reported; the repeated 2 and the silent 0
  // were not, although the silent one did update the caption.
  EXPECT_EQ(recv->calls, std::vector<std::string>{"int:2"});
}

}  // namespace
