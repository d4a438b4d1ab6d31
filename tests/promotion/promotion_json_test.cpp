// Tolerant JSON reading, the debug log and the message records.
#include "engine/core/Log.h"
#include "promotion/JsonCustom.h"
#include "promotion/PromoTestSupport.h"
#include "promotion/VantorDebug.h"
#include "promotion/VantorMessageBodies.h"

using namespace VantorSystem;
using promotest::PromoTest;

namespace {

std::string Fixture(const std::string& name) {
  return testsupport::ReadFile(std::string(KELVOR_TEST_FIXTURES) + "/promotion/" + name);
}

}  // namespace

using JsonTolerance = PromoTest;

// Covers the text conversions that the reply reader builds on. None of them fails the caller:
// unreadable text gives a default value, and for numbers and enums an error line as well.
TEST_F(JsonTolerance, FlagsNumbersAndListsFromText) {
  // Blanks around the word and its case do not matter, but the set of accepted words is narrow:
  // "yes" is false.
  EXPECT_TRUE(JsonCustom::StringForceToBool("  ON "));
  EXPECT_TRUE(JsonCustom::StringForceToBool("1"));
  EXPECT_FALSE(JsonCustom::StringForceToBool("yes"));
  EXPECT_FALSE(JsonCustom::StringForceToBool(""));
  // The second argument is the answer for an empty text.
  EXPECT_TRUE(JsonCustom::StringForceToBool("", true));

  // The text is split at commas after brackets or a pair of quotes are taken off. An empty piece
  // counts as 0 without an error, so "2,4," gives 2, 4, 0 and "[]" gives a single 0, while a
  // wholly empty text gives no entries. A piece that cannot be read, such as "x" or a lone quote,
  // also gives 0 but logs one error.
  struct ListCase {
    const char* text;
    std::vector<int> expected;
    int errors;
  } lists[] = {
      {"", {}, 0},           {"[]", {0}, 0},      {"2,4,", {2, 4, 0}, 0},
      {"\"", {0}, 1},        {"[2, 4]", {2, 4}, 0}, {"\"3\"", {3}, 0},
      {",", {0, 0}, 0},      {"1,x", {1, 0}, 1},
  };
  for (const auto& c : lists) {
    // Cleared for each row so that the count below belongs to this text alone.
    log->Clear();
    EXPECT_EQ(JsonCustom::StringForceToListInt(c.text), c.expected) << c.text;
    EXPECT_EQ(log->Count(engine::LogType::Error), c.errors) << c.text;
  }

  log->Clear();
  // The whole text has to be a number. The leading 12 is not taken on its own.
  EXPECT_EQ(JsonCustom::StringForceToInt("12ab"), 0);
  EXPECT_EQ(log->Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log->Contains("StringTryToParse System.Int32 error. input:(12ab)."));
  EXPECT_EQ(JsonCustom::StringForceToInt(" 42 "), 42);
  EXPECT_FLOAT_EQ(JsonCustom::StringForceToFloat("4.25"), 4.25f);
  EXPECT_EQ(JsonCustom::StringForceToFloat("1e999"), 0.0f);  // not finite: refused

  log->Clear();
  // An enum may arrive as its name or as its number in text, and both are accepted without a log
  // line. A number outside the enum, like 9 below, falls back to Icon and is logged.
  EXPECT_EQ(JsonCustom::StringForceToEnum<VantorResourceType>("ShortVideo"), VantorResourceType::ShortVideo);
  EXPECT_EQ(JsonCustom::StringForceToEnum<VantorResourceType>("4"), VantorResourceType::ShortVideo);
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
  EXPECT_EQ(JsonCustom::StringForceToEnum<VantorResourceType>("9"), VantorResourceType::Icon);
  EXPECT_TRUE(log->Contains(engine::LogType::Error,
                            "StringForceToEnum VantorSystem.VantorResourceType. error. input:(9). return default value:(Icon)"));
}

