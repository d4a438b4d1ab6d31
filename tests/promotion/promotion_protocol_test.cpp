// The signed promotion protocol against an HTTPS promotion server on loopback.
#include <algorithm>
#include <regex>

#include "engine/media/Digest.h"
#include "engine/net/WebRequest.h"
#include "promotion/PromoServerFixture.h"
#include "promotion/PromoTestServer.h"
#include "promotion/PromoTestSupport.h"
#include "promotion/ServerConnector.h"
#include "promotion/VantorResourceInfoLoader.h"
#include "promotion/VantorSystemManagers.h"

using namespace VantorSystem;
using promotest::kAppKey;
using promotest::kSecret;
using promotest::PromoTest;
using promotest::Reply;
using promotest::RunUntilReal;

namespace {

// Returns the raw bytes of a fixture below the compile-time fixture folder. The same bytes serve
// as the server's reply and as part of an expected text, so changing a fixture file can change
// what a test expects.
std::string Fixture(const std::string& name) {
  return testsupport::ReadFile(std::string(KELVOR_TEST_FIXTURES) + "/promotion/" + name);
}

}  // namespace

// ------------------------------------------------------------- signature

using Signature = PromoTest;

TEST_F(Signature, MatchesValuesComputedByHand) {
  // The signature is the SHA-1, in 40 lower-case hex digits, of body, timestamp, secret and key
  // joined into one text, with the spaces dropped and the characters sorted.
  EXPECT_EQ(ServerConnector::GetSign(R"({"bundle":"com.kelvor.game","platform":"0"})", "1700000000000", kSecret, kAppKey),
            "14ce6b6cea744ad573ed066a1144d25c978df21b");
  // Outside the basic plane: sorted code units leave two unpaired halves
  // (written as U+FFFD) and one pair that comes back together.
  std::string body = "{\"name\":\"Kelvor \xF0\x9F\x98\x80\xF0\x9F\x92\xA9 M\xC3\xBCll\"}";
  EXPECT_EQ(ServerConnector::GetSign(body, "1700000000000", kSecret, kAppKey),
            "dbee4a9eda55c766afcda22831011d6559d1eb12");
  std::string sorted = ServerConnector::SortedSignText(body);
  // Worked through in UTF-16: the two emoji are D83D DE00 and D83D DCA9. Sorted, the four halves
  // read D83D D83D DCA9 DE00, so the middle two form U+1F4A9 and the outer two are left alone,
  // each written as EF BF BD. The u-umlaut, 00FC, sorts below all of them and so comes first in
  // this ending.
  EXPECT_TRUE(sorted.ends_with("\xC3\xBC\xEF\xBF\xBD\xF0\x9F\x92\xA9\xEF\xBF\xBD"));
  // A single emoji sorts to D83D DE00, the order it already had, so its pair survives and no
  // replacement character enters the digest.
  EXPECT_EQ(ServerConnector::GetSign("{\"n\":\"\xF0\x9F\x98\x80\"}", "1", kSecret, kAppKey),
            "269a709b2a3c4ac311274ae4a3654b569d09d05e");
  // Spaces and key order do not matter.
  EXPECT_EQ(ServerConnector::GetSign(R"({ "platform" : "0", "bundle":"com.kelvor.game" })", "1700000000000", kSecret, kAppKey),
            "14ce6b6cea744ad573ed066a1144d25c978df21b");
}

