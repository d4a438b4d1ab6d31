// Banner placements and togglers on top of the hub's slot rule, frame by
// frame: forced house banners, locks across screens, switches during play.
#include <gtest/gtest.h>

#include "engine/ads/Ads.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "services/OrvaneAdsManagers.h"
#include "services/PromotionServices.h"
#include "services/SDKBannerAdComponent.h"
#include "services/SDKManager.h"
#include "support/TestSupport.h"

using engine::Runtime;
using engine::ads::Ads;

namespace {

struct BannerPromotion : PromotionServices {
  bool houseReady = true, houseShowing = false, cashBanner = true;
  HouseBannerOptions shownWith;
  bool CheckIfEnableCashAd_Banner() override { return cashBanner; }
  bool IsVantorBannerReady() override { return houseReady; }
  bool IsInShowingBanner() override { return houseShowing; }
  void HideBannerAd() override { houseShowing = false; }
  void ShowBannerAd(const HouseBannerOptions& o) override {
    houseShowing = true;
    shownWith = o;
  }
};

struct BannerPlacementTest : ::testing::Test {
  BannerPromotion promo;
  void SetUp() override {
    engine::Debug::SetConsole(false);
    Ads::Reset();
    Runtime::Init(engine::RuntimeOptions{});
    engine::Prefs::DeleteAll();
    OrvaneAdsManagers::ResetStatics();
    SDKManager::ResetStatics();
    SDKBannerAdComponent::hasInitPellix = false;
    PromotionServices::Install(&promo);
    SDKManager::Instance();
  }
  void TearDown() override {
    PromotionServices::Install(nullptr);
    Runtime::Shutdown();
    Ads::Reset();
  }
  static void RunSeconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) Runtime::Step();
  }
  static SDKBannerAdComponent* Placement(const char* name, SDKBannerAdComponent::VantorBannerOption option,
                                         engine::ads::BannerPosition pos = engine::ads::BannerPosition::Top) {
    auto* go = engine::GameObject::Create(name);
    auto* p = go->AddComponent<SDKBannerAdComponent>();
    p->vantorBannerOption = option;
    p->ShowOption.Position = pos;
    return p;
  }
  SDKManager* hub() { return SDKManager::instance.get(); }
};

using Option = SDKBannerAdComponent::VantorBannerOption;

TEST_F(BannerPlacementTest, NetworkBannerOfAPlacementAndItsClose) {
  SDKBannerAdComponent* p = Placement("Title", Option::None, engine::ads::BannerPosition::Bottom);
  Runtime::Step();
  EXPECT_TRUE(OrvaneAdsManagers::isBannerWantShowNow);
  EXPECT_TRUE(promo.houseShowing) << "the house banner fills the slot while the network one loads";
  EXPECT_EQ(promo.shownWith.Position, HouseBannerPosition::Botton);
  RunSeconds(0.7);
  EXPECT_TRUE(Ads::bannerVisible());
  EXPECT_FALSE(promo.houseShowing);
  EXPECT_FALSE(hub()->specialVantorBannerOptionBanenr) << "a None placement is not special";

  // Closing with destroyToClose: a hidden banner loads with its options; not wanted.
  p->destroyToClose = true;
  p->gameObject()->SetActive(false);
  EXPECT_FALSE(OrvaneAdsManagers::isBannerWantShowNow);
  RunSeconds(0.7);
  EXPECT_TRUE(OrvaneAdsManagers::IsBannerAdReady(p->ShowOption)) << "preloaded";
  EXPECT_FALSE(Ads::bannerVisible());
  EXPECT_FALSE(promo.houseShowing);

  // A second placement finds it ready and shows it at once.
  SDKBannerAdComponent* q = Placement("Garage", Option::None, engine::ads::BannerPosition::Bottom);
  Runtime::Step();
  EXPECT_TRUE(Ads::bannerVisible());
  (void)q;
}

