/*
 * Gives the protocol records their JSON shape through one pattern: a VisitFields template hands a
 * visitor the key and a mutable reference to the member, so one listing can serve both reading and
 * writing. A derived record runs its base's listing first, then adds its own keys. Requests and
 * events are filled by their constructors, while replies start empty and are filled through the
 * visitor. After that, ExplainValues marks a reply as explained and calls the virtual
 * CheckAndFixNullError, where a derived reply does its repairs. Games and resource lists both
 * answer resource lookups through InterfaceResourceInfo.
 */
#pragma once
// The records of the promotion server protocol: request and event bodies
// that the library sends, the replies it reads, and the game, resource, tag
// and news records inside the replies. JSON keys are the field names.
// Bodies carry every scalar as text. Records that lists, cards and saved
// entries share (games, resources, news items) are held by shared_ptr.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "promotion/JsonCustom.h"
#include "promotion/VantorTypes.h"

namespace VantorSystem {

// ---------------------------------------------------------------- requests

class VantorRequestBodyGameKey {
 public:
  // A derived record has to redeclare this constant: name lookup takes the nearest one, so without
  // its own a derived record would go by its base's name.
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorRequestBodyGameKey";
  std::string bundle;
  std::string platform;

  VantorRequestBodyGameKey() = default;
  VantorRequestBodyGameKey(std::string bundle, VantorPlatformType platform);
  template <class V>
  void VisitFields(V& v) {
    // The string is the key on the wire, the second argument its storage. The compiler does not
    // tie the two together, so a mistyped key compiles and simply goes out under the wrong name.
    v("bundle", bundle);
    v("platform", platform);
  }
};

class VantorRequestBodyResourceType : public VantorRequestBodyGameKey {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorRequestBodyResourceType";
  std::vector<std::string> resource_type;

  VantorRequestBodyResourceType() = default;
  VantorRequestBodyResourceType(std::string bundle, VantorPlatformType platform,
                                const std::vector<VantorResourceType>& types);
  static void SetResourceTypesJson(std::vector<std::string>& list, const std::vector<VantorResourceType>& types);
  template <class V>
  void VisitFields(V& v) {
    // VisitFields is a template and so cannot be virtual; this class hides the base's listing and
    // has to call it by name. Without this line bundle and platform would be missing from the
    // JSON. The keys are visited as bundle, platform, resource_type.
    VantorRequestBodyGameKey::VisitFields(v);
    v("resource_type", resource_type);
  }
};

class VantorRequestBodyResourceTypeAndPage : public VantorRequestBodyResourceType {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorRequestBodyResourceTypeAndPage";
  std::string page;

  VantorRequestBodyResourceTypeAndPage() = default;
  VantorRequestBodyResourceTypeAndPage(std::string bundle, VantorPlatformType platform, int page,
                                       const std::vector<VantorResourceType>& types);
  template <class V>
  void VisitFields(V& v) {
    VantorRequestBodyResourceType::VisitFields(v);
    v("page", page);
  }
};

class VantorRequestBodyGameIDResourceType {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorRequestBodyGameIDResourceType";
  std::string game_id;
  std::vector<std::string> resource_type;

  VantorRequestBodyGameIDResourceType() = default;
  VantorRequestBodyGameIDResourceType(std::string gameId, const std::vector<VantorResourceType>& types);
  // For types that are already text. Both two-argument overloads accept a braced empty list, so a
  // call with {} as the second argument is ambiguous; pass a typed vector instead.
  VantorRequestBodyGameIDResourceType(std::string gameId, std::vector<std::string> readyTypes);
  template <class V>
  void VisitFields(V& v) {
    v("game_id", game_id);
    v("resource_type", resource_type);
  }
};

class VantorRequestBodyGameResourceList {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorRequestBodyGameResourceList";
  // Entries carry their own resource types, so one request can ask for the icon of one game and
  // for other types of another.
  std::vector<VantorRequestBodyGameIDResourceType> game_ids;

  VantorRequestBodyGameResourceList() = default;
  // Copies the list, so the caller may change its own afterwards. Being explicit keeps a plain
  // vector from turning into a request body unnoticed.
  explicit VantorRequestBodyGameResourceList(const std::vector<VantorRequestBodyGameIDResourceType>& list)
      : game_ids(list) {}
  template <class V>
  void VisitFields(V& v) {
    v("game_ids", game_ids);
  }
};

class VantorRequestBodyGameBroadcast {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorRequestBodyGameBroadcast";
  std::string game_id;
  std::string lang;

