#pragma once
// Analytics events of the game: names built from word lists and cleaned so
// the analytics facility takes them, counted events with one settings-store
// counter per event text, and the hold-back of the first seconds after the
// start. LumethSington starts the analytics facility once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/core/GameObject.h"

class AnalyticsEvent : public engine::Behaviour {
  KELVOR_TYPE(AnalyticsEvent, engine::Behaviour)

 public:
  std::string analyticsKeyWord;
  bool sendAnalyticsEvnet = true;

  static inline const std::string eventStartHeader = "Event_";
  static inline const std::string eventStartLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Cleaned names keep to these characters and this length (longer or other
  // names are refused by analytics back ends).
  static constexpr std::size_t kMaxNameLength = 40;
  // Events asked for before this real time are sent together at it, in order.
  static constexpr double kHoldBackSeconds = 11.0;

  static inline const std::string _unlock = "Unlock", _upgrade = "Upgrade", _vehicle = "Vehicle", _map = "Map",
                                  _paint = "Paint", _wheel = "Wheel", _gameMode = "GameMode",
                                  _unlockVehicle = "UnlockVehicle", _unlockScene = "UnlockMap",
                                  _unlockPaint = "UnlockPaint", _unlockWheel = "UnlockWheel",
                                  _unlockGameMode = "UnlockGameMode", _upgradeVehicle = "UpgradeVehicle",
                                  _freeCoin = "Free Coins", _addOil = "Add Oil", _flyGift = "Fly Gift",
                                  _clicked = "Clicked", _success = "Success", _coins = "Coins",
                                  _watchAd = "Watch Ad", _gold = "Gold", _by = "By", _byCoins = "ByCoins",
                                  _byWatchAd = "ByWatch Ad", _byGold = "ByGold", _show = "Show",
                                  _showMenu = "Show Menu", _showButton = "Show Button",
                                  _inGamePlay = "InGamePlay", _houseAdBaner = "HouseAdBanner",
                                  _houseAdNewsPanel = "HouseAdNewsPanel",
                                  _houseAdInterstitial = "HouseAdInterstitial";

  // The name as it is sent: trimmed, spaces to "_", "Event_" in front of a
  // name that does not start with an ASCII letter, other characters than
  // [A-Za-z0-9_] to "_", at most kMaxNameLength characters (a trailing
  // "_<count>" is kept when cutting). Empty for a name
  // with nothing left. Logs the error lines of empty and prefixed names.
  static std::string CleanName(const std::string& eventName, bool log = true);

  static void LogEventHit(const std::string& eventName, const std::string& parameterName, int64_t parameterValue);
  static void LogEventName(const std::string& eventCategory);
  static void LogEventName(const std::vector<std::string>& words);
  static void LogToLumeth(const std::string& eventName, const std::string& parameterName, int64_t parameterValue);
  void LogAnalyticsEvent(const std::string& eventCategory);
  // Runs the action when it is given and the switch (or the item's switch) is on.
  static void CheckLogEvent(bool sendAnalyticsEvnet, const std::function<void()>& analyticsEvent);
  static void CheckLogEvent(const AnalyticsEvent* item, const std::function<void()>& analyticsEvent);

  static void LogEventCount(const std::string& itemKey, const std::string& eventType);
  static void LogEventCount(const std::string& eventName);
  static int AddAndGetCountValue(const std::string& countPrefsKey);
  static std::string GetFullAnalyticsKeyName(const std::string& menuAnalyticsName, const std::string& itemAnalyticsKey);
  static std::string InfoBuilder(const std::vector<std::string>& words);

  static void LogItemShowEvent(const std::string& itemType);
  static void LogItemShowEvent(const std::string& itemType, const std::string& keyword);
  static void LogItemShowMenuEvent(const std::string& itemType);
  static void LogItemShowMenuEvent(const std::string& itemType, const std::string& keyword);
  static void LogItemClickEvent(const std::string& itemType);
  static void LogItemClickEvent(const std::string& itemType, const std::string& keyword);
  static void LogItemClickEvent(const std::string& itemType, const std::string& keyword, const std::string& buttonType);
  static void LogItemSuccessEvent(const std::string& itemType);
  static void LogItemSuccessEvent(const std::string& itemType, const std::string& keyword);
  static void LogItemSuccessEvent(const std::string& itemType, const std::string& keyword,
                                  const std::string& buttonType);
  static void LogUnlockItemShowMenuEvent(const std::string& itemType);
  static void LogUnlockItemShowMenuEvent(const std::string& itemType, const std::string& keyword);
  static void LogUnlockItemClickEvent(const std::string& itemType, const std::string& unlockType);
  static void LogUnlockItemClickEvent(const std::string& itemType, const std::string& keyword,
                                      const std::string& unlockType);
  static void LogUnlockItemSuccessEvent(const std::string& itemType, const std::string& unlockType);
  static void LogUnlockItemSuccessEvent(const std::string& itemType, const std::string& keyword,
                                        const std::string& unlockType);
  static void LogUnlockGameModeShowMenu(const std::string& keyword, const std::string& unlockType);
  static void LogUnlockGameModeClick(const std::string& keyword, const std::string& unlockType);
  static void LogUnlockGameModeSuccess(const std::string& keyword, const std::string& unlockType);

  // Sends the held-back events now (at quit).
  static void FlushHeldBack();
  // Events waiting for the end of the hold-back (tests).
  static std::size_t heldBackCount();
  static void ResetForTests();
};

class LumethSington : public engine::Behaviour {
  KELVOR_TYPE(LumethSington, engine::Behaviour)

 public:
  static engine::Ref<LumethSington> _sington;
  engine::analytics::DependencyStatus dependencyStatus = engine::analytics::DependencyStatus::UnavailableOther;
  bool lumethInitialized = false;

  static LumethSington* Sington();
  void InitializeLumeth();
  // The analytics user id of this installation: made once at random and kept
  // in the settings store under "AnalyticsUserId".
  static std::string UserId();

  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;
};
