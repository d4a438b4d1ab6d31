#pragma once
// The promotion library's only channel to the promotion server: one
// operation per server path. Each builds its body, writes it as JSON, signs
// it, POSTs it over HTTPS and calls back with the parsed reply or a failure
// text. An operation returns a request sequence that the caller starts on
// one of its behaviours (StartCoroutine); nothing is sent before that. The
// connector never retries.
//
// The server's host, port, application key and app secret are settings:
// "<data folder>/vantor_server.json"
//   {"host": "promo.example.net", "port": 8090, "appKey": "<32 hex>", "appSecretId": "<32 hex>",
//    "timeoutSeconds": 30, "androidStoreHost": "...", "iosStoreHost": "..."}
// read on first use, or given by SetServerSettings (the executable's command
// line). None of them is ever written to the log: the connector takes the
// host and the key out of every text it logs or hands to a fail callback.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Coroutine.h"
#include "promotion/JsonCustom.h"
#include "promotion/VantorDebug.h"
#include "promotion/VantorMessageBodies.h"

namespace VantorSystem {

struct VantorServerSettings {
  std::string host;
  int port = 8090;
  std::string appKey;       // 32 lower-case hex characters
  std::string appSecretId;  // 32 lower-case hex characters; mixed into the signature only
  // Seconds before a request without reply ends in the fail callback (1 to kMaxTimeoutSeconds).
  static constexpr int kMaxTimeoutSeconds = 600;
  int timeoutSeconds = 30;
  // Largest reply body accepted.
  std::size_t maxReplyBytes = 4u * 1024u * 1024u;
  // Hosts of the two stores' web pages, for the browser form of store links.
  std::string androidStoreHost;
  std::string iosStoreHost;

  // Empty when usable, else what is wrong (never the values themselves).
  std::string Problem() const;
};

class ServerConnector {
 public:
  template <class T>
  using SuccessAction = std::function<void(std::shared_ptr<T>)>;
  using FailAction = std::function<void(const std::string&)>;

  // Paths.
  static constexpr const char* getGameVantorFlagAPI = "/game/promote/enable";
  static constexpr const char* getVantorGameListAPI = "/game/promote/active/list";
  static constexpr const char* getUnVantorGameListAPI = "/game/promote/inactive/list";
  static constexpr const char* getGameResourceListAPI = "/game/resource/list";
  static constexpr const char* getGameBroadcastListApi = "/game/broadcast";
  static constexpr const char* getGetGameAdInfoApi = "/game/adinfo";
  static constexpr const char* sendResourceDisplayedEventApi = "/statistic/resource/show";
  static constexpr const char* sendResourceClickEventApi = "/statistic/resource/click";
  static constexpr const char* sendGameStartEventApi = "/statistic/game/start";
  static constexpr const char* sendGameInstalledEventApi = "/statistic/game/install";
  static constexpr const char* sendGameInnerInstallOtherEventApi = "/statistic/game/innerinstall";
  static constexpr const char* sendGameInnerFirstClickEventApi = "/statistic/game/innerfirstclick";
  static constexpr const char* sendGameInnerEachClickEventApi = "/statistic/game/inneratclick";
  static constexpr const char* sendBroadcastDisplayedEventApi = "/statistic/game/broadcast/show";
  static constexpr const char* sendGameFavoriteTagEventApi = "/statistic/game/favorite";
  static constexpr const char* sendGameRemoveAdCrossAppEventApi = "";

  // The server's certificate is always checked.
  static constexpr bool ignoreSSLCertificate = false;
  // The busy flag of the busy-checked requests.
  static inline bool inActioning = false;

  // --- Settings ---
  static void SetServerSettings(VantorServerSettings settings);
  // Reads the settings file (default "<data folder>/vantor_server.json").
  static bool LoadServerSettings(const std::string& file = std::string());
  // One setting by name, as the executable's command line gives it: "host",
  // "port", "appKey", "appSecretId", "timeoutSeconds", "androidStoreHost",
  // "iosStoreHost". False (and nothing changed) for an unknown name or a
  // value that is not a number where one belongs.
  static bool OverrideServerSetting(std::string_view name, std::string_view value);
  static const VantorServerSettings& serverSettings();
  // "https://<host>:<port>"; empty while no usable settings are known.
  static std::string address();
  static const std::string& appKey() { return serverSettings().appKey; }

