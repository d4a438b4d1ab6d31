// The flying gift of the play scene (the shipped template "UIPrefab/FlyGift"):
// its interval and flight, the music, the offer dialog's freeze lock, the
// first and the weighted reward, and bad paths and weights.
#include "GarageFixture.h"

#include "core/TimeManager.h"
#include "engine/audio/AudioManager.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "garage/FlyReward.h"

using engine::Runtime;

namespace {

class FlyGiftTest : public GarageFixture {
 protected:
  FlyRewardControl* Gift() {
    engine::GameObject* t = engine::Resources::LoadTemplate("UIPrefab/FlyGift");
    if (!t) return nullptr;
    engine::GameObject* g = engine::Instantiate(t);
    Runtime::RunFrames(2);
    return g->GetComponent<FlyRewardControl>();
  }
  static bool Shown(FlyRewardControl* c) { return c->flyingGift->activeSelf(); }
};

}  // namespace

TEST_F(FlyGiftTest, AGiftFliesEveryIntervalAfterTheLastOneAndTheGameMusicComesBack) {
  engine::AudioManager::StartPlaylist("Cover");
  FlyRewardControl* c = Gift();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->pathList.size(), 3u);
  Runtime::RunSeconds(119);
  EXPECT_FALSE(Shown(c));
  Runtime::RunSeconds(2);
  ASSERT_TRUE(Shown(c));
  EXPECT_EQ(engine::AudioManager::CurrentPlaylistName(), "GIFT");
  // The flight ends at 0.99 of its curve and the show with it.
  FlyFollowSpline* f = c->flyFollowSpline();
  ASSERT_TRUE(Runtime::RunUntil([c] { return !Shown(c); }, 60 * 60));
  EXPECT_GE(f->TF(), 0.99f);
  EXPECT_EQ(engine::AudioManager::CurrentPlaylistName(), "Cover");
  EXPECT_TRUE(engine::AudioManager::PlaylistIsPlaying());
  // The next one comes a whole interval after the last has gone.
  Runtime::RunSeconds(119);
  EXPECT_FALSE(Shown(c));
  Runtime::RunSeconds(2);
  EXPECT_TRUE(Shown(c));
}

TEST_F(FlyGiftTest, TheOfferDialogPausesWithItsOwnLockAndAWatchedVideoPaysOnce) {
  FlyRewardControl* c = Gift();
  ASSERT_TRUE(c);
  DialogPanel_FlyReward* d = c->dialogPanel_FlyReward.get();
  c->nowTime = 0;
  Runtime::RunFrames(2);
  ASSERT_TRUE(Shown(c));
  // Something else has paused the game: declining the gift leaves it paused.
  auto* pauser = engine::GameObject::Create("PauseMenu");
  TimeManager::FreezeTime(pauser);
  c->OnClickGift();
  Runtime::RunSeconds(0.2);
  ASSERT_TRUE(d->isOpen);
  EXPECT_EQ(TimeManager::scale(), 0.0f);
  d->OnNo();
  EXPECT_FALSE(d->isOpen);
  EXPECT_EQ(TimeManager::scale(), 0.0f);
  TimeManager::UnFreezeTime(pauser);
  EXPECT_EQ(TimeManager::scale(), 1.0f);
  EXPECT_TRUE(Shown(c));  // a declined gift flies on

  // No video: the tip, then OK runs the game again.
  c->OnClickGift();
  Runtime::RunSeconds(0.2);
  auto* button = d->yes->GetComponent<WatchAdWitchTwoStates_FlyReward>();
  ASSERT_TRUE(button);
  button->OnClickWatchVideo();
  Runtime::RunSeconds(0.2);
  ASSERT_TRUE(d->isOpen);
  EXPECT_TRUE(d->ok->activeSelf());
  EXPECT_NE(d->info->text().find("No Ad Available!"), std::string::npos);
  d->OnOK();
  EXPECT_EQ(TimeManager::scale(), 1.0f);

  // A watched video: the dialog closes, the show ends and 100 fuel units follow the "+ 100%".
  auto user = Profile();
  user->gameOil(0);
  c->OnClickGift();
  Runtime::RunSeconds(0.2);
  button->OnRewardAdCompleted();
  EXPECT_FALSE(d->isOpen);
  EXPECT_FALSE(Shown(c));
  EXPECT_EQ(TimeManager::scale(), 1.0f);
  EXPECT_FLOAT_EQ(user->gameOil(), 0);
  Runtime::RunSeconds(2.2);
  EXPECT_FLOAT_EQ(user->gameOil(), std::min(100.0f, user->MaxOil()));
  // Without a first reward of weight the "GiftFlyRewardFirstReward" rule plays no part.
  EXPECT_EQ(engine::Prefs::GetInt("GiftFlyRewardFirstReward", 0), 0);
}

TEST_F(FlyGiftTest, TheFirstRewardIsPaidOnceEverWhileItHasAWeight) {
  FlyRewardControl* c = Gift();
  ASSERT_TRUE(c);
  auto* rewards = c->GetComponent<FlyRewards>();
  int first = 0, drawn = 0;
  rewards->firstRewardAction = FlyRewards::ActionConfigure([&] { ++first; }, 5);
  rewards->SetActionList({FlyRewards::ActionConfigure([&] { ++drawn; }, 100)});
  rewards->InvokeRandomAction();
  rewards->InvokeRandomAction();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(engine::Prefs::GetInt("GiftFlyRewardFirstReward"), 1);
  // Ever: a new scene with the same first reward pays the drawn one.
  rewards->firstRewardAction.weight = 5;
  rewards->InvokeRandomAction();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(drawn, 2);
  // Once per load of the scene when told so.
  rewards->onlyFirstGiftReward = false;
  rewards->firstRewardAction.weight = 5;
  rewards->InvokeRandomAction();
  rewards->InvokeRandomAction();
  EXPECT_EQ(first, 2);
  EXPECT_EQ(drawn, 3);
}

TEST_F(FlyGiftTest, BadPathsAndWeightsAreLoggedAndFlyOrPayNothing) {
  engine::LogCapture cap;
  FlyRewardControl* c = Gift();
  ASSERT_TRUE(c);
  // A spline of one point is refused at start, naming it; with none left no gift flies.
  auto* lone = engine::GameObject::Create("OnePointPath")->AddComponent<engine::Spline>();
  lone->Add(glm::vec3(0.0f));
  c->pathList = {engine::Ref<engine::Spline>(lone)};
  c->Init();
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "\"OnePointPath\" has fewer than two points"));
  EXPECT_TRUE(c->pathList.empty());
  c->nowTime = 0;
  Runtime::RunFrames(3);
  EXPECT_FALSE(Shown(c));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Empty Gift path"));
  // Every weight 0 (and a negative one): logged; a watched video pays nothing.
  auto* rewards = c->GetComponent<FlyRewards>();
  int paid = 0;
  rewards->SetActionList({FlyRewards::ActionConfigure([&] { ++paid; }, 0),
                          FlyRewards::ActionConfigure([&] { ++paid; }, -3)});
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "negative weight"));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "every reward weight is 0"));
  rewards->InvokeRandomAction();
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Null Action"));
}
