// Screen orientation of promotion windows: the configuration rules, the
// hand-over to auto-rotation, and a window canvas following the screen.
#include "engine/platform/ScreenRotation.h"
#include "engine/ui/Canvas.h"
#include "promotion/PromoTestSupport.h"
#include "promotion/VantorOrientation.h"

using namespace VantorSystem;
using engine::DeviceOrientation;
using engine::ScreenOrientation;
using engine::ScreenRotation;
using O = engine::ScreenOrientation;

namespace {

// Screen rotation is static state shared by all tests, so this fixture resets it on both sides of
// each one. The tests set the screen or device orientation, apply a configuration through the
// manager or a window component, step the runtime where the change is picked up by a frame, and
// read the screen back.
struct Orientation : promotest::PromoTest {
  void SetUp() override {
    PromoTest::SetUp();
    // Comes after the base set-up; TearDown mirrors the order, resetting the rotation while the
    // base environment still exists.
    ScreenRotation::Reset();
  }
  void TearDown() override {
    ScreenRotation::Reset();
    PromoTest::TearDown();
  }
  // The flags run right, left, portrait, upside down, so Config(O::AutoRotation, true, false,
  // false, false) permits landscape right alone. The name keeps its default.
  static ScreenOrientationConfig Config(O o, bool right, bool left, bool portrait, bool upsideDown) {
    ScreenOrientationConfig c;
    c.orientation = o;
    c.autorotateToLandscapeRight = right;
    c.autorotateToLandscapeLeft = left;
    c.autorotateToPortrait = portrait;
    c.autorotateToPortraitUpsideDown = upsideDown;
    return c;
  }
};

}  // namespace

// The availability checks pass orientations as plain numbers: 1 is portrait, 3 landscape left and
// 4 landscape right.
TEST_F(Orientation, DirectionsAndAvailabilityFollowTheirTables) {
  // The desktop screen is landscape, so 1 (and anything unknown) clamps to landscape.
  for (auto [in, out] : std::vector<std::pair<O, O>>{{O::PortraitUpsideDown, O::Portrait},
                                                     {O::LandscapeLeft, O::LandscapeLeft},
                                                     {O::LandscapeRight, O::LandscapeLeft},
                                                     {O::Portrait, O::LandscapeLeft},
                                                     {O::AutoRotation, O::LandscapeLeft}})
    EXPECT_EQ(ScreenOrientationConfig::ClampScreenDirectionType(in), out) << static_cast<int>(in);
  // The clamp depends on the current screen as well as on its input: Portrait gave LandscapeLeft
  // in the table above and gives Portrait once the screen itself is portrait.
  ScreenRotation::orientation(O::Portrait);
  EXPECT_EQ(ScreenOrientationConfig::ClampScreenDirectionType(O::Portrait), O::Portrait);

  auto onlyRight = Config(O::AutoRotation, true, false, false, false);
  EXPECT_TRUE(VantorOrientationManager::CheckIsAvailableOrientation(3, onlyRight));  // either landscape permits 3
  EXPECT_TRUE(VantorOrientationManager::CheckIsAvailableOrientation(4, onlyRight));
  // The rule is not symmetric. Landscape right permits 3, but landscape left does not permit 4,
  // even with both portraits allowed too.
  EXPECT_FALSE(VantorOrientationManager::CheckIsAvailableOrientation(4, Config(O::AutoRotation, false, true, true, true)));
  // 6 is refused although all four flags are set, so a number outside the known orientations is
  // not let through by generous flags.
  EXPECT_FALSE(VantorOrientationManager::CheckIsAvailableOrientation(6, Config(O::AutoRotation, true, true, true, true)));
  // With every flag off, the answer comes from the fixed orientation alone. LandscapeRight again
  // covers both 3 and 4, while LandscapeLeft does not cover 4.
  auto fixedRight = Config(O::LandscapeRight, false, false, false, false);
  EXPECT_TRUE(VantorOrientationManager::CheckIsAvailableOrientation(3, fixedRight));
  EXPECT_TRUE(VantorOrientationManager::CheckIsAvailableOrientation(4, fixedRight));
  EXPECT_FALSE(VantorOrientationManager::CheckIsAvailableOrientation(4, Config(O::LandscapeLeft, 0, 0, 0, 0)));
  EXPECT_FALSE(VantorOrientationManager::CheckIsAvailableOrientation(1, fixedRight));

  // The flags decide this, not the orientation field: two permitted directions count as
  // auto-rotation even under Portrait, and a single one does not.
  EXPECT_TRUE(Config(O::Portrait, true, true, false, false).CheckIsAutoRotation());
  EXPECT_FALSE(Config(O::Portrait, false, true, false, false).CheckIsAutoRotation());
  auto named = Config(O::Portrait, false, true, false, false);
  named.name = "W";
  // The text lists left before right, the reverse of the Config helper: the one True in first
  // place is the left flag, passed as the third argument above.
  EXPECT_EQ(named.ToString(), "W Config Portrait:True,False,False,False");
}

