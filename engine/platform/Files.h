#pragma once
// The game's folders and the file operations it uses.
//
// Folders (texts with "/" separators and no trailing separator):
//   persistentDataPath  the data folder: --data-dir, else DefaultDataFolder()
//   temporaryCachePath  <data folder>/cache
//   dataPath            the asset folder (assets/)
//   streamingAssetsPath <asset folder>/streaming
// The folders are made on first use where they are writable.
//
// Writes are atomic: the bytes go to a temporary file in the target's folder,
// which is flushed and renamed over the target, so a reader (or a crash)
// sees the old file or the new one, never a part. Parent folders are not
// made by writes. Every operation reports failure by its result and, when
// asked, an error text naming the path and the reason; none throws.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FileEntry {
  std::string path;  // full path
  std::string name;  // last component
  bool isDirectory = false;
  std::uint64_t size = 0;
  std::chrono::system_clock::time_point lastWriteTime;
  std::chrono::system_clock::time_point lastAccessTime;
};

class Files {
 public:
  // --- Folders ---
  // $XDG_DATA_HOME/kelvor, else $HOME/.local/share/kelvor (each only when
  // the variable holds an absolute path), else <working folder>/kelvor-data.
  static std::string DefaultDataFolder();
  static void SetDataFolder(std::string path);
  static void SetAssetFolder(std::string path);
  static std::string persistentDataPath();
  static std::string temporaryCachePath();
  static std::string dataPath();
  static std::string streamingAssetsPath();

  // --- Folders on disk ---
  static bool DirectoryExists(std::string_view path);
  // Makes the folder and its parents; true when it exists afterwards.
  static bool CreateDirectory(std::string_view path, std::string* error = nullptr);
  // Files only, full paths, sorted by ordinal comparison. nullopt when the
  // folder cannot be read.
  static std::optional<std::vector<std::string>> GetFiles(std::string_view dir, std::string* error = nullptr);
  // Files and folders with sizes and times, sorted by name.
  static std::optional<std::vector<FileEntry>> ListDirectory(std::string_view dir, std::string* error = nullptr);
  static std::optional<FileEntry> Stat(std::string_view path);
  // Removes a folder and everything in it.
  static bool DeleteDirectory(std::string_view path, std::string* error = nullptr);

  // --- Files ---
  static bool FileExists(std::string_view path);
  // Regular files only (a FIFO or a device is refused, never waited on), of
  // at most maxBytes.
  static std::optional<std::vector<std::uint8_t>> ReadAllBytes(std::string_view path, std::string* error = nullptr,
                                                               std::uint64_t maxBytes = UINT64_MAX);
  static std::optional<std::string> ReadAllText(std::string_view path, std::string* error = nullptr);
  static bool WriteAllBytes(std::string_view path, std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  static bool WriteAllText(std::string_view path, std::string_view text, std::string* error = nullptr);
  // Copies atomically; with overwrite false an existing target is an error.
  static bool CopyFile(std::string_view from, std::string_view to, bool overwrite, std::string* error = nullptr);
  // Removes a file; a missing file is not an error.
  static bool DeleteFile(std::string_view path, std::string* error = nullptr);

  // --- Paths ---
  // The one rule for a relative path from data, a server or a script that
  // must stay inside the folder it is joined to: not empty, not absolute, no
  // drive prefix ("C:"), no NUL or backslash, no ".." part, and naming
  // something below the folder ("." and empty parts alone do not).
  static bool IsSafeRelativePath(std::string_view relative);
  // base + "/" + relative when IsSafeRelativePath(relative); "." parts and
  // repeated separators are dropped. nullopt when refused.
  static std::optional<std::string> JoinInside(std::string_view base, std::string_view relative);
  // A single file name of [A-Za-z0-9_.-] only, not "." or "..", at most 255
  // characters: the form names from a server or a save must have.
  static bool IsSafeFileName(std::string_view name);
  // Last component and folder part of a "/" path.
  static std::string FileName(std::string_view path);
  static std::string DirectoryName(std::string_view path);
};

}  // namespace engine
