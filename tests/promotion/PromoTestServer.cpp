/*
 * Runs an HTTPS server on a thread of its own, records the requests its handlers receive and
 * answers them from what the test has set. The constructor installs the handlers, binds a free
 * port and waits for the loop to run; the destructor ends pending delays, stops the loop and joins
 * the thread. POST requests must carry a valid signature, while file requests need none. Handlers
 * run beside the test's thread, so the replies, the files and the record of requests share one
 * mutex.
 */
#include "promotion/PromoTestServer.h"

#include <algorithm>
#include <csignal>
#include <chrono>

#include <openssl/sha.h>

namespace promotest {

std::string ServerSign(const std::string& body, const std::string& ts, const std::string& secret,
                       const std::string& key) {
  // The order of the four parts does not affect the result, since the characters are sorted
  // afterwards. With body "b a", timestamp "21", secret "c" and key "d", the joined text "b a21cd"
  // becomes "12abcd" before hashing.
  std::string all = body + ts + secret + key;
  all.erase(std::remove(all.begin(), all.end(), ' '), all.end());
  // Comparing as unsigned keeps bytes above 127 after the ASCII ones on platforms where char is
  // signed.
  std::sort(all.begin(), all.end(), [](char a, char b) {
    return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
  });
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(all.data()), all.size(), digest);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned char c : digest) {
    // The high half of the byte goes first and a leading zero is kept, so 0x0a gives "0a" and the
    // whole digest is 40 characters long.
    out += hex[c >> 4];
    out += hex[c & 15];
  }
  return out;
}

PromoTestServer::PromoTestServer(const nettest::TestPki& pki, std::string appKey, std::string secret)
    : server_(std::make_unique<httplib::SSLServer>(pki.serverCertFile.c_str(), pki.serverKeyFile.c_str())),
      appKey_(std::move(appKey)),
      secret_(std::move(secret)) {
  // A client that hangs up mid-reply (a stopped request) must not kill the
  // test process through SIGPIPE on the server's write.
  std::signal(SIGPIPE, SIG_IGN);
  auto& s = *server_;
  s.set_tcp_nodelay(true);
  s.set_keep_alive_timeout(1);
  s.set_payload_max_length(16u * 1024u * 1024u);
  // A POST to a path outside these two prefixes does not reach HandlePost and is not recorded.
  s.Post(R"(/(game|statistic)/.*)", [this](const httplib::Request& req, httplib::Response& res) { HandlePost(req, res); });
  s.Get(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
    // A reply set for the file's path (status, body, delay) wins over the file.
    Reply reply;
    bool replied = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // File requests are recorded too, so Count works for them. They carry no signature, hence
      // the empty fields and signOk set to true.
      received_.push_back(Received{req.path, "", "", "", "", true});
      auto r = replies_.find(req.path);
      if (r != replies_.end()) {
        reply = r->second;
        replied = true;
      }
    }
    if (replied) {
      // The wait happens after the lock is released, so a slow reply does not hold up other
      // requests or the test. It sleeps in 10 ms slices to notice soon when running_ is cleared.
      auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs);
      while (running_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.status = reply.status;
      res.set_content(reply.body, "application/octet-stream");
      return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // The match is the part after the prefix: a request for /files/icon.png looks up "icon.png".
    auto it = files_.find(req.matches[1]);
    if (it == files_.end()) {
      res.status = 404;
      return;
    }
    res.set_content(it->second, "application/octet-stream");
  });
  // On either early return no thread is started and port_ is not positive, so ok() is false and
  // the destructor finds nothing to join.
  if (!s.is_valid()) return;
  port_ = s.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop before the listening loop has begun is lost (the loop then never
  // ends and the destructor's join hangs): wait until it runs.
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
       !server_->is_running() && std::chrono::steady_clock::now() < until;)
    std::this_thread::yield();
}

PromoTestServer::~PromoTestServer() {
  // Cleared before the stop, so a handler still waiting out a delay leaves its loop and the join
  // need not last the full delay.
  running_ = false;
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

void PromoTestServer::HandlePost(const httplib::Request& req, httplib::Response& res) {
  Received r;
  r.path = req.path;
  r.body = req.body;
  r.timestamp = req.get_param_value("timestamp");
  r.sign = req.get_param_value("sign");
  r.appkey = req.get_param_value("appkey");
  long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
  // The length and digit checks come first, so stoll sees exactly 13 digits and can neither throw
  // nor overflow. A clock difference of 59999 ms passes and 60000 ms does not.
  bool tsOk = r.timestamp.size() == 13 && std::all_of(r.timestamp.begin(), r.timestamp.end(), ::isdigit) &&
              std::llabs(std::stoll(r.timestamp) - now) < 60000;
  r.signOk = tsOk && r.appkey == appKey_ && r.sign == ServerSign(req.body, r.timestamp, secret_, appKey_);
  Reply reply;
  {
    // The request is recorded even when its signature is wrong, so Count includes refused
    // requests. The reply is copied out so that the delay can run without the lock.
    std::lock_guard<std::mutex> lock(mutex_);
    received_.push_back(r);
    auto it = replies_.find(req.path);
    if (it != replies_.end()) reply = it->second;
    else reply = Reply{R"({"code":"0000","msg":"ok"})"};
  }
  // A bad signature is answered at once; the reply and delay set for the path are ignored.
  if (!r.signOk) {
    res.status = 403;
    res.set_content(R"({"code":"1001","msg":"bad sign"})", "application/json");
    return;
  }
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs);
  while (running_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  res.status = reply.status;
  res.set_content(reply.body, "application/json");
}

// The key is the full request path, such as /files/icon.png, whereas SetFile takes the bare name.
// A second call for the same path replaces the first.
void PromoTestServer::SetReply(const std::string& path, Reply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  replies_[path] = std::move(reply);
}

void PromoTestServer::SetFile(const std::string& name, std::string bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  files_[name] = std::move(bytes);
}

// Returns a copy made under the lock, because a handler may append to the record while the caller
// reads it.
std::vector<Received> PromoTestServer::received() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

int PromoTestServer::Count(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(std::count_if(received_.begin(), received_.end(),
                                        [&](const Received& r) { return r.path == path; }));
}

}  // namespace promotest