// Request bodies as the manager sends them, of 2 KB and past the signer's
// stack buffer, and runs of equal bytes around its eight-byte stores; the
// expected values come from an independent sort and digest of the same text.
TEST_F(Signature, KnownSignaturesOfRequestBodies) {
  // Adds whole entries until the text is long enough, then cuts it to exactly the size asked for.
  // The result usually breaks off in the middle of an entry and never gets its closing brackets,
  // which is fine because GetSign takes the body as plain text.
  auto body = [](std::size_t size) {
    std::string json = R"({"game_ids":[)";
    for (int i = 0; json.size() < size; ++i)
      json += std::string(i ? "," : "") + R"({"game_id":"game)" + std::to_string(100000 + i) +
              R"(","resource_type":["0","4","5"]})";
    return json.substr(0, size);
  };
  struct Case {
    std::string json;
    const char* timeStamp;
    const char* sign;
  };
  // 2048 is a multiple of eight, while 2053 leaves five bytes over. In the last body the runs are
  // eight quotes, sixteen a's and seven b's: exactly one step, exactly two, and one byte short of
  // a step.
  const Case cases[] = {
      {body(2048), "1700000000000", "0018b2880071c898f63d6d6facbc390546863523"},
      {body(2053), "1700000000000", "a01dad8f36a45b3e0d650382e6b5ebac16b084d7"},
      {body(20000), "1700000000000", "db48139e2a57c4c6c75b8fbd91f4efa8a1c91949"},
      {std::string(8, '"') + std::string(16, 'a') + std::string(7, 'b'), "1", "f01ddd997094472e7cedf68db1073de8411c3900"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ServerConnector::GetSign(c.json, c.timeStamp, kSecret, kAppKey), c.sign) << c.json.size();
}

// The counted ASCII path against a plain sort, at every length around its
// eight-byte steps and with a non-ASCII byte at each place of a step (which
// sends the whole text to the decoding path).
TEST_F(Signature, CountedAsciiMatchesAPlainSort) {
  // Reference for ASCII text only. It sorts by char, whose signedness depends on the platform, so
  // bytes from 0x80 up could land before or after the letters. Of the white space it drops only
  // the blank, which matches the signer for the texts used here.
  auto plain = [](std::string t) {
    std::erase(t, ' ');
    std::sort(t.begin(), t.end());
    return t;
  };
  std::string text;
  // The text is checked before it grows, so the first round covers the empty text and the last one
  // a text of 39 bytes.
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(ServerConnector::SortedSignText(text), plain(text)) << text;
    // Sorting covers the whole joined text, not just the body: the digits of the timestamp and the
    // characters of secret and key are mixed in among those of the body.
    EXPECT_EQ(ServerConnector::GetSign(text, "17", kSecret, kAppKey),
              *engine::Sha1Hex(plain(text + "17" + kSecret + kAppKey)));
    // Every third byte, from the first on, is a space; the others run through printable ASCII from
    // 33 to 126. For i = 1 the byte is 33 + 37 = 70, for i = 2 it is 33 + 74 = 107. The spaces
    // make the number of bytes kept differ from the number read.
    text += static_cast<char>(i % 3 == 0 ? ' ' : 33 + (i * 37) % 94);
  }
  const std::string body = R"({"bundle":"com.kelvor.game","info":[{"game_id":"1001"}]})";
  // Sixteen insert positions cover two full eight-byte steps, so the non-ASCII character also
  // turns up after a first step without one.
  for (std::size_t at = 0; at < 16; ++at) {
    std::string mixed = body;
    mixed.insert(at, "\xC3\xBC");
    const std::string sorted = ServerConnector::SortedSignText(mixed);
    // U+00FC is greater than any ASCII character, so it ends up last wherever it was inserted. It
    // is appended by hand because the plain sort cannot be relied on for its two bytes.
    EXPECT_EQ(sorted, plain(body) + "\xC3\xBC") << at;
    // The joined text goes to GetSHA1 unsorted, so the digests agree only if GetSHA1 sorts and
    // drops spaces in the same way as GetSign.
    EXPECT_EQ(ServerConnector::GetSign(mixed, "1700000000000", kSecret, kAppKey),
              ServerConnector::GetSHA1(mixed + "1700000000000" + kSecret + kAppKey));
  }
}

