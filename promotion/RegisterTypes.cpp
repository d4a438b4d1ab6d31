// The types of kelvor_promotion registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "promotion/VantorBroadcast.h"
#include "promotion/VantorDetailFillItem.h"
#include "promotion/VantorItem.h"
#include "promotion/VantorOrientation.h"
#include "promotion/VantorMoreGamesList.h"
#include "promotion/VantorOfferWallButton.h"
#include "promotion/VantorOfferWallList.h"
#include "promotion/VantorMoregames.h"
#include "promotion/VantorScrollList.h"
#include "promotion/VantorScrollListPageSelect.h"
#include "promotion/VantorSystemManagers.h"
#include "promotion/VantorVideoPlayer.h"
#include "promotion/demo/VantorSystemDemo.h"

// This declaration must match the definition in PromotionBridge.cpp, which has to stay outside
// that file's anonymous namespaces, or the address taken below does not link.
void InstallPromotionBridge();

// The macro supplies r. Each type is named as a template argument, so its header has to be
// included above.
KELVOR_LIBRARY_TYPES(kelvor_promotion) {
  r.Add<VantorSystem::VantorSystemManagers>();
  // This class sits in the global namespace, unlike the other types in the list, so it is named
  // without the VantorSystem prefix.
  r.Add<VantorInScreenChecker>();
  r.Add<VantorSystem::ImageInfo>();
  r.Add<VantorSystem::VideoInfo>();
  r.Add<VantorSystem::VantorPlatformTypeFlags>();
  r.Add<VantorSystem::VantorDetailFillItem>();
  r.Add<VantorSystem::VantorMoreGamesList>();
  r.Add<VantorSystem::ResourceReadyConfig>();
  r.Add<VantorSystem::VantorScrollList>();
  r.Add<VantorSystem::VantorScrollList_VantorGames>();
  r.Add<VantorSystem::VantorScrollList_UnVantorGames>();
  r.Add<VantorSystem::VantorMoregames>();
  r.Add<VantorSystem::VantorMoregamesTap>();
  r.Add<VantorSystem::VantorMoregameTapButton>();
  r.Add<VantorSystem::VantorScrollListPageSelect>();
  r.Add<VantorSystem::VantorScrollListPagePoint>();
  r.Add<VantorSystem::VantorScrollListPagePointArea>();
  // Not a type: taking the function's address makes the linker pull the object file of
  // PromotionBridge.cpp out of a static library. Without a reference to it, that file could be
  // left out, and its static initializer, which installs the bridge, with it.
  r.Unit(&InstallPromotionBridge);
  r.Add<VantorSystem::VantorVideoAspectAdjust>();
  r.Add<VantorSystem::VantorVideoPlayer>();
  r.Add<VantorSystem::VantorVideoPlayerStates>();
  r.Add<VantorSystem::VantorOfferWallList>();
  r.Add<VantorSystem::VantorOfferWallButton>();
  r.Add<VantorSystem::VantorOfferWallRewardRegister>();
  r.Add<VantorSystem::VantorBroadcast>();
  r.Add<VantorSystem::VantorSystemDemo>();
  r.Add<VantorSystem::VantorItem>();
  r.Add<VantorSystem::VantorBannerSizePreset>();
  r.Add<VantorSystem::VantorBanner>();
  r.Add<VantorSystem::VantorInterstital>();
  r.Add<VantorSystem::VantorFullScreenInterstital>();
  r.Add<VantorSystem::VantorVideo>();
  r.Add<VantorSystem::VantorItem_UnSpecialItem>();
  r.Add<VantorSystem::ScreenOrientationConfig>();
  r.Add<VantorSystem::VantorOrientationManager>();
  r.Add<VantorSystem::VantorCanvasOrientation>();
}
