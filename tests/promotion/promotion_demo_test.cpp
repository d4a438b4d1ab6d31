// The promotion demo scene: it loads cleanly, its lists are set up, and its
// handlers reset the manager, keep the bundle list's selection, ignore banner
// values that do not parse, and pass offer-wall rewards to a tip.
#include "engine/runtime/Scene.h"
#include "promotion/PromoTestSupport.h"
#include "promotion/VantorOfferWallList.h"
#include "promotion/demo/VantorSystemDemo.h"
#include "services/MessageBox.h"

using namespace VantorSystem;
using promotest::PromoTest;

namespace {

// Each test starts from the loaded scene and works its controls as a user would: setting a
// dropdown, toggle or input runs the demo's handler, and the test then reads the manager or the
// demo's options.
struct Demo : PromoTest {
  VantorSystemDemo* demo = nullptr;

  void SetUp() override {
    PromoTest::SetUp();
    // The offer-wall lists are static and outlive a test, so they are emptied on both sides of it.
    VantorOfferWallList::ResetStatics();
    engine::RuntimeOptions o;
    o.dataDir = dir.path();
    o.seed = 7;
    engine::Runtime::Init(std::move(o));  // with the build list
    engine::SceneManager::LoadScene("VantorSystemDemo");
    engine::Runtime::RunSeconds(1.2);  // the lists are set up after 1 s
    demo = engine::FindObjectOfType<VantorSystemDemo>();
    // A fatal failure here keeps the test body from running, so the tests use demo without
    // checking it again.
    ASSERT_TRUE(demo);
  }
  void TearDown() override {
    VantorOfferWallList::ResetStatics();
    PromoTest::TearDown();
  }
  // Turns the selected index into its text. The list must not be empty and the value must lie
  // inside it, as the index is not checked.
  static std::string Chosen(engine::ui::Dropdown* d) { return d->options[static_cast<std::size_t>(d->value())]; }
};

}  // namespace

TEST_F(Demo, LoadsWithItsListsSetUp) {
  EXPECT_EQ(log->Count(engine::LogType::Error), 0) << (log->Messages(engine::LogType::Error).empty()
                                                          ? std::string()
                                                          : log->Messages(engine::LogType::Error)[0]);
  ASSERT_TRUE(demo->manager);
  // The order matters as well as the names: a later test picks IOS by its index, 2.
  EXPECT_EQ(demo->platform->options, (std::vector<std::string>{"Unknown", "Android", "IOS", "Android_TapTap"}));
  EXPECT_EQ(Chosen(demo->platform.get()), "Android");
  EXPECT_EQ(Chosen(demo->bannerType.get()), "SmartBanner");
  EXPECT_EQ(Chosen(demo->bannerPosition.get()), "Top");
  EXPECT_EQ(demo->CullInstallFlagToggle->isOn(), demo->manager->cullInstalledGames());
  // Changing the toggle must reach the manager through the handler; the line before only compared
  // their starting values.
  demo->CullInstallFlagToggle->isOn(false);
  EXPECT_FALSE(demo->manager->cullInstalledGames());
}

TEST_F(Demo, BundleAndPlatformResetTheManager) {
  auto* m = demo->manager.get();
  // A game and a set flag are planted first, so that their absence after the bundle change shows a
  // reset.
  m->vantorGames.push_back(std::make_shared<VantorResponseGameInfoAndResource>());
  m->vantorFlag->enable_promote_other = true;
  demo->bundleDrowDown->value(1);
  EXPECT_EQ(m->bundle(), "com.maker.roadrail");
  EXPECT_TRUE(m->vantorGames.empty());
  EXPECT_FALSE(m->vantorFlag->enable_promote_other);  // a full reset

  // A listed bundle only sets the list up again; the selection stays.
  auto options = demo->bundleDrowDown->options;
  // This bundle is already in the list, so the options must come out equal to the copy taken
  // above, with no second entry.
  demo->bundleInput->text("com.maker.skypost");
  demo->AddBundle();
  EXPECT_EQ(demo->bundleDrowDown->options, options);
  EXPECT_EQ(Chosen(demo->bundleDrowDown.get()), "com.maker.roadrail");
  demo->bundleInput->text("com.maker.fresh");
  demo->AddBundle();
  EXPECT_EQ(demo->bundleDrowDown->options.back(), "com.maker.fresh");
  EXPECT_EQ(Chosen(demo->bundleDrowDown.get()), "com.maker.roadrail");

  demo->platform->value(2);
  EXPECT_EQ(m->platform(), VantorPlatformType::IOS);
}

TEST_F(Demo, BannerValuesThatDoNotParseChangeNothing) {
  demo->bannerType->options.push_back("Huge");
  // Index 2 is the "Huge" entry just added. It names no banner type, so the previous size stays.
  demo->bannerType->value(2);
  EXPECT_EQ(demo->ShowOption.Size, VantorBannerType::SmartBanner);
  // A valid entry does change the size, which shows that the handler was connected when "Huge" was
  // ignored.
  demo->bannerType->value(1);
  EXPECT_EQ(demo->ShowOption.Size, VantorBannerType::Banner);
  demo->bannerPosition->value(1);
  EXPECT_EQ(demo->ShowOption.Position, engine::ads::BannerPosition::Bottom);
}

TEST_F(Demo, OfferWallRewardReachesTheScenesHandlerOnce) {
  auto* m = demo->manager.get();
  auto g = std::make_shared<VantorResponseGameInfoAndResource>();
  g->game_id = "a";
  // The reward is text in the record; the same 120 must appear in the tip.
  g->gtoken = "120";
  g->gtoken_desc = "Play";
  g->url = "https://store.example.com/store/apps/details?id=com.maker.a";
  m->vantorGames = {g, std::make_shared<VantorResponseGameInfoAndResource>()};
  VantorOfferWallList::AddOfferWallItem(g, true);
  // The installed package must equal the id in the game's store link, which ties the installation
  // to the offer. Reload is needed for the platform to take up the new file.
  testsupport::WriteFile(dir / "platform.json", R"({"platform":"Android","installedApps":["com.maker.a"]})");
  engine::Platform::Reload();
  VantorOfferWallList::TryClaimOfferWallReward();
  auto* box = MessageBox::_instance.get();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->messageText->text(), "Offer Wall Reward (120)");
  // The claim is gone from the pending list, so a further call has nothing to pay for this game.
  EXPECT_TRUE(VantorOfferWallList::offerWallPendingClaims.empty());
}
