/*
 * Takes a reply body chunk by chunk and keeps it in memory or in a file. The base class counts
 * bytes, holds the error text and opens the body on the first chunk; subclasses store the data
 * through the On hooks. A file download collects under a temporary name, and only a successful
 * Finish renames it to the target.
 */
#include "engine/net/Handlers.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace engine {

void DownloadHandler::Begin() {
  received_ = 0;
  // Cleared before OnBegin, so an error set while opening the file survives.
  error_.clear();
  begun_ = true;
  OnBegin();
}

bool DownloadHandler::Receive(const std::uint8_t* bytes, std::size_t count) {
  if (!begun_) Begin();
  if (!OnReceive(bytes, count)) {
    if (error_.empty()) error_ = "Download handler refused data";
    return false;
  }
  received_ += count;
  return true;
}

void DownloadHandler::Finish(bool success) {
  if (!begun_ && success) Begin();  // an empty body still makes an empty file
  OnFinish(success);
}

std::string DownloadHandlerBuffer::text() const {
  std::size_t start = 0;
  if (data_.size() >= 3 && data_[0] == 0xEF && data_[1] == 0xBB && data_[2] == 0xBF) start = 3;
  return std::string(reinterpret_cast<const char*>(data_.data()) + start, data_.size() - start);
}

bool DownloadHandlerBuffer::OnReceive(const std::uint8_t* bytes, std::size_t count) {
  // data_ never grows past maxBytes_, so the subtraction cannot wrap; with 10 allowed and 8 held,
  // 3 more are refused whole.
  if (count > maxBytes_ - data_.size()) {
    SetError("Download exceeds the limit of " + std::to_string(maxBytes_) + " bytes");
    return false;
  }
  data_.insert(data_.end(), bytes, bytes + count);
  return true;
}

DownloadHandlerFile::DownloadHandlerFile(std::string path) : path_(std::move(path)) {}

DownloadHandlerFile::~DownloadHandlerFile() { Discard(); }

// Closes and removes the temporary file; does nothing after a successful finish, when both fields
// are already cleared.
void DownloadHandlerFile::Discard() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!tempPath_.empty()) {
    ::unlink(tempPath_.c_str());
    tempPath_.clear();
  }
}

void DownloadHandlerFile::OnBegin() {
  completed_ = false;
  if (file_) {  // a restarted body (redirect): start the file again
    std::fflush(file_);
    if (::ftruncate(::fileno(file_), 0) == 0) {
      std::rewind(file_);
      return;
    }
    Discard();
  }
  if (path_.empty()) {
    SetError("Download file path is empty");
    return;
  }
  // Same directory as the target, since rename cannot cross file systems.
  std::string pattern = path_ + ".partXXXXXX";
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    SetError("Cannot create file " + pattern + ": " + std::strerror(errno));
    return;
  }
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    ::close(fd);
    ::unlink(pattern.c_str());
    SetError("Cannot open file " + pattern + ": " + std::strerror(errno));
    return;
  }
  tempPath_ = pattern;
}

bool DownloadHandlerFile::OnReceive(const std::uint8_t* bytes, std::size_t count) {
  if (!file_) return false;  // error() says why
  if (std::fwrite(bytes, 1, count, file_) != count) {
    SetError("Cannot write file " + tempPath_ + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

void DownloadHandlerFile::OnFinish(bool success) {
  if (!success || !file_) {
    Discard();
    return;
  }
  // Data must reach the disk before the rename, or a crash could leave a truncated file under the
  // final name.
  bool ok = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
  ok = (std::fclose(file_) == 0) && ok;
  file_ = nullptr;
  if (!ok) {
    SetError("Cannot write file " + tempPath_ + ": " + std::strerror(errno));
    Discard();
    return;
  }
  if (std::rename(tempPath_.c_str(), path_.c_str()) != 0) {
    SetError("Cannot move the download to " + path_ + ": " + std::strerror(errno));
    Discard();
    return;
  }
  // Cleared so that the destructor's Discard has nothing to unlink.
  tempPath_.clear();
  completed_ = true;
}

}  // namespace engine
