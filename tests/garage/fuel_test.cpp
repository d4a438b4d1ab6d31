// The wall clock that tests set, the fuel clock's refill and catch-up over day
// and year ends, the burn's one empty-tank event with one refuel panel, and the
// panel's purchases and refusals in the shipped garage; the burn on the pedal
// in Career with the empty tank stopping the truck.
#include <cstdlib>
#include <ctime>

#include "GarageFixture.h"

#include "core/ModeInfo.h"
#include "engine/input/VirtualInput.h"
#include "engine/runtime/WallClock.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "garage/Fuel.h"
#include "garage/ModeSelect.h"
#include "play/CarParkGameRule.h"

using engine::WallClock;

namespace {

// 2026-12-31 23:00:00 UTC: an hour before a year end.
constexpr double kNewYearsEve = 1798758000.0;

struct UtcClock {
  UtcClock() {
    setenv("TZ", "UTC", 1);
    tzset();
    WallClock::Set(kNewYearsEve);
  }
  ~UtcClock() { WallClock::UseSystem(); }
};

class FuelTest : public GarageFixture {
 protected:
  UtcClock clock;
  void SetUp() override {
    GarageFixture::SetUp();
    WallClock::Set(kNewYearsEve);
    // The fixture's profile: 100 units, a full refill in 3600 s (36 s a unit).
    Profile()->gameOil(40.0f);
  }
  static double Deadline() { return std::strtod(engine::Prefs::GetString("lastRemainTime_Oil").c_str(), nullptr); }
  static int Panels() {
    return static_cast<int>(engine::FindObjectsOfType<OilAddCanvas>().size());
  }
};

}  // namespace

TEST(WallClock, CountsLocalDaysSinceTheEpochOverDayAndYearEnds) {
  UtcClock c;
  const int64_t eve = WallClock::Today();
  EXPECT_EQ(eve, 20818);  // 2026-12-31
  WallClock::Advance(3599.0);
  EXPECT_EQ(WallClock::Today(), eve);
  WallClock::Advance(1.0);  // 2027-01-01 00:00:00
  EXPECT_EQ(WallClock::Today(), eve + 1);
  WallClock::Advance(86400.0 * 365);
  EXPECT_EQ(WallClock::Today(), eve + 366);  // a year later is not "today"
  EXPECT_DOUBLE_EQ(WallClock::ClampDeadline(5000.0, 1000.0, 36.0), 1036.0);
  EXPECT_DOUBLE_EQ(WallClock::ClampDeadline(1010.0, 1000.0, 36.0), 1010.0);
  EXPECT_DOUBLE_EQ(WallClock::ClampDeadline(-5.0, 1000.0, 36.0), -5.0);
}

TEST_F(FuelTest, AFirstStartSetsTheClockOneUnitAheadAndAddsNothing) {
  OilAdder* a = OilAdder::GetSington();
  a->UpdateClock();
  EXPECT_EQ(engine::Prefs::GetInt("fristStart_Oil"), 1);
  EXPECT_DOUBLE_EQ(Deadline(), kNewYearsEve + 36.0);
  EXPECT_FLOAT_EQ(Profile()->gameOil(), 40.0f);
  EXPECT_NEAR(a->remainAddoilTime, 60 * 36.0f + 36.0f, 0.01f);
}

TEST_F(FuelTest, TheClockCatchesUpWholeUnitsAcrossTheYearEnd) {
  struct Case {
    double passed;  // seconds past the deadline at the next frame
    float added;
  } cases[] = {{0.5 * 36, 1}, {2.5 * 36, 2}, {3600.0 * 30, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passed);
    engine::Runtime::Shutdown();
    SetUp();
    OilAdder* a = OilAdder::GetSington();
    const double deadline = Deadline();  // one unit after 23:00 on 31 December
    WallClock::Set(deadline + c.passed);
    a->UpdateClock();
    EXPECT_FLOAT_EQ(Profile()->gameOil(), 40.0f + c.added);
    EXPECT_DOUBLE_EQ(Deadline(), deadline + c.passed + 36.0);
  }
}

TEST_F(FuelTest, ABadSavedDeadlineIsLoggedOnceAndTheClockRunsAgain) {
  for (const char* saved : {"1e300", "-40", "soon"}) {
    SCOPED_TRACE(saved);
    engine::Runtime::Shutdown();
    SetUp();
    engine::Prefs::SetInt("fristStart_Oil", 1);
    engine::Prefs::SetString("lastRemainTime_Oil", saved);
    engine::LogCapture cap;
    OilAdder* a = OilAdder::GetSington();
    EXPECT_EQ(cap.Count(engine::LogType::Error), 1);
    EXPECT_LE(Deadline(), kNewYearsEve + 36.0);
    WallClock::Advance(36.0);
    a->UpdateClock();
    EXPECT_FLOAT_EQ(Profile()->gameOil(), 41.0f);  // a unit within one interval
  }
}

TEST_F(FuelTest, TheModeSelectNeedsFivePercentOfATank) {
  Profile()->gameOil(4.99f);
  EXPECT_FALSE(ModeSelect::OilIsEnough());
  Profile()->gameOil(5.0f);
  EXPECT_TRUE(ModeSelect::OilIsEnough());
}

TEST(FuelCountdown, ShowsMinutesBelowAnHourAndTheHourComponentAbove) {
  EXPECT_EQ(RefillCountdownText(0.0f), "00:00");
  EXPECT_EQ(RefillCountdownText(-3.0f), "00:00");
  EXPECT_EQ(RefillCountdownText(125.9f), "02:05");
  EXPECT_EQ(RefillCountdownText(3599.0f), "59:59");
  EXPECT_EQ(RefillCountdownText(3600.0f), "01:00:00");
  EXPECT_EQ(RefillCountdownText(90061.0f), "01:01:01");  // a day is not shown
}

