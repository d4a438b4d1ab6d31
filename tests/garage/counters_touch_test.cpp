// The coin counters, the badges and the two turns of the garage.
#include "GarageFixture.h"

#include "engine/runtime/Time.h"
#include "engine/ui/Graphic.h"
#include "garage/Coins.h"
#include "garage/GarageTouch.h"
#include "services/SDKManager.h"

namespace {
engine::ui::Text* NewText(const std::string& value) {
  auto* go = engine::GameObject::Create("Num", nullptr, true);
  auto* t = go->AddComponent<engine::ui::Text>();
  t->text(value);
  return t;
}
}  // namespace

TEST_F(GarageFixture, AnimatedNumberShowsTheFirstAtOnceAndEndsOnTheLatestTarget) {
  auto* t = NewText("0");
  auto* n = t->gameObject()->AddComponent<NumberShowWithAnim>();
  n->text = engine::Ref<engine::ui::Text>(t);
  engine::Runtime::Step();
  n->FreashCoins(100);
  EXPECT_EQ(t->text(), "100");
  n->FreashCoins(200);
  EXPECT_FALSE(n->FreshFlag);
  engine::Runtime::RunFrames(20);
  n->FreashCoins(350);  // arrives during the count-up
  engine::Runtime::RunFrames(200);
  EXPECT_EQ(t->text(), "350");
  EXPECT_TRUE(n->FreshFlag);
}

TEST_F(GarageFixture, CoinCounterFollowsTheWalletOnRealTime) {
  auto* t = NewText("");
  auto* c = t->gameObject()->AddComponent<Coins>();
  c->text = engine::Ref<engine::ui::Text>(t);
  c->OnEnable();
  engine::Runtime::Step();
  EXPECT_EQ(t->text(), std::to_string(Profile()->money()));
  Profile()->money(Profile()->money() - 300);  // a decrease counts down too
  engine::Runtime::RunSeconds(2.0);
  EXPECT_EQ(t->text(), std::to_string(Profile()->money()));
}

TEST_F(GarageFixture, BadgesLightWhatCanBeDoneNow) {
  Garage* g = OpenGarage();
  GarageUnlockCheck* badges = engine::FindObjectOfType<GarageUnlockCheck>();
  ASSERT_NE(badges, nullptr);
  auto car1 = Car("car1");
  struct Case {
    int money, level;
    bool upgrade, vinyl, buy;
  };
  // Vinyls of kind "CoinAndAd" light with their price; machines with theirs.
  const Case cases[] = {{0, 0, false, false, false}, {120, 0, true, false, false},
                        {500, 0, true, true, false}, {2000, 10, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    Profile()->money(c.money);
    car1->nowLevel(c.level);
    badges->FreshState();
    EXPECT_EQ(badges->upgradeAvailable->activeSelf(), c.upgrade);
    EXPECT_EQ(badges->vinylslockAvailable->activeSelf(), c.vinyl || SDKManager::IsRewardAdReady());
    EXPECT_EQ(badges->buyCarAvailable->activeSelf(), c.buy);
    // Paints are "Coin" items and one "WatchAd" item: only a ready video lights them.
    EXPECT_EQ(badges->paintUnlockAvailable->activeSelf(), SDKManager::IsRewardAdReady());
  }
  // A locked machine shows no item or upgrade badge.
  g->nowCar = 1;
  badges->FreshState();
  EXPECT_FALSE(badges->upgradeAvailable->activeSelf());
  EXPECT_FALSE(badges->vinylslockAvailable->activeSelf());
}

TEST_F(GarageFixture, TurnsFollowTheDragAndReturnOnResetCamera) {
  auto* go = engine::GameObject::Create("Model");
  auto* r = go->AddComponent<CarTouchRota>();
  r->angle = glm::vec3(0, 30, 0);
  engine::Runtime::Step();
  r->enabled(false);  // the frames below are the test's own
  const float dt = 1.0f / 30.0f;
  r->angle = r->nowAngle = glm::vec3(0, 30, 0);
  r->Turn(dt, 0.0f);
  // One sixth of the way a frame at 30 frames per second; the auto turn 3 degrees a second.
  EXPECT_NEAR(r->angle.y, 30.0f - 3.0f * dt, 1e-4f);
  EXPECT_NEAR(r->nowAngle.y, 30.0f - 3.0f * dt / 6.0f, 1e-4f);
  r->nowAngle.y = -725.0f;
  r->ResetCamera(engine::Notification{});
  EXPECT_NEAR(r->nowAngle.y, -5.0f, 1e-4f);
  EXPECT_EQ(r->angle, r->oldAngle);

  auto* cam = engine::GameObject::Create("Pivot")->AddComponent<CameraTouchCtrl>();
  cam->horizontalAngleLimit = glm::vec2(-30, 30);
  engine::Runtime::Step();
  cam->enabled(false);
  // No drag: the yaw swings between the limits at 3 degrees a second.
  float lo = 0, hi = 0;
  for (int f = 0; f < 60 * 60; ++f) {
    cam->Orbit(1.0f / 60.0f, 0.0f, 0.0f);
    lo = std::min(lo, cam->angle.y);
    hi = std::max(hi, cam->angle.y);
  }
  EXPECT_NEAR(lo, -30.0f, 0.1f);
  EXPECT_NEAR(hi, 30.0f, 0.1f);
  cam->Orbit(1.0f, 0.0f, 1000.0f);
  EXPECT_EQ(cam->angle.x, cam->verticalLimit.x) << "pitch clamped";
}