TEST_F(Signature, UrlCarriesTimestampSignAndKey) {
  std::string url = ServerConnector::address() + "/game/promote/enable";
  EXPECT_EQ(url, "https://127.0.0.1:8090/game/promote/enable");
  // An ordered_json keeps its members in insertion order, which is what lets the test compare the
  // serialized body as exact text.
  nlohmann::ordered_json body = JsonCustom::ToJsonValue(VantorRequestBodyGameKey("com.kelvor.game", VantorPlatformType::Android));
  bool ok = false;
  // SignConnectUrl does two things: it appends the query to the url passed in, and it returns the
  // body text that was signed. The url must therefore still be bare when it goes in.
  std::string json = ServerConnector::SignConnectUrl(url, body, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(json, R"({"bundle":"com.kelvor.game","platform":"0"})");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(url, m, std::regex(R"(https://127\.0\.0\.1:8090/game/promote/enable\?timestamp=(\d{13})&sign=([0-9a-f]{40})&appkey=(\w+))")))
      << url;
  // Recomputes the signature from the timestamp found in the query and the returned text. Signing
  // with one timestamp and sending another would fail here.
  EXPECT_EQ(m[2].str(), ServerConnector::GetSign(json, m[1].str(), kSecret, kAppKey));
  EXPECT_EQ(m[3].str(), kAppKey);
  // CullURLAddress prepares a url for display, and the application key must not survive in it.
  EXPECT_EQ(ServerConnector::CullURLAddress(url).find(kAppKey), std::string::npos);
}

TEST_F(Signature, SettingsAreCheckedAndReadFromTheDataFolder) {
  testsupport::WriteFile(dir / "vantor_server.json",
                         std::string(R"({"host":"promo.example.net","port":9443,"appKey":")") + kAppKey +
                             R"(","appSecretId":")" + kSecret + R"("})");
  EXPECT_TRUE(ServerConnector::LoadServerSettings());
  EXPECT_EQ(ServerConnector::address(), "https://promo.example.net:9443");
  // This file has a key of three characters and names no secret. The load fails, and the address
  // built from the earlier good file must not linger.
  testsupport::WriteFile(dir / "vantor_server.json", R"({"host":"promo.example.net","appKey":"ABC"})");
  EXPECT_FALSE(ServerConnector::LoadServerSettings());
  EXPECT_EQ(ServerConnector::address(), "");
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "appKey is not 32 lower-case hex characters"));
  // The command line overrides single settings.
  EXPECT_TRUE(ServerConnector::OverrideServerSetting("appKey", kAppKey));
  EXPECT_TRUE(ServerConnector::OverrideServerSetting("appSecretId", kSecret));
  EXPECT_TRUE(ServerConnector::OverrideServerSetting("port", "8443"));
  // The leading digits of "80a" must not be taken as port 80. The address checked below still has
  // 8443, so a refused override leaves the old value in place.
  EXPECT_FALSE(ServerConnector::OverrideServerSetting("port", "80a"));
  EXPECT_FALSE(ServerConnector::OverrideServerSetting("colour", "red"));
  // The host was not among the overrides, yet it appears here: a failed load empties address() but
  // does not lose the host.
  EXPECT_EQ(ServerConnector::address(), "https://promo.example.net:8443");

  // The time-out is range-checked; numbers must be whole and in range.
  const std::string good = std::string(R"({"host":"promo.example.net","appKey":")") + kAppKey +
                           R"(","appSecretId":")" + kSecret + R"(",)";
  // All other settings in these files are valid, so each load can fail only on the one value
  // added. 1e300 fits no integer type, and converting it to one is undefined in C++, so the range
  // has to be checked before any conversion.
  for (const char* bad : {R"("timeoutSeconds":0)", R"("timeoutSeconds":-5)", R"("timeoutSeconds":100000)",
                          R"("timeoutSeconds":1e300)", R"("port":1e300)", R"("timeoutSeconds":2.5)"}) {
    SCOPED_TRACE(bad);
    // Without this, the error logged for the previous value would satisfy the check for the
    // current one.
    log->Clear();
    testsupport::WriteFile(dir / "vantor_server.json", good + bad + "}");
    EXPECT_FALSE(ServerConnector::LoadServerSettings());
    EXPECT_EQ(ServerConnector::address(), "");
    // Five of the values belong to the time-out and one to the port, so either name is accepted in
    // the message.
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "timeoutSeconds") || log->Contains(engine::LogType::Error, "port"));
  }
}

