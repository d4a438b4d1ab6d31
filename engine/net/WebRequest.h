#pragma once
// HTTP(S) and file:// requests on libcurl's multi interface. Nothing here
// blocks: a sent request is advanced by Pump(), which the frame loop runs at
// the start of every frame (FrameStage::BeginFrame; the hook is added on the
// first send), and completes on the main thread inside that pump. A
// coroutine waits for a request with a condition on isDone().
//
//   WebRequest www(url, "POST");
//   www.uploadHandler(UploadHandlerRaw(json));
//   www.downloadHandler(std::make_unique<DownloadHandlerBuffer>());
//   www.SendWebRequest();
//   co_await engine::WaitUntil([&] { return www.isDone(); });
//   if (www.isNetworkError() || www.isHttpError()) use www.error();
//   else use www.text();
//
// TLS: the peer's certificate and host name are always verified, against the
// system's certificate store or, after SetCaFile(), against that file only.
// There is no way to switch verification off.
//
// Time-outs. A request with timeout(seconds) > 0 fails when it has not
// completed after that many seconds. A request with no time-out of its own
// (the default, 0) still cannot hang: it fails when the connection is not
// made within 15 s, when fewer than 1 byte per second arrives for 30 s in a
// row (a stalled or hung server), or when it has run for 600 s in all.
// Moving data keeps a long download alive. A time-out ends in the failure
// path: isNetworkError() is true and error() starts with "Request timeout".
//
// Redirects are followed (at most 10), to http and https only. The schemes
// accepted are http, https and file. Finished transfers leave their
// connections open for reuse by later requests to the same server.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/Handlers.h"

namespace engine {

enum class WebRequestResult : int {
  InProgress = 0,
  Success = 1,
  ConnectionError = 2,      // no reply: refused, unresolved, TLS failure, time-out, aborted
  ProtocolError = 3,        // a reply with status 400 or above
  DataProcessingError = 4,  // the download handler refused the body (limit, disk)
};

struct WebRequestTimeouts {
  int connectSeconds = 15;
  int stallSeconds = 30;  // fewer than 1 byte/s for this long ends the request
  int maxSeconds = 600;
};

class WebRequest {
 public:
  using Completed = std::function<void(WebRequest&)>;

  WebRequest();
  WebRequest(std::string url, std::string method = "GET");
  // Destroying a request in flight aborts it without calling its callback.
  ~WebRequest();
  WebRequest(WebRequest&&) noexcept;
  WebRequest& operator=(WebRequest&&) noexcept;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // A GET whose reply is kept in memory; a POST of a raw body (no form
  // encoding) whose reply is kept in memory.
  static WebRequest Get(std::string url);
  static WebRequest Post(std::string url, std::string_view body, std::string contentType = "application/octet-stream");

  // --- Setting up (before SendWebRequest) ---
  const std::string& url() const;
  void url(std::string value);
  const std::string& method() const;
  void method(std::string value);
  // Seconds; 0 means the default policy above.
  int timeout() const;
  void timeout(int seconds);
  void SetRequestHeader(std::string name, std::string value);
  UploadHandlerRaw* uploadHandler();
  void uploadHandler(UploadHandlerRaw handler);
  DownloadHandler* downloadHandler();
  void downloadHandler(std::unique_ptr<DownloadHandler> handler);

  // --- Running ---
  // Starts the transfer. onDone runs once, on the main thread, from the
  // pump that completes the request (never from inside this call). A
  // request that cannot start (bad URL, sent twice) completes with an error
  // at the next pump. Returns false when the request was already sent.
  bool SendWebRequest(Completed onDone = {});
  bool isDone() const;
  // Stops a request in flight: it completes at once with "Request aborted"
  // and its callback is not called.
  void Abort();
  // Aborts if needed and frees the handlers and their buffers.
  void Dispose();

  // --- Outcome ---
  WebRequestResult result() const;
  bool isNetworkError() const;  // ConnectionError or DataProcessingError
  bool isHttpError() const;     // ProtocolError
  // HTTP status of the last reply (0 before one, and for file://).
  long responseCode() const;
  // Empty on success. "HTTP/1.1 403 Forbidden" style for an HTTP error (the
  // reply's status line), else what failed and why.
  const std::string& error() const;
  std::string GetResponseHeader(std::string_view name) const;  // case-insensitive, last value
  // 0..1; 1 once done. Unknown length reads 0 until done.
  float downloadProgress() const;
  float uploadProgress() const;
  std::uint64_t downloadedBytes() const;
  // The body of a DownloadHandlerBuffer (empty for other handlers).
  std::string text() const;
  const std::vector<std::uint8_t>& data() const;

  // --- The transfer engine ---
  // Advances every request in flight and completes the finished ones. With
  // waitMs > 0 it first waits up to that long for network activity; the
  // frame loop passes 0 and never waits. Tests and tools without a frame
  // loop call it themselves.
  static void Pump(int waitMs = 0);
  static int InFlightCount();
  // Certificate authorities to verify peers with (a PEM file). Empty: the
  // system store. Applies to requests sent afterwards.
  static void SetCaFile(std::string path);
  static const std::string& CaFile();
  static void SetDefaultTimeouts(const WebRequestTimeouts& timeouts);
  static WebRequestTimeouts DefaultTimeouts();

  struct State;  // shared with the transfer engine

 private:
  // A moved-from request reads as a fresh, unsent one.
  const State& st() const;
  State& st();
  std::shared_ptr<State> s_;
};

}  // namespace engine