TEST_F(JsonTolerance, ReplyFieldsReadTolerantlyAndWrongTypesFail) {
  // Whole numbers and texts into flags, texts into numbers, unknown keys skipped.
  bool ok = false;
  // One object mixes the tolerated cases: a number for a flag, text for a float, an enum by name,
  // and an unknown key with nested content that has to be skipped as a whole.
  auto g = JsonCustom::ToObject<VantorResponseGameInfoAndResource>(
      R"({"interstitial":2,"rating_value":"3.5","name":"n","extra":[{"x":1}],"resources":[{"resource_type":"ShortVideo"}]})", ok);
  ASSERT_TRUE(ok && g);
  EXPECT_FALSE(g->interstitial);  // 2 is not 1
  EXPECT_FLOAT_EQ(g->rating_value, 3.5f);
  ASSERT_EQ(g->resources.size(), 1u);
  EXPECT_EQ(g->resources[0]->resource_type, VantorResourceType::ShortVideo);
  // The overload without the success flag, where a null result is the sole sign of failure.
  EXPECT_TRUE(JsonCustom::ToObject<VantorResponseGameInfo>(R"({"interstitial":1})")->interstitial);

  // Each of these fails the whole read, with one error line naming the key.
  struct Bad {
    // "nested" is not JSON but a marker that the loop exchanges for the deep text built below.
    const char* json;
    // Part of the error line that must appear. For a field inside a list it includes the index, as
    // in resources[0].url.
    const char* names;
  } bad[] = {
      {R"({"name":5})", "key name"},
      {R"({"rating_value":1e300})", "key rating_value"},
      {R"({"resources":{"a":1}})", "key resources"},
      {R"({"resources":[{"url":[1]}]})", "key resources[0].url"},
      {R"({"interstitial":null})", "key interstitial"},
      {R"([1,2)", "parse error"},
      {"", "parse error"},
      {"nested", "parse error at line 1, column 257: nested deeper than 256 levels"},
  };
  // One hundred thousand opening brackets. The expected message names column 257, so reading stops
  // at the first bracket past the limit of 256 levels and does not descend through the rest.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  for (const auto& c : bad) {
    log->Clear();
    // Starts as true so that a false afterwards proves the call itself wrote it.
    bool success = true;
    std::string json = std::string(c.json) == "nested" ? deep : std::string(c.json);
    auto r = JsonCustom::ToObject<VantorResponseGameInfoAndResource>(json, success);
    EXPECT_FALSE(success) << c.json;
    EXPECT_EQ(r, nullptr) << c.json;
    EXPECT_EQ(log->Count(engine::LogType::Error), 1) << c.json;
    EXPECT_TRUE(log->Contains("Json To VantorSystem.VantorResponseGameInfoAndResource Error. json: ")) << c.json;
    EXPECT_TRUE(log->Contains(c.names)) << c.json;
  }

  // Huge ints fail rather than wrap.
  EXPECT_EQ(JsonCustom::ToObject<VantorResponseBroadcastInfo>(R"({"sort":3000000000})"), nullptr);
  EXPECT_EQ(JsonCustom::ToObject<VantorResponseBroadcastInfo>(R"({"sort":-3000000000})"), nullptr);
  // The same kind of overflow inside a text takes the tolerant path: the field becomes 0 and the
  // record survives.
  EXPECT_EQ(JsonCustom::ToObject<VantorResponseBroadcastInfo>(R"({"sort":"99999999999"})")->sort, 0);
  EXPECT_EQ(JsonCustom::ToObject<VantorResponseBodyGameBroadcasts>(Fixture("hostile_huge.json")), nullptr);
  EXPECT_EQ(JsonCustom::ToObject<VantorResponseBodyUnVantorGames>(Fixture("hostile_types.json")), nullptr);
}

