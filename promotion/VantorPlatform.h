#pragma once
// The promotion library's link to the device's store and package manager:
// turns the store links the server sends (browser form) into the form the
// store app opens and opens them, tells whether another game is installed,
// and decides which platform the library reports to the server.
//
// Only store links ("market://", "itms://", "itms-apps://") and https links
// are ever opened; anything else is refused with a logged error. Ids taken
// from a link end at its first "&" or "#", so a link's further parameters
// never become part of a package name or of the rewritten link.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "promotion/VantorMessageBodies.h"
#include "promotion/VantorTypes.h"

namespace VantorSystem {

class VantorPlatform {
 public:
  class VantorUrlKeys {
   public:
    VantorPlatformType platformType = VantorPlatformType::Unknown;
    std::string appUrlIdHeader;
    std::string publisherUrlIdHeader;
    std::string publisherBrowerUrlNameHeader;
    std::string publisherAppStoreUrlNameHeader;
    std::string appStoreUrlStart;
    std::string browerUrlStart;

    static std::vector<VantorUrlKeys> urlKeys;  // defined below, where the class is complete
    static const VantorUrlKeys* GetVantorUrlKeys(VantorPlatformType platform);
    static void CheckPlatformUrlKeys();

    std::string GetTargetId(const std::string& link) const;
    // id: the app or publisher id, cut at the link's further parameters ("&"
    // or "#", for the installed-app check); parameters, when given, gets
    // that cut-off rest (referrer, campaign), which the opened link keeps.
    bool GetTargetId(const std::string& link, bool& isApp, bool& isPublisherName, bool& isPublisherId,
                     std::string& id, std::string* parameters = nullptr) const;
    std::string CheckTargetUrl(const std::string& link) const;
    std::string CheckTargetUrl(const std::string& link, bool browserFormRequired) const;
    static bool ContainHeaderAndTrim(const std::string& link, std::string& id, int& position, bool& flag,
                                     const std::string& header);
    std::string ToString() const;
  };

  static inline std::map<VantorPlatformType, std::vector<std::string>> cacheInstalledInfos;

  static VantorPlatformType GetTargetVantorPlatform();
  static bool OpenMarketPage(const std::string& link);
  static std::string OpenMarketPage(const std::string& link, VantorPlatformType platform);
  static std::string CheckTargetUrl(const std::string& link, VantorPlatformType platform);
  static std::string CheckTargetUrl(const std::string& link, VantorPlatformType platform, bool browserFormRequired);
  static std::string GetTargetId(const std::string& link, VantorPlatformType platform);
  static bool IsInstalled(const VantorGamePtr& game);
  static bool IsInstalled(VantorPlatformType platform, const std::string& link, float simulateInstallPercent);
  static void ClearCacheInstalledInfos();
  // Whether a link may be handed to the system's opener.
  static bool IsOpenableLink(const std::string& link);
};

inline std::vector<VantorPlatform::VantorUrlKeys> VantorPlatform::VantorUrlKeys::urlKeys;

}  // namespace VantorSystem