TEST_F(Orientation, TheGamesSettingsAreCapturedOnceWhenTheManagerIsMade) {
  // The first Instance call makes the manager and with it the snapshot, so it has to come before
  // the test changes any rotation flag.
  auto* m = VantorOrientationManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject()->name(), "VantorOrientationManager");
  EXPECT_EQ(m->target.name, "TargetOrientation");
  // The desktop game auto-rotates between the landscapes.
  EXPECT_EQ(m->oldInitOrientationConfig.name, "Init Orientation Config");
  EXPECT_EQ(m->oldInitOrientationConfig.orientation, O::AutoRotation);
  EXPECT_TRUE(m->oldInitOrientationConfig.autorotateToLandscapeLeft);
  EXPECT_FALSE(m->oldInitOrientationConfig.autorotateToPortrait);
  // Changes the live setting after the snapshot. InitOrientationConfig must keep answering with
  // the captured value, otherwise a window's own settings could later be taken for the game's.
  ScreenRotation::autorotateToPortrait(true);
  EXPECT_FALSE(ScreenOrientationConfig::InitOrientationConfig().autorotateToPortrait);  // taken once
  EXPECT_EQ(VantorOrientationManager::Instance(), m);
  // The promotion manager makes it too.
  VantorOrientationManager::ResetStatics();
  VantorSystemManagers::ResetStatics();
  VantorSystemManagers::Instance();
  EXPECT_NE(engine::GameObject::Find("VantorOrientationManager"), nullptr);
}

TEST_F(Orientation, AManagerHeldByASceneIsRenamedAndGetsTheOrientationManager) {
  auto* placed = engine::GameObject::Create("Promotion")->AddComponent<VantorSystemManagers>();  // recorded in its Awake
  // Adding the component alone makes no orientation manager. Checking this first shows that the
  // Instance call below is what creates it and renames the object.
  ASSERT_EQ(engine::GameObject::Find("VantorOrientationManager"), nullptr);
  EXPECT_EQ(VantorSystemManagers::Instance(), placed);
  EXPECT_EQ(placed->gameObject()->name(), "VantorSystemManagers");
  EXPECT_NE(engine::GameObject::Find("VantorOrientationManager"), nullptr);
}

