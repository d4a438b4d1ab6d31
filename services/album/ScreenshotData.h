#pragma once
// One stored picture of the photo album: its file and, once read, its
// decoded picture. Reading goes to the album's one decode thread (a queue,
// started once): Load answers nothing until the decode has landed (the
// browser spins its loading mark meanwhile), so browsing never waits on a
// file. Released pictures go back to that thread, which reuses them for the
// next reads, so the main thread neither starts threads nor frees pictures
// while the carousel scrolls.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/media/Texture2D.h"
#include "engine/render/Texture.h"

namespace MobileScreenshot {

class MobileScreenshotManager;

class ScreenshotData {
 public:
  // The decoded picture (owned by the record) and its drawable view: the
  // album draws the texture itself, so both are the same object.
  std::shared_ptr<engine::ImageTexture> tex;
  std::shared_ptr<engine::ImageTexture> sprite;
  std::string path;

  ScreenshotData() = default;
  explicit ScreenshotData(std::string filePath) : path(std::move(filePath)) {}
  ~ScreenshotData();
  ScreenshotData(const ScreenshotData&) = delete;
  ScreenshotData& operator=(const ScreenshotData&) = delete;

  // The shared record with no path.
  static const std::shared_ptr<ScreenshotData>& Empty();
  static bool IsNullOrEmpty(const ScreenshotData* data) { return !data || data->path.empty(); }
  static bool IsNullOrEmpty(const std::shared_ptr<ScreenshotData>& data) { return IsNullOrEmpty(data.get()); }
  // Both exist and have the same path.
  static bool Equals(const ScreenshotData* a, const ScreenshotData* b) { return a && b && a->path == b->path; }

  // The picture to draw, or null while it is being read, when the file is
  // missing or when it does not decode (logged once, never read again until
  // Dispose).
  engine::ImageTexture* Load(MobileScreenshotManager* manager);
  bool reading() const { return pending_ != nullptr; }
  bool unreadable() const { return unreadable_; }
  // Reads and decodes a file into an RGB picture; the error text says what
  // went wrong.
  static std::optional<engine::Texture2D> LoadTextureByIO(const std::string& path, glm::vec2 size,
                                                          std::string* error = nullptr);
  // The same into a given picture (its buffer is replaced, so a released
  // one can take the read).
  static bool LoadTextureByIO(const std::string& path, engine::Texture2D& into, std::string* error);
  // Frees the picture; the next Load reads the file again.
  void Dispose();
  std::string shotFileName() const;

  // Sets the picture from a fresh capture.
  void SetPicture(engine::Texture2D picture);
  // Waits until the decode thread has nothing queued (tests, and the end of
  // a run).
  static void WaitForAbandonedReads();

  // One queued read: the decode thread fills it and then sets done.
  struct Request {
    std::string path;
    glm::vec2 size;
    std::optional<engine::Texture2D> picture;
    std::string error;
    bool missing = false;  // the file was not there (set by the decode thread)
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
  };

 private:
  std::shared_ptr<Request> pending_;
  bool unreadable_ = false;
};

using ScreenshotDataPtr = std::shared_ptr<ScreenshotData>;

}  // namespace MobileScreenshot
