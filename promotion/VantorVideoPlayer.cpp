#include "promotion/VantorVideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/Reflection.h"
#include "engine/platform/Files.h"
#include "engine/render/Texture.h"
#include "promotion/VantorDebug.h"

using VantorSystem::VantorVideoAspectAdjust;
using VantorSystem::VantorVideoPlayer;
using VantorSystem::VantorVideoPlayerStates;

KELVOR_REGISTER_AS(VantorSystem::VantorVideoPlayerStates, "VantorVideoPlayerStates") {
  r.Field("availableBehaviours", &VantorVideoPlayerStates::availableBehaviours)
      .Field("unAvailableBehaviours", &VantorVideoPlayerStates::unAvailableBehaviours)
      .Field("availableItems", &VantorVideoPlayerStates::availableItems)
      .Field("unAvailableItems", &VantorVideoPlayerStates::unAvailableItems);
}

// mute is registered as a property, not a field, so a value set by name runs the setter and
// reaches the video component if there is one. The paths are not registered; they are set at run
// time through SetVideoFilePath.
KELVOR_REGISTER_AS(VantorSystem::VantorVideoPlayer, "VantorVideoPlayer") {
  r.Field("loadFaceAnimation", &VantorVideoPlayer::loadFaceAnimation)
      .Field("videoRawImage", &VantorVideoPlayer::videoRawImage)
      .Field("videoCtrl", &VantorVideoPlayer::videoCtrl)
      .Field("playerState", &VantorVideoPlayer::playerState)
      .Field("empty_VideoTexture", &VantorVideoPlayer::empty_VideoTexture)
      .Property("mute", &VantorVideoPlayer::mute, &VantorVideoPlayer::mute);
}

KELVOR_REGISTER_AS(VantorSystem::VantorVideoAspectAdjust, "VantorVideoAspectAdjust") {
  r.Field("adjustType", &VantorVideoAspectAdjust::adjustType)
      .Field("limitAreaRect", &VantorVideoAspectAdjust::limitAreaRect)
      .Field("videoPlayer", &VantorVideoAspectAdjust::videoPlayer)
      .Field("videoImage", &VantorVideoAspectAdjust::videoImage)
      .Field("spriteImage", &VantorVideoAspectAdjust::spriteImage);
}

namespace VantorSystem {

namespace fs = std::filesystem;

namespace {
// Folds size and write time into one number that is only compared for equality. The error_code
// overloads keep a missing file from throwing: without a size the result is 0, without a write
// time it is the size alone.
std::uint64_t Stamp(const std::string& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec) return 0;
  auto t = fs::last_write_time(path, ec);
  if (ec) return size;
  return size * 1000003ull ^ static_cast<std::uint64_t>(t.time_since_epoch().count());
}
}  // namespace

// ------------------------------------------------------------------ states

void VantorVideoPlayerStates::SetTargetState(bool available) {
  // Null entries are skipped, and an entry already in the wanted state is left alone. That matters
  // because the player calls this on every Update, and unchanged objects should not be switched
  // again each frame.
  auto behaviours = [](std::vector<engine::Ref<engine::Behaviour>>& list, bool on) {
    for (auto& b : list)
      if (b && b->enabled() != on) b->enabled(on);
  };
  auto objects = [](std::vector<engine::Ref<engine::GameObject>>& list, bool on) {
    for (auto& g : list)
      if (g && g->activeSelf() != on) g->SetActive(on);
  };
  behaviours(availableBehaviours, available);
  behaviours(unAvailableBehaviours, !available);
  objects(availableItems, available);
  objects(unAvailableItems, !available);
}

// ------------------------------------------------------------------ player

engine::Object* VantorVideoPlayer::BlackTexture() {
  // Built once, on the first call, and kept from then on. The pointer stays the same, so
  // SetTexture can tell by comparing pointers that black is already shown.
  static engine::ImageTexture* black = [] {
    engine::Texture2D t(4, 4, engine::TextureFormat::RGBA32);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) t.SetPixel(x, y, glm::vec4(0, 0, 0, 1));
    auto* tex = new engine::ImageTexture(std::move(t));
    return tex;
  }();
  return black;
}

void VantorVideoPlayer::Awake() {
  if (!videoCtrl) {
    auto* found = gameObject()->GetComponentInChildren<engine::VideoPlayer>(true);
    if (!found) found = gameObject()->AddComponent<engine::VideoPlayer>();
    videoCtrl = engine::Ref<engine::VideoPlayer>(found);
  }
  // Playback is started by PlayVideo, once a URL has been set, and not by the component waking up.
  videoCtrl->playOnAwake = false;
  videoCtrl->isLooping = true;
  SetMute(videoCtrl.get(), _mute);
}

void VantorVideoPlayer::OnEnable() { FreshState(); }