TEST_F(Orientation, AnAutoRotatingTargetHandsOverOnlyWhenTheDeviceTurnsToAnotherPermittedOrientation) {
  auto* m = VantorOrientationManager::Instance();
  // Both portraits, while screen and device are in landscape left.
  m->SetOrientationConfig(O::AutoRotation, false, false, true, true);
  EXPECT_EQ(ScreenRotation::orientation(), O::Portrait);
  EXPECT_FALSE(ScreenRotation::autoRotating());
  EXPECT_TRUE(m->needCheckScreenRotation);
  EXPECT_EQ(m->tempOrientation, O::Portrait);
  EXPECT_EQ(m->preOrientation, O::LandscapeLeft);
  // The device reaching the interim orientation, or one not permitted, changes nothing.
  for (auto d : {DeviceOrientation::Portrait, DeviceOrientation::LandscapeRight, DeviceOrientation::FaceDown}) {
    ScreenRotation::deviceOrientation(d);
    engine::Runtime::Step();
    EXPECT_TRUE(m->needCheckScreenRotation) << static_cast<int>(d);
    EXPECT_EQ(ScreenRotation::orientation(), O::Portrait);
  }
  // Permitted and different from the interim Portrait, so this turn ends the watch: the target's
  // flags reach the screen and auto-rotation takes over.
  ScreenRotation::deviceOrientation(DeviceOrientation::PortraitUpsideDown);
  engine::Runtime::Step();
  EXPECT_FALSE(m->needCheckScreenRotation);
  EXPECT_TRUE(m->hasSetAutoRotation);
  EXPECT_TRUE(ScreenRotation::autoRotating());
  EXPECT_TRUE(ScreenRotation::autorotateToPortrait());
  EXPECT_FALSE(ScreenRotation::autorotateToLandscapeLeft());
  EXPECT_EQ(ScreenRotation::orientation(), O::PortraitUpsideDown);
  // No frame is stepped here. After the hand-over the screen follows the device by itself, without
  // the manager.
  ScreenRotation::deviceOrientation(DeviceOrientation::Portrait);
  EXPECT_EQ(ScreenRotation::orientation(), O::Portrait);

  // The device's own orientation wins when it is permitted.
  ScreenRotation::deviceOrientation(DeviceOrientation::LandscapeRight);
  m->SetOrientationConfig(O::AutoRotation, true, true, false, false);
  EXPECT_EQ(m->tempOrientation, O::LandscapeRight);
  EXPECT_EQ(ScreenRotation::orientation(), O::LandscapeRight);
}

TEST_F(Orientation, UpsideDownPortraitIsOnlyGrantedWhileAllowed) {
  auto* m = VantorOrientationManager::Instance();
  // With the allowance off, the upside-down flag is removed from the stored target while the plain
  // portrait flag survives.
  m->allowPortraitUpsideDown = false;
  m->SetOrientationConfig(O::AutoRotation, false, false, true, true);
  EXPECT_FALSE(m->target.autorotateToPortraitUpsideDown);
  EXPECT_TRUE(m->target.autorotateToPortrait);

  // A device that shows no upside-down portrait when asked turns the allowance off.
  m->allowPortraitUpsideDown = true;
  // Gives the request a known starting point; it is the "pre:Portrait" expected in the info text
  // below.
  ScreenRotation::orientation(O::Portrait);
  ScreenRotation::supportsUpsideDown(false);
  // The refusal is noticed within this call: the allowance is already off when it returns, with no
  // frame in between.
  m->SetOrientationConfig(O::PortraitUpsideDown, false, false, false, false);
  EXPECT_FALSE(m->allowPortraitUpsideDown);
  EXPECT_NE(m->GetTargetConfigInfo().find("\npre:Portrait, temp:"), std::string::npos) << m->GetTargetConfigInfo();
}

TEST_F(Orientation, AWindowWithAFixedPortraitTurnsTheScreenWhileEnabledAndGivesItBackWhenDisabled) {
  // Made before the window exists, so that the snapshot holds the game's own settings and not the
  // window's portrait.
  VantorOrientationManager::Instance();
  auto* go = engine::GameObject::Create("Window", nullptr, true);
  // The object stays inactive while its fields are filled in, because enabling it is what applies
  // the configuration.
  go->SetActive(false);
  auto* c = go->AddComponent<VantorCanvasOrientation>();
  c->setDeviceOrientation = true;
  c->targetScreenOrientation = Config(O::Portrait, false, false, false, false);
  go->SetActive(true);
  engine::Runtime::Step();
  EXPECT_EQ(ScreenRotation::orientation(), O::Portrait);
  EXPECT_FALSE(ScreenRotation::autoRotating());
  // Disabling restores the snapshot at once, without a frame.
  go->SetActive(false);
  // The game's snapshot: auto-rotation between the landscapes, the device in landscape left.
  EXPECT_EQ(ScreenRotation::orientation(), O::LandscapeLeft);
  // LandscapeLeft alone could also be a fixed orientation. Turning the device and seeing the
  // screen follow proves that auto-rotation was given back as well.
  ScreenRotation::deviceOrientation(DeviceOrientation::LandscapeRight);
  engine::Runtime::Step();
  EXPECT_EQ(ScreenRotation::orientation(), O::LandscapeRight);
}

