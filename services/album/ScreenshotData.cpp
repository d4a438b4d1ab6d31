#include "services/album/ScreenshotData.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "services/album/MobileScreenshotManager.h"

namespace MobileScreenshot {

namespace {
// The album's decode thread: reads run one after another in the order asked
// (the page in view is asked first). Cancelled reads are skipped. Pictures
// released by the album wait here (a few of them) to take the next reads,
// and the rest are freed on this thread, off the frame.
class DecodeQueue {
 public:
  static DecodeQueue& Get() {
    // Made once and never torn down: records may go after static
    // destruction has begun, and the thread simply ends with the process.
    static DecodeQueue* q = new DecodeQueue;
    return *q;
  }
  void Push(std::shared_ptr<ScreenshotData::Request> r) {
    {
      std::lock_guard lock(mu_);
      jobs_.push_back(std::move(r));
    }
    cv_.notify_one();
  }
  void Recycle(engine::Texture2D picture) {
    {
      std::lock_guard lock(mu_);
      released_.push_back(std::move(picture));
    }
    cv_.notify_one();
  }
  void WaitIdle() {
    std::unique_lock lock(mu_);
    idle_.wait(lock, [this] { return jobs_.empty() && released_.empty() && !busy_; });
  }

 private:
  static constexpr size_t kKeep = 4;  // released pictures kept for reuse
  DecodeQueue() { std::thread([this] { Run(); }).detach(); }

  void Run() {
    std::unique_lock lock(mu_);
    for (;;) {
      cv_.wait(lock, [this] { return !jobs_.empty() || !released_.empty(); });
      // The thread's own: the freeing of pictures beyond the few kept.
      std::vector<engine::Texture2D> extra;
      while (!released_.empty()) {
        engine::Texture2D p = std::move(released_.front());
        released_.pop_front();
        if (spare_.size() < kKeep) spare_.push_back(std::move(p));
        else extra.push_back(std::move(p));
      }
      std::shared_ptr<ScreenshotData::Request> job;
      if (!jobs_.empty()) job = std::move(jobs_.front()), jobs_.pop_front();
      std::optional<engine::Texture2D> picture;
      if (job && !spare_.empty()) picture = std::move(spare_.back()), spare_.pop_back();
      busy_ = true;
      lock.unlock();
      extra.clear();
      if (job && !job->cancelled.load()) Decode(*job, std::move(picture));
      else if (picture) Recycle(std::move(*picture));
      lock.lock();
      busy_ = false;
      if (jobs_.empty() && released_.empty()) idle_.notify_all();
    }
  }

  static void Decode(ScreenshotData::Request& r, std::optional<engine::Texture2D> picture) {
    // Whether the file is there is asked here, off the main thread (a file
    // system call per picture brought into view).
    if (!engine::Files::FileExists(r.path)) {
      r.missing = true;
      if (picture) DecodeQueue::Get().Recycle(std::move(*picture));
      r.done.store(true);
      return;
    }
    if (!picture)
      picture.emplace(std::max(1, static_cast<int>(r.size.x)), std::max(1, static_cast<int>(r.size.y)),
                      engine::TextureFormat::RGB24);
    if (ScreenshotData::LoadTextureByIO(r.path, *picture, &r.error)) r.picture = std::move(picture);
    else DecodeQueue::Get().Recycle(std::move(*picture));
    r.done.store(true);
  }

  std::mutex mu_;
  std::condition_variable cv_, idle_;
  std::deque<std::shared_ptr<ScreenshotData::Request>> jobs_;
  std::deque<engine::Texture2D> released_;
  std::vector<engine::Texture2D> spare_;
  bool busy_ = false;
};

// A released picture: its pixels go to the decode thread (to be reused or
// freed there); the emptied engine object is dropped here, on the main
// thread, so handles to it read null as before.
void Release(std::shared_ptr<engine::ImageTexture> tex) {
  if (!tex || tex.use_count() != 1) return;  // still shown elsewhere: only let go
  DecodeQueue::Get().Recycle(std::move(tex->editPixels()));
  tex->editPixels() = engine::Texture2D();
}
}  // namespace

ScreenshotData::~ScreenshotData() {
  if (pending_) pending_->cancelled.store(true);
  sprite.reset();
  Release(std::move(tex));
}

void ScreenshotData::WaitForAbandonedReads() { DecodeQueue::Get().WaitIdle(); }

const std::shared_ptr<ScreenshotData>& ScreenshotData::Empty() {
  static const std::shared_ptr<ScreenshotData> empty = std::make_shared<ScreenshotData>();
  return empty;
}

std::optional<engine::Texture2D> ScreenshotData::LoadTextureByIO(const std::string& path, glm::vec2 size,
                                                                 std::string* error) {
  engine::Texture2D t(std::max(1, static_cast<int>(size.x)), std::max(1, static_cast<int>(size.y)),
                      engine::TextureFormat::RGB24);
  if (!LoadTextureByIO(path, t, error)) return std::nullopt;
  return t;
}

bool ScreenshotData::LoadTextureByIO(const std::string& path, engine::Texture2D& into, std::string* error) {
  std::string why;
  auto bytes = engine::Files::ReadAllBytes(path, &why, engine::Texture2D::DefaultLimits().maxFileBytes);
  if (!bytes) {
    if (error) *error = "Screenshot " + path + " cannot be read: " + why;
    return false;
  }
  if (!into.LoadImage(*bytes, engine::Texture2D::DefaultLimits(), &why)) {
    if (error) *error = "Screenshot " + path + " does not decode as a picture: " + why;
    return false;
  }
  return true;
}

engine::ImageTexture* ScreenshotData::Load(MobileScreenshotManager* manager) {
  if (sprite && sprite == tex) return sprite.get();
  if (pending_) {
    if (!pending_->done.load()) return nullptr;
    std::shared_ptr<Request> r = std::move(pending_);
    if (!r->picture) {
      // A file gone from the folder shows nothing, without an error (the
      // album's next listing drops it); one that does not read says so once.
      unreadable_ = true;
      if (!r->missing) engine::Debug::LogError(r->error);
      return nullptr;
    }
    SetPicture(std::move(*r->picture));
    sprite = tex;
    return sprite.get();
  }
  if (path.empty() || unreadable_) return nullptr;
  pending_ = std::make_shared<Request>();
  pending_->path = path;
  pending_->size = manager ? manager->screenshotTargetSize : glm::vec2(1920, 1080);
  DecodeQueue::Get().Push(pending_);
  return nullptr;
}

void ScreenshotData::SetPicture(engine::Texture2D picture) {
  tex = std::make_shared<engine::ImageTexture>(std::move(picture));
  sprite = tex;
}

void ScreenshotData::Dispose() {
  if (pending_) pending_->cancelled.store(true), pending_.reset();
  sprite.reset();
  Release(std::move(tex));
  unreadable_ = false;
}

std::string ScreenshotData::shotFileName() const {
  const std::string sep = MobileScreenshotManager::FolderSeparatedStr(path);
  const size_t at = path.rfind(sep);
  return at == std::string::npos ? path : path.substr(at + 1);
}

}  // namespace MobileScreenshot
