/*
 * Turns ids, enums and page numbers into the text fields of request bodies, and gives replies the
 * logic that the rest of the promotion code reads them through. The CheckAndFixNullError methods
 * prepare a decoded reply: they drop null entries, repair game names and build the list of
 * interstitial positions, so they have to run before the methods that rely on this. Resource
 * lookups on games and resource lists end in one static search by type. News entries carry plain
 * links, from which resource objects are made on first use and then kept.
 */
#include "promotion/VantorMessageBodies.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Format.h"
#include "engine/platform/Files.h"

namespace VantorSystem {

namespace {

// The platform travels as the decimal text of its enum value, so renumbering the enum would change
// what is sent.
std::string PlatformText(VantorPlatformType p) { return std::to_string(static_cast<int>(p)); }

std::string TrimCopy(std::string_view s) { return std::string(engine::Trim(s)); }

// Every occurrence, left to right, without looking again at what was put in.
std::string ReplaceAll(const std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t pos = 0;
  while (true) {
    // The searched text must not be empty, or the hit would stay at pos and the loop would not
    // advance.
    std::size_t hit = text.find(from, pos);
    if (hit == std::string::npos) break;
    out.append(text, pos, hit - pos);
    out.append(to);
    // Continues behind the match in the source text, so inserted text is not searched. Replacing
    // "ab" with "a" in "abb" gives "ab", which is not reduced again.
    pos = hit + from.size();
  }
  out.append(text, pos, std::string::npos);
  return out;
}

std::string JoinInts(const std::vector<int>& list) {
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out += ",";
    out += std::to_string(list[i]);
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- requests

VantorRequestBodyGameKey::VantorRequestBodyGameKey(std::string b, VantorPlatformType p)
    : bundle(std::move(b)), platform(PlatformText(p)) {}

VantorRequestBodyResourceType::VantorRequestBodyResourceType(std::string b, VantorPlatformType p,
                                                             const std::vector<VantorResourceType>& types)
    : VantorRequestBodyGameKey(std::move(b), p), resource_type(JsonCustom::EnumIntToString(types)) {}

void VantorRequestBodyResourceType::SetResourceTypesJson(std::vector<std::string>& list,
                                                         const std::vector<VantorResourceType>& types) {
  // The list is replaced and not extended, so a caller can reuse it.
  list.clear();
  for (auto t : types) list.push_back(std::to_string(static_cast<int>(t)));
}

VantorRequestBodyResourceTypeAndPage::VantorRequestBodyResourceTypeAndPage(
    std::string b, VantorPlatformType p, int pageNumber, const std::vector<VantorResourceType>& types)
    : VantorRequestBodyResourceType(std::move(b), p, types), page(std::to_string(pageNumber)) {}

VantorRequestBodyGameIDResourceType::VantorRequestBodyGameIDResourceType(std::string gameId,
                                                                         const std::vector<VantorResourceType>& types)
    : game_id(std::move(gameId)), resource_type(JsonCustom::EnumIntToString(types)) {}

// For callers that already hold the types as text; they are stored as given, without the enum
// conversion.
VantorRequestBodyGameIDResourceType::VantorRequestBodyGameIDResourceType(std::string gameId,
                                                                         std::vector<std::string> readyTypes)
    : game_id(std::move(gameId)), resource_type(std::move(readyTypes)) {}

VantorRequestBodyExample::VantorRequestBodyExample(std::string bundle, VantorPlatformType platform)
    : id1(std::move(bundle)), id2(PlatformText(platform)) {}

// --------------------------------------------------------------- resources

std::string VantorResponseResourceInfo::GetCacheFileName() const {
  if (name.empty()) return std::string();
  std::string tail = name;
  // With an id only the extension of the name is kept, because the id already tells files apart. A
  // name without a dot is kept whole.
  if (!resource_id.empty()) {
    auto dot = name.rfind('.');
    if (dot != std::string::npos) tail = name.substr(dot);
  }
  // Type value 2, id "77" and name "icon.png" give "2_77.png". Without an id the whole name stays
  // and the result is "2__icon.png". The type in front separates resources of different kinds that
  // share an id.
  std::string fileName = std::to_string(static_cast<int>(resource_type)) + "_" + resource_id + tail;
  // The name comes from the server: it must be one plain file name.
  if (!engine::Files::IsSafeFileName(fileName)) return std::string();
  return fileName;
}

std::string VantorResponseResourceInfo::ToString() const {
  return engine::Format("({0},{1},{2})", resource_id, EnumName(resource_type), url);
}

std::string VantorResponseResourceInfo::Info() const {
  return engine::Format("({0},{1},{2},{3},{4})", name, size, EnumName(resource_type), GetCacheFileName(), url);
}

VantorResourceInfoPtr VantorResponseResourceInfo::GetResource(const std::vector<VantorResourceInfoPtr>& list,
                                                              VantorResourceType type, bool logMissingType) {
  // An empty list is logged even when logMissingType is false; that flag covers only a list that
  // has entries but none of the wanted type.
  if (list.empty()) {
    VantorDebug::PrintMessage(" Empty Resource List, Require " + EnumName(type));
    return nullptr;
  }
  // The first match wins when a type occurs more than once, so the order of the list matters.
  for (const auto& r : list)
    if (r && r->resource_type == type) return r;
  if (logMissingType) VantorDebug::PrintMessage(" Not Find Target Resource type " + EnumName(type));
  return nullptr;
}

// ------------------------------------------------------------------- games

std::string VantorResponseGameInfo::ToString() const {
  return engine::Format("id:({0}), name:({1}), url:({2}), interstitial:({3})", game_id, name, url, interstitial);
}

std::string VantorResponseGameInfo::GetRatingValueShowString() const {
  return engine::Format("({0:f1})", rating_value);
}

std::string VantorResponseGameInfo::GetRatingCountShowString() const {
  // An empty count gives empty text and not a pair of empty brackets.
  if (rating_count.empty()) return std::string();
  return "(" + rating_count + ")";
}

std::string VantorResponseGameInfo::GetInstallCountShowString() const {
  if (install.empty()) return std::string();
  std::string shown = install;
  auto dash = install.find('-');
  // Shows only the lower end of a range: "1000 - 5000" becomes "(1000)", with the space before the
  // dash trimmed. Text without a dash is shown whole.
  if (dash != std::string::npos) shown = TrimCopy(std::string_view(install).substr(0, dash));
  return "(" + shown + ")";
}

std::string VantorResponseGameInfoAndResource::ToString() const {
  return engine::Format("{0}, resourceCount:({1}), tagCount:({2})", VantorResponseGameInfo::ToString(),
                        resources.size(), tags.size());
}

std::vector<std::string> VantorResponseGameInfoAndResource::GetTagIds() const {
  std::vector<std::string> ids;
  ids.reserve(tags.size());
  // Keeps the order of the tags and any duplicates, so positions match those in tags.
  for (const auto& t : tags) ids.push_back(t.tag_id);
  return ids;
}

VantorResourceInfoPtr VantorResponseGameInfoAndResource::GetResource(VantorResourceType type, bool logMissingType) {
  return VantorResponseResourceInfo::GetResource(resources, type, logMissingType);
}

void VantorResponseGameInfoAndResource::CheckAndFixNullError() {
  try {
    // Names can arrive with the ampersand still in its escaped form, which would otherwise be
    // shown to the player as it stands.
    if (name.find("&amp;") != std::string::npos) name = ReplaceAll(name, "&amp;", "&");
    std::erase(resources, nullptr);
  } catch (const std::exception& e) {
    VantorDebug::LogError(" CheckAndFixNullError " + name + " Exception " + e.what());
  }
}

void CheckAndFixGameListNullError(std::vector<VantorGamePtr>& list) {
  try {
    // Must come before the loop, which dereferences every entry.
    std::erase(list, nullptr);
    for (auto& g : list) g->CheckAndFixNullError();
  } catch (const std::exception& e) {
    VantorDebug::LogError(std::string("List CheckAndFixNullError  Exception ") + e.what());
  }
}

VantorResourceInfoPtr VantorResponseResourceInfoList::GetResource(VantorResourceType type, bool logMissingType) {
  return VantorResponseResourceInfo::GetResource(resources, type, logMissingType);
}

std::string VantorResponseGameIDResource::ToString() const {
  return "game_id: " + game_id + " " + std::to_string(resources.size());
}

// -------------------------------------------------------------------- news

VantorResourceInfoPtr VantorResponseBroadcastInfo::imageResourceInfo() {
  // Made from the link on first use and then kept, so later calls return the same object and any
  // state it has gathered. It is made again only if the kept one has no url. Without an image link
  // the result can be null, which callers must check.
  if ((!imageResourceInfo_ || imageResourceInfo_->url.empty()) && !image.empty())
    imageResourceInfo_ = GetResourceInfoFormUrl(image, false);
  return imageResourceInfo_;
}

VantorResourceInfoPtr VantorResponseBroadcastInfo::videoResourceInfo() {
  // Same rule as for the image, but the object is made with the video type.
  if ((!videoResourceInfo_ || videoResourceInfo_->url.empty()) && !video.empty())
    videoResourceInfo_ = GetResourceInfoFormUrl(video, true);
  return videoResourceInfo_;
}

bool VantorResponseBroadcastInfo::type_bool() const { return JsonCustom::StringForceToBool(type); }

VantorBroadcastType VantorResponseBroadcastInfo::CheckBroadcastType() {
  // None doubles as "not worked out yet". A known kind is kept, so later changes to the texts are
  // not noticed, while an entry without text and media is examined again on each call.
  if (broadcastType_ != VantorBroadcastType::None) return broadcastType_;
  bool media = !image.empty() || !video.empty();
  // Text decides first and media second: content with an image is TextAndMedia, content alone is
  // TextOnly, and a video alone is MediaOnly.
  if (content.empty())
    broadcastType_ = media ? VantorBroadcastType::MediaOnly : VantorBroadcastType::None;
  else
    broadcastType_ = media ? VantorBroadcastType::TextAndMedia : VantorBroadcastType::TextOnly;
  return broadcastType_;
}

bool VantorResponseBroadcastInfo::CheckContainInDisplayTypes(const std::vector<VantorBroadcastType>& types,
                                                             VantorBroadcastType type) {
  // An empty list sets no limit. None acts as a wildcard wherever it stands in the list, as the
  // loop below also accepts it.
  if (types.empty() || types.front() == VantorBroadcastType::None) return true;
  for (auto t : types)
    if (t == VantorBroadcastType::None || t == type) return true;
  return false;
}

VantorResourceInfoPtr VantorResponseBroadcastInfo::GetResourceInfoFormUrl(const std::string& url, bool isVideo) {
  auto info = std::make_shared<VantorResponseResourceInfo>();
  info->url = url;
  info->resource_type = isVideo ? VantorResourceType::BroadcastVideo : VantorResourceType::BroadcastImage;
  // The last path segment: the query is cut first, so that a "/" inside it
  // (signed links carry them) cannot stand for the file name.
  std::string path = url.substr(0, url.find('?'));
  auto slash = path.rfind('/');
  // For "a/b/clip.mp4?x=1" the path is "a/b/clip.mp4" and the name "clip.mp4". A path ending in a
  // slash gives an empty name, for which GetCacheFileName returns no file name.
  info->name = slash == std::string::npos ? path : path.substr(slash + 1);
  auto dot = info->name.rfind('.');
  // The link brings no id, so the name without its extension serves as one: "clip" for "clip.mp4".
  // GetCacheFileName then joins the type, this id and the extension.
  info->resource_id = dot == std::string::npos ? info->name : info->name.substr(0, dot);
  return info;
}

// ----------------------------------------------------------------- replies

void VantorResponseBodyVantorFlag::CheckAndFixNullError() {
  // CheckAllowInterstitialAd searches this list and not the text, so the list has to be built
  // before positions can be limited.
  enable_interstitial_posList = JsonCustom::StringForceToListInt(enable_interstitial_pos, ",");
}

bool VantorResponseBodyVantorFlag::CheckAllowInterstitialAd(InterstitialAdPosition adPosition) const {
  // Showing is allowed unless a usable list of positions says otherwise. With 1 and 3 listed,
  // position 2 is refused. If the reply's flag is false, or the text or the list is empty, every
  // position is allowed.
  bool result = true;
  if (ExplainedValueFlag() && !enable_interstitial_pos.empty() && !enable_interstitial_posList.empty())
    result = std::find(enable_interstitial_posList.begin(), enable_interstitial_posList.end(),
                       static_cast<int>(adPosition)) != enable_interstitial_posList.end();
  VantorDebug::LogToDoTestInfo(
      engine::Format("CheckAllowInterstitialAd. result:({0}) AdPosition:({1}:{2})", result, EnumName(adPosition),
                     static_cast<int>(adPosition)) +
      engine::Format("   ExplainedValueFlag:({0}), enable_interstitial_pos:({1})", ExplainedValueFlag(),
                     enable_interstitial_pos) +
      engine::Format("\n    enable_interstitial_posList. Count:({0}):({1})", enable_interstitial_posList.size(),
                     JoinInts(enable_interstitial_posList)));
  return result;
}

void VantorResponseBodyOnVantorGames::CheckAndFixNullError() {
  CheckAndFixGameListNullError(special_games);
  CheckAndFixGameListNullError(inner_games);
  CheckAndFixGameListNullError(ext_games);
}

int VantorResponseBodyOnVantorGames::SetVantorGameList(std::vector<VantorGamePtr>& list) const {
  list.clear();
  // Special games replace the other two groups instead of joining them. With none, 2 inner and 3
  // outer games give a list of 5, the inner ones first. The entries are shared pointers, so the
  // caller's list and this reply refer to the same game objects.
  if (!special_games.empty()) {
    list = special_games;
  } else {
    list = inner_games;
    list.insert(list.end(), ext_games.begin(), ext_games.end());
  }
  return static_cast<int>(list.size());
}

bool VantorResponseBodyOnVantorGames::CheckIfInSpecialGameList(const std::string& gameId) const {
  for (const auto& g : special_games)
    if (g && g->game_id == gameId) return true;
  return false;
}

void VantorResponseBodyVantorResources::CheckAndFixNullError() {
  try {
    // Null results go first, because the loop and its error message both dereference the entry.
    std::erase(results, nullptr);
    for (auto& entry : results) {
      // Each entry has its own try block, so an exception in one is logged and the remaining
      // entries are still repaired.
      try {
        std::erase(entry->resources, nullptr);
        entry->CheckAndFixNullError();
      } catch (const std::exception& e) {
        VantorDebug::LogError(
            engine::Format("\n({0})\n -> CheckAndFixNullError  Exception :\n({1})", entry->ToString(), e.what()));
      }
    }
  } catch (const std::exception& e) {
    VantorDebug::LogError(engine::Format("\n({0})\n -> List CheckAndFixNullError  Exception :\n({1})",
                                         "VantorSystem.VantorResponseGameIDResource", e.what()));
  }
}

void VantorResponseBodyGameBroadcasts::CheckAndFixNullError() {
  // Only null entries are removed. News without a game is valid and stays; the loop just skips the
  // game repair for it.
  std::erase(result, nullptr);
  for (auto& item : result)
    if (item->game) item->game->CheckAndFixNullError();
}

}  // namespace VantorSystem
