/*
 * Rewrites store links between a browser form and a store-app form, opens them, and tests for
 * installed games. Each link is matched against the row of URL pieces kept for its platform; the
 * row is filled on first use. GetTargetId splits a link into kind, id and trailing parameters, and
 * CheckTargetUrl joins these again behind the wanted start. OpenMarketPage passes the result
 * through IsOpenableLink before the system sees it. IsInstalled uses the same split to get a
 * package name and remembers positive answers in cacheInstalledInfos.
 */
#include "promotion/VantorPlatform.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "promotion/ServerConnector.h"
#include "promotion/VantorDebug.h"
#include "promotion/VantorSystemManagers.h"

namespace VantorSystem {

namespace {

std::string Upper(std::string_view s) { return engine::ToUpperAscii(s); }  // the same in every locale

}  // namespace

// ----------------------------------------------------------------- url keys

void VantorPlatform::VantorUrlKeys::CheckPlatformUrlKeys() {
  // Filled once: the hosts are read from the server settings at the first lookup, and a later
  // change of the settings does not reach rows already built. GetVantorUrlKeys hands out pointers
  // into this vector, so refilling it would invalidate them.
  if (!urlKeys.empty()) return;
  // The stores' web hosts are settings; the store-app schemes are fixed.
  const auto& settings = ServerConnector::serverSettings();
  VantorUrlKeys android;
  android.platformType = VantorPlatformType::Android;
  android.appUrlIdHeader = "details?id=";
  android.publisherUrlIdHeader = "dev?id=";
  android.publisherBrowerUrlNameHeader = "developer?id=";
  android.publisherAppStoreUrlNameHeader = "search?q=pub:";
  android.appStoreUrlStart = "market://";
  android.browerUrlStart = "https://" + settings.androidStoreHost + "/store/apps/";
  // The two publisher-name headers stay empty here. ContainHeaderAndTrim never matches an empty
  // header, so an iOS link is an app, a publisher id or unknown.
  VantorUrlKeys ios;
  ios.platformType = VantorPlatformType::IOS;
  ios.appUrlIdHeader = "app/id";
  ios.publisherUrlIdHeader = "developer/id";
  ios.appStoreUrlStart = "itms://" + settings.iosStoreHost + "/";
  ios.browerUrlStart = "https://" + settings.iosStoreHost + "/";
  urlKeys = {android, ios};
}

// Returns a pointer into the shared table, or null when the platform has no row; callers have to
// handle the null.
const VantorPlatform::VantorUrlKeys* VantorPlatform::VantorUrlKeys::GetVantorUrlKeys(VantorPlatformType platform) {
  CheckPlatformUrlKeys();
  for (const auto& k : urlKeys)
    if (k.platformType == platform) return &k;
  VantorDebug::PrintMessage("Didn't find " + EnumName(platform) + " url keys configure");
  return nullptr;
}

// Looks for the last occurrence of header, ignoring ASCII case. On failure it returns false and
// leaves id, position and flag untouched, which lets GetTargetId try several headers in a row with
// the same variables.
bool VantorPlatform::VantorUrlKeys::ContainHeaderAndTrim(const std::string& link, std::string& id, int& position,
                                                         bool& flag, const std::string& header) {
  if (header.empty()) return false;
  // Upper-casing ASCII keeps the length, so an index found in the upper-cased copy is valid in the
  // original link, from which the id is taken with its case intact.
  auto at = Upper(link).rfind(Upper(header));
  if (at == std::string::npos) return false;
  flag = true;
  position = static_cast<int>(at);
  id = link.substr(at + header.size());
  // The id ends where the link's further parameters begin.
  auto cut = id.find_first_of("&#");
  if (cut != std::string::npos) id.resize(cut);
  return true;
}

bool VantorPlatform::VantorUrlKeys::GetTargetId(const std::string& link, bool& isApp, bool& isPublisherName,
                                                bool& isPublisherId, std::string& id, std::string* parameters) const {
  isApp = isPublisherName = isPublisherId = false;
  id.clear();
  if (parameters) parameters->clear();
  if (link.empty()) {
    VantorDebug::LogError("Empty appOrPublisherUrl");
    return false;
  }
  int position = -1;
  // The first header that matches decides the kind, so a link holding both the app header and a
  // publisher header counts as an app link. At most one of the three flags ends up true.
  bool found = ContainHeaderAndTrim(link, id, position, isApp, appUrlIdHeader);
  if (!found) found = ContainHeaderAndTrim(link, id, position, isPublisherName, publisherBrowerUrlNameHeader);
  if (!found) found = ContainHeaderAndTrim(link, id, position, isPublisherName, publisherAppStoreUrlNameHeader);
  if (!found) found = ContainHeaderAndTrim(link, id, position, isPublisherId, publisherUrlIdHeader);
  if (found) {
    // Both publisher-name headers set the same flag, so the one that matched is found again by
    // comparing its position. Its length is needed to locate the end of the id.
    if (parameters) {
      // Header and id sit at position in the link; whatever follows them is the rest.
      std::string_view header = isApp ? appUrlIdHeader
                                : isPublisherId ? publisherUrlIdHeader
                                : Upper(link).rfind(Upper(publisherBrowerUrlNameHeader)) == static_cast<size_t>(position)
                                    ? publisherBrowerUrlNameHeader
                                    : publisherAppStoreUrlNameHeader;
      size_t end = static_cast<size_t>(position) + header.size() + id.size();
      if (end < link.size()) *parameters = link.substr(end);
    }
    return true;
  }
  VantorDebug::PrintMessage("Unknown Type Url:  " + link + " --> with : " + ToString());
  // An unrecognised link comes back whole as the id although the result is false. The overload
  // returning only a string therefore passes a bare package name through unchanged.
  id = link;
  return false;
}

std::string VantorPlatform::VantorUrlKeys::GetTargetId(const std::string& link) const {
  bool a, b, c;
  std::string id;
  GetTargetId(link, a, b, c, id);
  return id;
}

std::string VantorPlatform::VantorUrlKeys::CheckTargetUrl(const std::string& link) const {
  return CheckTargetUrl(link, engine::Platform::isEditor());
}

// A link whose kind is not recognised, or an empty one, is returned as it came.
std::string VantorPlatform::VantorUrlKeys::CheckTargetUrl(const std::string& link, bool browserFormRequired) const {
  bool isApp, isPublisherName, isPublisherId;
  std::string id, parameters;
  if (!GetTargetId(link, isApp, isPublisherName, isPublisherId, id, &parameters)) return link;
  // An Android publisher id is put in browser form even when the store form was asked for;
  // publisher names have a store-app header of their own and need no such exception.
  bool browser = browserFormRequired || (isPublisherId && platformType == VantorPlatformType::Android);
  std::string start = browser ? browerUrlStart : appStoreUrlStart;
  std::string header;
  if (isApp)
    header = appUrlIdHeader;
  else if (isPublisherId)
    header = publisherUrlIdHeader;
  else
    header = browserFormRequired ? publisherBrowerUrlNameHeader : publisherAppStoreUrlNameHeader;
  // With browserFormRequired false, an Android link ending in developer?id=Foo&x=1 becomes
  // appStoreUrlStart followed by search?q=pub:Foo&x=1.
  return start + header + id + parameters;
}

std::string VantorPlatform::VantorUrlKeys::ToString() const {
  return engine::Format("[{0}, {1}, {2}, {3}, {4}]", EnumName(platformType), appUrlIdHeader, publisherUrlIdHeader,
                        publisherAppStoreUrlNameHeader, appStoreUrlStart);
}

// ----------------------------------------------------------------- platform

VantorPlatformType VantorPlatform::GetTargetVantorPlatform() {
  if (auto* manager = VantorSystemManagers::Instance()) return manager->platform();
  return VantorSystemManagers::DetectVantorPlayformType();
}

bool VantorPlatform::IsOpenableLink(const std::string& link) {
  bool store = link.starts_with("market://") || link.starts_with("itms://") || link.starts_with("itms-apps://");
  bool web = link.starts_with("https://") && link.size() > 8 && link[8] != '/';
  return (store || web) && engine::Platform::IsOpenableURL(link);
}

bool VantorPlatform::OpenMarketPage(const std::string& link) {
  return !OpenMarketPage(link, GetTargetVantorPlatform()).empty();
}

// Returns the link that was really opened, or an empty string when nothing was; the bool overload
// relies on this.
std::string VantorPlatform::OpenMarketPage(const std::string& link, VantorPlatformType platform) {
  std::string target = CheckTargetUrl(link, platform, engine::Platform::isEditor());
  if (target.empty()) return target;
  // The rewritten target is tested, not the input, because CheckTargetUrl lets unknown links
  // through unchanged and this is the step that stops them.
  if (!IsOpenableLink(target)) {
    VantorDebug::LogError("OpenMarketPage refused, not a store or https link: " + target);
    return std::string();
  }
  VantorDebug::Log(target);
  if (!engine::Platform::OpenURL(target)) return std::string();
  return target;
}

std::string VantorPlatform::CheckTargetUrl(const std::string& link, VantorPlatformType platform) {
  return CheckTargetUrl(link, platform, engine::Platform::isEditor());
}

std::string VantorPlatform::CheckTargetUrl(const std::string& link, VantorPlatformType platform,
                                           bool browserFormRequired) {
  const VantorUrlKeys* keys = VantorUrlKeys::GetVantorUrlKeys(platform);
  if (!keys) return link;
  return keys->CheckTargetUrl(link, browserFormRequired);
}

std::string VantorPlatform::GetTargetId(const std::string& link, VantorPlatformType platform) {
  const VantorUrlKeys* keys = VantorUrlKeys::GetVantorUrlKeys(platform);
  if (!keys) return std::string();
  return keys->GetTargetId(link);
}

bool VantorPlatform::IsInstalled(const VantorGamePtr& game) {
  if (!game) return false;
  // A simulation share of 0 switches the editor's simulated answer off.
  return IsInstalled(GetTargetVantorPlatform(), game->url, 0.0f);
}

bool VantorPlatform::IsInstalled(VantorPlatformType platform, const std::string& link, float simulateInstallPercent) {
  // Only positive answers are cached, under the exact link text. A missing game is looked up again
  // on each call, so an install made meanwhile is noticed, while a found one stays "installed"
  // until the cache is cleared.
  auto cached = cacheInstalledInfos.find(platform);
  if (cached != cacheInstalledInfos.end() &&
      std::find(cached->second.begin(), cached->second.end(), link) != cached->second.end())
    return true;
  if (engine::Platform::isEditor() && simulateInstallPercent > 0.0f) {
    // With 0.3, a draw of 0.2 counts as installed and is cached, while a draw of 0.5 returns false
    // and is drawn again next time.
    if (simulateInstallPercent > engine::Random::value()) {
      VantorDebug::PrintMessage(engine::Format("Simulate ({0}) is Installed", link));
      cacheInstalledInfos[platform].push_back(link);
      return true;
    }
    return false;
  }
  if (platform != VantorPlatformType::Android) {
    VantorDebug::LogError(engine::Format("didn't integrate IsInstalled method of Platform:({0})", EnumName(platform)));
    return false;
  }
  std::string package = GetTargetId(link, VantorPlatformType::Android);
  if (package.empty()) {
    VantorDebug::LogError("Empty Bundle");
    return false;
  }
  // A package for which no launch intent is found counts as not installed.
  if (!engine::Platform::GetLaunchIntent(package)) return false;
  VantorDebug::PrintMessage(package + " has Installed");
  cacheInstalledInfos[platform].push_back(link);
  return true;
}

void VantorPlatform::ClearCacheInstalledInfos() {
  // Does nothing outside the editor, so on a device cached answers last as long as the process.
  if (engine::Platform::isEditor()) cacheInstalledInfos.clear();
}

}  // namespace VantorSystem
