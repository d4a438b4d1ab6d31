#pragma once
// Bodies of web requests: what is sent (upload handlers) and where the reply
// goes (download handlers). A request owns its handlers and frees them when
// it is disposed or destroyed.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A body sent as it is.
class UploadHandlerRaw {
 public:
  UploadHandlerRaw() = default;
  explicit UploadHandlerRaw(std::vector<std::uint8_t> bytes) : data_(std::move(bytes)) {}
  explicit UploadHandlerRaw(std::string_view bytes) : data_(bytes.begin(), bytes.end()) {}

  const std::vector<std::uint8_t>& data() const { return data_; }
  // Sent as the Content-Type header (default "application/octet-stream");
  // empty sends no Content-Type.
  const std::string& contentType() const { return contentType_; }
  void contentType(std::string value) { contentType_ = std::move(value); }

 private:
  std::vector<std::uint8_t> data_;
  std::string contentType_ = "application/octet-stream";
};

// Receives the reply body as it arrives. One handler serves one transfer.
class DownloadHandler {
 public:
  virtual ~DownloadHandler() = default;

  // Bytes received so far.
  std::uint64_t receivedBytes() const { return received_; }
  // Empty unless the handler refused data (limit reached, write failed).
  const std::string& error() const { return error_; }

  // What the transfer calls. Begin before the first byte (also again when a
  // redirect restarts the body), Receive for each chunk (false stops the
  // transfer, with error() set), Finish once with the outcome.
  void Begin();
  bool Receive(const std::uint8_t* bytes, std::size_t count);
  void Finish(bool success);

 protected:
  virtual void OnBegin() {}
  virtual bool OnReceive(const std::uint8_t* bytes, std::size_t count) = 0;
  virtual void OnFinish(bool success) {}
  void SetError(std::string text) { error_ = std::move(text); }

 private:
  std::uint64_t received_ = 0;
  std::string error_;
  bool begun_ = false;
};

// Keeps the reply in memory, up to a limit (a hostile or broken server must
// not exhaust memory): past it the transfer fails.
class DownloadHandlerBuffer : public DownloadHandler {
 public:
  static constexpr std::size_t kDefaultMaxBytes = 64u * 1024u * 1024u;

  explicit DownloadHandlerBuffer(std::size_t maxBytes = kDefaultMaxBytes) : maxBytes_(maxBytes) {}

  const std::vector<std::uint8_t>& data() const { return data_; }
  // The body as UTF-8 text, without a leading byte-order mark.
  std::string text() const;
  std::size_t maxBytes() const { return maxBytes_; }

 protected:
  void OnBegin() override { data_.clear(); }
  bool OnReceive(const std::uint8_t* bytes, std::size_t count) override;

 private:
  std::vector<std::uint8_t> data_;
  std::size_t maxBytes_;
};

// Writes the reply to a file. The body goes to a temporary file beside the
// target, which replaces the target only when the transfer succeeds (a
// reply of an HTTP error status counts as a failure), so a failed or
// aborted download never leaves a partial file under the target's name.
class DownloadHandlerFile : public DownloadHandler {
 public:
  explicit DownloadHandlerFile(std::string path);
  ~DownloadHandlerFile() override;
  DownloadHandlerFile(const DownloadHandlerFile&) = delete;
  DownloadHandlerFile& operator=(const DownloadHandlerFile&) = delete;

  const std::string& path() const { return path_; }
  // True once the file is in place.
  bool completed() const { return completed_; }

 protected:
  void OnBegin() override;
  bool OnReceive(const std::uint8_t* bytes, std::size_t count) override;
  void OnFinish(bool success) override;

 private:
  void Discard();
  std::string path_;
  std::string tempPath_;
  std::FILE* file_ = nullptr;
  bool completed_ = false;
};

}  // namespace engine