TEST_F(FuelTest, AnEmptyTankRaisesOneEventAndTheGarageGaugeOpensOnePanel) {
  OpenGarage();
  OilAdder* a = OilAdder::GetSington();
  Profile()->gameOil(0.05f);
  for (int i = 0; i < 5; ++i) a->DecreasePLayerLife(0.1f);
  engine::Runtime::RunFrames(20);
  EXPECT_FLOAT_EQ(Profile()->gameOil(), 0.0f);
  EXPECT_FALSE(a->postOnBuyOil);
  EXPECT_EQ(Panels(), 1);
  // A second request (the mode select's answer) finds the open panel.
  engine::NotificationCenter::DefaultCenter().PostNotification(nullptr, "OnBuyOil");
  engine::Runtime::RunFrames(2);
  EXPECT_EQ(Panels(), 1);
  OilAddCanvas::current->OnClose();
  engine::Runtime::RunFrames(2);
  EXPECT_EQ(Panels(), 0);
  EXPECT_TRUE(a->postOnBuyOil);
}

TEST_F(FuelTest, ThePanelSellsFuelForCoinsOnlyWhenTheWalletHoldsThePrice) {
  OpenGarage();
  OilAddCanvas* p = OilAddCanvas::Open();
  ASSERT_NE(p, nullptr);
  engine::Runtime::RunFrames(2);
  const int price = p->oilPayMoney;
  Profile()->money(price - 1);
  engine::Runtime::RunFrames(1);
  EXPECT_TRUE(p->cashMask->activeSelf());
  EXPECT_FALSE(p->garageButton->activeSelf());  // only in the play scene
  p->CashBuy();
  EXPECT_EQ(Profile()->money(), price - 1);
  EXPECT_FLOAT_EQ(Profile()->gameOil(), 40.0f);
  Profile()->money(price);
  engine::Runtime::RunFrames(1);
  EXPECT_FALSE(p->cashMask->activeSelf());
  p->CashBuy();
  EXPECT_EQ(Profile()->money(), 0);
  EXPECT_FLOAT_EQ(Profile()->gameOil(), 100.0f);
  engine::Runtime::RunFrames(2);
  EXPECT_EQ(Panels(), 0);
}

TEST_F(FuelTest, TheVideoRewardAddsFiftyUnitsCappedAtTheTank) {
  OpenGarage();
  for (float start : {10.0f, 70.0f}) {
    Profile()->gameOil(start);
    OilAddCanvas* p = OilAddCanvas::Open();
    ASSERT_NE(p, nullptr);
    engine::Runtime::RunFrames(2);
    p->OnRewardAdCompleted();
    engine::Runtime::RunFrames(2);
    EXPECT_FLOAT_EQ(Profile()->gameOil(), std::min(100.0f, start + 50.0f));
    EXPECT_EQ(Panels(), 0);
  }
}

TEST(Wallet, PaysOnlyWhatItHolds) {
  engine::Debug::SetConsole(false);
  engine::Runtime::Init(engine::RuntimeOptions{});
  engine::Prefs::DeleteAll();
  Main::initDataFlag = true;
  auto u = Main::Sington()->GetUserData();
  u->money(100);
  EXPECT_FALSE(Main::TryPayMoney(101, false));
  EXPECT_FALSE(Main::TryPayMoney(-5, false));
  EXPECT_EQ(u->money(), 100);
  EXPECT_TRUE(Main::TryPayMoney(100, false));
  EXPECT_EQ(u->money(), 0);
  engine::Runtime::Shutdown();
}

TEST_F(FuelTest, CareerBurnsOnThePedalAndAnEmptyTankStopsTheTruckAndOffersTheRefuel) {
  ModeInfo::GetSington()->IsInCareerMode(true);
  engine::SceneManager::LoadScene("ingame");
  engine::Runtime::RunUntil([] { return CarParkGameRule::single && CarParkGameRule::single->userCar; }, 900);
  ASSERT_NE(CarParkGameRule::single, nullptr);
  engine::VehicleController* truck = CarParkGameRule::single->userCar.get();
  ASSERT_NE(truck, nullptr);
  // The on-screen pedal writes the driving axis the truck and the gauge read.
  auto pedal = engine::VirtualInput::GetAxisObject("Vertical");
  ASSERT_NE(pedal, nullptr) << "the scene's gas pedal";
  Profile()->gameOil(40.0f);
  pedal->Update(1.0f);
  engine::Runtime::RunSeconds(9.0);
  // 100 units in 900 s of throttle: about one unit in 9 s.
  EXPECT_NEAR(Profile()->gameOil(), 39.0f, 0.15f);
  pedal->Update(-1.0f);  // reverse burns nothing
  const float held = Profile()->gameOil();
  engine::Runtime::RunSeconds(2.0);
  EXPECT_FLOAT_EQ(Profile()->gameOil(), held);

  Profile()->gameOil(0.05f);
  pedal->Update(1.0f);
  engine::Runtime::RunSeconds(1.0);
  EXPECT_FLOAT_EQ(Profile()->gameOil(), 0.0f);
  EXPECT_FALSE(truck->canControl);
  ASSERT_EQ(Panels(), 1);
  EXPECT_TRUE(OilAddCanvas::current->garageButton->activeSelf());
  // Held throttle on the empty tank: still one panel.
  engine::Runtime::RunSeconds(1.0);
  EXPECT_EQ(Panels(), 1);
  Profile()->money(1000);
  OilAddCanvas::current->CashBuy();
  EXPECT_FLOAT_EQ(Profile()->gameOil(), 60.0f);
  EXPECT_TRUE(truck->canControl);
  engine::VirtualInput::UnregisterAxis(pedal);
}