void VantorVideoPlayer::Update() { FreshState(); }

void VantorVideoPlayer::mute(bool value) {
  _mute = value;
  // Set from data before Awake has the video component: Awake applies it.
  if (videoCtrl) SetMute(videoCtrl.get(), _mute);
}

void VantorVideoPlayer::SetMute(engine::VideoPlayer* video, bool flag) {
  if (!video) {
    VantorDebug::LogError("SetMute: missing videoCtrl object");
    return;
  }
  video->mute = flag;
}

bool VantorVideoPlayer::GetMute(engine::VideoPlayer* video) {
  if (!video) {
    VantorDebug::LogError("GetMute: missing videoCtrl object");
    return false;
  }
  return video->mute;
}

// Only the file name of the origin is kept: with the cache root "/tmp/app", "/data/a/clip.mp4"
// becomes "/tmp/app/cacheVantor/clip.mp4". Origins with the same file name therefore share one
// target, which is why CheckCopyVideoFile compares the files and not just the names.
std::string VantorVideoPlayer::GetInnerCacheFilePath(const std::string& originPath) {
  std::string root = engine::Files::temporaryCachePath();
  if (!root.empty() && root.back() != '/') root += '/';
  return root + "cacheVantor/" + fs::path(originPath).filename().string();
}

std::string VantorVideoPlayer::CheckCopyVideoFile(const std::string& originPath) {
  if (originPath.empty()) return originPath;
  std::string target = GetInnerCacheFilePath(originPath);
  std::error_code ec;
  bool exists = fs::is_regular_file(originPath, ec);
  if (!exists) return originPath;
  // The origin may already be the cached copy; this keeps it from being copied onto itself. The
  // comparison is on the path text alone, after steps such as "//" or "./" are folded.
  if (fs::path(originPath).lexically_normal() == fs::path(target).lexically_normal()) return target;
  try {
    bool stale = !fs::exists(target);
    if (!stale) {
      // Same name, other file: the origin changed since it was copied.
      stale = fs::file_size(target) != fs::file_size(originPath) ||
              fs::last_write_time(target) < fs::last_write_time(originPath);
    }
    if (stale) {
      fs::create_directories(fs::path(target).parent_path());
      fs::copy_file(originPath, target, fs::copy_options::overwrite_existing);
    }
  } catch (const std::exception& e) {
    VantorDebug::LogError("VantorCache --> Copy File from " + originPath + " To InnerCache :" + target +
                          " Error. -> " + e.what());
  }
  return target;
}

void VantorVideoPlayer::SetVideoFilePath(const std::string& path) {
  std::string p = CheckCopyVideoFile(path);
  videoFilePath = p;
  std::string cache = engine::Files::temporaryCachePath(), streaming = engine::Files::streamingAssetsPath();
  if (!p.empty() && !(!cache.empty() && p.starts_with(cache)) && !(!streaming.empty() && p.starts_with(streaming)))
    videoFilePath = "file:///" + (p.starts_with('/') ? p.substr(1) : p);
  PlayVideo();
}

void VantorVideoPlayer::PlayVideo() {
  // Runs first because it creates empty_VideoTexture if needed, and both the empty case and the
  // restart below put that texture on the image.
  FreshState();
  if (videoFilePath.empty()) {
    preVideoFilePath.clear();
    preStamp_ = 0;
    if (videoCtrl) videoCtrl->Stop();
    SetTexture(empty_VideoTexture.get());
    return;
  }
  std::string local = videoFilePath.starts_with("file:///") ? "/" + videoFilePath.substr(8) : videoFilePath;
  std::uint64_t stamp = Stamp(local);
  // Busy means playing, or still preparing this same URL without an error. Counting the
  // preparation stops a repeated call from starting the load over before the first frame arrives.
  bool busy = videoCtrl && (videoCtrl->isPlaying() || (!videoCtrl->hasError() && !videoCtrl->isPrepared() &&
                                                       !videoCtrl->url.empty() && videoCtrl->url == videoFilePath));
  // All three must hold to leave playback alone. A new path, a changed file under the same path,
  // or a player that has stopped or failed leads to a fresh start.
  if (videoFilePath == preVideoFilePath && stamp == preStamp_ && busy) return;
  if (loadFaceAnimation) engine::CallMethod(loadFaceAnimation.get(), "StartTween");
  SetTexture(empty_VideoTexture.get());
  if (videoCtrl) {
    videoCtrl->Stop();
    videoCtrl->url = videoFilePath;
    videoCtrl->Play();
  }
  preVideoFilePath = videoFilePath;
  preStamp_ = stamp;
}

