/*
 * Takes one finished download from raw bytes to something a card can show. SetData checks the
 * bytes, stores them in the cache and sets state; GetSprite then decodes the held bytes, and
 * GetFilePath hands out the cached file. The bytes stay in memory after Success because they serve
 * twice: for decoding and for rewriting a cache file that later fails its check. Both getters can
 * still turn Success into Failed, so callers should read state again after them. The static
 * helpers treat loaders with equal resource ids as the same entry.
 */
#include "promotion/VantorResourceInfoLoader.h"

#include "engine/core/Format.h"
#include "engine/media/Digest.h"
#include "engine/platform/Files.h"
#include "promotion/VantorCache.h"
#include "promotion/VantorDebug.h"

namespace VantorSystem {

std::string EnumName(VantorResourceInfoLoaderState state) {
  switch (state) {
    case VantorResourceInfoLoaderState::None: return "None";
    case VantorResourceInfoLoaderState::InRequesting: return "InRequesting";
    case VantorResourceInfoLoaderState::Success: return "Success";
    case VantorResourceInfoLoaderState::Failed: return "Failed";
    case VantorResourceInfoLoaderState::DelayInRequesting: return "DelayInRequesting";
  }
  // Reached for a number outside the enumerators, so a value cast from 7 prints as "7".
  return std::to_string(static_cast<int>(state));
}

// clear() alone would keep the capacity; shrink_to_fit asks for the picture's or video's memory
// back.
void VantorResourceInfoLoader::DropData() {
  data_.clear();
  data_.shrink_to_fit();
}

// Points the loader at another resource and drops what came from the old one. The verified size
// and write time may stay, as they count only together with a matching verifiedPath_.
void VantorResourceInfoLoader::ResetInfo(VantorResourceInfoPtr info) {
  resourceInfo = std::move(info);
  DropData();
  memoryOnly_ = false;
  sprite_.reset();
  filePath_.clear();
  verifiedPath_.clear();
  state = VantorResourceInfoLoaderState::None;
}

// A digest that cannot be computed counts as a mismatch, so unchecked bytes are not accepted.
bool VantorResourceInfoLoader::CheckMd5(std::span<const std::uint8_t> bytes, const std::string& expected) {
  std::string error;
  auto digest = engine::Md5Hex(bytes, &error);
  if (!digest) {
    VantorDebug::LogError("MD5 Error:" + error);
    return false;
  }
  const std::string& current = *digest;
  // Hex digests are the same in either letter case.
  if (engine::DigestEquals(current, expected)) return true;
  VantorDebug::LogError(engine::Format("FileMD5:{0}, current md5 {1}", expected, current));
  return false;
}

void VantorResourceInfoLoader::SetData(const std::vector<std::uint8_t>* bytes) {
  std::string info = resourceInfo ? resourceInfo->Info() : std::string("Null Resource Info");
  if (!bytes || bytes->empty() || !resourceInfo) {
    VantorDebug::LogError(engine::Format("Error downLoad Data, resourceInfo:({0}) ", info));
    DropData();
    state = VantorResourceInfoLoaderState::Failed;
    return;
  }
  const std::string& md5 = resourceInfo->md5;
  // A resource without an MD5 skips the check and its bytes are taken as they came.
  if (!md5.empty() && !CheckMd5(*bytes, md5)) {
    VantorDebug::LogError("Error Data File MD5" + resourceInfo->ToString());
    // When these bytes were the cached copy, remove it so the next download replaces it.
    std::string cached = VantorCache::CheckCachesDirFileExitPath(resourceInfo->GetCacheFileName());
    // The cached file is tested on its own: a good copy from an earlier download survives a bad
    // new one, while an unreadable or mismatching copy is deleted.
    if (!cached.empty()) {
      auto onDisk = engine::Files::ReadAllBytes(cached);
      if (!onDisk || !VantorCache::Md5Matches(*onDisk, md5)) engine::Files::DeleteFile(cached);
    }
    DropData();
    state = VantorResourceInfoLoaderState::Failed;
    return;
  }
  memoryOnly_ = false;
  std::string fileName = resourceInfo->GetCacheFileName();
  if (fileName.empty()) {
    VantorDebug::LogError(engine::Format("SaveFileToCachesDir no usable cache file name, resourceInfo:({0}) ", info));
    KeepInMemoryOrFail(*bytes);
    return;
  }
  data_ = *bytes;
  // An existing file is kept unless it no longer matches the resource.
  bool replace = false;
  std::string existing = VantorCache::CheckCachesDirFileExitPath(fileName);
  // Without an MD5 there is nothing to compare with, so replace stays false. An existing file that
  // cannot be read is replaced like one that mismatches.
  if (!existing.empty() && !md5.empty()) {
    auto onDisk = engine::Files::ReadAllBytes(existing);
    replace = !onDisk || !VantorCache::Md5Matches(*onDisk, md5);
  }
  filePath_ = VantorCache::SaveFileToCachesDir(fileName, data_, replace);
  if (filePath_.empty()) {
    // The parameter is taken by value, so passing data_ is fine: the callee works on a copy while
    // it clears or overwrites the member.
    KeepInMemoryOrFail(data_);
    return;
  }
  // Forgetting the last check makes the next GetFilePath examine the file just saved.
  verifiedPath_.clear();
  state = VantorResourceInfoLoaderState::Success;
}

void VantorResourceInfoLoader::KeepInMemoryOrFail(std::vector<std::uint8_t> bytes) {
  // A picture that cannot be cached is shown from its verified bytes, with
  // no file; a video needs its file.
  const auto type = resourceInfo->resource_type;
  if (type == VantorResourceType::ShortVideo || type == VantorResourceType::BroadcastVideo) {
    DropData();
    state = VantorResourceInfoLoaderState::Failed;
    return;
  }
  data_ = std::move(bytes);
  filePath_.clear();
  verifiedPath_.clear();
  memoryOnly_ = true;
  state = VantorResourceInfoLoaderState::Success;
}

// Decodes on the first call after Success and returns the same sprite from then on. A held sprite
// is returned whatever the state; without one, a loader that is not in Success gives null.
std::shared_ptr<VantorSprite> VantorResourceInfoLoader::GetSprite() {
  if (sprite_ || state != VantorResourceInfoLoaderState::Success) return sprite_;
  std::string url = resourceInfo ? resourceInfo->url : std::string();
  if (data_.empty()) {
    VantorDebug::LogError("Data Load Error with empty");
    return nullptr;
  }
  auto texture = std::make_shared<engine::Texture2D>(512, 512, engine::TextureFormat::RGB24, false);
  if (!texture->LoadImage(data_)) {
    VantorDebug::LogError(url + "except :" + "the picture cannot be decoded");
    sprite_.reset();
    DropData();
    state = VantorResourceInfoLoaderState::Failed;
    return nullptr;
  }
  auto sprite = std::make_shared<VantorSprite>();
  sprite->texture = texture;
  // Read after LoadImage, so the rect follows the texture's size at that point and not the 512 by
  // 512 it was created with.
  sprite->rect = glm::vec4(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  sprite->pivot = glm::vec2(0.5f, 0.5f);
  sprite_ = sprite;
  return sprite_;
}

bool VantorResourceInfoLoader::EnsureCachedFileValid(const std::string& path) {
  auto st = engine::Files::Stat(path);
  if (!st) return false;
  // Same path, size and write time as at the last pass: the file is not read and hashed again on
  // every hand-out.
  if (verifiedPath_ == path && st->size == verifiedSize_ && st->lastWriteTime == verifiedWrite_) return true;
  const std::string md5 = resourceInfo ? resourceInfo->md5 : std::string();
  // With no MD5, a file that exists is enough.
  bool ok = md5.empty();
  if (!ok) {
    auto onDisk = engine::Files::ReadAllBytes(path);
    ok = onDisk && VantorCache::Md5Matches(*onDisk, md5);
  }
  if (!ok) {
    VantorDebug::LogError("VantorCache file fails its MD5: " + path);
    if (!data_.empty()) {
      // The held bytes passed SetData's check, so they can repair the file without a new download.
      // With no bytes left the file is deleted and the call fails.
      ok = !VantorCache::SaveFileToCachesDir(engine::Files::FileName(path), data_, true).empty();
    } else {
      engine::Files::DeleteFile(path);
    }
    if (!ok) return false;
    // The rewrite changed size and time. Keeping the old values would make the next call hash the
    // file again.
    st = engine::Files::Stat(path);
    if (!st) return false;
  }
  verifiedPath_ = path;
  verifiedSize_ = st->size;
  verifiedWrite_ = st->lastWriteTime;
  return true;
}

// Does not look at state, so a file cached earlier is found even when this loader has downloaded
// nothing.
std::string VantorResourceInfoLoader::GetCachesDirFilePath() {
  if (!resourceInfo) return std::string();
  std::string path = VantorCache::CheckCachesDirFileExitPath(resourceInfo->GetCacheFileName());
  if (path.empty() || !EnsureCachedFileValid(path)) return std::string();
  return path;
}

std::string VantorResourceInfoLoader::GetFilePath() {
  if (state != VantorResourceInfoLoaderState::Success) return filePath_;
  if (memoryOnly_) return std::string();  // shown from memory: no file
  if (filePath_.empty() && data_.empty()) {
    VantorDebug::LogError("Data Load Error with empty");
    return filePath_;
  }
  // Every hand-out is checked: the shared folder may have changed under us.
  filePath_ = GetCachesDirFilePath();
  // The file is gone or could not be repaired. Leaving Success here keeps later calls from
  // treating the resource as ready.
  if (filePath_.empty()) {
    VantorDebug::LogError((resourceInfo ? resourceInfo->url : std::string()) + "except :" +
                          "the cached file is missing or fails its MD5");
    DropData();
    state = VantorResourceInfoLoaderState::Failed;
  }
  return filePath_;
}

std::string VantorResourceInfoLoader::ToString() const {
  return engine::Format("({0},{1})", resourceInfo ? resourceInfo->resource_id : std::string("Null Resource Info"),
                        EnumName(state));
}

int VantorResourceInfoLoader::IndexOf(const std::vector<LoaderPtr>& list, const VantorResourceInfoPtr& info) {
  // Null entries and loaders without a resource are skipped, and -1 means not found.
  if (!info) return -1;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] && list[i]->resourceInfo && list[i]->resourceInfo->resource_id == info->resource_id)
      return static_cast<int>(i);
  return -1;
}

