// One POST round trip to a loopback HTTPS server through engine_net, against
// a bare libcurl POST of the same body to the same server; and the digest
// a signed request computes.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include "engine/media/Digest.h"
#include "engine/net/WebRequest.h"
#include "tests/engine/net/TlsTestServer.h"

namespace {

// Holds what the network benchmarks share. The server is built from the PKI, so it is created
// after it and reset first in the destructor, before the certificate directory is removed.
struct Fixture {
  std::filesystem::path dir;
  std::unique_ptr<nettest::TestPki> pki;
  std::unique_ptr<nettest::TlsTestServer> server;
  std::string body;

  Fixture() {
    // The process id keeps two simultaneous runs from sharing, and then deleting, the same
    // directory.
    dir = std::filesystem::temp_directory_path() / ("kelvor-net-bench-" + std::to_string(::getpid()));
    pki = std::make_unique<nettest::TestPki>(dir, "bench");
    server = std::make_unique<nettest::TlsTestServer>(*pki);
    // The server's certificate comes from a test authority, so the engine has to be given that CA
    // file before its first request.
    engine::WebRequest::SetCaFile(pki->caFile.string());
    // A 2 KB JSON body, like a request of the promotion protocol.
    body = "{\"bundle\":\"com.kelvor.game\",\"platform\":0,\"device_id\":\"0123456789abcdef0123456789abcdef\",\"info\":[";
    // The size is tested before each entry is added, so the body ends slightly above 2000 bytes.
    // The comma is skipped for the first entry.
    for (int i = 0; body.size() < 2000; ++i) {
      if (i) body += ',';
      body.append("{\"game_id\":\"").append(std::to_string(1000 + i)).append("\",\"resource_ids\":[\"11\",\"12\",\"13\"]}");
    }
    body += "]}";
  }
  ~Fixture() {
    server.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// Built on first use and kept until the process exits. The benchmarks call it ahead of their
// loops, so starting the server is not timed.
Fixture& F() {
  static Fixture f;
  return f;
}

void BM_EnginePost(benchmark::State& state) {
  auto& f = F();
  std::string url = f.server->url("/echo");
  for (auto _ : state) {
    auto www = engine::WebRequest::Post(url, f.body, "application/json");
    www.SendWebRequest();
    while (!www.isDone()) engine::WebRequest::Pump(50);
    // The echo reply is expected to be five bytes longer than the body sent, so a truncated answer
    // counts as a failure.
    if (www.result() != engine::WebRequestResult::Success || www.text().size() != f.body.size() + 5) {
      state.SkipWithError(www.error().c_str());
      break;
    }
  }
}
// Wall time is used because much of a round trip is spent waiting, which CPU time would not show.
BENCHMARK(BM_EnginePost)->UseRealTime()->MinTime(2.0);

// libcurl requires the callback to return the number of bytes it accepted; a different count
// aborts the transfer.
std::size_t Collect(char* p, std::size_t s, std::size_t n, void* user) {
  static_cast<std::string*>(user)->append(p, s * n);
  return s * n;
}

void BM_BareCurlPost(benchmark::State& state) {
  auto& f = F();
  std::string url = f.server->url("/echo");
  std::string reply;
  CURL* h = curl_easy_init();
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  // An empty Expect header stops libcurl from sending "Expect: 100-continue", which could add a
  // wait for an interim reply.
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_CAINFO, f.pki->caFile.c_str());
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
  // libcurl does not copy this buffer. The body belongs to the static fixture, so it outlives the
  // transfers.
  curl_easy_setopt(h, CURLOPT_POSTFIELDS, f.body.data());
  curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(f.body.size()));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // The same handle serves all iterations, so libcurl can reuse the connection if the server keeps
  // it open.
  for (auto _ : state) {
    // Collect appends, so without this the size check would fail from the second iteration on.
    reply.clear();
    CURLcode rc = curl_easy_perform(h);
    if (rc != CURLE_OK || reply.size() != f.body.size() + 5) {
      state.SkipWithError(curl_easy_strerror(rc));
      break;
    }
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(h);
}
BENCHMARK(BM_BareCurlPost)->UseRealTime()->MinTime(2.0);

void BM_Sha1Of2KB(benchmark::State& state) {
  std::string text = F().body;
  // Cuts or pads the body to exactly 2048 bytes, the size used for the throughput figure.
  text.resize(2048, ' ');
  for (auto _ : state) benchmark::DoNotOptimize(engine::Sha1Hex(text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Sha1Of2KB);

}  // namespace

BENCHMARK_MAIN();