void VantorVideoPlayer::FreshState() {
  if (!empty_VideoTexture) empty_VideoTexture = engine::Ref<engine::Object>(BlackTexture());
  // The video's texture is shown only while it is really playing and has one; during loading, and
  // with no path set, the black texture covers the image.
  engine::Object* shown = empty_VideoTexture.get();
  if (!videoFilePath.empty() && videoCtrl && videoCtrl->isPlaying() && videoCtrl->texture())
    shown = videoCtrl->texture();
  SetTexture(shown);
  SetTargetState(!videoFilePath.empty());
}

void VantorVideoPlayer::SetTexture(engine::Object* texture) {
  if (!videoRawImage || videoRawImage->texture.get() == texture) return;
  videoRawImage->texture = engine::Ref<engine::Object>(texture);
}

void VantorVideoPlayer::SetTargetState(bool available) {
  for (auto& s : playerState)
    if (s) s->SetTargetState(available);
}

// ------------------------------------------------------------------ aspect

glm::vec2 VantorVideoAspectAdjust::Fit(AspectAdjustType type, glm::vec2 source, glm::vec2 limit, glm::vec3* scale) {
  // The ratios that would make each side fill the limit; a source side of zero gives 0 instead of
  // a division by zero. For a source of 1600x900 in 800x800 they are 0.5 and about 0.889.
  float xr = source.x > 0 ? limit.x / source.x : 0.0f;
  float yr = source.y > 0 ? limit.y / source.y : 0.0f;
  glm::vec3 s(xr, yr, 1.0f);
  glm::vec2 target;
  // Both sides are scaled separately here, so the result is the limit area itself and the
  // proportions may change. The other rules use one factor for both sides: in the example
  // FitInside takes 0.5 and gives 800x450, FitOutside takes 0.889 and gives 1423x800. The default
  // case averages the two ratios.
  if (type == AspectAdjustType::NoScaling) {
    target = {source.x * xr, source.y * yr};
  } else {
    float c;
    switch (type) {
      case AspectAdjustType::FitVertically: c = yr; break;
      case AspectAdjustType::FitHorizontally: c = xr; break;
      case AspectAdjustType::FitInside: c = std::min(xr, yr); break;
      case AspectAdjustType::FitOutside: c = std::max(xr, yr); break;
      default: c = (xr + yr) * 0.5f; break;
    }
    s.z = c;
    target = source * c;
  }
  if (scale) *scale = s;
  // Sizes are rounded up to whole units. The small amount taken off first keeps a float error such
  // as 800.00006 from becoming 801.
  return {std::ceil(target.x - 1e-4f), std::ceil(target.y - 1e-4f)};
}

bool VantorVideoAspectAdjust::sourceSize(glm::vec2& size) const {
  // The first source that is set decides: video, then raw image, then sprite. A video player
  // without a width yet returns false and does not fall through, so the size is not taken from
  // whatever the image shows in the meantime.
  if (videoPlayer) {
    if (videoPlayer->width() > 0) {
      size = {static_cast<float>(videoPlayer->width()), static_cast<float>(videoPlayer->height())};
      return true;
    }
    return false;
  }
  if (videoImage && videoImage->texture) {
    if (videoImage->textureSize.x > 0) {
      size = videoImage->textureSize;
      return true;
    }
    return false;
  }
  if (spriteImage && spriteImage->sprite) {
    size = spriteImage->sprite->size();
    return true;
  }
  return false;
}

engine::RectTransform* VantorVideoAspectAdjust::adjustTargetRect() {
  engine::GameObject* owner = videoImage ? videoImage->gameObject() : spriteImage ? spriteImage->gameObject() : nullptr;
  // The rectangle is looked up again only when the image belongs to another object than the cached
  // one, which spares a component search on each Update.
  if (owner && (!_adjustTargetRect || _adjustTargetRect->gameObject() != owner))
    _adjustTargetRect = engine::Ref<engine::RectTransform>(owner->GetComponent<engine::RectTransform>());
  return _adjustTargetRect.get();
}

void VantorVideoAspectAdjust::FreshImageSize() {
  if (limitAreaRect) limitAreaSize = {limitAreaRect->rect().width, limitAreaRect->rect().height};
  glm::vec2 src;
  // When no size is known at the moment, the last one is kept, so the picture does not collapse
  // between two videos. Until a first size arrives, the check below leaves the rectangle
  // untouched.
  if (sourceSize(src)) videoSourceSize = src;
  if (videoSourceSize.x <= 0 || videoSourceSize.y <= 0) return;
  targetSize = Fit(adjustType, videoSourceSize, limitAreaSize, &sizeScale);
  if (auto* rt = adjustTargetRect()) {
    rt->SetSizeWithCurrentAnchors(0, targetSize.x);
    rt->SetSizeWithCurrentAnchors(1, targetSize.y);
  }
}

}  // namespace VantorSystem
