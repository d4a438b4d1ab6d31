// The types of kelvor_services registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "services/AdOverlay.h"
#include "services/AnalyticsEvent.h"
#include "services/MessageBox.h"
#include "services/OrvaneAdsManagers.h"
#include "services/SDKComponent.h"
#include "services/SDKManager.h"

KELVOR_LIBRARY_TYPES(kelvor_services) {
  r.Add<SDKComponent>();
  r.Add<AnalyticsEvent>();
  r.Add<LumethSington>();
  r.Add<OrvaneAdsManagers>();
  r.Add<AppInfos>();
  r.Add<PublisherInfos>();
  r.Add<SDKManager>();
  r.Add<AppVersionAction>();
  r.Add<MessageBox>();
  r.Add<MessageBoxDemo>();
  r.Add<AdOverlay>();
}
