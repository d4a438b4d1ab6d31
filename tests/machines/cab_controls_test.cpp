// The cab controller and the driving HUD: indicators, ticking sound, gauges,
// the steering wheel, the brake squeal, handlers only on the vehicle in use,
// and the work lights mirrored with the machine action queue.
#include <gtest/gtest.h>

#include <memory>

#include "core/TimeManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/vehicle/VehicleController.h"
#include "machines/Cab/CarMachineCtrl.h"
#include "machines/GarbageAnimationControl.h"
#include "machines_fixture.h"
#include "ui/Kit/Gauges.h"

using engine::GameObject;
using engine::Input;
using engine::Ref;
using engine::Runtime;

namespace {

// Each test gets a fresh HUD and a truck wired to the same two clips. The tests press HUD buttons
// or set body velocity and held axes, run frames, then read the cab's public fields and the HUD
// icons.
struct CabTest : MachinesTest {
  void SetUp() override {
    MachinesTest::SetUp();
    Input::Reset();
    // The clips have to exist before MakeCar runs, because it hands their raw pointers to the cab.
    // The 0.5 s length matters to the brake test, which waits long enough for one squeal to end.
    tick = std::make_unique<engine::AudioClip>("tick", 0.5f);
    squeal = std::make_unique<engine::AudioClip>("squeal", 0.5f);
    hud = MakeHud();
    car = MakeCar("Truck");
  }
  // Held axes and TruckUi::single are static state that outlives the fixture. The gauge test, for
  // one, ends with Horizontal still held at -1, so without the reset the next user of Input would
  // start at full left lock.
  void TearDown() override {
    Input::Reset();
    TruckUi::single.reset();
    MachinesTest::TearDown();
  }
  // With button false the icon can show a state but has no Button component, so it must not be
  // passed to Click, which dereferences the Button it looks up.
  static TwoStateButton* Icon(const std::string& name, bool button = true) {
    auto* g = GameObject::Create(name);
    g->AddComponent<engine::ui::Image>();
    if (button) g->AddComponent<engine::ui::Button>();
    return g->AddComponent<TwoStateButton>();
  }
  TruckUi* MakeHud() {
    auto* g = GameObject::Create("TruckUi");
    auto* u = g->AddComponent<TruckUi>();
    u->leftFlashButton = Ref<TwoStateButton>(Icon("Left"));
    u->rightFlashButton = Ref<TwoStateButton>(Icon("Right"));
    u->twoFlashButton = Ref<TwoStateButton>(Icon("Hazard"));
    u->additionLeftFlashButton.emplace_back(Icon("LeftExtra", false));
    // The work-light icon gets a parent of its own because the cab hides the whole slot, not the
    // icon. The last test reads the active state of this parent.
    auto* lightParent = GameObject::Create("WorkLightSlot");
    auto* wl = Icon("WorkLight");
    wl->transform()->SetParent(lightParent->transform(), false);
    u->worlLightButton = Ref<TwoStateButton>(wl);
    auto* needle = GameObject::Create("Needle");
    u->speedArrow = Ref<engine::Transform>(needle->transform());
    auto* water = GameObject::Create("Water");
    u->waterArrow = Ref<engine::Transform>(water->transform());
    auto* text = GameObject::Create("SpeedText");
    u->speedText = Ref<engine::ui::Text>(text->AddComponent<engine::ui::Text>());
    auto* bar = GameObject::Create("SpeedBar");
    auto* fill = bar->AddComponent<FillImage>();
    fill->maskImage = Ref<engine::ui::Image>(bar->AddComponent<engine::ui::Image>());
    // With a multiplier of 1 the fill follows the gauge unscaled, which is what lets the gauge
    // test expect exactly 1 at gauge speed 75.
    fill->offsetMul = 1.0f;
    u->speedFillImage = Ref<FillImage>(fill);
    return u;
  }
  CarMachineCtrl* MakeCar(const std::string& name) {
    auto* g = GameObject::Create(name);
    auto* rb = g->AddComponent<engine::Rigidbody>();
    // There is no ground in the scene. Gravity off keeps the truck from falling, so a velocity set
    // by a test gains no downward part.
    rb->useGravity(false);
    g->AddComponent<engine::VehicleController>();
    auto* cab = g->AddComponent<CarMachineCtrl>();
    cab->leftBackLight = Ref<GameObject>(GameObject::Create(name + "LampL"));
    cab->rightBackLight = Ref<GameObject>(GameObject::Create(name + "LampR"));
    cab->breakLight = Ref<GameObject>(GameObject::Create(name + "Brake"));
    cab->flashSoundClip = Ref<engine::AudioClip>(tick.get());
    cab->breakSoundClip = Ref<engine::AudioClip>(squeal.get());
    auto* wheel = GameObject::Create(name + "Wheel");
    cab->steeringWheel = Ref<engine::Transform>(wheel->transform());
    return cab;
  }
  // Maps an angle read back as 0 to 360 into the signed range, so that turns to either side of
  // zero compare simply: 350 becomes -10, while 180 stays 180.
  static float Z(const engine::Transform* t) {
    float z = t->localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  }
  // Fires the button's click event directly, with no pointer or ray cast, so the handlers have run
  // by the time it returns and a test can read the result without a frame.
  void Click(const Ref<TwoStateButton>& b) { b->GetComponent<engine::ui::Button>()->onClick.Invoke(); }

