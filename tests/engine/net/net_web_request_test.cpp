// Web requests against a real HTTPS server on loopback, with a certificate
// authority made for the run.
#include <chrono>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "TlsTestServer.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "support/TestSupport.h"

using engine::DownloadHandlerBuffer;
using engine::DownloadHandlerFile;
using engine::WebRequest;
using engine::WebRequestResult;

namespace {

// Pumps until the request is done; the deadline only guards the test run.
bool Finish(WebRequest& r, double seconds = 20) {
  // A steady clock keeps the deadline right if the system time is changed during the run.
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!r.isDone() && std::chrono::steady_clock::now() < end) WebRequest::Pump(10);
  // The loop can also end on the deadline, so the answer is read from the request again. Callers
  // wrap this in ASSERT_TRUE, so a stuck request stops its test before any result is looked at.
  return r.isDone();
}

// The two servers and their authorities are made once and shared by the whole suite. The CA file
// and the default time-outs are static settings of WebRequest, so they are set or reset around
// each test instead.
class WebRequestTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testsupport::TempDir();
    good_ = new nettest::TestPki(dir_->path() / "pki", "good");
    rogue_ = new nettest::TestPki(dir_->path() / "pki", "rogue");
    server_ = new nettest::TlsTestServer(*good_);
    rogueServer_ = new nettest::TlsTestServer(*rogue_);
  }
  static void TearDownTestSuite() {
    // Reverse order of creation: the servers go before the authorities they were built from, and
    // the folder that holds the PEM files goes last.
    delete rogueServer_;
    delete server_;
    delete rogue_;
    delete good_;
    delete dir_;
  }
  void SetUp() override {
    // A server that did not start keeps port -1. A fatal failure here makes gtest skip the test
    // body, so no test runs against a bad URL.
    ASSERT_TRUE(server_->ok());
    ASSERT_TRUE(rogueServer_->ok());
    WebRequest::SetCaFile(good_->caFile.string());
  }
  void TearDown() override {
    // Static settings would outlive the test. Without this, the one-second stall rule of
    // HungServerEndsInFailure would also apply to the tests after it.
    WebRequest::SetCaFile("");
    WebRequest::SetDefaultTimeouts({});
  }
  static std::string Url(const std::string& path) { return server_->url(path); }

  static testsupport::TempDir* dir_;
  static nettest::TestPki* good_;
  static nettest::TestPki* rogue_;
  static nettest::TlsTestServer* server_;
  static nettest::TlsTestServer* rogueServer_;
};

testsupport::TempDir* WebRequestTest::dir_ = nullptr;
nettest::TestPki* WebRequestTest::good_ = nullptr;
nettest::TestPki* WebRequestTest::rogue_ = nullptr;
nettest::TlsTestServer* WebRequestTest::server_ = nullptr;
nettest::TlsTestServer* WebRequestTest::rogueServer_ = nullptr;

TEST_F(WebRequestTest, PostSendsRawBodyAndCompletesFromThePump) {
  // Quotes, non-ASCII text, '=' and '&' are what a form encoding or a charset conversion would
  // alter, so an exact echo shows that the bytes went out untouched.
  const std::string body = "{\"game_id\":\"7\",\"lang\":\"中文\",\"x\":\"a=b&c\"}";
  WebRequest www(Url("/echo"), "POST");
  engine::UploadHandlerRaw up(body);
  up.contentType("application/json");
  www.uploadHandler(std::move(up));
  www.downloadHandler(std::make_unique<DownloadHandlerBuffer>());
  int calls = 0;
  ASSERT_TRUE(www.SendWebRequest([&](WebRequest& r) {
    ++calls;
    // The callback must be handed the caller's own object, not a copy or a moved-to one.
    EXPECT_EQ(&r, &www);
  }));
  EXPECT_EQ(calls, 0);  // never from inside the send
  // The refused second send must also leave the first one alone: the callback count below is still
  // 1.
  EXPECT_FALSE(www.SendWebRequest());  // a request goes once
  ASSERT_TRUE(Finish(www));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(www.result(), WebRequestResult::Success);
  EXPECT_FALSE(www.isNetworkError());
  EXPECT_FALSE(www.isHttpError());
  EXPECT_EQ(www.responseCode(), 200);
  EXPECT_EQ(www.error(), "");
  EXPECT_EQ(www.text(), "echo:" + body);
  // The server spells it X-Got-Type, so this lookup also checks that header names are matched
  // without regard to case.
  EXPECT_EQ(www.GetResponseHeader("x-got-type"), "application/json");
  EXPECT_EQ(www.downloadProgress(), 1.0f);

  // The plain form sends its own type, never a form encoding.
  auto plain = WebRequest::Post(Url("/echo"), "a b");
  plain.SendWebRequest();
  ASSERT_TRUE(Finish(plain));
  EXPECT_EQ(plain.text(), "echo:a b");
  EXPECT_EQ(plain.GetResponseHeader("X-Got-Type"), "application/octet-stream");
}

