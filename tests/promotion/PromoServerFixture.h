#pragma once
// A promotion test with the loopback HTTPS server: the server (its own test
// certificate authority), the connector pointed at it (with a 2 s time-out
// unless Prepare says otherwise), and the manager. Tests set the replies they
// need.
#include <memory>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "promotion/PromoTestServer.h"
#include "promotion/PromoTestSupport.h"

namespace promotest {

struct ServerTest : PromoTest {
  std::unique_ptr<nettest::TestPki> pki;
  std::unique_ptr<PromoTestServer> server;
  VantorSystem::VantorSystemManagers* m = nullptr;

  void SetUp() override {
    PromoTest::SetUp();
    pki = std::make_unique<nettest::TestPki>(dir.path(), "promo");
    server = std::make_unique<PromoTestServer>(*pki, kAppKey, kSecret);
    ASSERT_TRUE(server->ok());
    engine::WebRequest::SetCaFile(pki->caFile.string());
    VantorSystem::VantorServerSettings s = VantorSystem::ServerConnector::serverSettings();
    s.port = server->port();
    Prepare(s);
    VantorSystem::ServerConnector::SetServerSettings(s);
    m = VantorSystem::VantorSystemManagers::Instance();
  }
  // The connector's settings for the server, and whatever the manager must
  // find when it is made (a screen size, a clock).
  virtual void Prepare(VantorSystem::VantorServerSettings& s) { s.timeoutSeconds = 2; }
  void TearDown() override {
    engine::WebRequest::SetCaFile("");
    PromoTest::TearDown();
    VantorSystem::VantorSystemManagers::ResetStatics();
    server.reset();
  }
  // A file of the server by name.
  std::string Url(const std::string& file) const {
    return "https://127.0.0.1:" + std::to_string(server->port()) + "/files/" + file;
  }
  // A reply holding a list of game records under key.
  static std::string List(const std::string& key, const std::vector<std::string>& games) {
    std::string s = R"({"code":"0000","msg":"ok",")" + key + R"(":[)";
    for (std::size_t i = 0; i < games.size(); ++i) s += (i ? "," : "") + games[i];
    return s + "]}";
  }
};

}  // namespace promotest
