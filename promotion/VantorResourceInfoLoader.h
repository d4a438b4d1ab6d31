#pragma once
// One downloadable resource of an advertised game, driven by the manager's
// download queue: the downloaded bytes are checked against the resource's
// MD5, saved into the cache and handed to the game cards as a picture or a
// file path. Also the two small records of the manager's list and
// ready-game bookkeeping.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/media/Texture2D.h"
#include "promotion/VantorMessageBodies.h"

namespace VantorSystem {

enum class VantorResourceInfoLoaderState : int {
  None = 0,
  InRequesting = 1,
  Success = 2,
  Failed = 3,
  DelayInRequesting = 4,
};

std::string EnumName(VantorResourceInfoLoaderState state);

// A decoded picture: the whole texture, pivot at its centre.
struct VantorSprite {
  std::shared_ptr<engine::Texture2D> texture;
  glm::vec4 rect{0.0f};  // x, y, width, height
  glm::vec2 pivot{0.5f, 0.5f};
};

class VantorResourceInfoLoader {
 public:
  VantorResourceInfoLoaderState state = VantorResourceInfoLoaderState::None;
  VantorResourceInfoPtr resourceInfo;

  explicit VantorResourceInfoLoader(VantorResourceInfoPtr info) : resourceInfo(std::move(info)) {}

  bool InRequesting() const {
    return state == VantorResourceInfoLoaderState::InRequesting ||
           state == VantorResourceInfoLoaderState::DelayInRequesting;
  }
  void ResetInfo(VantorResourceInfoPtr info);
  // The end of a download: nullptr or no bytes is a failed download.
  void SetData(const std::vector<std::uint8_t>* bytes);
  void SetData(const std::vector<std::uint8_t>& bytes) { SetData(&bytes); }
  static bool CheckMd5(std::span<const std::uint8_t> bytes, const std::string& expected);
  std::shared_ptr<VantorSprite> GetSprite();
  std::string GetFilePath();
  // The cached file's path when it exists and passes the MD5 check.
  std::string GetCachesDirFilePath();
  std::string ToString() const;

  using LoaderPtr = std::shared_ptr<VantorResourceInfoLoader>;
  // By equal resource_id.
  static int IndexOf(const std::vector<LoaderPtr>& list, const LoaderPtr& loader);
  static int IndexOf(const std::vector<LoaderPtr>& list, const VantorResourceInfoPtr& info);
  static bool Contains(const std::vector<LoaderPtr>& list, const LoaderPtr& loader);
  static void AddWithCheck(std::vector<LoaderPtr>& list, const LoaderPtr& loader);
  static bool RemoveWithCheck(std::vector<LoaderPtr>& list, const LoaderPtr& loader);

 private:
  void DropData();
  // Success with the bytes and no file for a picture whose cache file cannot
  // be written (or named); Failed for a video.
  void KeepInMemoryOrFail(std::vector<std::uint8_t> bytes);
  // Checks the cached file at path (when it changed since the last check);
  // a file that fails is rewritten from the verified bytes or removed.
  bool EnsureCachedFileValid(const std::string& path);

  std::vector<std::uint8_t> data_;
  std::shared_ptr<VantorSprite> sprite_;
  std::string filePath_;
  bool memoryOnly_ = false;  // the bytes could not be cached: no file to hand out
  // Size and write time of the file when it last passed its check.
  std::uint64_t verifiedSize_ = 0;
  std::chrono::system_clock::time_point verifiedWrite_{};
  std::string verifiedPath_;
};

using VantorResourceInfoLoaderPtr = std::shared_ptr<VantorResourceInfoLoader>;

class VantorResourceInfoLoaderArray {
 public:
  VantorResourceType resourceType = VantorResourceType::Icon;
  std::vector<VantorResourceInfoLoaderPtr> loaders;

  // The group of that type (a new empty one is appended when missing). The
  // reference lives until the next group is appended.
  static std::vector<VantorResourceInfoLoaderPtr>& GetLoaders(std::vector<VantorResourceInfoLoaderArray>& groups,
                                                              VantorResourceType type);
};

// A list widget waiting for games.
class GetGameInfoRequest {
 public:
  engine::Ref<engine::GameObject> item;
  std::function<void(const std::vector<VantorGamePtr>&)> callback;
  int targetIndex = 0;
  VantorResourceInfoLoaderState state = VantorResourceInfoLoaderState::None;

  bool isDone() const { return state == VantorResourceInfoLoaderState::Success; }
  bool InRequesting() const {
    return state == VantorResourceInfoLoaderState::InRequesting ||
           state == VantorResourceInfoLoaderState::DelayInRequesting;
  }
};

// Games whose resources of these types are downloaded.
class VantorResourceReadyInfo {
 public:
  std::vector<VantorResourceType> resourceTypes;
  std::vector<VantorGamePtr> resourceReadyGames;
};

}  // namespace VantorSystem