// ------------------------------------------------------------- requests

struct Connector : promotest::ServerTest {
  // The base settings are applied first and only the reply limit is then changed. At 65536 bytes
  // it lies well below the 102402 bytes of the oversize case.
  void Prepare(VantorServerSettings& s) override {
    ServerTest::Prepare(s);
    s.maxReplyBytes = 64 * 1024;
  }
};

TEST_F(Connector, EveryFailureKindReachesTheFailCallback) {
  const std::string api = ServerConnector::sendResourceClickEventApi;
  struct Case {
    const char* name;
    Reply reply;
    std::string failStartsWith;
  } cases[] = {
      {"success", {R"({"code":"0000","msg":"ok"})"}, ""},
      {"code 2001", {Fixture("flag_2001.json")}, " www.Text " + Fixture("flag_2001.json")},
      {"malformed", {R"({"code":"0000",)"}, R"( www.Text {"code":"0000",)"},
      {"empty body", {""}, " www.Text "},
      {"wrong types", {R"({"code":{"x":1}})"}, " www.Text "},
      {"http error", {"boom", 500}, "www.Error:HTTP/1.1 500"},
      {"slow", {R"({"code":"0000"})", 200, 4000}, "www.Error:Request timeout"},
      {"oversize", {std::string(100 * 1024, ' ') + "{}"}, "www.Error:"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->SetReply(api, c.reply);
    log->Clear();
    bool done = false, succeeded = false;
    std::string failText;
    std::shared_ptr<VantorResponseBodyBaseMessage> reply;
    // Both callbacks set done, so the wait ends whichever is called, and succeeded tells the two
    // apart.
    m->StartCoroutine(ServerConnector::SendClickEvenst(
        [&](std::shared_ptr<VantorResponseBodyBaseMessage> r) { reply = r; succeeded = done = true; },
        [&](const std::string& t) { failText = t; done = true; },
        {VantorEventBodyVantorIDs("g1", {"17"})}));
    ASSERT_TRUE(RunUntilReal([&] { return done; }));
    if (c.failStartsWith.empty()) {
      ASSERT_TRUE(succeeded) << failText;
      EXPECT_TRUE(reply->ExplainedValueFlag());
      EXPECT_EQ(reply->code, "0000");
    } else {
      EXPECT_FALSE(succeeded);
      EXPECT_TRUE(failText.starts_with(c.failStartsWith)) << failText.substr(0, 200);
    }
    // Checked after every case, because the failure paths write to the log as well and none of
    // them may reveal the server's address.
    EXPECT_FALSE(log->Contains("127.0.0.1"));
  }
  // The device identifier travelled to the server but never into a log line.
  std::string device = engine::Platform::deviceUniqueIdentifier();
  auto got = server->received();
  ASSERT_FALSE(got.empty());
  EXPECT_TRUE(got.back().signOk);
  EXPECT_NE(got.back().body.find(device), std::string::npos);
  server->SetReply(api, {Fixture("flag_2001.json")});
  log->Clear();
  bool done = false;
  // A missing success callback and an empty event list are both allowed. The 2001 reply forces the
  // failure path, which is the one that logs the request body.
  m->StartCoroutine(ServerConnector::SendClickEvenst(nullptr, [&](const std::string&) { done = true; }, {}));
  ASSERT_TRUE(RunUntilReal([&] { return done; }));
  // The logged body keeps its structure, with the identifier's value replaced by a marker, so the
  // log still shows which fields were sent.
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Fail Request:\n json:({\"device_id\":\"(hidden)\",\"info\":[]})."));
  EXPECT_TRUE(log->Contains("ignoreSSLCertificate:(False)."));
  for (const auto& e : log->Entries()) EXPECT_EQ(e.message.find(device), std::string::npos) << e.message;
}

TEST_F(Connector, BusyFlagRefusesASecondRequest) {
  // The delayed reply keeps the first request open long enough for the second to run into it.
  server->SetReply(ServerConnector::getGameVantorFlagAPI, {Fixture("flag_ok.json"), 200, 150});
  std::vector<std::string> events;
  std::shared_ptr<VantorResponseBodyVantorFlag> flag;
  auto start = [&](int n) {
    m->StartCoroutine(ServerConnector::RequestGameVantorFlag(
        "com.kelvor.game", VantorPlatformType::Android,
        [&, n](std::shared_ptr<VantorResponseBodyVantorFlag> r) { flag = r; events.push_back("ok" + std::to_string(n)); },
        [&, n](const std::string& t) { events.push_back(t + std::to_string(n)); }));
  };
  start(1);
  // Set as soon as the coroutine is started, before any frame has run. Otherwise two requests
  // started in the same frame would both get through.
  EXPECT_TRUE(ServerConnector::inActioning);
  EXPECT_TRUE(m->inActioning());
  start(2);
  // The refusal arrives inside the call to start(2), again without a frame. The size is asserted
  // because the next line indexes the list.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], "Wait For Last One Request2");
  // The refused request is never sent.
  ASSERT_TRUE(RunUntilReal([&] { return events.size() == 2; }));
  EXPECT_EQ(events[1], "ok1");
  EXPECT_EQ(server->Count(ServerConnector::getGameVantorFlagAPI), 1);
  EXPECT_FALSE(ServerConnector::inActioning);
  ASSERT_TRUE(flag);
  EXPECT_EQ(flag->enable_interstitial_posList, (std::vector<int>{2, 4}));
  EXPECT_EQ(flag->game_id, "g100");

  // A success callback may start the next busy-checked request at once; the
  // flag stays set until that one's reply.
  bool firstDone = false, secondDone = false;
  m->StartCoroutine(ServerConnector::RequestUnVantorGameList(
      "com.kelvor.game", VantorPlatformType::Android, 1,
      [&](std::shared_ptr<VantorResponseBodyUnVantorGames>) {
        // For this request to be accepted, the flag must already be free when the success callback
        // runs. The outer request must also not clear it again afterwards, since it then belongs
        // to the inner one. The inner fail callback is null, so a refusal would only show as
        // secondDone never being set.
        m->StartCoroutine(ServerConnector::RequestGameVantorFlag(
            "com.kelvor.game", VantorPlatformType::Android,
            [&](std::shared_ptr<VantorResponseBodyVantorFlag>) { secondDone = true; }, nullptr));
        firstDone = true;
      },
      nullptr, {VantorResourceType::Icon}));
  ASSERT_TRUE(RunUntilReal([&] { return firstDone; }));
  // One more frame gives the outer coroutine the chance to finish, so a late release of the flag
  // would show in the checks below.
  engine::Runtime::Step();
  EXPECT_FALSE(secondDone);
  EXPECT_TRUE(ServerConnector::inActioning);
  ASSERT_TRUE(RunUntilReal([&] { return secondDone; }));
  EXPECT_FALSE(ServerConnector::inActioning);

  // A request stopped by its caller while it waits calls nobody back and
  // gives the flag back; the next one is sent at once.
  bool called = false;
  m->StartCoroutine(ServerConnector::RequestGameVantorFlag(
      "com.kelvor.game", VantorPlatformType::Android, [&](auto) { called = true; },
      [&](const std::string&) { called = true; }));
  // One frame gets the request under way, so that the stop hits it while it is waiting.
  engine::Runtime::Step();
  m->StopAllCoroutines();
  // The predicate never holds; the call just keeps frames running for a while, so that a late
  // callback would be noticed.
  RunUntilReal([] { return false; }, 0.4);
  EXPECT_FALSE(called);
  EXPECT_FALSE(ServerConnector::inActioning);
  std::vector<std::string> texts;
  // Both callbacks write to the same list, so comparing it with a single "ok" also rules out a
  // busy refusal.
  m->StartCoroutine(ServerConnector::RequestGameVantorFlag(
      "com.kelvor.game", VantorPlatformType::Android, [&](auto) { texts.push_back("ok"); },
      [&](const std::string& t) { texts.push_back(t); }));
  ASSERT_TRUE(RunUntilReal([&] { return texts.size() == 1; }));
  EXPECT_EQ(texts, (std::vector<std::string>{"ok"}));
  EXPECT_FALSE(ServerConnector::inActioning);
}

TEST_F(Connector, CallbackExceptionsAndDigestFailures) {
  bool failed = false;
  m->StartCoroutine(ServerConnector::SendGameStartEvent(
      "com.kelvor.game", VantorPlatformType::Android,
      [](std::shared_ptr<VantorResponseBodyBaseMessage>) { throw std::runtime_error("card gone"); },
      [&](const std::string&) { failed = true; }));
  ASSERT_TRUE(RunUntilReal([&] { return log->Contains("success callback Error:"); }));
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "End Connect:/statistic/game/start success callback Error:card gone"));
  // An exception in the success callback is logged but does not turn the request into a failure.
  // The extra frames leave time for a fail call that should not come.
  engine::Runtime::RunFrames(3);
  EXPECT_FALSE(failed);

  // A fail callback that throws is caught and logged with the path and
  // query (key masked), and the busy flag is released.
  server->SetReply(ServerConnector::getGameVantorFlagAPI, {Fixture("flag_2001.json")});
  m->StartCoroutine(ServerConnector::RequestGameVantorFlag(
      "com.kelvor.game", VantorPlatformType::Android, nullptr,
      [](const std::string&) { throw std::runtime_error("fail handler broke"); }));
  ASSERT_TRUE(RunUntilReal([&] { return log->Contains("Exception:fail handler broke"); }));
  // The line is checked in two pieces because the timestamp and signature between them change with
  // each run.
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Connect /game/promote/enable?timestamp="));
  EXPECT_TRUE(log->Contains("&appkey=(appkey), Exception:fail handler broke"));
  EXPECT_FALSE(ServerConnector::inActioning);

  // No digest, no request.
  ServerConnector::sha1Function = [](std::string_view, std::string* error) -> std::optional<std::string> {
    *error = "no digest";
    return std::nullopt;
  };
  std::string failText;
  int before = static_cast<int>(server->received().size());
  m->StartCoroutine(ServerConnector::RequestGameVantorFlag("com.kelvor.game", VantorPlatformType::Android, nullptr,
                                                              [&](const std::string& t) { failText = t; }));
  // A few frames are enough, as nothing has to travel over the network before the fail callback
  // runs.
  engine::Runtime::RunFrames(3);
  EXPECT_EQ(failText, "SHA1 Error: request not sent");
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "SHA1 Error:no digest"));
  EXPECT_FALSE(ServerConnector::inActioning);
  EXPECT_EQ(static_cast<int>(server->received().size()), before);
}

