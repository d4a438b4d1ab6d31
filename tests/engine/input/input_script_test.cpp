// The --script runner: timed taps, keys, touches, axes and tilt, and one
// clear error per line that does not parse.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>

#include "support/TestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/VirtualInput.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/StartupHooks.h"

using engine::Input;
using engine::InputScript;
using engine::KeyCode;
using engine::Runtime;
using engine::TouchPhase;

namespace {
// Each test loads a script into a fresh runtime and then steps frames itself, so script time moves
// only as the test steps.
struct ScriptTest : ::testing::Test {
  void SetUp() override {
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    Runtime::Init(std::move(o));
    Input::Reset();
  }
  void TearDown() override { Runtime::Shutdown(); }

  // Canvas (full screen) / Panel / PlayButton and "Buy Button".
  engine::GameObject* MakeUi() {
    // Centred at (960, 540) with a size of 1920 by 1080, the canvas spans the screen from (0, 0),
    // so world positions below it read as screen points.
    auto* canvas = engine::GameObject::Create("Canvas", nullptr, true);
    auto* crt = canvas->rectTransform();
    crt->sizeDelta({1920, 1080});
    crt->position({960, 540, 0});
    auto* panel = engine::GameObject::Create("Panel", nullptr, true);
    panel->transform()->SetParent(crt, false);
    panel->rectTransform()->sizeDelta({800, 600});
    auto* button = engine::GameObject::Create("PlayButton", nullptr, true);
    button->transform()->SetParent(panel->transform(), false);
    button->rectTransform()->sizeDelta({200, 80});
    // Offset from the middle of the panel, which is also the middle of the canvas: the centre
    // lands at (960 + 100, 540 - 50) = (1060, 490), the point the tap test expects.
    button->rectTransform()->anchoredPosition({100, -50});
    // The space in the name is deliberate: a tap line has to take the rest of the line as the
    // path, without quotes.
    auto* buy = engine::GameObject::Create("Buy Button", nullptr, true);
    buy->transform()->SetParent(panel->transform(), false);
    engine::GameObject::Create("Truck");  // not a UI object
    return button;
  }
  engine::LogCapture cap;
};

// Frames until `pred`, at most `n`.
bool StepUntil(const std::function<bool()>& pred, int n = 120) { return Runtime::RunUntil(pred, n); }
}  // namespace

TEST_F(ScriptTest, TapOnAnObjectByPathPressesAtItsCentre) {
  engine::GameObject* button = MakeUi();
  glm::vec2 centre = button->rectTransform()->worldRect().center();
  EXPECT_NEAR(centre.x, 1060.0f, 0.01f);
  EXPECT_NEAR(centre.y, 490.0f, 0.01f);
  // LoadText returns the number of lines it accepted; nothing is tapped until frames are stepped.
  ASSERT_EQ(InputScript::LoadText("0.05 tap Canvas/Panel/PlayButton\n"), 1u);

  // The list holds only the taps of the current frame, so stepping must stop at the first frame
  // where it is not empty. One more Step and it is empty again.
  ASSERT_TRUE(StepUntil([] { return !Input::scriptedTaps().empty(); }));
  EXPECT_GE(engine::Time::unscaledTime(), 0.05f - 1e-6f);
  const engine::ScriptedTap& tap = Input::scriptedTaps()[0];
  EXPECT_EQ(tap.target.get(), button);
  EXPECT_EQ(tap.path, "Canvas/Panel/PlayButton");
  EXPECT_EQ(tap.position, centre);
  // One tap has to appear both as a touch and as the left mouse button, so that code reading
  // either of them reacts.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, centre);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  Runtime::Step();  // the release follows on the next frame
  EXPECT_TRUE(Input::scriptedTaps().empty());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Runtime::Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(cap.Count(engine::LogType::Error), 0);
}

