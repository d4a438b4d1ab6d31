#pragma once
// The resource cache: icons, pictures and videos of the advertised games,
// in a folder that the publisher's games share. The folder is chosen once
// per run; files are named "<type>_<resource id><extension>" (see
// VantorResponseResourceInfo::GetCacheFileName) and trimmed at start-up.
//
// The shared folder is outside this application's control, so nothing read
// back from it is trusted: names must be plain file names that resolve
// inside the folder, and a file is checked against its resource's MD5
// whenever it is read back (a file that fails is replaced or removed).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"

namespace VantorSystem {

class VantorCache {
 public:
  // Turns a cached file's path into an address a web request can read.
  static constexpr const char* filePathHead = "file:///";

  static inline std::string _CachesDir;
  static inline std::string _SelfCacheDir;

  struct CacheFolders {
    std::string own;     // the app's own temporary cache folder
    std::string shared;  // the folder shared by the publisher's games
    std::vector<std::string> candidates;  // shared, own + "cacheVantor/", own
  };
  // The folders for a platform and its temporary cache path.
  static CacheFolders GetCacheFolders(engine::PlatformKind platform, const std::string& temporaryCachePath);

  static const std::string& CachesDir();
  static const std::string& SelfCacheDir();
  // The first candidate that can be created and listed; the last one when none can.
  static std::string CheckCacheDirAvaille(const std::vector<std::string>& candidates);
  // Forgets the chosen folder (a changed data folder, tests).
  static void ResetCachesDir();

  // The cache folder joined with the name; empty when the name is not a
  // plain file name or would leave the folder.
  static std::string GetCacheFullPath(std::string_view fileName);
  static std::string CheckCachesDirFileExit(std::string_view fileName, bool& exists);
  static bool CheckCachesDirFileExit(std::string_view fileName);
  static std::string CheckCachesDirFileExitPath(std::string_view fileName);
  // The full path, or empty text on failure (logged).
  static std::string SaveFileToCachesDir(std::string_view fileName, std::span<const std::uint8_t> bytes,
                                         bool overwrite);
  // The bytes of a cached file that matches md5 (any letter case; an empty
  // md5 checks nothing). A file that fails is deleted, so that the next
  // download replaces it.
  static std::optional<std::vector<std::uint8_t>> ReadVerifiedFile(std::string_view fileName, std::string_view md5);
  // Whether the bytes match the hex digest, letter case ignored.
  static bool Md5Matches(std::span<const std::uint8_t> bytes, std::string_view md5);

  // Trims the folder to maxVideoCount videos ("4_..." files) and
  // maxImageCount other cache files, newest kept. Files whose names are not
  // cache names are never counted or deleted.
  static void ClaimCachesDirFiles(int maxVideoCount, int maxImageCount);
  static void ClampFileCount(std::vector<engine::FileEntry>& files, int maxCount);
  // "<number>_<name>" of [A-Za-z0-9_.-]: a name this cache could have written.
  static bool IsCacheFileName(std::string_view name);
};

}  // namespace VantorSystem