  // --- Operations ---
  static engine::Coroutine RequestGameVantorFlag(std::string bundle, VantorPlatformType platform,
                                                 SuccessAction<VantorResponseBodyVantorFlag> success,
                                                 FailAction fail);
  static engine::Coroutine RequestVantorGameList(std::string bundle, VantorPlatformType platform,
                                                 SuccessAction<VantorResponseBodyOnVantorGames> success,
                                                 FailAction fail, std::vector<VantorResourceType> types);
  static engine::Coroutine RequestUnVantorGameList(std::string bundle, VantorPlatformType platform, int page,
                                                   SuccessAction<VantorResponseBodyUnVantorGames> success,
                                                   FailAction fail, std::vector<VantorResourceType> types);
  static engine::Coroutine RequestGameVantorResources(SuccessAction<VantorResponseBodyVantorResources> success,
                                                      FailAction fail,
                                                      std::vector<VantorRequestBodyGameIDResourceType> list);
  static engine::Coroutine RequestGameBroadcastList(std::string gameId, std::string language,
                                                    SuccessAction<VantorResponseBodyGameBroadcasts> success,
                                                    FailAction fail);
  static engine::Coroutine SendDisplayedEvenst(SuccessAction<VantorResponseBodyBaseMessage> success,
                                               FailAction fail, std::vector<VantorEventBodyVantorIDs> ids);
  static engine::Coroutine SendClickEvenst(SuccessAction<VantorResponseBodyBaseMessage> success, FailAction fail,
                                           std::vector<VantorEventBodyVantorIDs> ids);
  static engine::Coroutine SendGameStartEvent(std::string bundle, VantorPlatformType platform,
                                              SuccessAction<VantorResponseBodyBaseMessage> success, FailAction fail);
  static engine::Coroutine SendGameInstalledEvent(std::string gameId, std::string country, std::string language,
                                                  SuccessAction<VantorResponseBodyBaseMessage> success,
                                                  FailAction fail);
  static engine::Coroutine SendGameInnerInstallOtherEvent(std::string gameId, std::string vantorAccountId,
                                                          std::string vantorGameId, std::string vantorBroadcastId,
                                                          SuccessAction<VantorResponseBodyBaseMessage> success,
                                                          FailAction fail);
  static engine::Coroutine SendGameInnerFirstClickEvent(std::string gameId, std::string vantorAccountId,
                                                        std::string vantorGameId, std::string vantorBroadcastId,
                                                        SuccessAction<VantorResponseBodyBaseMessage> success,
                                                        FailAction fail);
  static engine::Coroutine SendGameInnerEachClickEvent(std::string gameId, std::string vantorAccountId,
                                                       std::string vantorGameId, std::string vantorBroadcastId,
                                                       SuccessAction<VantorResponseBodyBaseMessage> success,
                                                       FailAction fail);
  static engine::Coroutine SendBroadcastDisplayEvent(std::string gameId, std::string vantorBroadcastId,
                                                     SuccessAction<VantorResponseBodyBaseMessage> success,
                                                     FailAction fail);
  static engine::Coroutine SendGameFavoriteTagEventEvent(std::string gameId, std::vector<std::string> tagIds,
                                                         SuccessAction<VantorResponseBodyBaseMessage> success,
                                                         FailAction fail);

  // --- Building blocks ---
  static engine::Coroutine SendVantorEvent(std::string api, SuccessAction<VantorResponseBodyBaseMessage> success,
                                           FailAction fail, bool checkActioning,
                                           std::vector<VantorEventBodyVantorIDs> ids);
  static engine::Coroutine SendVantorEvent(std::string api, std::string bundle, VantorPlatformType platform,
                                           SuccessAction<VantorResponseBodyBaseMessage> success, FailAction fail,
                                           bool checkActioning);

  template <class TResponse, class TBody>
  static engine::Coroutine ConnectAPI(std::string api, const TBody& body, SuccessAction<TResponse> success,
                                      FailAction fail, bool checkActioning) {
    // Read on a worker thread: a large reply never holds up a frame.
    auto read = [](const std::string& text) -> std::shared_ptr<void> {
      bool ok = false;
      auto reply = JsonCustom::ToObject<TResponse>(text, ok);
      return ok ? reply : nullptr;
    };
    auto handler = [success = std::move(success), api](std::shared_ptr<void> read) -> bool {
      auto reply = std::static_pointer_cast<TResponse>(read);
      if (!reply || reply->code != "0000") return false;
      try {
        reply->ExplainValues();
        if (success) success(reply);
      } catch (const std::exception& e) {
        VantorDebug::LogError("End Connect:" + api + " success callback Error:" + e.what());
      } catch (...) {
        VantorDebug::LogError("End Connect:" + api + " success callback Error:unknown exception");
      }
      return true;
    };
    return Connect(std::move(api), JsonCustom::ToJsonValue(body), std::move(read), std::move(handler),
                   std::move(fail), checkActioning);
  }

  // Reads a reply text into its object, on a worker thread (so it touches
  // nothing but the text); null when it cannot be read.
  using ReplyReader = std::function<std::shared_ptr<void>(const std::string&)>;
  // Takes the object read, on the main thread; true when it was accepted
  // (the success path ran).
  using ReplyHandler = std::function<bool(std::shared_ptr<void>)>;
  static engine::Coroutine Connect(std::string api, nlohmann::ordered_json body, ReplyReader read,
                                   ReplyHandler onReply, FailAction fail, bool checkActioning);

  // Appends "?timestamp=..&sign=..&appkey=.." to url and returns the body's
  // JSON text. signedOk is false when the signature could not be made.
  static std::string SignConnectUrl(std::string& url, const nlohmann::ordered_json& body, bool& signedOk);
  static std::string GetTimeStamp();
  // SHA-1 over the sorted characters of json + timestamp + secret + key
  // (spaces removed); empty text when the digest fails.
  static std::string GetSign(const std::string& json, const std::string& timeStamp);
  static std::string GetSign(const std::string& json, const std::string& timeStamp, const std::string& appSecret,
                             const std::string& key);
  static std::string GetSHA1(const std::string& text);
  // The characters of text without spaces, sorted as UTF-16 code units and
  // written back as UTF-8 (an unpaired surrogate becomes U+FFFD): the bytes
  // the signature digests.
  static std::string SortedSignText(std::string_view text);
  // The SHA-1 of sorted sign text; empty text (logged) when the digest fails.
  static std::string DigestSorted(std::string_view sorted);
  // Path and query only, the application key masked.
  static std::string CullURLAddress(const std::string& url);
  // A text with the server's host and application key masked.
  static std::string Redact(std::string text);

  // The digest used by GetSHA1 (replaceable to test a digest failure).
  static inline std::function<std::optional<std::string>(std::string_view, std::string* error)> sha1Function;

  template <class A, class... Args>
  static void InvokeAction(const A& action, Args&&... args) {
    if (action) action(std::forward<Args>(args)...);
  }
};

}  // namespace VantorSystem
