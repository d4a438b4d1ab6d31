/*
 * Runs HTTP(S) and file transfers without blocking the game, on one curl multi handle driven from
 * a frame hook. SendWebRequest configures a curl handle and puts the request's shared State on the
 * active list; each Pump then advances the transfers, settles the finished ones and runs their
 * completion callbacks. The curl callbacks feed the State and its download handler as headers and
 * body arrive. The State is shared by the WebRequest object and the engine lists, so it stays at
 * one address while curl points to it, even if the request object is moved.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include <curl/curl.h>

#include "engine/core/Format.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"

namespace engine {

// All that belongs to one request, kept apart from the movable handle because curl holds raw
// pointers to this object and its errbuf.
struct WebRequest::State {
  // Set up.
  std::string url;
  std::string method = "GET";
  int timeout = 0;
  std::vector<std::pair<std::string, std::string>> headers;
  std::optional<UploadHandlerRaw> upload;
  std::unique_ptr<DownloadHandler> download;
  Completed onDone;
  // The handle now holding this State, updated on every move; null once that handle is gone, which
  // suppresses the callback.
  WebRequest* owner = nullptr;

  // Transfer.
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errbuf[CURL_ERROR_SIZE] = {};
  // Never cleared again, so one State is sent at most once.
  bool sent = false;
  bool done = false;
  std::string startError;
  // Counts body bytes as curl delivers them, with or without a download handler, and also those a
  // handler refuses.
  std::uint64_t received = 0;

  // Outcome.
  WebRequestResult result = WebRequestResult::InProgress;
  // Stays 0 when no HTTP status arrived, as after a failed connection or for a file URL.
  long code = 0;
  std::string error;
  std::string statusLine;
  std::vector<std::pair<std::string, std::string>> replyHeaders;
};

namespace {

using StatePtr = std::shared_ptr<WebRequest::State>;

// State shared by all requests: the curl multi handle, the lists that keep sent requests alive,
// and the settings read when a request is sent.
struct Engine {
  CURLM* multi = nullptr;
  std::vector<StatePtr> active;        // added to the multi handle
  std::vector<StatePtr> failedStarts;  // complete at the next pump
  std::vector<CURL*> spare;            // reset handles, reused by later requests
  int hook = 0;
  std::string caFile;
  WebRequestTimeouts timeouts;
};

// Lives for the whole run: requests may still be in flight while static
// objects are destroyed at exit.
Engine& E() {
  static Engine* e = [] {
    // Has to precede other curl use; handles are made only after E() has run.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    auto* n = new Engine;
    n->multi = curl_multi_init();
    return n;
  }();
  return *e;
}

// A static vector, so the returned reference, and the body pointer handed to curl, never dangle.
const std::vector<std::uint8_t>& EmptyBytes() {
  static const std::vector<std::uint8_t> empty;
  return empty;
}

// One text rule for the game (engine/core/Format.h); texts here are ASCII.
std::string Lower(std::string_view s) { return engine::ToLowerAscii(s); }
std::string Trim(std::string_view s) { return std::string(engine::Trim(s)); }

std::size_t OnBody(char* ptr, std::size_t size, std::size_t n, void* user) {
  auto* s = static_cast<WebRequest::State*>(user);
  std::size_t count = size * n;
  s->received += count;
  if (!s->download) return count;
  // Returning fewer bytes than given makes curl stop with CURLE_WRITE_ERROR, which Finalize turns
  // into the handler's own error.
  return s->download->Receive(reinterpret_cast<const std::uint8_t*>(ptr), count) ? count : 0;
}

// Called by curl once per header line, line ending included, hence the trimming. "Content-Type:
// text/html" is stored as "content-type" and "text/html"; the blank line that ends the headers
// matches neither branch.
std::size_t OnHeader(char* ptr, std::size_t size, std::size_t n, void* user) {
  auto* s = static_cast<WebRequest::State*>(user);
  std::size_t count = size * n;
  std::string_view line(ptr, count);
  if (line.starts_with("HTTP/")) {
    // A new reply (after a redirect or an interim 1xx): forget the last one.
    s->statusLine = Trim(line);
    s->replyHeaders.clear();
    // Only a handler that already holds bytes is restarted; an untouched one begins by itself at
    // its first chunk.
    if (s->download && s->download->receivedBytes() > 0) s->download->Begin();
    s->received = 0;
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    s->replyHeaders.emplace_back(Lower(Trim(line.substr(0, colon))), Trim(line.substr(colon + 1)));
  }
  return count;
}

// Joins a stable general phrase for the error code with curl's detail, taken from errbuf or, when
// that is empty, from curl's generic text for the code.
std::string Describe(CURLcode rc, const char* errbuf) {
  const char* what = "Network error";
  switch (rc) {
    case CURLE_OPERATION_TIMEDOUT: what = "Request timeout"; break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: what = "Cannot resolve destination host"; break;
    case CURLE_COULDNT_CONNECT: what = "Cannot connect to destination host"; break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS: what = "Unable to complete SSL connection"; break;
    case CURLE_FILE_COULDNT_READ_FILE: what = "Cannot read file"; break;
    case CURLE_UNSUPPORTED_PROTOCOL: what = "Unsupported URL scheme"; break;
    case CURLE_URL_MALFORMAT: what = "Malformed URL"; break;
    case CURLE_TOO_MANY_REDIRECTS: what = "Redirect limit exceeded"; break;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE: what = "Connection lost"; break;
    default: break;
  }
  std::string detail = (errbuf && errbuf[0]) ? Trim(errbuf) : curl_easy_strerror(rc);
  return std::string(what) + ": " + detail;
}

// Takes the handle away from curl before freeing the header list, because curl keeps only a
// pointer to that list. Also serves a failed start, whose handle may never have been added, and
// does nothing when called twice.
void ReleaseTransfer(WebRequest::State& s) {
  if (s.easy) {
    auto& e = E();
    curl_multi_remove_handle(e.multi, s.easy);
    // Up to eight handles are kept; the reset drops the old request's options, so none of them
    // leak into the next one.
    if (e.spare.size() < 8) {
      curl_easy_reset(s.easy);
      e.spare.push_back(s.easy);
    } else {
      curl_easy_cleanup(s.easy);
    }
    s.easy = nullptr;
  }
  if (s.headerList) {
    curl_slist_free_all(s.headerList);
    s.headerList = nullptr;
  }
}

// Settles the outcome in order of precedence: a failed start, then a completed reply judged by its
// status, then a refusal by the download handler, then other curl errors. It does not run the
// completion callback; Pump does so later.
void Finalize(WebRequest::State& s, CURLcode rc) {
  if (s.easy) {
    long code = 0;
    // Read before ReleaseTransfer, which resets or frees the handle.
    curl_easy_getinfo(s.easy, CURLINFO_RESPONSE_CODE, &code);
    s.code = code;
  }
  if (!s.startError.empty()) {
    s.result = WebRequestResult::ConnectionError;
    s.error = s.startError;
  } else if (rc == CURLE_OK) {
    // curl reports CURLE_OK for a 404 too, so the status decides here: 404 gives ProtocolError
    // with the status line as error text, 200 gives Success.
    if (s.code >= 400) {
      s.result = WebRequestResult::ProtocolError;
      s.error = s.statusLine.empty() ? "HTTP " + std::to_string(s.code) : s.statusLine;
    } else {
      s.result = WebRequestResult::Success;
    }
  } else if (rc == CURLE_WRITE_ERROR && s.download && !s.download->error().empty()) {
    s.result = WebRequestResult::DataProcessingError;
    s.error = s.download->error();
  } else {
    s.result = WebRequestResult::ConnectionError;
    s.error = Describe(rc, s.errbuf);
  }
  if (s.download) {
    bool ok = s.result == WebRequestResult::Success;
    s.download->Finish(ok);
    // Finishing can itself fail, for example when the file cannot be renamed, and that turns a
    // success into a DataProcessingError.
    if (ok && !s.download->error().empty()) {
      s.result = WebRequestResult::DataProcessingError;
      s.error = s.download->error();
    }
  }
  ReleaseTransfer(s);
  s.done = true;
}

// Installs the frame hook at the first send and not again, since hook then holds its id. Pump(0)
// never waits, so a frame is not held up by the network.
void EnsureHook() {
  auto& e = E();
  if (!e.hook) e.hook = AddFrameHook(FrameStage::BeginFrame, [] { WebRequest::Pump(0); });
}

// Drops the engine's references to this State; the caller must hold its own, as Abort does through
// s_.
void Forget(const WebRequest::State* s) {
  auto& e = E();
  auto same = [s](const StatePtr& p) { return p.get() == s; };
  std::erase_if(e.active, same);
  std::erase_if(e.failedStarts, same);
}

// Sets every option of the transfer; false (with startError) when one is refused.
bool Configure(WebRequest::State& s, const StatePtr& self) {
  auto& e = E();
  CURL* h = nullptr;
  if (!e.spare.empty()) {
    h = e.spare.back();
    e.spare.pop_back();
  } else {
    h = curl_easy_init();
  }
  if (!h) {
    s.startError = "Network error: cannot create a transfer";
    return false;
  }
  // Stored at once, so that on a later failure the caller's ReleaseTransfer can take the handle
  // back.
  s.easy = h;
  bool ok = true;
  // After the first refused option the remaining ones are skipped, so errbuf keeps the text of the
  // first failure.
  auto set = [&](CURLoption opt, auto value) {
    if (ok && curl_easy_setopt(h, opt, value) != CURLE_OK) ok = false;
  };
  set(CURLOPT_PRIVATE, static_cast<void*>(&s));
  set(CURLOPT_ERRORBUFFER, s.errbuf);
  set(CURLOPT_URL, s.url.c_str());
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_PROTOCOLS_STR, "http,https,file");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, 10L);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  if (!e.caFile.empty()) set(CURLOPT_CAINFO, e.caFile.c_str());
  set(CURLOPT_WRITEFUNCTION, &OnBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(&s));
  set(CURLOPT_HEADERFUNCTION, &OnHeader);
  set(CURLOPT_HEADERDATA, static_cast<void*>(&s));
  set(CURLOPT_USERAGENT, "kelvor-engine");

  // A request's own timeout caps the whole transfer and also the connect phase: 5 seconds with a
  // connect limit of 10 gives 5 for both. Without one, a transfer ends when it stays below 1 byte
  // per second for stallSeconds, or at maxSeconds in total.
  const auto& t = e.timeouts;
  if (s.timeout > 0) {
    set(CURLOPT_TIMEOUT, static_cast<long>(s.timeout));
    set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(std::min(s.timeout, t.connectSeconds)));
  } else {
    set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(t.connectSeconds));
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(t.stallSeconds));
    set(CURLOPT_TIMEOUT, static_cast<long>(t.maxSeconds));
  }

  // Method and body. The body is sent as given: no form encoding.
  std::string method = s.method.empty() ? "GET" : s.method;
  // Used only for comparing. "post" is therefore handled as POST, while a custom method such as
  // "patch" goes out in the caller's spelling.
  std::string upper = method;
  for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // A POST without an upload handler still sends a body, of length zero.
  bool hasBody = s.upload.has_value() || upper == "POST";
  if (upper == "GET") {
    set(CURLOPT_HTTPGET, 1L);
  } else if (upper == "HEAD") {
    set(CURLOPT_NOBODY, 1L);
  }
  if (hasBody && upper != "GET" && upper != "HEAD") {
    // curl reads these bytes in place without copying them, so they must outlive the transfer; the
    // uploadHandler setter refuses a replacement until then.
    const auto& body = s.upload ? s.upload->data() : EmptyBytes();
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    set(CURLOPT_POSTFIELDS, body.empty() ? "" : reinterpret_cast<const char*>(body.data()));
  }
  // The POST fields above would make curl send POST; this puts the caller's verb, such as PUT, in
  // its place while keeping the body.
  if (upper != "GET" && upper != "HEAD" && upper != "POST") set(CURLOPT_CUSTOMREQUEST, method.c_str());
  // curl_easy_setopt copies the method text, so the local is safe.

  bool userType = false;
  for (auto& [name, value] : s.headers) {
    if (Lower(name) == "content-type") userType = true;
    s.headerList = curl_slist_append(s.headerList, (name + ": " + value).c_str());
  }
  if (hasBody && !userType) {
    std::string type = s.upload ? s.upload->contentType() : std::string();
    // "Content-Type:" with no value stops curl from adding its form type.
    s.headerList = curl_slist_append(s.headerList, ("Content-Type:" + (type.empty() ? "" : " " + type)).c_str());
  }
  // Stops curl from announcing larger bodies with "Expect: 100-continue" and waiting for the
  // server's answer.
  s.headerList = curl_slist_append(s.headerList, "Expect:");
  set(CURLOPT_HTTPHEADER, s.headerList);

  // curl can refuse an option without filling errbuf, hence the fallback text.
  if (!ok) {
    s.startError = std::string("Network error: ") + (s.errbuf[0] ? s.errbuf : "the transfer could not be set up");
    return false;
  }
  if (CURLMcode mc = curl_multi_add_handle(e.multi, h); mc != CURLM_OK) {
    s.startError = std::string("Network error: ") + curl_multi_strerror(mc);
    return false;
  }
  // This reference keeps the State alive while curl points to it; it is dropped by Pump or by
  // Forget.
  e.active.push_back(self);
  return true;
}

}  // namespace

// --- Handle ---

WebRequest::WebRequest() : s_(std::make_shared<State>()) { s_->owner = this; }

WebRequest::WebRequest(std::string url, std::string method) : WebRequest() {
  s_->url = std::move(url);
  s_->method = std::move(method);
}

// The owner is cleared first: a request that is already finished but still waiting in Pump's list
// is then skipped instead of calling back with a destroyed object.
WebRequest::~WebRequest() {
  if (!s_) return;
  s_->owner = nullptr;
  Abort();
}

// A transfer in flight goes on undisturbed, as curl knows only the State; just the owner needs to
// follow.
WebRequest::WebRequest(WebRequest&& o) noexcept : s_(std::move(o.s_)) {
  if (s_) s_->owner = this;
}

WebRequest& WebRequest::operator=(WebRequest&& o) noexcept {
  if (this != &o) {
    // The request held until now is aborted, and its callback will not run.
    if (s_) {
      s_->owner = nullptr;
      Abort();
    }
    s_ = std::move(o.s_);
    if (s_) s_->owner = this;
  }
  return *this;
}

WebRequest WebRequest::Get(std::string url) {
  WebRequest r(std::move(url), "GET");
  r.downloadHandler(std::make_unique<DownloadHandlerBuffer>());
  return r;
}

WebRequest WebRequest::Post(std::string url, std::string_view body, std::string contentType) {
  WebRequest r(std::move(url), "POST");
  UploadHandlerRaw up(body);
  up.contentType(std::move(contentType));
  r.uploadHandler(std::move(up));
  r.downloadHandler(std::make_unique<DownloadHandlerBuffer>());
  return r;
}

// A moved-from handle has no State; reading it gives the defaults of a blank one, while the
// non-const overload creates a fresh State to write to.
const WebRequest::State& WebRequest::st() const {
  static const State blank;
  return s_ ? *s_ : blank;
}

WebRequest::State& WebRequest::st() {
  if (!s_) {
    s_ = std::make_shared<State>();
    s_->owner = this;
  }
  return *s_;
}

const std::string& WebRequest::url() const { return st().url; }
void WebRequest::url(std::string value) { st().url = std::move(value); }
const std::string& WebRequest::method() const { return st().method; }
void WebRequest::method(std::string value) { st().method = std::move(value); }
int WebRequest::timeout() const { return st().timeout; }
// Negative values become 0, which selects the default timeouts.
void WebRequest::timeout(int seconds) { st().timeout = std::max(0, seconds); }
void WebRequest::SetRequestHeader(std::string name, std::string value) {
  // A header line may not carry a line break: it would forge further headers.
  auto bad = [](const std::string& t) { return t.find_first_of("\r\n") != std::string::npos; };
  // A colon is refused as well, since it would end the name early and shift the rest into the
  // value.
  if (name.empty() || bad(name) || bad(value) || name.find(':') != std::string::npos) {
    Debug::LogError("WebRequest.SetRequestHeader: refused header \"" + name + "\"");
    return;
  }
  // Setting the same name twice adds a second header; it does not replace the first.
  st().headers.emplace_back(std::move(name), std::move(value));
}
UploadHandlerRaw* WebRequest::uploadHandler() { return s_ && s_->upload ? &*s_->upload : nullptr; }
void WebRequest::uploadHandler(UploadHandlerRaw handler) {
  if (s_ && s_->sent && !s_->done) {
    Debug::LogError("WebRequest.uploadHandler: cannot replace the body of a request in flight");
    return;
  }
  st().upload = std::move(handler);
}
DownloadHandler* WebRequest::downloadHandler() { return s_ ? s_->download.get() : nullptr; }
void WebRequest::downloadHandler(std::unique_ptr<DownloadHandler> handler) {
  // The curl callbacks write to this handler during the transfer, so it can be swapped only before
  // sending or after completion.
  if (s_ && s_->sent && !s_->done) {
    Debug::LogError("WebRequest.downloadHandler: cannot replace the handler of a request in flight");
    return;
  }
  st().download = std::move(handler);
}

// Returns false only for a request that was already sent. A transfer that cannot be set up still
// returns true and reports its error through the callback at the next Pump, so onDone never runs
// inside this call.
bool WebRequest::SendWebRequest(Completed onDone) {
  State& s = st();
  if (s.sent) {
    Debug::LogError("WebRequest.SendWebRequest: request already sent: " + s.url);
    return false;
  }
  s.sent = true;
  s.onDone = std::move(onDone);
  EnsureHook();
  if (!Configure(s, s_)) {
    ReleaseTransfer(s);
    E().failedStarts.push_back(s_);
  }
  return true;
}

bool WebRequest::isDone() const { return st().done; }

// Acts only between sending and completion. The callback is dropped, not called, and the download
// handler is finished as failed, which lets a file download remove its temporary file.
void WebRequest::Abort() {
  if (!s_ || !s_->sent || s_->done) return;
  State& s = *s_;
  ReleaseTransfer(s);
  Forget(&s);
  s.onDone = nullptr;
  s.result = WebRequestResult::ConnectionError;
  s.error = "Request aborted";
  if (s.download) s.download->Finish(false);
  s.done = true;
}

// Frees both bodies, so references obtained from data() end here; status, error text and reply
// headers stay readable.
void WebRequest::Dispose() {
  if (!s_) return;
  Abort();
  s_->upload.reset();
  s_->download.reset();
}

WebRequestResult WebRequest::result() const { return st().result; }
// Covers a refusal by the download handler too, not just connection trouble.
bool WebRequest::isNetworkError() const {
  return st().result == WebRequestResult::ConnectionError || st().result == WebRequestResult::DataProcessingError;
}
bool WebRequest::isHttpError() const { return st().result == WebRequestResult::ProtocolError; }
long WebRequest::responseCode() const { return st().code; }
const std::string& WebRequest::error() const { return st().error; }

std::string WebRequest::GetResponseHeader(std::string_view name) const {
  std::string key = Lower(name);
  const auto& h = st().replyHeaders;
  // Searched from the end, so the last of several headers with the same name wins. Names were
  // stored in lower case, which makes the lookup ignore case.
  for (auto it = h.rbegin(); it != h.rend(); ++it)
    if (it->first == key) return it->second;
  return {};
}

float WebRequest::downloadProgress() const {
  const State& s = st();
  // Means finished, not successful: a failed or aborted request also reports 1.
  if (s.done) return 1.0f;
  if (!s.easy) return 0.0f;
  curl_off_t length = -1;
  curl_easy_getinfo(s.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  // curl gives -1 when the server sent no length; progress then stays 0 until completion. With a
  // known length, 250 of 1000 bytes gives 0.25.
  if (length <= 0) return 0.0f;
  return std::min(1.0f, static_cast<float>(static_cast<double>(s.received) / static_cast<double>(length)));
}

float WebRequest::uploadProgress() const {
  const State& s = st();
  if (s.done) return 1.0f;
  if (!s.easy || !s.upload || s.upload->data().empty()) return 0.0f;
  curl_off_t sentBytes = 0;
  curl_easy_getinfo(s.easy, CURLINFO_SIZE_UPLOAD_T, &sentBytes);
  return std::min(1.0f, static_cast<float>(static_cast<double>(sentBytes) / s.upload->data().size()));
}

std::uint64_t WebRequest::downloadedBytes() const { return st().received; }

std::string WebRequest::text() const {
  // Only a buffer handler keeps the body in memory; with a file handler, or none, the result is
  // empty.
  if (auto* b = dynamic_cast<const DownloadHandlerBuffer*>(st().download.get())) return b->text();
  return {};
}

const std::vector<std::uint8_t>& WebRequest::data() const {
  if (auto* b = dynamic_cast<const DownloadHandlerBuffer*>(st().download.get())) return b->data();
  return EmptyBytes();
}

// --- Transfer engine ---

void WebRequest::Pump(int waitMs) {
  auto& e = E();
  // Moved out first, so a request that fails to start inside a callback below waits for the next
  // Pump.
  std::vector<StatePtr> finished = std::move(e.failedStarts);
  e.failedStarts.clear();
  for (auto& s : finished) Finalize(*s, CURLE_OK);

  if (!e.active.empty()) {
    // Returns early once there is activity on a connection, so waitMs is an upper limit.
    if (waitMs > 0) curl_multi_poll(e.multi, nullptr, 0, waitMs, nullptr);
    int running = 0;
    curl_multi_perform(e.multi, &running);
    int queued = 0;
    while (CURLMsg* m = curl_multi_info_read(e.multi, &queued)) {
      if (m->msg != CURLMSG_DONE) continue;
      State* raw = nullptr;
      curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
      // The pointer is only compared against the active list, not followed, until a match shows
      // that the State is still held.
      auto it = std::find_if(e.active.begin(), e.active.end(), [raw](const StatePtr& p) { return p.get() == raw; });
      if (it == e.active.end()) continue;
      // Copied before the erase, which may drop the last other reference.
      StatePtr s = *it;
      e.active.erase(it);
      // The result is passed by value, because Finalize removes the handle from the multi handle
      // and the message is invalid after that.
      Finalize(*s, m->data.result);
      finished.push_back(std::move(s));
    }
  }

  // Callbacks last, outside curl: one may send, abort or destroy requests.
  for (auto& s : finished) {
    // Moved to a local, so a callback that destroys its own request does not destroy itself while
    // running.
    Completed cb = std::move(s->onDone);
    s->onDone = nullptr;
    if (!cb || !s->owner) continue;
    // An exception is logged here, so one failing callback does not keep the others from running.
    try {
      cb(*s->owner);
    } catch (const std::exception& ex) {
      Debug::LogException(ex);
    } catch (...) {
      Debug::LogException(std::string_view("WebRequest completion callback threw"));
    }
  }
}

// Includes failed starts still waiting for Pump to report them.
int WebRequest::InFlightCount() {
  auto& e = E();
  return static_cast<int>(e.active.size() + e.failedStarts.size());
}

// Read when a request is sent, so a change does not touch transfers in flight; an empty path
// leaves curl's default certificates in use.
void WebRequest::SetCaFile(std::string path) { E().caFile = std::move(path); }
const std::string& WebRequest::CaFile() { return E().caFile; }

void WebRequest::SetDefaultTimeouts(const WebRequestTimeouts& t) {
  auto& d = E().timeouts;
  // At least one second each, because curl takes 0 as no limit or as its own default.
  d.connectSeconds = std::max(1, t.connectSeconds);
  d.stallSeconds = std::max(1, t.stallSeconds);
  d.maxSeconds = std::max(1, t.maxSeconds);
}

WebRequestTimeouts WebRequest::DefaultTimeouts() { return E().timeouts; }

}  // namespace engine