TEST_F(Connector, HostileRepliesAreRefusedWithoutCrashing) {
  struct Case {
    const char* api;
    std::string body;
  } cases[] = {
      {ServerConnector::getUnVantorGameListAPI, Fixture("hostile_types.json")},
      {ServerConnector::getGameBroadcastListApi, Fixture("hostile_huge.json")},
      {ServerConnector::getGameBroadcastListApi, R"({"code":"0000","result":[null,{"id":"n","game":null}]})"},
      {ServerConnector::getGameResourceListAPI, R"({"code":"0000","results":[{"game_id":"g","resources":[{"resource_id":"../x","name":"../../etc/passwd"}]}]})"},
  };
  int accepted = 0, refused = 0;
  for (auto& c : cases) {
    server->SetReply(c.api, {c.body});
    bool done = false;
    auto fail = [&](const std::string&) { ++refused; done = true; };
    // The conversion to std::string compares the paths by content; two const char pointers would
    // be compared by address.
    if (std::string(c.api) == ServerConnector::getUnVantorGameListAPI)
      m->StartCoroutine(ServerConnector::RequestUnVantorGameList(
          "b", VantorPlatformType::Android, 1, [&](auto) { ++accepted; done = true; }, fail, {}));
    else if (std::string(c.api) == ServerConnector::getGameBroadcastListApi)
      m->StartCoroutine(ServerConnector::RequestGameBroadcastList(
          "g100", "English", [&](std::shared_ptr<VantorResponseBodyGameBroadcasts> r) {
            // Of the two entries sent, only one may remain in the list.
            EXPECT_EQ(r->result.size(), 1u);
            ++accepted;
            done = true;
          }, fail));
    else
      m->StartCoroutine(ServerConnector::RequestGameVantorResources(
          [&](std::shared_ptr<VantorResponseBodyVantorResources> r) {
            // Read, but the hostile name yields no cache file name.
            EXPECT_EQ(r->results.at(0)->resources.at(0)->GetCacheFileName(), "");
            ++accepted;
            done = true;
          }, fail, {VantorRequestBodyGameIDResourceType("g", std::vector<VantorResourceType>{VantorResourceType::Icon})}));
    ASSERT_TRUE(RunUntilReal([&] { return done; }));
  }
  EXPECT_EQ(refused, 2);
  EXPECT_EQ(accepted, 2);
}

