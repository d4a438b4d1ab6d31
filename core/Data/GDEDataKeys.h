#pragma once
// The key enumerations of the item kinds and unlock kinds. Code classifies a
// record by comparing a member's registered name (engine::EnumName) with the
// record key, so every name here is the key of an asset record. The unlock
// kind CoinAndWatchAd is the record "CoinAndAd": it is registered under that
// name first (and still parses from "CoinAndWatchAd").
#include <optional>
#include <string>
#include <string_view>

enum class GDEItemTypeDataKeys : int {
  None = 0,
  Vehicle = 1,
  Wheel = 2,
  Paint = 3,
  Scene = 4,
  CashPack = 5,
  Kelvor = 6
};

enum class GDEUnlockTypeDataKeys : int { None = 0, Coin = 1, WatchAd = 3, CoinAndWatchAd = 5, Gift = 7 };

// The record key of a member ("CoinAndAd" for CoinAndWatchAd), and back.
std::string GDEKeyOf(GDEItemTypeDataKeys v);
std::string GDEKeyOf(GDEUnlockTypeDataKeys v);
std::optional<GDEItemTypeDataKeys> GDEItemTypeOfKey(std::string_view key);
std::optional<GDEUnlockTypeDataKeys> GDEUnlockTypeOfKey(std::string_view key);
