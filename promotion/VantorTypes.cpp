/*
 * Supplies the name tables behind VantorEnumTraits, one per enumeration, as pairs of text and
 * value. The header's EnumName and IsDefined templates walk a table from front to back, so an
 * enumerator left out here would print as a number and count as undefined. Each table is built on
 * the first call of its Values() and handed out by const reference from then on, so callers share
 * one copy.
 */
#include "promotion/VantorTypes.h"

namespace VantorSystem {

const std::vector<std::pair<std::string, VantorResourceType>>& VantorEnumTraits<VantorResourceType>::Values() {
  // With this table 101 prints as BroadcastImage, while 5 matches no entry: EnumName gives "5" and
  // IsDefined(5) is false.
  static const std::vector<std::pair<std::string, VantorResourceType>> v = {
      {"Icon", VantorResourceType::Icon},
      {"InterstitialHouseAd", VantorResourceType::InterstitialHouseAd},
      {"RectangleHouseAd", VantorResourceType::RectangleHouseAd},
      {"FullScreenHouseAd", VantorResourceType::FullScreenHouseAd},
      {"ShortVideo", VantorResourceType::ShortVideo},
      {"BroadcastImage", VantorResourceType::BroadcastImage},
      {"BroadcastVideo", VantorResourceType::BroadcastVideo}};
  return v;
}

const std::vector<std::pair<std::string, VantorPlatformType>>& VantorEnumTraits<VantorPlatformType>::Values() {
  // Unknown has an entry too, so IsDefined(-1) is true; a caller that needs a real platform has to
  // rule it out itself.
  static const std::vector<std::pair<std::string, VantorPlatformType>> v = {
      {"Unknown", VantorPlatformType::Unknown},
      {"Android", VantorPlatformType::Android},
      {"IOS", VantorPlatformType::IOS},
      {"Android_TapTap", VantorPlatformType::Android_TapTap}};
  return v;
}

const std::vector<std::pair<std::string, VantorBroadcastType>>& VantorEnumTraits<VantorBroadcastType>::Values() {
  // The values run 0, 1, 2, 4, so 3 is not defined: TextAndMedia is a value of its own, not the
  // sum of TextOnly and MediaOnly.
  static const std::vector<std::pair<std::string, VantorBroadcastType>> v = {
      {"None", VantorBroadcastType::None},
      {"TextOnly", VantorBroadcastType::TextOnly},
      {"MediaOnly", VantorBroadcastType::MediaOnly},
      {"TextAndMedia", VantorBroadcastType::TextAndMedia}};
  return v;
}

const std::vector<std::pair<std::string, VantorBannerPosition>>& VantorEnumTraits<VantorBannerPosition>::Values() {
  static const std::vector<std::pair<std::string, VantorBannerPosition>> v = {
      {"Top", VantorBannerPosition::Top}, {"Botton", VantorBannerPosition::Botton}};
  return v;
}

const std::vector<std::pair<std::string, VantorBannerType>>& VantorEnumTraits<VantorBannerType>::Values() {
  static const std::vector<std::pair<std::string, VantorBannerType>> v = {
      {"SmartBanner", VantorBannerType::SmartBanner}, {"Banner", VantorBannerType::Banner}};
  return v;
}

const std::vector<std::pair<std::string, InterstitialAdPosition>>& VantorEnumTraits<InterstitialAdPosition>::Values() {
  static const std::vector<std::pair<std::string, InterstitialAdPosition>> v = {
      {"SplashScreen", InterstitialAdPosition::SplashScreen},
      {"GamePlay", InterstitialAdPosition::GamePlay},
      {"GamePause", InterstitialAdPosition::GamePause},
      {"GameComplete", InterstitialAdPosition::GameComplete},
      {"GameFail", InterstitialAdPosition::GameFail},
      {"ExitDialog", InterstitialAdPosition::ExitDialog}};
  return v;
}

}  // namespace VantorSystem