// A reply within the byte limit may still carry a great many records: past
// the value limit it is refused whole, before any record is made.
TEST_F(JsonTolerance, RepliesWithTooManyValuesAreRefused) {
  // Builds a reply with n empty records, for example {},{},{} for 3, which keeps the text small
  // while the number of values grows.
  auto games = [](size_t n) {
    std::string s = R"({"code":"0000","msg":"ok","inner_games":[)";
    for (size_t i = 0; i < n; ++i) s += i ? ",{}" : "{}";
    return s + "]}";
  };
  bool ok = false;
  auto fits = JsonCustom::ToObject<VantorResponseBodyOnVantorGames>(games(1000), ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(fits->inner_games.size(), 1000u);
  log->Clear();
  // The records alone already reach the limit of 100000, and the surrounding fields take the total
  // past it.
  auto over = JsonCustom::ToObject<VantorResponseBodyOnVantorGames>(games(JsonCustom::kMaxValues), ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(over, nullptr);
  EXPECT_EQ(log->Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log->Contains("holds more than 100000 values"));
}

TEST_F(JsonTolerance, DebugLogPrefixAndSwitch) {
  // The switch is static, so its state is set here and not taken for granted.
  VantorDebug::SetDebug(false);
  VantorDebug::Log("hidden line");
  VantorDebug::PrintMessage("shown line");
  VantorDebug::LogWarning("warned");
  VantorDebug::LogToDoTestInfo("todo");
  EXPECT_FALSE(log->Contains("hidden line"));
  auto infos = log->Messages(engine::LogType::Log);
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_TRUE(infos[0].starts_with("VantorSystem:\tshown line -> Time:")) << infos[0];
  EXPECT_TRUE(log->Contains(engine::LogType::Warning, " <- todo test log -> VantorSystem:\ttodo -> Time:"));
  VantorDebug::SetDebug(true);
  VantorDebug::Log("now visible");
  EXPECT_TRUE(log->Contains(engine::LogType::Log, "VantorSystem:\tnow visible -> Time:"));
  // Left off again for the tests that follow.
  VantorDebug::SetDebug(false);
}

using MessageBodies = PromoTest;

TEST_F(MessageBodies, RequestBodiesCarryScalarsAsText) {
  // Enums are sent as their number in quotes: Unknown is "-1", Icon "0" and ShortVideo "4". The
  // page number is quoted as well.
  EXPECT_EQ(JsonCustom::ToJson(VantorRequestBodyResourceTypeAndPage(
                "com.kelvor.game", VantorPlatformType::Unknown, 3,
                {VantorResourceType::Icon, VantorResourceType::ShortVideo})),
            R"({"bundle":"com.kelvor.game","platform":"-1","resource_type":["0","4"],"page":"3"})");
  VantorEventBodyDeviceAndVantorIds events("dev", {VantorEventBodyVantorIDs("g1", {"17", "18"})});
  EXPECT_EQ(JsonCustom::ToJson(events), R"({"device_id":"dev","info":[{"game_id":"g1","resource_ids":["17","18"]}]})");
  VantorRequestBodyGameResourceList list({VantorRequestBodyGameIDResourceType("g1", std::vector<std::string>{"2"})});
  EXPECT_EQ(JsonCustom::ToJson(list), R"({"game_ids":[{"game_id":"g1","resource_type":["2"]}]})");
}

TEST_F(MessageBodies, SwitchReplyAndInterstitialPositions) {
  auto flag = JsonCustom::ToObject<VantorResponseBodyVantorFlag>(Fixture("flag_ok.json"));
  ASSERT_TRUE(flag);
  // Not explained yet: every position allowed.
  EXPECT_TRUE(flag->CheckAllowInterstitialAd(InterstitialAdPosition::GamePause));
  // Turns the text of `enable_interstitial_pos` into a list of numbers. Until this has run,
  // CheckAllowInterstitialAd ignores the text, which is why GamePause (3) is allowed above and
  // refused below, where the list is 2,4.
  flag->ExplainValues();
  EXPECT_TRUE(flag->ExplainedValueFlag());
  EXPECT_TRUE(flag->enable_promote_other);
  EXPECT_EQ(flag->ResponeState(), "{0000,ok}");
  log->Clear();
  EXPECT_TRUE(flag->CheckAllowInterstitialAd(InterstitialAdPosition::GamePlay));
  EXPECT_FALSE(flag->CheckAllowInterstitialAd(InterstitialAdPosition::GamePause));
  EXPECT_TRUE(log->Contains(engine::LogType::Warning,
                            "CheckAllowInterstitialAd. result:(False) AdPosition:(GamePause:3)   ExplainedValueFlag:(True), "
                            "enable_interstitial_pos:([2,4])\n    enable_interstitial_posList. Count:(2):(2,4)"));

  // Depends on the list rules tested above. An empty text gives an empty list, which restricts
  // nothing. "[]" and "," give lists of zeros, and as positions start at 1 no position matches, so
  // all six are refused.
  struct PosCase {
    const char* pos;
    // Entry i stands for position i + 1, as positions are numbered from 1 to 6.
    bool allowed[6];
  } cases[] = {
      {"", {true, true, true, true, true, true}},
      {"[]", {false, false, false, false, false, false}},
      {"[3]", {false, false, true, false, false, false}},
      {",", {false, false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    VantorResponseBodyVantorFlag f;
    f.enable_interstitial_pos = c.pos;
    f.ExplainValues();
    for (int p = 1; p <= 6; ++p)
      EXPECT_EQ(f.CheckAllowInterstitialAd(static_cast<InterstitialAdPosition>(p)), c.allowed[p - 1])
          << c.pos << " at " << p;
  }
}

TEST_F(MessageBodies, GameListsRepairAndDisplayTexts) {
  auto active = JsonCustom::ToObject<VantorResponseBodyOnVantorGames>(Fixture("active_list.json"));
  ASSERT_TRUE(active);
  // The repairs checked below, to names, tags and null resources, belong to this step, so it has
  // to run before the list is handed out.
  active->ExplainValues();
  std::vector<VantorGamePtr> list;
  EXPECT_EQ(active->SetVantorGameList(list), 2);  // inner (null entry dropped) then ext
  const auto& g = *list[0];
  EXPECT_EQ(g.name, "Road & Rail &amp; Co");  // replaced once, left to right
  EXPECT_TRUE(g.interstitial);
  EXPECT_TRUE(g.tags.empty());
  EXPECT_EQ(g.resources.size(), 2u);  // the null resource is dropped
  EXPECT_EQ(g.GetInstallCountShowString(), "(10,000)");
  EXPECT_EQ(g.GetRatingValueShowString(), "(4.3)");
  EXPECT_EQ(g.GetRatingCountShowString(), "(1200)");
  EXPECT_TRUE(g.IsFreeDownload());
  // With true as the second argument a miss is logged. The two misses below give different texts:
  // one for a game with no resources at all, one for a game that lacks only the wanted type.
  EXPECT_EQ(list[0]->GetResource(VantorResourceType::ShortVideo, true)->resource_id, "17");
  log->Clear();
  EXPECT_EQ(list[1]->GetResource(VantorResourceType::Icon, true), nullptr);
  EXPECT_TRUE(log->Contains(" Empty Resource List, Require Icon"));
  EXPECT_EQ(list[0]->GetResource(VantorResourceType::FullScreenHouseAd, true), nullptr);
  EXPECT_TRUE(log->Contains(" Not Find Target Resource type FullScreenHouseAd"));
  EXPECT_EQ(list[0]->ToString(),
            "id:(g1), name:(Road & Rail &amp; Co), url:(https://store.example.com/store/apps/details?id=com.maker.one&hl=en), "
            "interstitial:(True), resourceCount:(2), tagCount:(0)");

  // A non-empty special list replaces the other two.
  VantorResponseBodyOnVantorGames special;
  special.special_games.push_back(std::make_shared<VantorResponseGameInfoAndResource>());
  special.inner_games = list;
  // `list` is both the source of `inner_games` and the output. The record holds its own copy, so
  // the call can refill `list`, and the result of 1 shows that the old entries were neither kept
  // nor counted.
  EXPECT_EQ(special.SetVantorGameList(list), 1);
  VantorResponseGameInfo plain;
  plain.install = "500";
  EXPECT_EQ(plain.GetInstallCountShowString(), "(500)");
}

TEST_F(MessageBodies, NewsItemsTypesAndMediaRecords) {
  struct UrlCase {
    // The first address has a slash inside its query, so cutting at the last slash alone would
    // give "def". The query has to go first.
    const char* url;
  } urls[] = {{"https://cdn.example.com/news/p/banner.jpg?sig=abc/def"}, {"https://cdn.example.com/news/p/banner.jpg"}};
  for (const auto& c : urls) {
    // Passing false asks for an image record. The file name without its extension becomes the
    // resource id.
    auto info = VantorResponseBroadcastInfo::GetResourceInfoFormUrl(c.url, false);
    EXPECT_EQ(info->name, "banner.jpg") << c.url;
    EXPECT_EQ(info->resource_id, "banner") << c.url;
    EXPECT_EQ(info->resource_type, VantorResourceType::BroadcastImage);
    EXPECT_EQ(info->GetCacheFileName(), "101_banner.jpg");
  }
  VantorResponseBroadcastInfo item;
  item.content = "hello";
  item.video = "https://cdn.example.com/v.mp4";
  // The type is worked out from the fields that are filled: text plus a video address makes
  // TextAndMedia. With no image address set, the image record is null.
  EXPECT_EQ(item.CheckBroadcastType(), VantorBroadcastType::TextAndMedia);
  EXPECT_EQ(item.videoResourceInfo()->resource_type, VantorResourceType::BroadcastVideo);
  EXPECT_EQ(item.imageResourceInfo(), nullptr);
  VantorResponseBroadcastInfo empty;
  EXPECT_EQ(empty.CheckBroadcastType(), VantorBroadcastType::None);
  empty.content = "later";
  EXPECT_EQ(empty.CheckBroadcastType(), VantorBroadcastType::TextOnly);  // None is worked out again
  using T = VantorBroadcastType;
  // An empty list of display types lets everything through, and so does a list that contains None.
  // Otherwise the type must be listed itself.
  EXPECT_TRUE(VantorResponseBroadcastInfo::CheckContainInDisplayTypes({}, T::TextOnly));
  EXPECT_TRUE(VantorResponseBroadcastInfo::CheckContainInDisplayTypes({T::MediaOnly, T::None}, T::TextOnly));
  EXPECT_FALSE(VantorResponseBroadcastInfo::CheckContainInDisplayTypes({T::MediaOnly}, T::TextOnly));
}
