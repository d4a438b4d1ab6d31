#pragma once
// A promotion server on 127.0.0.1 over HTTPS for the tests: it checks the
// query's timestamp, sign and appkey the way the server does (its own,
// independent signature code) and answers each path with a reply set by the
// test. GET /files/<name> serves bytes set by the test, or the reply set for
// that path (status, body, delay).
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/TlsTestServer.h"

namespace promotest {

struct Reply {
  std::string body;
  int status = 200;
  int delayMs = 0;
};

struct Received {
  std::string path;
  std::string body;
  std::string timestamp, sign, appkey;
  bool signOk = false;
};

// The signature as the server computes it (ASCII bodies only): every
// character but spaces, sorted, SHA-1, lower-case hex.
std::string ServerSign(const std::string& body, const std::string& ts, const std::string& secret,
                       const std::string& key);

class PromoTestServer {
 public:
  PromoTestServer(const nettest::TestPki& pki, std::string appKey, std::string secret);
  ~PromoTestServer();
  int port() const { return port_; }
  bool ok() const { return port_ > 0; }

  void SetReply(const std::string& path, Reply reply);
  void SetFile(const std::string& name, std::string bytes);
  std::vector<Received> received() const;
  int Count(const std::string& path) const;

 private:
  void HandlePost(const httplib::Request& req, httplib::Response& res);
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  std::atomic<bool> running_{true};
  int port_ = -1;
  std::string appKey_, secret_;
  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::map<std::string, std::string> files_;
  std::vector<Received> received_;
};

}  // namespace promotest
