// The types of kelvor_services registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "services/AdButtons.h"
#include "services/AdOverlay.h"
#include "services/AnalyticsEvent.h"
#include "services/MessageBox.h"
#include "services/OrvaneAdsManagers.h"
#include "services/SDKComponent.h"
#include "services/SDKBannerAdComponent.h"
#include "services/SDKManager.h"
#include "services/album/MobileScreenshotAutoShow.h"
#include "services/album/MobileScreenshotBrowerButton.h"
#include "services/album/MobileScreenshotManager.h"
#include "services/album/MobileScreenshotScrollView.h"
#include "services/album/TextureUtility.h"
#include "services/test/CacheAndVideoDemos.h"
#include "services/test/MobileScreenshotDemo.h"
#include "services/test/ScrollableText.h"
#include "services/test/ServicesTestDemos.h"
#include "services/ui/DropDownItem.h"
#include "services/ui/EmptyTouchAutoActionDeal.h"
#include "services/ui/ScrollRectAdjust.h"
#include "services/ui/ScrollbarAdjust.h"
#include "services/ui/UITweenAnimations.h"

// Passes the component classes and structs of this library to the registry object r, one template
// argument each. A type has to be declared before it can be named here, so a new line also needs
// its header among the includes above.
KELVOR_LIBRARY_TYPES(kelvor_services) {
  // The base of SDKBannerAdComponent further down. Its own block registers the four shared
  // callbacks, so the derived block adds just its own fields and methods.
  r.Add<SDKComponent>();
  r.Add<AnalyticsEvent>();
  r.Add<LumethSington>();
  r.Add<OrvaneAdsManagers>();
  // AppInfos, PublisherInfos, SDKManager and AppVersionAction have their registration blocks
  // together in SDKManager.cpp, not in files of their own.
  r.Add<AppInfos>();
  r.Add<PublisherInfos>();
  r.Add<SDKManager>();
  r.Add<AppVersionAction>();
  r.Add<MessageBox>();
  r.Add<MessageBoxDemo>();
  r.Add<AdOverlay>();
  r.Add<InterstitialAdStateButton>();
  r.Add<MoreGameButton>();
  r.Add<InterstitalHouseAdPanel>();
  r.Add<InterstitalHouseAdPanelButton>();
  r.Add<WatchAdButtonWithTwoStates>();
  r.Add<WatchADsGetRewardNoWait>();
  r.Add<FaceBookButton>();
  r.Add<TwitterButton>();
  r.Add<houseadnew>();
  // A plain struct and not a component: its block uses KELVOR_REGISTER_STRUCT and sits in
  // SDKBannerAdComponent.cpp, although the struct is declared in OrvaneAdsManagers.h.
  r.Add<BannerShowOptions>();
  r.Add<SDKBannerAdComponent>();
  r.Add<BannerToggler>();
  r.Add<TextureUtility>();
  r.Add<AnchorPositionAnimation>();
  r.Add<RotationAnimation>();
  r.Add<ScaleAnimation>();
  r.Add<ColorAnimation>();
  r.Add<TextAnimation>();
  r.Add<ColorImageAnimation>();
  r.Add<ContentScrollAnimation>();
  r.Add<ScrollRectAdjust>();
  r.Add<EmptyTouchAutoActionDeal>();
  r.Add<ScrollbarAdjust>();
  r.Add<DropDownItem>();
  r.Add<ScrollableText>();
  r.Add<AdsTestDemo>();
  r.Add<SDKBannarTest>();
  r.Add<SDKDemoScene>();
  r.Add<MobileScreenshotDemo>();
  r.Add<LogApplicationPath>();
  r.Add<MedaiPlayerTestDemo>();
  r.Add<DropDownItemElement>();
  // The last six types live in the MobileScreenshot namespace and need the qualifier, unlike
  // MobileScreenshotDemo above.
  r.Add<MobileScreenshot::MobileScreenshotManager>();
  r.Add<MobileScreenshot::MobileScreenshotAutoShow>();
  r.Add<MobileScreenshot::MobileScreenshotBrowerButton>();
  r.Add<MobileScreenshot::MobileScreenshotElement>();
  r.Add<MobileScreenshot::MobileScreenshotScrollRect>();
  r.Add<MobileScreenshot::MobileScreenshotScrollView>();
}