TEST_F(WebRequestTest, GetBytesFollowsRedirectsAndKeepsEveryByte) {
  // An empty reply is a success too. 70001 is not a multiple of 251 (70001 = 278 * 251 + 223), so
  // the body ends in the middle of the pattern.
  struct Case {
    std::string path;
    std::size_t size;
  } cases[] = {{"/bytes?n=0", 0}, {"/bytes?n=70001", 70001}, {"/redirect", 10}};
  for (auto& c : cases) {
    auto www = WebRequest::Get(Url(c.path));
    www.SendWebRequest();
    ASSERT_TRUE(Finish(www)) << c.path;
    EXPECT_EQ(www.result(), WebRequestResult::Success) << c.path << " " << www.error();
    // Must be an ASSERT: the loop below indexes up to c.size and would read past the end of a
    // shorter reply.
    ASSERT_EQ(www.data().size(), c.size) << c.path;
    bool same = true;
    // A period of 251 shares no factor with power-of-two block sizes, so a lost or repeated block
    // shows up. Dropping 4096 bytes, for example, shifts the pattern by 4096 % 251 = 80.
    for (std::size_t i = 0; i < c.size; ++i) same = same && www.data()[i] == i % 251;
    EXPECT_TRUE(same) << c.path;
    EXPECT_EQ(www.downloadedBytes(), c.size);
  }
}

TEST_F(WebRequestTest, HttpErrorKeepsStatusLineAndReplyBody) {
  auto www = WebRequest::Get(Url("/status/403"));
  www.SendWebRequest();
  ASSERT_TRUE(Finish(www));
  EXPECT_TRUE(www.isHttpError());
  // The server did answer, so this is not a network error: the two flags keep "refused" and
  // "unreachable" apart, and the reply body stays readable.
  EXPECT_FALSE(www.isNetworkError());
  EXPECT_EQ(www.responseCode(), 403);
  EXPECT_NE(www.error().find("403"), std::string::npos) << www.error();
  EXPECT_NE(www.text().find("<Expires>"), std::string::npos);
}