TEST_F(Orientation, APortraitCanvasOnALandscapeScreenSwitchesItsLayoutAndThenRaisesTheEvent) {
  struct Case {
    glm::vec2 reference, expected;
    bool switches;
  };
  // A portrait reference of 1080 by 1920 is swapped to 1920 by 1080 on the landscape screen. The
  // square one has nothing to swap and must raise no event.
  for (const Case& k : {Case{{1080, 1920}, {1920, 1080}, true}, Case{{1000, 1000}, {1000, 1000}, false}}) {
    auto* root = engine::GameObject::Create("Canvas", nullptr, true);
    // Nothing may be checked until the scaler, both layouts and the listener are in place, so the
    // whole tree is built inactive.
    root->SetActive(false);
    root->AddComponent<engine::ui::Canvas>();
    auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
    scaler->uiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = k.reference;
    auto* portrait = engine::GameObject::Create("PortraitLayout", nullptr, true);
    auto* landscape = engine::GameObject::Create("LandscapeLayout", nullptr, true);
    portrait->transform()->SetParent(root->transform(), false);
    landscape->transform()->SetParent(root->transform(), false);
    auto* panel = engine::GameObject::Create("Panel", nullptr, true);
    panel->transform()->SetParent(root->transform(), false);
    auto* c = panel->AddComponent<VantorCanvasOrientation>();
    c->portraitStateItems.emplace_back(portrait);
    c->landscapeStateItems.emplace_back(landscape);
    int events = 0;
    c->_canvasOrientationChangeEvent.AddListener([&] { ++events; });
    // Starts with the portrait layout showing, so that a switch to landscape is visible in both
    // objects.
    landscape->SetActive(false);

    root->SetActive(true);  // enabling checks at once
    EXPECT_EQ(scaler->referenceResolution, k.expected);
    // The change is already finished when enabling returns; only the event is still outstanding.
    EXPECT_EQ(c->inChangeCanvasOrientation, false);
    if (k.switches) {
      EXPECT_TRUE(landscape->activeSelf());
      EXPECT_FALSE(portrait->activeSelf());
      // The event waits for the end of the frame, so listeners find the new layout and resolution
      // already in place.
      EXPECT_EQ(events, 0);
      engine::Runtime::Step();  // first frame end: the event
      EXPECT_EQ(events, 1);
    }
    // Two further frames show that the event is not raised again.
    engine::Runtime::Step();
    engine::Runtime::Step();
    EXPECT_EQ(events, k.switches ? 1 : 0);
    // A square canvas counts as landscape: the objects follow the canvas.
    EXPECT_TRUE(landscape->activeSelf());
    EXPECT_FALSE(portrait->activeSelf());

    if (!k.switches) {
      // On a portrait screen a square canvas stays as it is (no endless switching).
      ScreenRotation::orientation(O::Portrait);
      // Longer than the watch delay, so a switch would have happened by now if the square canvas
      // were going to make one.
      engine::Runtime::RunSeconds(1.5);
      EXPECT_EQ(events, 0);
      EXPECT_TRUE(landscape->activeSelf());
    } else {
      // The screen turning to portrait is seen once the watch delay is over.
      ScreenRotation::orientation(O::Portrait);
      // One frame is shorter than the watch delay, so the landscape layout is still up; the 1.5
      // seconds below carry the test past it.
      engine::Runtime::Step();
      EXPECT_TRUE(landscape->activeSelf());
      engine::Runtime::RunSeconds(1.5);
      EXPECT_EQ(scaler->referenceResolution, k.reference);
      EXPECT_TRUE(portrait->activeSelf());
      EXPECT_FALSE(landscape->activeSelf());
    }
    // The listener refers to this round's event counter, so the canvas has to go before the
    // counter leaves scope. The reset then gives the next round a landscape screen again.
    engine::Object::DestroyImmediate(root);
    ScreenRotation::Reset();
  }
}