int VantorResourceInfoLoader::IndexOf(const std::vector<LoaderPtr>& list, const LoaderPtr& loader) {
  return loader ? IndexOf(list, loader->resourceInfo) : -1;
}

bool VantorResourceInfoLoader::Contains(const std::vector<LoaderPtr>& list, const LoaderPtr& loader) {
  return IndexOf(list, loader) >= 0;
}

void VantorResourceInfoLoader::AddWithCheck(std::vector<LoaderPtr>& list, const LoaderPtr& loader) {
  // A null loader, or one whose resource id is already listed, leaves the list unchanged.
  if (loader && !Contains(list, loader)) list.push_back(loader);
}

// Erases the first entry with the same resource id, which may be a different loader object from
// the one passed in.
bool VantorResourceInfoLoader::RemoveWithCheck(std::vector<LoaderPtr>& list, const LoaderPtr& loader) {
  int i = IndexOf(list, loader);
  if (i < 0) return false;
  list.erase(list.begin() + i);
  return true;
}

std::vector<VantorResourceInfoLoaderPtr>& VantorResourceInfoLoaderArray::GetLoaders(
    std::vector<VantorResourceInfoLoaderArray>& groups, VantorResourceType type) {
  // Iterates by reference because the caller gets the group's own list: what it adds there stays
  // in groups.
  for (auto& g : groups)
    if (g.resourceType == type) return g.loaders;
  groups.push_back(VantorResourceInfoLoaderArray{});
  groups.back().resourceType = type;
  return groups.back().loaders;
}

}  // namespace VantorSystem