  std::unique_ptr<engine::AudioClip> tick, squeal;
  TruckUi* hud = nullptr;
  CarMachineCtrl* car = nullptr;
};

// backFlashType is 0 for off, 1 for left and 2 for right. It changes inside the click, while lamps
// and icons are read after some frames have run, since the blinking is worked out over time.
TEST_F(CabTest, IndicatorsToggleAndSwitchSides) {
  Runtime::Step();
  Click(hud->leftFlashButton);
  EXPECT_EQ(car->backFlashType, 1);
  Runtime::RunSeconds(0.1);
  EXPECT_TRUE(car->leftBackLight->activeSelf());
  EXPECT_FALSE(car->rightBackLight->activeSelf());
  EXPECT_EQ(hud->leftFlashButton->shown(), 1);
  EXPECT_EQ(hud->additionLeftFlashButton[0]->shown(), 1);
  Runtime::RunSeconds(0.5);  // the next half-period: dark
  EXPECT_FALSE(car->leftBackLight->activeSelf());
  Click(hud->leftFlashButton);  // second press: off
  EXPECT_EQ(car->backFlashType, 0);
  Runtime::RunSeconds(1.2);
  EXPECT_FALSE(car->leftBackLight->activeSelf());
  Click(hud->leftFlashButton);
  Click(hud->rightFlashButton);  // left then right: right at once
  EXPECT_EQ(car->backFlashType, 2);
  Runtime::RunSeconds(0.1);
  EXPECT_FALSE(car->leftBackLight->activeSelf());
  EXPECT_TRUE(car->rightBackLight->activeSelf());
  Click(hud->twoFlashButton);
  Runtime::RunSeconds(0.1);
  EXPECT_TRUE(car->leftBackLight->activeSelf());
  EXPECT_TRUE(car->rightBackLight->activeSelf());
}

// Silence is made with the volume and not by ending the indicator, which is why the ticking can
// return without another press. LeftFlash is called directly here, so no HUD button takes part.
TEST_F(CabTest, TickingIsSilentWhileFrozenOrMutedAndComesBack) {
  Runtime::Step();
  car->LeftFlash();
  Runtime::Step();
  // An assertion that ends the test, because the volume checks below mean little if the ticking
  // never started.
  ASSERT_TRUE(car->flashAudio->isPlaying());
  EXPECT_EQ(car->flashAudio->volume, 1.0f);
  TimeManager::scale(0.0f);
  Runtime::Step();
  EXPECT_EQ(car->flashAudio->volume, 0.0f);
  TimeManager::scale(1.0f);
  Runtime::Step();
  EXPECT_EQ(car->flashAudio->volume, 1.0f);
  engine::AudioManager::MixerVolume(0.0f);
  Runtime::Step();
  EXPECT_EQ(car->flashAudio->volume, 0.0f);
  // The mixer is put back to 0.8, yet the source is expected at 1.0: for the ticking the mixer
  // level decides between silent and full and does not scale the source volume.
  engine::AudioManager::MixerVolume(0.8f);
  Runtime::Step();
  EXPECT_EQ(car->flashAudio->volume, 1.0f);  // no new press needed
}

TEST_F(CabTest, GaugesFollowTheSpeedAndTheWheelTheSteering) {
  auto* rb = car->GetComponent<engine::Rigidbody>();
  // Gauge speed 75 is 150 km/h on our controller.
  const float mps = 75.0f / CarMachineCtrl::kGaugeSpeedPerKmh / 3.6f;
  // Gauge 75 at 0.5 per km/h is 150 km/h, or about 41.67 m/s along the truck's forward axis. The
  // velocity is set again before the last frame so that the reading does not depend on what the
  // controller did to it meanwhile.
  rb->velocity({0, 0, mps});
  Runtime::RunFrames(3);
  rb->velocity({0, 0, mps});
  Runtime::Step();
  EXPECT_NEAR(car->GaugeSpeed(), 75.0f, 0.01f);
  // The text shows km/h and not gauge units, so gauge speed 75 reads 150.
  EXPECT_EQ(hud->speedText->text(), "150");
  // The needle's angle of -244.995 comes back from the helper as 115.005, one full turn higher.
  // Taking 360 off restores the value to compare.
  EXPECT_NEAR(Z(hud->speedArrow.get()) - 360.0f, -244.995f, 0.01f);  // read back in (-180, 180]
  EXPECT_NEAR(hud->speedFillImage->maskImage->fillAmount(), 1.0f, 1e-4f);
  // The temperature needle: 1 degree per second, 40 s to -40.
  const float t0 = engine::Time::time();
  // The predicate also renews the velocity whenever it is evaluated, to keep the truck at speed
  // during the long run. The limit of 2700 leaves room above the 2400 frames that 40 s take at 60
  // frames per second, and makes a stuck needle fail instead of hanging.
  Runtime::RunUntil([&] { rb->velocity({0, 0, mps}); return car->waterAngle() <= -40.0f; }, 60 * 45);
  EXPECT_NEAR(engine::Time::time() - t0, 40.0f, 0.1f);
  // Full left lock: -540 degrees in 1.8 s.
  Input::HoldAxis("Horizontal", -1.0f);
  const float t1 = engine::Time::time();
  // 540 degrees in 1.8 s is a rate of 300 degrees per second. The condition reads nowWheelAngle,
  // which keeps whole turns, because the transform's own angle cannot tell -540 from 180.
  Runtime::RunUntil([&] { return car->nowWheelAngle <= -540.0f; }, 60 * 3);
  EXPECT_NEAR(engine::Time::time() - t1, 1.8f, 0.03f);
  EXPECT_NEAR(Z(car->steeringWheel.get()), 180.0f, 0.01f);  // -540 is half a turn past the full circle
}

// The squeal has to be armed by movement: canBreak becomes true once the truck has gone faster
// than 2, and braking uses it up. The lamp does not depend on this and follows the held axis.
TEST_F(CabTest, BrakeHoldsTheVehicleAndSquealsOncePerStop) {
  auto* rb = car->GetComponent<engine::Rigidbody>();
  Runtime::Step();
  Input::HoldAxis("Jump", 1.0f);
  Runtime::RunFrames(30);
  EXPECT_TRUE(car->breakLight->activeSelf());
  EXPECT_FALSE(car->breakAudio->isPlaying());  // has not moved faster than 2 yet
  Input::ReleaseAxis("Jump");
  // 5 is above the arming speed of 2. The frame runs with the brake released, so that canBreak is
  // seen true before the next press.
  rb->velocity({0, 0, 5});
  Runtime::Step();
  EXPECT_TRUE(car->canBreak);
  Input::HoldAxis("Jump", 1.0f);
  Runtime::Step();
  // The brake stops the body outright within one frame, so the comparison with zero can be exact.
  EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
  EXPECT_TRUE(car->breakAudio->isPlaying());
  // 2 s is four times the clip's length, so a source that is still playing here would mean a
  // looped or repeated squeal.
  Runtime::RunSeconds(2.0);  // held at a standstill: no second squeal
  EXPECT_FALSE(car->breakAudio->isPlaying());
  Input::ReleaseAxis("Jump");
  Runtime::Step();
  EXPECT_FALSE(car->breakLight->activeSelf());
}

// Both cabs share one HUD. Handlers must be dropped when a vehicle is deactivated and attached
// when it is activated, or one press would switch the indicators of both.
TEST_F(CabTest, OnlyTheVehicleInUseHearsTheHud) {
  CarMachineCtrl* loader = MakeCar("Loader");
  Runtime::Step();
  loader->gameObject()->SetActive(false);  // the hidden vehicle of a swap
  Click(hud->leftFlashButton);
  EXPECT_EQ(car->backFlashType, 1);
  EXPECT_EQ(loader->backFlashType, 0);
  car->gameObject()->SetActive(false);
  loader->gameObject()->SetActive(true);
  // No frame runs between the swap and this click, so the loader has to attach its handlers during
  // SetActive itself.
  Click(hud->rightFlashButton);
  EXPECT_EQ(loader->backFlashType, 2);
  // Hiding the truck leaves its indicator state as it was: it still holds 1 from before the swap.
  EXPECT_EQ(car->backFlashType, 1);
}

TEST_F(CabTest, WorkLightsMirroredWithTheMachineQueue) {
  auto* g = GameObject::Create("Loader");
  // Built by hand instead of through MakeCar, since this vehicle needs the action queue on the
  // same object as the cab.
  g->AddComponent<engine::Rigidbody>()->useGravity(false);
  auto* q = g->AddComponent<GarbageAnimationControl>();
  q->workLight1 = Ref<GameObject>(GameObject::Create("L1"));
  auto* cab = g->AddComponent<CarMachineCtrl>();
  cab->isHaveWorkingLight = true;
  // The cab was enabled when it was added, before isHaveWorkingLight was set. Switching the object
  // off and on runs the enabling again with the flag in place.
  g->SetActive(false);
  g->SetActive(true);  // enabled again with its settings: work lights on
  Runtime::Step();
  EXPECT_TRUE(cab->IsWorking());
  EXPECT_TRUE(q->isWorking);
  EXPECT_EQ(hud->worlLightButton->shown(), 1);
  EXPECT_EQ(q->CarCtrl(), cab);
  Click(hud->worlLightButton);
  // The HUD press reaches the queue and the icon within the click, with no frame in between.
  EXPECT_FALSE(q->isWorking);
  EXPECT_EQ(hud->worlLightButton->shown(), 0);
  q->ToogleLight();  // from the queue's side
  Runtime::Step();
  EXPECT_TRUE(cab->IsWorking());
  EXPECT_EQ(hud->worlLightButton->shown(), 1);
  // The truck without work lights hides the HUD's work-light slot.
  car->OnEnable();
  // The HUD slot is shared, so whichever cab was enabled last decides whether it shows. The truck
  // keeps isHaveWorkingLight at its default, and that hides the slot the loader was using.
  EXPECT_FALSE(hud->worlLightButton->transform()->parent()->gameObject()->activeSelf());
}

}  // namespace