TEST_F(Connector, DownloadedPicturesAndVideosLandInTheCache) {
  std::string icon = Fixture("icon.png"), clip = Fixture("clip.mp4");
  server->SetFile("icon.png", icon);
  server->SetFile("clip.mp4", clip);
  // The cached name is the number of the type, an underscore, the resource id and the extension of
  // the name: type 0 with id 18 gives 0_18.png. The second digest is in upper case, so the
  // comparison has to ignore case.
  struct Case {
    VantorResourceType type;
    const char* id;
    const char* name;
    const char* md5;
    const char* cached;
  } cases[] = {
      {VantorResourceType::Icon, "18", "icon.png", "f0d27af5786bb95e48f86f0592066032", "0_18.png"},
      {VantorResourceType::ShortVideo, "17", "clip.mp4", "5A1A5183078E898B52D3C534A01C2C6F", "4_17.mp4"},
  };
  for (const auto& c : cases) {
    auto info = std::make_shared<VantorResponseResourceInfo>();
    info->resource_type = c.type;
    info->resource_id = c.id;
    info->name = c.name;
    info->md5 = c.md5;
    info->url = "https://127.0.0.1:" + std::to_string(server->port()) + "/files/" + c.name;
    VantorResourceInfoLoader loader(info);
    engine::WebRequest www = engine::WebRequest::Get(info->url);
    www.SendWebRequest();
    ASSERT_TRUE(RunUntilReal([&] { return www.isDone(); }));
    ASSERT_EQ(www.error(), "");
    // SetData checks the bytes against the digest and, if they match, writes them to the cache;
    // the file is read back below without any further call.
    loader.SetData(www.data());
    ASSERT_EQ(loader.state, VantorResourceInfoLoaderState::Success) << c.name;
    std::string path = VantorCache::CachesDir() + c.cached;
    EXPECT_EQ(testsupport::ReadFile(path), std::string(www.text()));

    // The cached copy is read back through a file address and checked again.
    engine::WebRequest local = engine::WebRequest::Get(std::string(VantorCache::filePathHead) + path.substr(1));
    local.SendWebRequest();
    ASSERT_TRUE(RunUntilReal([&] { return local.isDone(); }));
    VantorResourceInfoLoader again(info);
    again.SetData(local.data());
    EXPECT_EQ(again.state, VantorResourceInfoLoaderState::Success);
    // A video is handed on as a file path for the player, a picture as a decoded sprite.
    if (c.type == VantorResourceType::ShortVideo) {
      EXPECT_EQ(again.GetFilePath(), path);
    } else {
      EXPECT_TRUE(again.GetSprite());
    }
  }
}