TEST_F(WebRequestTest, DownloadToFileReplacesTargetOnlyOnSuccess) {
  // A folder of its own, so that the file count at the end sees nothing but what this test wrote.
  testsupport::TempDir tmp;
  auto target = (tmp / "4_17.mp4").string();

  WebRequest ok(Url("/bytes?n=300000"));
  ok.downloadHandler(std::make_unique<DownloadHandlerFile>(target));
  float lastProgress = 0;
  bool monotonic = true;
  ok.SendWebRequest();
  // The loop is written out instead of calling Finish because the progress is sampled after each
  // pump.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!ok.isDone() && std::chrono::steady_clock::now() < end) {
    WebRequest::Pump(5);
    float p = ok.downloadProgress();
    monotonic = monotonic && p >= lastProgress && p <= 1.0f;
    lastProgress = p;
  }
  ASSERT_TRUE(ok.isDone());
  EXPECT_TRUE(monotonic);
  EXPECT_EQ(ok.result(), WebRequestResult::Success) << ok.error();
  auto bytes = testsupport::ReadFile(target);
  ASSERT_EQ(bytes.size(), 300000u);
  // 300 % 251 = 49, a byte from the second run of the pattern.
  EXPECT_EQ(static_cast<unsigned char>(bytes[300]), 300 % 251);

  // A failed download keeps the old file and leaves no partial file.
  testsupport::WriteFile(target, "old");
  WebRequest bad(Url("/status/403"));
  bad.downloadHandler(std::make_unique<DownloadHandlerFile>(target));
  bad.SendWebRequest();
  ASSERT_TRUE(Finish(bad));
  EXPECT_TRUE(bad.isHttpError());
  EXPECT_EQ(testsupport::ReadFile(target), "old");

  // A folder that does not exist fails as a data error.
  WebRequest nowhere(Url("/bytes?n=10"));
  nowhere.downloadHandler(std::make_unique<DownloadHandlerFile>((tmp / "missing" / "x.bin").string()));
  nowhere.SendWebRequest();
  ASSERT_TRUE(Finish(nowhere));
  EXPECT_EQ(nowhere.result(), WebRequestResult::DataProcessingError);
  // A data error counts as a network error as well, so callers that test just this flag still
  // notice it.
  EXPECT_TRUE(nowhere.isNetworkError());

  // The target alone may remain. A partial file left by the 403 or by the missing folder would
  // raise the count.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(tmp.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(WebRequestTest, FileUrlReadsLocalFiles) {
  testsupport::TempDir tmp;
  // The length is given because the content has a NUL in the middle, where a plain C string would
  // stop. 16 is the 15 bytes written out plus the literal's closing NUL.
  std::string content("\x89PNG\r\n\x1a\n\0binary", 16);
  testsupport::WriteFile(tmp / "1_5.png", content);
  auto www = WebRequest::Get("file://" + (tmp / "1_5.png").string());
  www.SendWebRequest();
  ASSERT_TRUE(Finish(www));
  EXPECT_EQ(www.result(), WebRequestResult::Success) << www.error();
  EXPECT_EQ(std::string(www.data().begin(), www.data().end()), content);

  auto missing = WebRequest::Get("file://" + (tmp / "nope.png").string());
  missing.SendWebRequest();
  ASSERT_TRUE(Finish(missing));
  EXPECT_TRUE(missing.isNetworkError());
  EXPECT_FALSE(missing.error().empty());
}

TEST_F(WebRequestTest, HungServerEndsInFailure) {
  // Its own time-out.
  auto www = WebRequest::Get(Url("/slow?ms=5000"));
  // One second against a reply that takes five. The 20 s of Finish would let the late reply
  // arrive, so it is the error checks that prove the time-out worked.
  www.timeout(1);
  www.SendWebRequest();
  ASSERT_TRUE(Finish(www));
  EXPECT_TRUE(www.isNetworkError());
  // rfind with position 0 looks at the start alone, so this means "begins with".
  EXPECT_EQ(www.error().rfind("Request timeout", 0), 0u) << www.error();

  // No time-out set: the stall rule of the default policy ends it.
  WebRequest::SetDefaultTimeouts({.connectSeconds = 5, .stallSeconds = 1, .maxSeconds = 600});
  auto quiet = WebRequest::Get(Url("/slow?ms=5000"));
  quiet.SendWebRequest();
  ASSERT_TRUE(Finish(quiet));
  EXPECT_TRUE(quiet.isNetworkError());
  EXPECT_EQ(quiet.error().rfind("Request timeout", 0), 0u) << quiet.error();
}

TEST_F(WebRequestTest, CertificateMustChainToTheGivenAuthority) {
  // Signed by another authority than the one passed in.
  auto rogue = WebRequest::Get(rogueServer_->url("/bytes?n=5"));
  rogue.SendWebRequest();
  ASSERT_TRUE(Finish(rogue));
  EXPECT_TRUE(rogue.isNetworkError());
  EXPECT_NE(rogue.error().find("SSL"), std::string::npos) << rogue.error();
  // The handshake has to fail before any of the reply is taken in.
  EXPECT_TRUE(rogue.data().empty());

  // The system store does not know the test authority either.
  WebRequest::SetCaFile("");
  auto system = WebRequest::Get(Url("/bytes?n=5"));
  system.SendWebRequest();
  ASSERT_TRUE(Finish(system));
  EXPECT_TRUE(system.isNetworkError());
}