TEST_F(ScriptTest, TapTargetsThatCannotBeTappedAreReportedWithTheLine) {
  MakeUi();
  InputScript::LoadText(
      "0 tap Canvas/Panel/Buy Button\n"
      "0 tap Canvas/Nope\n"
      "0 tap Truck\n"
      "0 tapat 10 20\n",
      "demo.txt");
  // Lines that fail are taken off the pending list as well, so this wait ends even though two of
  // the four targets cannot be tapped.
  ASSERT_TRUE(StepUntil([] { return InputScript::pendingCount() == 0; }, 5));
  // Only the first and the last line produce a tap, so index 1 is the tapat line and not the
  // second line of the script.
  ASSERT_EQ(Input::scriptedTaps().size(), 2u);
  EXPECT_EQ(Input::scriptedTaps()[0].path, "Canvas/Panel/Buy Button");
  EXPECT_TRUE(Input::scriptedTaps()[0].target);
  EXPECT_FALSE(Input::scriptedTaps()[1].target) << "a tap at a point has no target";
  EXPECT_EQ(Input::scriptedTaps()[1].position, glm::vec2(10, 20));
  // Both taps fall in the same frame, so they need different fingers to stay separate touches.
  EXPECT_NE(Input::scriptedTaps()[0].fingerId, Input::scriptedTaps()[1].fingerId);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "demo.txt line 2: tap: no active object at the path \"Canvas/Nope\""));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "demo.txt line 3: tap: \"Truck\" is not a UI object"));
  EXPECT_EQ(cap.Count(engine::LogType::Error), 2);
}

TEST_F(ScriptTest, MalformedLinesAreLoggedOnceWithTheirNumberAndPlayGoesOn) {
  // Comment and blank lines do nothing but still count, so that reported numbers match what an
  // editor shows.
  const char* text =
      "# a test script\n"                 // 1
      "\n"                                // 2
      "0.1 jump\n"                        // 3 unknown command
      "soon key Escape\n"                 // 4 bad time
      "-1 key Escape\n"                   // 5 negative time
      "0.1 key Esc\n"                     // 6 unknown key
      "0.1 tilt 0.3 zero 0\n"             // 7 not a number
      "0.1 axis Horizontal 1 for\n"       // 8 for without seconds
      "0.1 touch 1 2 sideways\n"          // 9 bad action
      "0.1 axis \"Horizontal 1\n"         // 10 unterminated quote
      "0.1\n"                             // 11 no command
      "0.2 key Escape   # trailing note\n"  // 12 good
      "0.2 tilt 0.3 0 0\n"                // 13 good
      "1e300 key Escape\n"                // 14 later than a day
      "99999999999999999999 key Q\n"      // 15 later than a day
      "0.1 key Q for 1e308\n"             // 16 longer than a day
      "86400 key Q for 86400\n";          // 17 good: a day is allowed
  EXPECT_EQ(InputScript::LoadText(text, "bad.txt"), 3u);
  EXPECT_EQ(cap.Count(engine::LogType::Error), 12);
  EXPECT_TRUE(cap.Contains("bad.txt line 14: the time \"1e300\" is later than a day"));
  EXPECT_TRUE(cap.Contains("bad.txt line 15: the time \"99999999999999999999\" is later than a day"));
  EXPECT_TRUE(cap.Contains("bad.txt line 16: the duration after \"for\" is longer than a day"));
  for (int line : {3, 4, 5, 6, 7, 8, 9, 10, 11})
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "bad.txt line " + std::to_string(line) + ": ")) << line;
  EXPECT_TRUE(cap.Contains("bad.txt line 3: unknown command \"jump\": 0.1 jump"));
  EXPECT_TRUE(cap.Contains("bad.txt line 6: unknown key \"Esc\""));
  EXPECT_FALSE(cap.Contains(engine::LogType::Error, "line 12"));
  EXPECT_FALSE(cap.Contains(engine::LogType::Error, "line 1:"));

  ASSERT_TRUE(StepUntil([] { return Input::GetKeyDown(KeyCode::Escape); }));
  EXPECT_NEAR(Input::acceleration().x, 0.3f, 1e-6f);
}

