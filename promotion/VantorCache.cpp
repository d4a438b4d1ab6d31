/*
 * Picks one cache folder, then saves, finds, verifies and trims files inside it. CachesDir probes
 * the candidates on first use and keeps the answer in static strings until ResetCachesDir. Names
 * given by callers pass through GetCacheFullPath, which yields empty text for a refused name, and
 * the methods above it turn that into a logged failure. ClaimCachesDirFiles instead works from a
 * directory listing and deletes the oldest files of each group.
 */
#include "promotion/VantorCache.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/core/Format.h"
#include "engine/media/Digest.h"
#include "promotion/VantorDebug.h"

namespace VantorSystem {

namespace {

// A flag of its own, so that the probing and its log lines happen once even if the resulting path
// is empty.
bool chosen = false;

std::string WithSlash(std::string s) {
  if (s.empty() || s.back() != '/') s += "/";
  return s;
}

// Formats in UTC, so the text does not depend on the device's time zone. The result has 19
// characters for a four-digit year, which fits the buffer.
std::string TimeText(std::chrono::system_clock::time_point t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

}  // namespace

VantorCache::CacheFolders VantorCache::GetCacheFolders(engine::PlatformKind platform,
                                                       const std::string& temporaryCachePath) {
  CacheFolders f;
  switch (platform) {
    case engine::PlatformKind::Android: {
      f.own = temporaryCachePath + "/";
      auto at = f.own.find("Android");
      // Cuts the path at the first "Android": "/storage/emulated/0/Android/data/app/cache/" gives
      // "/storage/emulated/0/cacheVantor/". Without that word, the shared folder sits inside the
      // app's own one.
      f.shared = (at == std::string::npos ? f.own : f.own.substr(0, at)) + "cacheVantor/";
      break;
    }
    case engine::PlatformKind::LinuxEditor: {
      f.own = temporaryCachePath;
      // Goes two levels up: from "/tmp/a/b" the shared folder becomes "/tmp/cacheVantor/".
      std::string up = engine::Files::DirectoryName(engine::Files::DirectoryName(f.own));
      f.shared = up + "/cacheVantor/";
      break;
    }
    default:  // iOS and every other platform: the own folder serves as the shared one
      f.own = temporaryCachePath + "/";
      f.shared = f.own;
      break;
  }
  // Each candidate ends in "/", also when the own folder is written without it.
  f.candidates = {WithSlash(f.shared), WithSlash(f.own) + "cacheVantor/", WithSlash(f.own)};
  return f;
}

std::string VantorCache::CheckCacheDirAvaille(const std::vector<std::string>& candidates) {
  // front() and back() below need at least one entry.
  if (candidates.empty()) return std::string();
  const std::string& shared = candidates.front();
  const std::string& own = candidates.back();
  for (const auto& dir : candidates) {
    std::string error;
    if (!engine::Files::DirectoryExists(dir) && !engine::Files::CreateDirectory(dir, &error)) {
      VantorDebug::LogError("VantorCache --> Common CacheFolder:" + shared +
                            ". CreateDirectory Access Denied! --> Use Self Cache Folder:" + own + "-> " + error);
      continue;
    }
    // A folder may exist and still refuse to be listed, and ClaimCachesDirFiles depends on listing
    // it, so existence alone is not enough.
    if (!engine::Files::GetFiles(dir, &error)) {
      VantorDebug::LogError("VantorCache --> Common CacheFolder:" + shared +
                            ". GetFiles Access Denied! --> Use Self Cache Folder:" + own + "-> " + error);
      continue;
    }
    return dir;
  }
  // Returned although it failed the probe as well, so callers still get a path, and later file
  // operations report their own errors.
  return own;
}

const std::string& VantorCache::CachesDir() {
  if (chosen) return _CachesDir;
  CacheFolders f = GetCacheFolders(engine::Platform::platform(), engine::Files::temporaryCachePath());
  _SelfCacheDir = f.own;
  _CachesDir = CheckCacheDirAvaille(f.candidates);
  chosen = true;
  // Logged as a warning because warnings are written even while the debug switch is off.
  VantorDebug::LogWarning("VantorCache.CachesDir:" + _CachesDir);
  return _CachesDir;
}

const std::string& VantorCache::SelfCacheDir() {
  // Called for its side effect: choosing the cache folder also fills _SelfCacheDir. In the editor
  // that path is the temporary path as given, with no slash added.
  CachesDir();
  return _SelfCacheDir;
}

void VantorCache::ResetCachesDir() {
  // The next CachesDir call probes the folders again. References returned earlier point at the
  // strings cleared here, so don't hold on to them across a reset.
  chosen = false;
  _CachesDir.clear();
  _SelfCacheDir.clear();
}

std::string VantorCache::GetCacheFullPath(std::string_view fileName) {
  if (!engine::Files::IsSafeFileName(fileName)) return std::string();
  // A copy, because the trailing slashes are stripped for the join while _CachesDir keeps them.
  std::string dir = CachesDir();
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  auto full = engine::Files::JoinInside(dir, fileName);
  return full ? *full : std::string();
}

std::string VantorCache::CheckCachesDirFileExit(std::string_view fileName, bool& exists) {
  // Set first, so that a refused name also reports false. A missing file gives the same empty
  // result as a refused name, but only the refused name is logged.
  exists = false;
  std::string path = GetCacheFullPath(fileName);
  if (path.empty()) {
    VantorDebug::LogError("CheckCachesDirFileExit Error:not a cache file name: " + std::string(fileName));
    return std::string();
  }
  exists = engine::Files::FileExists(path);
  return exists ? path : std::string();
}

bool VantorCache::CheckCachesDirFileExit(std::string_view fileName) {
  bool exists = false;
  CheckCachesDirFileExit(fileName, exists);
  return exists;
}

std::string VantorCache::CheckCachesDirFileExitPath(std::string_view fileName) {
  bool exists = false;
  return CheckCachesDirFileExit(fileName, exists);
}

std::string VantorCache::SaveFileToCachesDir(std::string_view fileName, std::span<const std::uint8_t> bytes,
                                             bool overwrite) {
  std::string path = GetCacheFullPath(fileName);
  if (path.empty()) {
    VantorDebug::LogError("SaveFileToCachesDir " + std::string(fileName) +
                          " ExceptionType System.ArgumentException --> Error:not a plain file name inside the cache");
    return std::string();
  }
  // Without overwrite, a file already there is kept and its path returned, even if its contents
  // differ from bytes. Use ReadVerifiedFile where the contents matter.
  if (overwrite || !engine::Files::FileExists(path)) {
    std::string error;
    if (!engine::Files::WriteAllBytes(path, bytes, &error)) {
      VantorDebug::LogError("SaveFileToCachesDir WriteAllBytes :" + path + "-> bytes:" + std::to_string(bytes.size()) +
                            " ExceptionType System.IO.IOException --> Error:" + error);
      return std::string();
    }
  }
  return path;
}

bool VantorCache::Md5Matches(std::span<const std::uint8_t> bytes, std::string_view md5) {
  std::string error;
  if (auto current = engine::Md5Hex(bytes, &error)) return engine::DigestEquals(*current, md5);
  VantorDebug::LogError("MD5 Error:" + error);
  // A digest that cannot be computed counts as a mismatch, which makes ReadVerifiedFile delete the
  // file.
  return false;
}

std::optional<std::vector<std::uint8_t>> VantorCache::ReadVerifiedFile(std::string_view fileName,
                                                                       std::string_view md5) {
  std::string path = CheckCachesDirFileExitPath(fileName);
  if (path.empty()) return std::nullopt;
  std::string error;
  auto bytes = engine::Files::ReadAllBytes(path, &error);
  // A failed read leaves the file in place; only a failed digest check deletes it.
  if (!bytes) {
    VantorDebug::LogError("VantorCache read failed: " + path + " -> " + error);
    return std::nullopt;
  }
  if (!md5.empty() && !Md5Matches(*bytes, md5)) {
    VantorDebug::LogError("VantorCache file fails its MD5, removed: " + path);
    engine::Files::DeleteFile(path);
    return std::nullopt;
  }
  return bytes;
}

bool VantorCache::IsCacheFileName(std::string_view name) {
  auto us = name.find('_');
  // At least one digit must precede the first underscore: "4_88.mp4" passes this test, while
  // "_88.mp4", "a4_88.mp4" and "notes.txt" do not.
  if (us == 0 || us == std::string_view::npos) return false;
  for (std::size_t i = 0; i < us; ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return engine::Files::IsSafeFileName(name);
}

void VantorCache::ClampFileCount(std::vector<engine::FileEntry>& files, int maxCount) {
  // A limit of zero or less means no trimming, not an empty cache. It also keeps the casts to
  // size_t from wrapping a negative number.
  if (maxCount <= 0 || files.size() <= static_cast<std::size_t>(maxCount)) return;
  // Newest write first. The stable sort leaves files with equal times in their listed order.
  std::stable_sort(files.begin(), files.end(), [](const engine::FileEntry& a, const engine::FileEntry& b) {
    return a.lastWriteTime > b.lastWriteTime;
  });
  // Walks back from the oldest file: with 5 files and a limit of 3 it deletes indexes 4 and 3,
  // then stops.
  for (std::size_t i = files.size(); i-- > static_cast<std::size_t>(maxCount);) {
    const auto& f = files[i];
    std::string error;
    if (engine::Files::DeleteFile(f.path, &error))
      VantorDebug::PrintMessage("Delete Cache File" + f.name + " -> " + TimeText(f.lastAccessTime));
    else
      VantorDebug::LogError("Delete Cache File failed: " + f.name + " -> " + error);
  }
  // The list is cut to the limit even if a deletion failed and that file is still on disk.
  files.resize(static_cast<std::size_t>(maxCount));
}

void VantorCache::ClaimCachesDirFiles(int maxVideoCount, int maxImageCount) {
  std::string error;
  auto entries = engine::Files::ListDirectory(CachesDir(), &error);
  if (!entries) {
    VantorDebug::LogError("ClaimCachesDirFiles cannot list " + CachesDir() + " -> " + error);
    return;
  }
  std::vector<engine::FileEntry> videos, images;
  const std::string videoHead = std::to_string(4) + "_";  // ShortVideo
  for (auto& e : *entries) {
    // The folder is shared, so directories and files with foreign names are left alone. The
    // underscore in the video prefix matters: "4_1.mp4" is a video, while "40_1.png" goes to the
    // images.
    if (e.isDirectory || !IsCacheFileName(e.name)) continue;
    (e.name.starts_with(videoHead) ? videos : images).push_back(std::move(e));
  }
  VantorDebug::PrintMessage("Video Count:" + std::to_string(videos.size()) +
                            " maxVideoCount:" + std::to_string(maxVideoCount));
  ClampFileCount(videos, maxVideoCount);
  VantorDebug::PrintMessage("Image Count:" + std::to_string(images.size()) +
                            " maxImageCount:" + std::to_string(maxImageCount));
  ClampFileCount(images, maxImageCount);
}

}  // namespace VantorSystem