TEST_F(WebRequestTest, FrameLoopDrivesRequests) {
  auto www = WebRequest::Get(Url("/bytes?n=1000"));
  bool done = false;
  www.SendWebRequest([&](WebRequest&) { done = true; });
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!www.isDone() && std::chrono::steady_clock::now() < end) {
    // Nothing here calls Pump, so completion and the callback have to come from the BeginFrame
    // hooks.
    engine::RunFrameHooks(engine::FrameStage::BeginFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(done);
  EXPECT_EQ(www.data().size(), 1000u);
}

TEST_F(WebRequestTest, AbortAndDestroyInFlight) {
  // Shared by the aborted and the destroyed request. It is declared outside the inner block
  // because the callback holds a reference to it.
  int calls = 0;
  auto www = WebRequest::Get(Url("/slow?ms=3000"));
  www.SendWebRequest([&](WebRequest&) { ++calls; });
  // Long enough to get the request under way, far shorter than the 3 s reply.
  WebRequest::Pump(20);
  www.Abort();
  // Abort finishes the request on the spot, with no further pump, and the callback stays silent.
  EXPECT_TRUE(www.isDone());
  EXPECT_EQ(www.error(), "Request aborted");
  EXPECT_TRUE(www.isNetworkError());
  {
    auto gone = WebRequest::Get(Url("/slow?ms=3000"));
    gone.SendWebRequest([&](WebRequest&) { ++calls; });
    WebRequest::Pump(20);
  }
  // A callback may start the next request and destroy its own.
  auto first = std::make_unique<WebRequest>(WebRequest::Get(Url("/bytes?n=3")));
  WebRequest second = WebRequest::Get(Url("/bytes?n=4"));
  // The lambda still uses its captured `second` after reset() has destroyed the request, so the
  // callable must be kept alive until it returns, apart from the request that was given it.
  first->SendWebRequest([&](WebRequest&) {
    first.reset();
    second.SendWebRequest();
  });
  // `second` is not sent yet when this starts. The pumps first complete `first`, whose callback
  // then sends it.
  ASSERT_TRUE(Finish(second));
  EXPECT_EQ(second.data().size(), 4u);
  // A few more pumps give a wrongly kept callback the chance to fire before the count is read.
  for (int i = 0; i < 5; ++i) WebRequest::Pump(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(WebRequest::InFlightCount(), 0);
}

TEST_F(WebRequestTest, RefusedInputFailsThroughTheCallback) {
  struct Case {
    std::string url;
    const char* error;
  } cases[] = {{"gopher://127.0.0.1/x", "Unsupported URL scheme"}, {"", "Malformed URL"}};
  for (auto& c : cases) {
    auto www = WebRequest::Get(c.url);
    int calls = 0;
    // Even a URL refused up front reports through the pump, so callers have one path for failures
    // and are not called back from inside the send.
    www.SendWebRequest([&](WebRequest&) { ++calls; });
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(Finish(www));
    EXPECT_EQ(calls, 1) << c.url;
    EXPECT_TRUE(www.isNetworkError()) << c.url;
    EXPECT_EQ(www.error().rfind(c.error, 0), 0u) << www.error();
  }

  // A reply past the buffer's limit.
  WebRequest big(Url("/bytes?n=5000"));
  big.downloadHandler(std::make_unique<DownloadHandlerBuffer>(1000));
  big.SendWebRequest();
  ASSERT_TRUE(Finish(big));
  EXPECT_EQ(big.result(), WebRequestResult::DataProcessingError);
  EXPECT_NE(big.error().find("limit"), std::string::npos);

  // A header value cannot smuggle a second header.
  engine::LogCapture log;
  WebRequest hdr(Url("/echo"), "POST");
  hdr.SetRequestHeader("X-A", "1\r\nX-Evil: 2");
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "refused header"));
}

}  // namespace
