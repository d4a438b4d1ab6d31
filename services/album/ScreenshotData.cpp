#include "services/album/ScreenshotData.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "services/album/MobileScreenshotManager.h"

namespace MobileScreenshot {

namespace {
// Decodes still running when their picture was released: kept until they
// end, so releasing never waits on a file.
std::vector<std::future<ScreenshotData::Decoded>>& Abandoned() {
  static std::vector<std::future<ScreenshotData::Decoded>> list;
  return list;
}
void SweepAbandoned() {
  std::erase_if(Abandoned(), [](std::future<ScreenshotData::Decoded>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
}
}  // namespace

ScreenshotData::~ScreenshotData() {
  if (pending_.valid()) Abandoned().push_back(std::move(pending_));
}

void ScreenshotData::WaitForAbandonedReads() {
  for (auto& f : Abandoned()) f.wait();
  Abandoned().clear();
}

const std::shared_ptr<ScreenshotData>& ScreenshotData::Empty() {
  static const std::shared_ptr<ScreenshotData> empty = std::make_shared<ScreenshotData>();
  return empty;
}

std::optional<engine::Texture2D> ScreenshotData::LoadTextureByIO(const std::string& path, glm::vec2 size,
                                                                 std::string* error) {
  std::string why;
  auto bytes = engine::Files::ReadAllBytes(path, &why, engine::Texture2D::DefaultLimits().maxFileBytes);
  if (!bytes) {
    if (error) *error = "Screenshot " + path + " cannot be read: " + why;
    return std::nullopt;
  }
  engine::Texture2D t(std::max(1, static_cast<int>(size.x)), std::max(1, static_cast<int>(size.y)),
                      engine::TextureFormat::RGB24);
  if (!t.LoadImage(*bytes, engine::Texture2D::DefaultLimits(), &why)) {
    if (error) *error = "Screenshot " + path + " does not decode as a picture: " + why;
    return std::nullopt;
  }
  return t;
}

engine::ImageTexture* ScreenshotData::Load(MobileScreenshotManager* manager) {
  if (sprite && sprite == tex) return sprite.get();
  if (pending_.valid()) {
    if (pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    Decoded d = pending_.get();
    if (!d.picture) {
      unreadable_ = true;
      engine::Debug::LogError(d.error);
      return nullptr;
    }
    SetPicture(std::move(*d.picture));
    return sprite.get();
  }
  if (path.empty() || unreadable_) return nullptr;
  if (!engine::Files::FileExists(path)) return nullptr;
  SweepAbandoned();
  const glm::vec2 size = manager ? manager->screenshotTargetSize : glm::vec2(1920, 1080);
  pending_ = std::async(std::launch::async, [p = path, size] {
    Decoded d;
    d.picture = LoadTextureByIO(p, size, &d.error);
    return d;
  });
  return nullptr;
}

void ScreenshotData::SetPicture(engine::Texture2D picture) {
  tex = std::make_shared<engine::ImageTexture>(std::move(picture));
  sprite = tex;
}

void ScreenshotData::Dispose() {
  if (pending_.valid()) Abandoned().push_back(std::move(pending_));
  sprite.reset();
  tex.reset();
  unreadable_ = false;
}

std::string ScreenshotData::shotFileName() const {
  const std::string sep = MobileScreenshotManager::FolderSeparatedStr(path);
  const size_t at = path.rfind(sep);
  return at == std::string::npos ? path : path.substr(at + 1);
}

}  // namespace MobileScreenshot
