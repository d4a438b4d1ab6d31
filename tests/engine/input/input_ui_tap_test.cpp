// A scripted tap on a UI object by its path reaches the UI event system as a
// press and a release at the object's centre.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputPointerSource.h"
#include "engine/input/InputScript.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"

namespace {
using namespace engine;

// Records the handler calls in order. The tests compare the whole list, so a missing, repeated or
// misplaced event fails.
struct PressProbe : Behaviour, ui::IPointerDownHandler, ui::IPointerUpHandler, ui::IPointerClickHandler {
  std::vector<std::string> got;
  // The start value differs from the expected centre, so a press that never arrives cannot pass.
  glm::vec2 downAt{-1.0f};
  void OnPointerDown(ui::PointerEventData& e) override {
    got.push_back("down");
    downAt = e.position;
  }
  void OnPointerUp(ui::PointerEventData&) override { got.push_back("up"); }
  void OnPointerClick(ui::PointerEventData&) override { got.push_back("click"); }
};

// PlayButton's corner is at (460 + 500, 240 + 100) = (960, 340) and its size is 200 by 80, so its
// centre is (1060, 380). Other fills 100 by 100 from the panel's corner at (460, 240). The two do
// not overlap, so each tap has one possible target.
struct UiTapTest : ::testing::Test {
  void SetUp() override {
    RuntimeOptions o;
    o.loadBuildList = false;
    Runtime::Init(std::move(o));
    Screen::Reset();
    Input::Reset();
    InputPointerSource::Install();
    GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    auto* canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<ui::Canvas>()->Fit();
    panel = Rect(canvas->transform(), "Panel", 460, 240, 1000, 600);
    button = Rect(panel->transform(), "PlayButton", 500, 100, 200, 80);
    button->AddComponent<ui::Image>();
    probe = button->AddComponent<PressProbe>();
    other = Rect(panel->transform(), "Other", 0, 0, 100, 100);
    other->AddComponent<ui::Image>();
    otherProbe = other->AddComponent<PressProbe>();
  }
  void TearDown() override {
    Runtime::Shutdown();
    Screen::Reset();
  }
  // With anchors and pivot all at (0, 0), the position is the offset between the parent's corner
  // and this one, and sizeDelta is the plain size. Offsets can then simply be added level by
  // level.
  static GameObject* Rect(Transform* parent, const std::string& name, float x, float y, float w, float h) {
    auto* go = GameObject::Create(name, nullptr, true);
    go->transform()->SetParent(parent, false);
    auto* rt = go->rectTransform();
    rt->anchorMin({0, 0});
    rt->anchorMax({0, 0});
    rt->pivot({0, 0});
    rt->sizeDelta({w, h});
    rt->anchoredPosition({x, y});
    return go;
  }
  GameObject* panel = nullptr;
  GameObject* button = nullptr;
  GameObject* other = nullptr;
  PressProbe* probe = nullptr;
  PressProbe* otherProbe = nullptr;
  // Built with the fixture, before SetUp runs, so errors logged while the scene is set up count
  // too.
  LogCapture cap;
};
}  // namespace

TEST_F(UiTapTest, ScriptedTapPressesAndClicksTheObjectAtThePath) {
  InputScript::LoadText("0.1 tap Canvas/Panel/PlayButton\n0.5 tapat 470 250\n");
  // Long enough for the first tap and its release, but short of the second tap at 0.5, so Other
  // must still be empty.
  Runtime::RunSeconds(0.3);
  EXPECT_EQ(probe->got, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_EQ(probe->downAt, glm::vec2(460 + 500 + 100, 240 + 100 + 40));
  EXPECT_TRUE(otherProbe->got.empty());
  // Brings the total to 0.7 seconds, past the second tap. Its point (470, 250) lies 10 units
  // inside Other's corner.
  Runtime::RunSeconds(0.4);
  EXPECT_EQ(otherProbe->got, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_EQ(probe->got.size(), 3u);
  EXPECT_EQ(cap.Count(LogType::Error), 0);
}

TEST_F(UiTapTest, ARealMouseIsPointerMinusOneAndTouchesDoNotDoubleAsIt) {
  Input::MoveMouse({1060, 380});
  Input::PressMouseButton(0);
  Runtime::Step();
  // A frame with the button simply held must not send another "down".
  Runtime::Step();
  Input::ReleaseMouseButton(0);
  Runtime::Step();
  EXPECT_EQ(probe->got, (std::vector<std::string>{"down", "up", "click"}));
  auto* es = ui::EventSystem::current();
  ASSERT_TRUE(es->GetPointer(InputPointerSource::kMousePointerId));

  // The touch lands on the same spot and also drives mouse button 0 in Input. Sent on as both
  // touch and mouse, it would leave more than these three entries.
  probe->got.clear();
  Input::BeginTouch(0, {1060, 380});
  Runtime::Step();
  Input::EndTouch(0);
  Runtime::Step();
  EXPECT_EQ(probe->got, (std::vector<std::string>{"down", "up", "click"})) << "the touch's mouse is not sent again";
}