  VantorRequestBodyGameBroadcast() = default;
  VantorRequestBodyGameBroadcast(std::string gameId, std::string language)
      : game_id(std::move(gameId)), lang(std::move(language)) {}
  template <class V>
  void VisitFields(V& v) {
    v("game_id", game_id);
    v("lang", lang);
  }
};

// A sample body; no operation sends it.
class VantorRequestBodyExample {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorRequestBodyExample";
  std::string id1;
  std::string id2;

  VantorRequestBodyExample() = default;
  VantorRequestBodyExample(std::string bundle, VantorPlatformType platform);
  template <class V>
  void VisitFields(V& v) {
    v("id1", id1);
    v("id2", id2);
  }
};

// ------------------------------------------------------------------ events

class VantorEventBodyVantorIDs {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorEventBodyVantorIDs";
  std::string game_id;
  std::vector<std::string> resource_ids;

  VantorEventBodyVantorIDs() = default;
  // A copy of the shown resource ids, taken when the entry is made.
  VantorEventBodyVantorIDs(std::string gameId, std::vector<std::string> shownResourceIds)
      : game_id(std::move(gameId)), resource_ids(std::move(shownResourceIds)) {}
  template <class V>
  void VisitFields(V& v) {
    v("game_id", game_id);
    v("resource_ids", resource_ids);
  }
};

class VantorEventBodyDeviceAndVantorIds {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorEventBodyDeviceAndVantorIds";
  std::string device_id;
  std::vector<VantorEventBodyVantorIDs> info;

  VantorEventBodyDeviceAndVantorIds() = default;
  VantorEventBodyDeviceAndVantorIds(std::string deviceId, const std::vector<VantorEventBodyVantorIDs>& ids)
      : device_id(std::move(deviceId)), info(ids) {}
  template <class V>
  void VisitFields(V& v) {
    v("device_id", device_id);
    v("info", info);
  }
};

class VantorEventBodyClientDevice : public VantorRequestBodyGameKey {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorEventBodyClientDevice";
  std::string device_id;

  VantorEventBodyClientDevice() = default;
  VantorEventBodyClientDevice(std::string bundle, VantorPlatformType platform, std::string deviceId)
      : VantorRequestBodyGameKey(std::move(bundle), platform), device_id(std::move(deviceId)) {}
  template <class V>
  void VisitFields(V& v) {
    VantorRequestBodyGameKey::VisitFields(v);
    v("device_id", device_id);
  }
};

class VantorEventBodyGameInstallStart {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorEventBodyGameInstallStart";
  std::string game_id;
  std::string country;
  std::string lang;

  VantorEventBodyGameInstallStart() = default;
  // In the initialiser country(std::move(country)) the outer name is the member and the inner one
  // the parameter, which hides it. In a constructor body the same name would mean the parameter,
  // by then moved from.
  VantorEventBodyGameInstallStart(std::string gameId, std::string country, std::string language)
      : game_id(std::move(gameId)), country(std::move(country)), lang(std::move(language)) {}
  template <class V>
  void VisitFields(V& v) {
    v("game_id", game_id);
    v("country", country);
    v("lang", lang);
  }
};

class VantorEventBodyGameInnerInstallClick {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorEventBodyGameInnerInstallClick";
  std::string game_id;
  std::string vantor_account_id;
  std::string vantor_game_id;
  std::string vantor_broadcast_id;

  VantorEventBodyGameInnerInstallClick() = default;
  // Four strings in a row, in the same order as the fields: game, account, vantor game, broadcast.
  // The compiler cannot catch a swapped pair, so check the order at the call.
  VantorEventBodyGameInnerInstallClick(std::string gameId, std::string accountId, std::string vantorGameId,
                                       std::string broadcastId)
      : game_id(std::move(gameId)),
        vantor_account_id(std::move(accountId)),
        vantor_game_id(std::move(vantorGameId)),
        vantor_broadcast_id(std::move(broadcastId)) {}
  template <class V>
  void VisitFields(V& v) {
    v("game_id", game_id);
    v("vantor_account_id", vantor_account_id);
    v("vantor_game_id", vantor_game_id);
    v("vantor_broadcast_id", vantor_broadcast_id);
  }
};

class VantorEventBodyBroadcastDisplayIds {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorEventBodyBroadcastDisplayIds";
  std::string game_id;
  std::string vantor_broadcast_id;

  VantorEventBodyBroadcastDisplayIds() = default;
  VantorEventBodyBroadcastDisplayIds(std::string gameId, std::string broadcastId)
      : game_id(std::move(gameId)), vantor_broadcast_id(std::move(broadcastId)) {}
  template <class V>
  void VisitFields(V& v) {
    v("game_id", game_id);
    v("vantor_broadcast_id", vantor_broadcast_id);
  }
};

class VantorEventBodyGameFavorite {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorEventBodyGameFavorite";
  std::string game_id;
  // Tag ids rather than tag names, in the form VantorResponseGameInfoAndResource::GetTagIds
  // returns.
  std::vector<std::string> tags;