TEST_F(BannerPlacementTest, ForcedPlacementsTogglersAndTheirRelease) {
  // Network banners forbidden by the server: a None placement becomes forced.
  promo.cashBanner = false;
  SDKBannerAdComponent* forced = Placement("Shop", Option::None);
  Runtime::Step();
  EXPECT_EQ(forced->vantorBannerOption, Option::ForceVantorBanner);
  EXPECT_EQ(hub()->specialVantorBannerOptionBanenr.get(), forced->gameObject());
  EXPECT_TRUE(OrvaneAdsManagers::HasLockByItems()) << "the placement locks the network banner";
  RunSeconds(0.7);
  EXPECT_FALSE(Ads::bannerVisible());
  EXPECT_TRUE(promo.houseShowing);

  // A toggler (a dialog) hides both; its release brings the house banner back next frame.
  auto* dialog = engine::GameObject::Create("Dialog");
  dialog->SetActive(false);
  auto* t = dialog->AddComponent<BannerToggler>();
  t->autoLockBanner = t->autoUnLockBanner = true;
  dialog->SetActive(true);
  Runtime::Step();
  EXPECT_FALSE(promo.houseShowing);
  EXPECT_FALSE(Ads::bannerVisible());
  dialog->SetActive(false);
  Runtime::Step();
  EXPECT_TRUE(promo.houseShowing);

  // Another placement's disable leaves the special one; the special one's own releases it.
  SDKBannerAdComponent* other = Placement("Other", Option::None);
  Runtime::Step();
  EXPECT_EQ(hub()->specialVantorBannerOptionBanenr.get(), other->gameObject()) << "forced too, the latest holds it";
  other->gameObject()->SetActive(false);
  EXPECT_FALSE(hub()->specialVantorBannerOptionBanenr) << "its own disable clears it";
  forced->vantorBannerOption = Option::ForceVantorBanner;
  forced->LoadBannerAd();
  EXPECT_EQ(hub()->specialVantorBannerOptionBanenr.get(), forced->gameObject());
  engine::GameObject* unrelated = engine::GameObject::Create("Unrelated");
  unrelated->AddComponent<SDKBannerAdComponent>()->vantorBannerOption = Option::None;
  unrelated->SetActive(false);
  EXPECT_EQ(hub()->specialVantorBannerOptionBanenr.get(), forced->gameObject());
  forced->gameObject()->SetActive(false);
  EXPECT_FALSE(hub()->specialVantorBannerOptionBanenr);
  EXPECT_FALSE(OrvaneAdsManagers::HasLockByItems());
}

TEST_F(BannerPlacementTest, SwitchesDuringPlay) {
  SDKBannerAdComponent* p = Placement("Play", Option::None);
  RunSeconds(0.7);
  ASSERT_TRUE(Ads::bannerVisible());
  // The server turns network banners off: next frame the placement is forced.
  promo.cashBanner = false;
  Runtime::Step();
  EXPECT_EQ(p->vantorBannerOption, Option::ForceVantorBanner);
  Runtime::Step();
  EXPECT_FALSE(Ads::bannerVisible());
  EXPECT_TRUE(promo.houseShowing);
  EXPECT_EQ(promo.shownWith.Position, HouseBannerPosition::Top);

  // The player's banner switch off: the hub's operations only log; the house banner goes.
  engine::LogCapture log;
  hub()->ClosePellixBannerAllTheTime();
  SDKManager::FreashSDKComponents();
  Runtime::Step();
  EXPECT_FALSE(promo.houseShowing);
  EXPECT_FALSE(Ads::bannerVisible());
  hub()->LoadBannerAd(p->ShowOption, false);
  EXPECT_FALSE(OrvaneAdsManagers::isBannerWantShowNow);
  EXPECT_TRUE(log.Contains("LoadBannerAd : False --> Hide : False --> Time :"));
}

TEST_F(BannerPlacementTest, ShippedScreensCarryPlacements) {
  // Every scene that shows a banner has a placement in its data.
  for (const char* scene : {"Cover", "ingame", "Garage"}) {
    engine::SceneManager::LoadScene(scene);
    Runtime::Step();
    Runtime::Step();
    EXPECT_NE(engine::FindObjectOfType<SDKBannerAdComponent>(true), nullptr) << scene;
  }
}

}  // namespace
