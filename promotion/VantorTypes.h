#pragma once
// The enumerations of the promotion protocol. Values are fixed: they travel
// as decimal numbers and appear in cache file names.
#include <string>
#include <utility>
#include <vector>

#include "services/PromotionTypes.h"  // InterstitialAdPosition, VantorBannerType

namespace VantorSystem {

enum class VantorResourceType : int {
  Icon = 0,
  InterstitialHouseAd = 1,
  RectangleHouseAd = 2,
  FullScreenHouseAd = 3,
  ShortVideo = 4,
  BroadcastImage = 101,  // made locally for news items, never requested
  BroadcastVideo = 102,
};

enum class VantorPlatformType : int { Unknown = -1, Android = 0, IOS = 1, Android_TapTap = 2 };

enum class VantorBroadcastType : int { None = 0, TextOnly = 1, MediaOnly = 2, TextAndMedia = 4 };

// Where the house banner hangs: from the top edge or on the bottom edge.
enum class VantorBannerPosition : int { Top = 0, Botton = 1 };

// A house banner request: position and size kind.
struct VantorBannerShowOptions {
  VantorBannerPosition Position = VantorBannerPosition::Top;
  VantorBannerType Size = VantorBannerType::Banner;
  VantorBannerShowOptions() = default;
  VantorBannerShowOptions(VantorBannerPosition position, VantorBannerType size) : Position(position), Size(size) {}
};

// Names and values of each enumeration, for printing and tolerant reading.
template <class E>
struct VantorEnumTraits;

template <>
struct VantorEnumTraits<VantorResourceType> {
  static constexpr const char* fullName = "VantorSystem.VantorResourceType";
  static const std::vector<std::pair<std::string, VantorResourceType>>& Values();
};
template <>
struct VantorEnumTraits<VantorPlatformType> {
  static constexpr const char* fullName = "VantorSystem.VantorPlatformType";
  static const std::vector<std::pair<std::string, VantorPlatformType>>& Values();
};
template <>
struct VantorEnumTraits<VantorBroadcastType> {
  static constexpr const char* fullName = "VantorSystem.VantorBroadcastType";
  static const std::vector<std::pair<std::string, VantorBroadcastType>>& Values();
};
template <>
struct VantorEnumTraits<VantorBannerPosition> {
  static constexpr const char* fullName = "VantorSystem.VantorBannerPosition";
  static const std::vector<std::pair<std::string, VantorBannerPosition>>& Values();
};
template <>
struct VantorEnumTraits<VantorBannerType> {
  static constexpr const char* fullName = "VantorSystem.VantorBannerType";
  static const std::vector<std::pair<std::string, VantorBannerType>>& Values();
};
template <>
struct VantorEnumTraits<InterstitialAdPosition> {
  static constexpr const char* fullName = "VantorSystem.InterstitialAdPosition";
  static const std::vector<std::pair<std::string, InterstitialAdPosition>>& Values();
};

// The member's name; the decimal number for a value without a name.
template <class E>
std::string EnumName(E value) {
  for (const auto& [name, v] : VantorEnumTraits<E>::Values())
    if (v == value) return name;
  return std::to_string(static_cast<int>(value));
}

template <class E>
bool IsDefined(int value) {
  for (const auto& [name, v] : VantorEnumTraits<E>::Values())
    if (static_cast<int>(v) == value) return true;
  return false;
}

}  // namespace VantorSystem