  VantorEventBodyGameFavorite() = default;
  VantorEventBodyGameFavorite(std::string gameId, std::vector<std::string> tagIds)
      : game_id(std::move(gameId)), tags(std::move(tagIds)) {}
  template <class V>
  void VisitFields(V& v) {
    v("game_id", game_id);
    v("tags", tags);
  }
};

// ------------------------------------------------------------ game records

class VantorResponseResourceInfo {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorResponseResourceInfo";
  // Becomes part of the cache file name, so its characters matter: an id such as "a/b" gives an
  // empty cache name, because the slash is outside the permitted set.
  std::string resource_id;
  // Starts as Icon, so a record whose type was not filled in looks the same as a real icon.
  VantorResourceType resource_type = VantorResourceType::Icon;
  std::string name;  // the file name on the server; the cache keeps its extension
  std::string size;
  std::string md5;  // 32 hex digits of the file's MD5, or empty
  std::string url;

  template <class V>
  void VisitFields(V& v) {
    v("resource_id", resource_id);
    v("resource_type", resource_type);
    v("name", name);
    v("size", size);
    v("md5", md5);
    v("url", url);
  }

  // "<type number>_<resource_id><extension>"; empty when the name is empty
  // or the result is not a plain file name of [A-Za-z0-9_.-].
  std::string GetCacheFileName() const;
  std::string ToString() const;
  std::string Info() const;

  // Searches a list handed in, so it does not depend on who holds the resources. The result shares
  // ownership, which lets a caller keep the record after the list is replaced. logMissingType lets
  // a caller that expects gaps ask without a log entry.
  static std::shared_ptr<VantorResponseResourceInfo> GetResource(
      const std::vector<std::shared_ptr<VantorResponseResourceInfo>>& list, VantorResourceType type,
      bool logMissingType);
};

using VantorResourceInfoPtr = std::shared_ptr<VantorResponseResourceInfo>;

// Lets code ask for a resource by type without knowing whether the holder is a game or a bare
// resource list. GetResource is not const, so a const holder cannot be asked.
class InterfaceResourceInfo {
 public:
  virtual ~InterfaceResourceInfo() = default;
  virtual VantorResourceInfoPtr GetResource(VantorResourceType type, bool logMissingType) = 0;
};

class VantorResponseGameTagInfo {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorResponseGameTagInfo";
  std::string tag_id;
  std::string name;
  template <class V>
  void VisitFields(V& v) {
    v("tag_id", tag_id);
    v("name", name);
  }
};

class VantorResponseGameInfo {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorResponseGameInfo";
  std::string name;
  std::string game_id;
  std::string gtoken;       // the offer-wall reward, a whole number
  std::string gtoken_desc;  // the reward's description
  std::string price;        // empty: free
  std::string url;          // the store link; also names the game's package
  bool interstitial = false;
  std::string install;  // an install count, possibly a range "a-b"
  float rating_value = 0.0f;
  std::string rating_count;

  virtual ~VantorResponseGameInfo() = default;
  template <class V>
  void VisitFields(V& v) {
    v("name", name);
    v("game_id", game_id);
    v("gtoken", gtoken);
    v("gtoken_desc", gtoken_desc);
    v("price", price);
    v("url", url);
    v("interstitial", interstitial);
    v("install", install);
    v("rating_value", rating_value);
    v("rating_count", rating_count);
  }

  virtual std::string ToString() const;
  // Tests for empty text and does not parse: "" is free, while "0" or "0.00" counts as priced.
  bool IsFreeDownload() const { return price.empty(); }
  std::string GetRatingValueShowString() const;
  std::string GetRatingCountShowString() const;
  std::string GetInstallCountShowString() const;
  // The null test comes first and stops the || before the id is read. A record with a name but no
  // game_id counts as empty, since the id is what identifies a game in requests and events.
  static bool IsNullOrEmpty(const VantorResponseGameInfo* record) { return !record || record->game_id.empty(); }
  static bool IsNullOrEmpty(const std::shared_ptr<VantorResponseGameInfo>& r) { return IsNullOrEmpty(r.get()); }
};

class VantorResponseGameInfoAndResource : public VantorResponseGameInfo, public InterfaceResourceInfo {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorResponseGameInfoAndResource";
  std::vector<VantorResourceInfoPtr> resources;
  // Held by value, unlike resources: copying a game copies its tags but shares its resource
  // records.
  std::vector<VantorResponseGameTagInfo> tags;

