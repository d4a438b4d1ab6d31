#pragma once
// An HTTPS server on 127.0.0.1 for tests and benchmarks, with a certificate
// made at start by a throw-away certificate authority.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

namespace nettest {

struct KeyAndCert {
  std::string keyPem;
  std::string certPem;
};

// A certificate authority and a server certificate it signed, for
// 127.0.0.1 and localhost, written as PEM files into a folder.
struct TestPki {
  explicit TestPki(const std::filesystem::path& dir, const std::string& name);
  std::filesystem::path caFile, serverCertFile, serverKeyFile;
};

// The server answers:
//   POST /echo            "echo:" + body; header X-Got-Type = the request's Content-Type
//   GET  /bytes?n=N       N bytes, byte i = i % 251
//   GET  /status/403      403 with an expired-link body
//   GET  /slow?ms=M       waits M ms before answering "late"
//   GET  /redirect        302 to /bytes?n=10
class TlsTestServer {
 public:
  TlsTestServer(const TestPki& pki);
  ~TlsTestServer();
  TlsTestServer(const TlsTestServer&) = delete;
  TlsTestServer& operator=(const TlsTestServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
  bool ok() const { return port_ > 0; }

 private:
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  std::atomic<bool> running_{true};
  int port_ = -1;
};

}  // namespace nettest
