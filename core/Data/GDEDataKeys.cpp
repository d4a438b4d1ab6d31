/*
 * Ties the members of the two enumerations to record keys through the engine's table of enum
 * names. The names are registered during static initialisation, and the four functions below only
 * look them up, so they depend on that registration having run.
 */
#include "core/Data/GDEDataKeys.h"

#include "engine/core/Reflection.h"

namespace {
// The constant exists so that its initialiser runs the registration. The order of static
// initialisers across source files is not fixed, so one elsewhere can't count on these names.
const bool kRegistered = [] {
  engine::RegisterEnum<GDEItemTypeDataKeys>("GDEItemTypeDataKeys", {{"None", GDEItemTypeDataKeys::None},
                                                                    {"Vehicle", GDEItemTypeDataKeys::Vehicle},
                                                                    {"Wheel", GDEItemTypeDataKeys::Wheel},
                                                                    {"Paint", GDEItemTypeDataKeys::Paint},
                                                                    {"Scene", GDEItemTypeDataKeys::Scene},
                                                                    {"CashPack", GDEItemTypeDataKeys::CashPack},
                                                                    {"Kelvor", GDEItemTypeDataKeys::Kelvor}});
  // The first name of a value is its printed name: "CoinAndAd" is the key of
  // the record; "CoinAndWatchAd" stays accepted when parsing.
  engine::RegisterEnum<GDEUnlockTypeDataKeys>("GDEUnlockTypeDataKeys",
                                              {{"None", GDEUnlockTypeDataKeys::None},
                                               {"Coin", GDEUnlockTypeDataKeys::Coin},
                                               {"WatchAd", GDEUnlockTypeDataKeys::WatchAd},
                                               {"CoinAndAd", GDEUnlockTypeDataKeys::CoinAndWatchAd},
                                               {"CoinAndWatchAd", GDEUnlockTypeDataKeys::CoinAndWatchAd},
                                               {"Gift", GDEUnlockTypeDataKeys::Gift}});
  return true;
}();
}  // namespace

// The result is the first name registered for the value, so the order of the entries above decides
// which key is looked up.
std::string GDEKeyOf(GDEItemTypeDataKeys v) { return engine::EnumName(v); }
std::string GDEKeyOf(GDEUnlockTypeDataKeys v) { return engine::EnumName(v); }

std::optional<GDEItemTypeDataKeys> GDEItemTypeOfKey(std::string_view key) {
  return engine::EnumParse<GDEItemTypeDataKeys>(key);
}
// Key to member and back may change the text: "CoinAndWatchAd" parses to CoinAndWatchAd, whose key
// is "CoinAndAd".
std::optional<GDEUnlockTypeDataKeys> GDEUnlockTypeOfKey(std::string_view key) {
  return engine::EnumParse<GDEUnlockTypeDataKeys>(key);
}