TEST_F(ScriptTest, TimedKeysAxesTouchesTiltAndQuit) {
  InputScript::LoadText(
      "0.5 touch 100 200 down\n"  // out of order on purpose: lines run by time
      "0.1 key Escape\n"
      "0.2 axis Horizontal 1 for 0.5\n"
      "0.3 tilt 0.3 0 -0.9\n"
      "0.4 key V for 0.2\n"
      "0.6 touch 150 200 move\n"
      "0.7 touch 160 210 up 0\n"
      "0.8 button Jump\n"
      "0.9 release Jump\n"
      "1.0 quit\n");
  // -1 stands for "not seen", so an event that does not happen fails its time check below.
  double escDown = -1, axisOn = -1, axisOff = -1, vOn = -1, vOff = -1, began = -1, moved = -1, ended = -1;
  int escDownFrames = 0;
  bool jumpHeld = false;
  // The two-second bound ends the loop if the quit at 1.0 s does not arrive.
  while (!engine::Application::quitRequested() && engine::Time::unscaledTime() < 2.0f) {
    Runtime::Step();
    double t = engine::Time::unscaledTimeAsDouble();
    if (Input::GetKeyDown(KeyCode::Escape)) escDown = t, ++escDownFrames;
    float h = engine::VirtualInput::GetAxis("Horizontal");
    if (h == 1.0f && axisOn < 0) axisOn = t;
    // The axis is also 0 before it is pressed, so the off time counts only after the on time has
    // been recorded.
    if (h == 0.0f && axisOn > 0 && axisOff < 0) axisOff = t;
    if (Input::GetKeyDown(KeyCode::V)) vOn = t;
    if (Input::GetKeyUp(KeyCode::V)) vOff = t;
    for (auto& touch : Input::touches()) {
      if (touch.phase == TouchPhase::Began) began = t;
      if (touch.phase == TouchPhase::Moved) moved = t;
      if (touch.phase == TouchPhase::Ended) {
        ended = t;
        EXPECT_EQ(touch.position, glm::vec2(160, 210));
      }
    }
    // Samples strictly between the press at 0.8 s and the release at 0.9 s, so frame rounding at
    // either edge cannot affect the result.
    if (t > 0.85 && t < 0.9) jumpHeld = jumpHeld || Input::GetButton("Jump");
  }
  const double frame = 1.0 / 60.0;
  // An event happens in the first frame at or after its time, so it may be late by less than one
  // frame: 0.1 allows 0.1 up to about 0.1167. The tiny slack absorbs rounding in the summed frame
  // times.
  auto near = [&](double got, double want) { return got >= want - 1e-9 && got < want + frame + 1e-9; };
  EXPECT_TRUE(near(escDown, 0.1)) << escDown;
  EXPECT_EQ(escDownFrames, 1);
  EXPECT_TRUE(near(axisOn, 0.2)) << axisOn;
  // The press at 0.2 s lasts 0.5 s, which gives 0.7; in the same way key V goes down at 0.4 s and
  // up at 0.6 s.
  EXPECT_TRUE(near(axisOff, 0.7)) << axisOff;
  EXPECT_TRUE(near(vOn, 0.4)) << vOn;
  EXPECT_TRUE(near(vOff, 0.6)) << vOff;
  EXPECT_TRUE(near(began, 0.5)) << began;
  EXPECT_TRUE(near(moved, 0.6)) << moved;
  EXPECT_TRUE(near(ended, 0.7)) << ended;
  EXPECT_TRUE(jumpHeld);
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_NEAR(Input::acceleration().z, -0.9f, 1e-6f);
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_NEAR(engine::Time::unscaledTime(), 1.0f, frame + 1e-6);
  // The result of LoadText is not checked above, so this is what shows that all the lines were
  // parsed and ran without error.
  EXPECT_EQ(cap.Count(engine::LogType::Error), 0);
}

TEST_F(ScriptTest, TheScriptHookReadsFiles) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "s.txt", "0 key Q\n0 log started\n");
  ASSERT_TRUE(engine::RunScriptHook((dir / "s.txt").string()));
  // Loading the file only queues its lines; both are due at time 0, so the single Step below runs
  // them.
  EXPECT_EQ(InputScript::pendingCount(), 2u);
  Runtime::Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
  // The log command puts the script's name and line number before its text, so a message can be
  // traced to its line.
  EXPECT_TRUE(cap.Contains("s.txt line 2: started"));

  EXPECT_FALSE(engine::RunScriptHook((dir / "missing.txt").string()));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "missing.txt: the file cannot be read"));

  // Only regular files of bounded size: a folder, a pipe (which would block)
  // and a device (which never ends) are refused at once: the run stops with
  // status 2.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  // One byte over the limit of 16 * 1024 * 1024 = 16777216, the smallest size to be refused.
  // Filled with '#', it would be a single comment line, so only its size can be the reason.
  testsupport::WriteFile(dir / "big.txt", std::string((16u << 20) + 1, '#'));
  // The pipe has no writer, so simply opening it for reading would hang the test; the kind of file
  // has to be checked before any blocking read.
  for (const std::string& path : {dir.path().string(), (dir / "pipe").string(), std::string("/dev/zero")}) {
    EXPECT_FALSE(engine::RunScriptHook(path)) << path;
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "--script " + path + ": the file cannot be read (not a regular file)"))
        << path;
  }
  // Kept out of the loop because this is a regular file and must get the message about size
  // instead.
  EXPECT_FALSE(engine::RunScriptHook((dir / "big.txt").string()));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "big.txt: the file is larger than 16777216 bytes"));
}