  template <class V>
  void VisitFields(V& v) {
    // The ten keys of the plain game record come first, then resources and tags.
    VantorResponseGameInfo::VisitFields(v);
    v("resources", resources);
    v("tags", tags);
  }

  std::string ToString() const override;
  std::vector<std::string> GetTagIds() const;
  VantorResourceInfoPtr GetResource(VantorResourceType type, bool logMissingType) override;
  // Turns "&amp;" into "&" in the name.
  void CheckAndFixNullError();
  // Hides both base overloads, so a raw pointer is not accepted through this class. Taking this
  // exact pointer type also avoids building a temporary base shared_ptr for the check.
  static bool IsNullOrEmpty(const std::shared_ptr<VantorResponseGameInfoAndResource>& r) {
    return !r || r->game_id.empty();
  }
};

using VantorGamePtr = std::shared_ptr<VantorResponseGameInfoAndResource>;

// Repairs a game list read from a reply: drops missing entries, fixes every game.
void CheckAndFixGameListNullError(std::vector<VantorGamePtr>& list);

class VantorResponseResourceInfoList : public InterfaceResourceInfo {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorResponseResourceInfoList";
  std::vector<VantorResourceInfoPtr> resources;

  template <class V>
  void VisitFields(V& v) {
    v("resources", resources);
  }
  virtual std::string ToString() const { return "VantorResponseResourceInfoList"; }
  VantorResourceInfoPtr GetResource(VantorResourceType type, bool logMissingType) override;
  // An empty hook: a derived list that needs repair overrides it, and callers can call it without
  // asking for the list's type.
  virtual void CheckAndFixNullError() {}
};

class VantorResponseGameIDResource : public VantorResponseResourceInfoList {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorResponseGameIDResource";
  std::string game_id;

  template <class V>
  void VisitFields(V& v) {
    VantorResponseResourceInfoList::VisitFields(v);
    v("game_id", game_id);
  }
  std::string ToString() const override;
};

class VantorResponseBroadcastInfo {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorResponseBroadcastInfo";
  std::string id;
  std::string content;
  std::string image;  // picture URL
  std::string video;  // video URL
  std::string link;
  int sort = 0;
  std::string type;  // a tolerant flag: the item promotes `game`
  // Null until a reply fills it, so test it before use, even when type says the item promotes a
  // game.
  VantorGamePtr game;

  template <class V>
  void VisitFields(V& v) {
    v("id", id);
    v("content", content);
    v("image", image);
    v("video", video);
    v("link", link);
    v("sort", sort);
    v("type", type);
    v("game", game);
  }

  VantorResourceInfoPtr imageResourceInfo();
  VantorResourceInfoPtr videoResourceInfo();
  bool type_bool() const;
  VantorBroadcastType CheckBroadcastType();
  static bool CheckContainInDisplayTypes(const std::vector<VantorBroadcastType>& types, VantorBroadcastType type);
  static VantorResourceInfoPtr GetResourceInfoFormUrl(const std::string& url, bool isVideo);

 private:
  // VisitFields leaves these three members out, so they are neither read from nor written to JSON.
  // The two pointers start null and the type starts as None, and a change to image or video does
  // not reset them by itself.
  VantorResourceInfoPtr imageResourceInfo_;
  VantorResourceInfoPtr videoResourceInfo_;
  VantorBroadcastType broadcastType_ = VantorBroadcastType::None;
};

using VantorBroadcastPtr = std::shared_ptr<VantorResponseBroadcastInfo>;

// ----------------------------------------------------------------- replies

class VantorResponseBodyBaseMessage {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorResponseBodyBaseMessage";
  // Text because the leading zeros count: "0" is not the success code.
  std::string code;  // "0000": success
  std::string msg;

  virtual ~VantorResponseBodyBaseMessage() = default;
  template <class V>
  void VisitFields(V& v) {
    v("code", code);
    v("msg", msg);
  }

  bool ExplainedValueFlag() const { return explainedValueFlag_; }
  // Same name as the getter, told apart by the argument. It sets the mark alone; ExplainValues is
  // what also runs the repair.
  void ExplainedValueFlag(bool value) { explainedValueFlag_ = value; }

  virtual std::string ToString() const { return ResponeState(); }
  virtual void CheckAndFixNullError() {}
  // The repair call is virtual, so a derived reply's version runs here. The mark is set first and
  // stays set if the repair throws. The mark is not tested inside, so a second call repairs again;
  // a caller that wants one pass has to check ExplainedValueFlag first.
  virtual void ExplainValues() {
    explainedValueFlag_ = true;
    CheckAndFixNullError();
  }
  // Code "0000" with message "ok" gives "{0000,ok}". The parts are not escaped, so this is text
  // for logs, not JSON.
  std::string ResponeState() const { return "{" + code + "," + msg + "}"; }

 private:
  bool explainedValueFlag_ = false;
};

class VantorResponseBodyVantorFlag : public VantorResponseBodyBaseMessage {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorResponseBodyVantorFlag";
  bool enable_promote_other = false;
  std::string enable_cash_ad_banner;
  std::string enable_cash_ad_interstitial;
  std::string enable_cash_ad_rewardedvideo;
  std::string enable_offerwall;
  std::string enable_moregame_interstitial;
  std::string enable_rewardad_interstitial;
  // The raw text of the positions. The list below stays empty until the reply is explained, so
  // filling this field alone changes nothing in it.
  std::string enable_interstitial_pos;
  std::vector<int> enable_interstitial_posList;  // parsed on explanation; not a JSON key
  std::string account_id;
  std::string game_id;
  std::string account_url;
  std::string game_url;

  template <class V>
  void VisitFields(V& v) {
    // Without this call code and msg would stay empty, and a successful reply could not be told
    // from a failed one.
    VantorResponseBodyBaseMessage::VisitFields(v);
    v("enable_promote_other", enable_promote_other);
    v("enable_cash_ad_banner", enable_cash_ad_banner);
    v("enable_cash_ad_interstitial", enable_cash_ad_interstitial);
    v("enable_cash_ad_rewardedvideo", enable_cash_ad_rewardedvideo);
    v("enable_offerwall", enable_offerwall);
    v("enable_moregame_interstitial", enable_moregame_interstitial);
    v("enable_rewardad_interstitial", enable_rewardad_interstitial);
    v("enable_interstitial_pos", enable_interstitial_pos);
    v("account_id", account_id);
    v("game_id", game_id);
    v("account_url", account_url);
    v("game_url", game_url);
  }

  void CheckAndFixNullError() override;
  // Const, so it cannot parse the positions itself: explain the reply before asking.
  bool CheckAllowInterstitialAd(InterstitialAdPosition adPosition) const;
};

class VantorResponseBodyOnVantorGames : public VantorResponseBodyBaseMessage {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorResponseBodyOnVantorGames";
  std::vector<VantorGamePtr> special_games;
  std::vector<VantorGamePtr> inner_games;
  std::vector<VantorGamePtr> ext_games;

  template <class V>
  void VisitFields(V& v) {
    VantorResponseBodyBaseMessage::VisitFields(v);
    v("special_games", special_games);
    v("inner_games", inner_games);
    v("ext_games", ext_games);
  }
  void CheckAndFixNullError() override;
  // Const: the reply's own lists stay as they are and the outcome goes into the caller's list.
  // Entries are pointers, so a game placed there may be the same object the reply holds.
  int SetVantorGameList(std::vector<VantorGamePtr>& list) const;
  bool CheckIfInSpecialGameList(const std::string& gameId) const;
};

class VantorResponseBodyUnVantorGames : public VantorResponseBodyBaseMessage {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorResponseBodyUnVantorGames";
  std::vector<VantorGamePtr> games;

  template <class V>
  void VisitFields(V& v) {
    VantorResponseBodyBaseMessage::VisitFields(v);
    v("games", games);
  }
  // Dropping missing entries can shorten the list, so do not keep an index or iterator into games
  // across the repair. The free function has to be declared above this class, because this inline
  // body calls it.
  void CheckAndFixNullError() override { CheckAndFixGameListNullError(games); }
};

class VantorResponseBodyVantorResources : public VantorResponseBodyBaseMessage {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorResponseBodyVantorResources";
  std::vector<std::shared_ptr<VantorResponseGameIDResource>> results;

  template <class V>
  void VisitFields(V& v) {
    VantorResponseBodyBaseMessage::VisitFields(v);
    v("results", results);
  }
  void CheckAndFixNullError() override;
};

class VantorResponseBodyGameBroadcasts : public VantorResponseBodyBaseMessage {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.VantorResponseBodyGameBroadcasts";
  // The key is "result", while VantorResponseBodyVantorResources uses "results"; mixing them up
  // compiles but leaves the list unfilled.
  std::vector<VantorBroadcastPtr> result;

  template <class V>
  void VisitFields(V& v) {
    VantorResponseBodyBaseMessage::VisitFields(v);
    v("result", result);
  }
  void CheckAndFixNullError() override;
};

}  // namespace VantorSystem
