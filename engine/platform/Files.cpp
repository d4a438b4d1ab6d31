/*
 * Finds the program's data, cache and asset folders and carries out file and folder work on POSIX
 * calls and std::filesystem. The folder getters share one lazily filled record: a folder left
 * empty is worked out from the environment on first use and kept until a setter changes it.
 * Whole-file writes, text, bytes and copies alike, end in one routine that fills a temporary file
 * and then moves it into place, so a reader of the target name sees the old content or the new,
 * not a half-written file. Reads gather a regular file into memory up to a byte limit. Failures
 * come back as false or an empty optional, with a message when the caller passed an error string.
 * The path helpers at the end work on the text alone and do not touch the disk.
 */
#include "engine/platform/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

struct Folders {
  std::string data;
  std::string assets;
  std::string madeData;  // folders already made, so the getters stat once
  std::string madeCache;
};

// A function-local static is built on the first call, so code running during static initialisation
// can use the folders too.
Folders& F() {
  static Folders f;
  return f;
}

// A non-empty environment variable wins over the folder compiled in, which wins over "assets"
// relative to the working folder.
std::string DefaultAssetFolder() {
  if (const char* a = std::getenv("KELVOR_ASSETS"); a && *a) return a;
#ifdef KELVOR_ASSET_DIR
  return KELVOR_ASSET_DIR;
#else
  return "assets";
#endif
}

// The size test keeps the root: "/data//" becomes "/data", but "/" stays "/".
std::string StripSlash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

void SetError(std::string* error, std::string_view what, std::string_view path, int err) {
  if (error) *error = std::string(what) + " " + std::string(path) + ": " + std::strerror(err);
}

void SetError(std::string* error, std::string_view what, std::string_view path, const std::error_code& ec) {
  if (error) *error = std::string(what) + " " + std::string(path) + ": " + ec.message();
}

// The system calls take C strings, which end at the first NUL: "a\0b" would act on "a". Paths
// holding one are refused before they get that far.
bool HasNul(std::string_view p) { return p.find('\0') != std::string_view::npos; }

std::chrono::system_clock::time_point ToTime(const struct timespec& ts) {
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::seconds(ts.tv_sec) +
                                                                      std::chrono::nanoseconds(ts.tv_nsec)));
}

// write may take fewer bytes than asked: of 10 bytes it may take 6, and the next turn then offers
// the remaining 4 from p + 6. A signal that interrupts the call before anything was written only
// repeats it. On false, errno still holds the cause for the caller.
bool WriteFd(int fd, const std::uint8_t* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// Writes bytes to a fresh temporary file beside path and renames it over
// path (or, with noReplace, links it in place so an existing file wins).
bool AtomicWrite(std::string_view pathView, std::span<const std::uint8_t> bytes, bool noReplace, std::string* error) {
  std::string path(pathView);
  if (path.empty() || HasNul(path)) {
    if (error) *error = "Invalid file path";
    return false;
  }
  static std::atomic<unsigned> counter{0};
  // The temporary file must lie in the target's folder, because rename and link do not work across
  // file systems. The process id keeps processes apart and the counter keeps calls within one
  // apart, as in "a.txt.tmp120-0"; O_EXCL makes the open fail rather than reuse a file already
  // there.
  std::string temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, "Cannot create", temp, errno);
    return false;
  }
  // The data is flushed to disk before the new name points at it; otherwise a crash could leave
  // the target name on a file whose content never arrived.
  bool ok = WriteFd(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  // Taken before close, which may overwrite errno.
  int err = errno;
  // close stands first in the condition so that the descriptor is released even when the write
  // failed.
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(temp.c_str());
    SetError(error, "Cannot write", path, err ? err : EIO);
    return false;
  }
  if (noReplace) {
    // link fails with EEXIST when the target exists, checking and creating in one step, where
    // rename would replace it. On success both names refer to the same file, so removing the
    // temporary one leaves the target whole.
    if (::link(temp.c_str(), path.c_str()) != 0) {
      err = errno;
      ::unlink(temp.c_str());
      SetError(error, err == EEXIST ? "File exists:" : "Cannot write", path, err);
      return false;
    }
    ::unlink(temp.c_str());
    return true;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    err = errno;
    ::unlink(temp.c_str());
    SetError(error, "Cannot replace", path, err);
    return false;
  }
  return true;
}

}  // namespace

// --- Folders ---

std::string Files::DefaultDataFolder() {
  // Relative values of these variables are ignored, as the base-directory
  // rules ask: a relative data folder would move with the working folder.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') return std::string(x) + "/kelvor";
  if (const char* h = std::getenv("HOME"); h && *h == '/') return std::string(h) + "/.local/share/kelvor";
  // No home: a folder of the working folder, never a shared one in /tmp that
  // another user could make first.
  std::error_code ec;
  fs::path here = fs::current_path(ec);
  // If the working folder cannot be determined, the result is the relative "./kelvor-data".
  return ((ec ? fs::path(".") : here) / "kelvor-data").string();
}

// Clearing both markers makes the next getter create the folders again, even for the same path. An
// empty path brings back the default on the next use.
void Files::SetDataFolder(std::string path) {
  F().data = StripSlash(std::move(path));
  F().madeData.clear();
  F().madeCache.clear();
}

void Files::SetAssetFolder(std::string path) { F().assets = StripSlash(std::move(path)); }

std::string Files::persistentDataPath() {
  auto& f = F();
  if (f.data.empty()) f.data = DefaultDataFolder();
  if (f.madeData != f.data) {
    std::error_code ec;
    fs::create_directories(f.data, ec);
    f.madeData = f.data;
  }
  return f.data;
}

// The cache lies under the data folder, so asking for it also creates the data folder, and
// SetDataFolder moves both.
std::string Files::temporaryCachePath() {
  std::string cache = persistentDataPath() + "/cache";
  auto& f = F();
  if (f.madeCache != cache) {
    std::error_code ec;
    fs::create_directories(cache, ec);
    f.madeCache = cache;
  }
  return cache;
}

std::string Files::dataPath() {
  auto& f = F();
  if (f.assets.empty()) f.assets = StripSlash(DefaultAssetFolder());
  return f.assets;
}

std::string Files::streamingAssetsPath() { return dataPath() + "/streaming"; }

// --- Folders on disk ---

bool Files::DirectoryExists(std::string_view path) {
  if (path.empty() || HasNul(path)) return false;
  std::error_code ec;
  return fs::is_directory(fs::path(path), ec);
}

bool Files::CreateDirectory(std::string_view path, std::string* error) {
  if (path.empty() || HasNul(path)) {
    if (error) *error = "Invalid folder path";
    return false;
  }
  std::error_code ec;
  fs::create_directories(fs::path(path), ec);
  // Judged by what is on disk, so a folder that already existed counts as success.
  if (fs::is_directory(fs::path(path))) return true;
  SetError(error, "Cannot create folder", path, ec ? ec : std::make_error_code(std::errc::not_a_directory));
  return false;
}

std::optional<std::vector<FileEntry>> Files::ListDirectory(std::string_view dir, std::string* error) {
  if (dir.empty() || HasNul(dir)) {
    if (error) *error = "Invalid folder path";
    return std::nullopt;
  }
  std::error_code ec;
  fs::directory_iterator it(fs::path(dir), ec), end;
  if (ec) {
    SetError(error, "Cannot list folder", dir, ec);
    return std::nullopt;
  }
  std::vector<FileEntry> out;
  for (; it != end; it.increment(ec)) {
    if (ec) {
      SetError(error, "Cannot list folder", dir, ec);
      return std::nullopt;
    }
    // Stat follows symbolic links, so a link to a folder is listed as a folder. An entry that
    // cannot be examined, such as a dangling link or a file deleted meanwhile, is left out without
    // failing the list.
    if (auto e = Stat(it->path().string())) out.push_back(std::move(*e));
  }
  // The file system gives entries in no fixed order. Names compare by byte, so "B" comes before
  // "a".
  std::sort(out.begin(), out.end(), [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; });
  return out;
}

std::optional<std::vector<std::string>> Files::GetFiles(std::string_view dir, std::string* error) {
  auto list = ListDirectory(dir, error);
  if (!list) return std::nullopt;
  std::vector<std::string> out;
  for (auto& e : *list)
    if (!e.isDirectory) out.push_back(e.path);
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<FileEntry> Files::Stat(std::string_view pathView) {
  if (pathView.empty() || HasNul(pathView)) return std::nullopt;
  std::string path(pathView);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  FileEntry e;
  e.path = path;
  e.name = FileName(path);
  e.isDirectory = S_ISDIR(st.st_mode);
  e.size = e.isDirectory ? 0 : static_cast<std::uint64_t>(st.st_size);
  e.lastWriteTime = ToTime(st.st_mtim);
  e.lastAccessTime = ToTime(st.st_atim);
  return e;
}

// A folder that does not exist counts as deleted, since remove_all reports no error for it.
bool Files::DeleteDirectory(std::string_view path, std::string* error) {
  if (path.empty() || HasNul(path)) {
    if (error) *error = "Invalid folder path";
    return false;
  }
  std::error_code ec;
  fs::remove_all(fs::path(path), ec);
  if (ec) {
    SetError(error, "Cannot delete folder", path, ec);
    return false;
  }
  return true;
}

// --- Files ---

bool Files::FileExists(std::string_view path) {
  if (path.empty() || HasNul(path)) return false;
  std::error_code ec;
  return fs::is_regular_file(fs::path(path), ec);
}

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(std::string_view pathView, std::string* error,
                                                          std::uint64_t maxBytes) {
  std::string path(pathView);
  if (path.empty() || HasNul(path)) {
    if (error) *error = "Invalid file path";
    return std::nullopt;
  }
  // Non-blocking, so that opening a FIFO without a writer does not wait; only
  // regular files are read (a FIFO or a device may never end).
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    SetError(error, "Cannot open", path, errno);
    return std::nullopt;
  }
  struct stat st {};
  // Asks about the open descriptor, not the path, so the checks apply to the very file that is
  // read even if the name is replaced meanwhile.
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    SetError(error, "Cannot read", path, err);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    if (S_ISDIR(st.st_mode))
      SetError(error, "Cannot read", path, EISDIR);
    else if (error)
      *error = "Cannot read " + path + ": not a regular file";
    return std::nullopt;
  }
  auto tooLarge = [&] {
    ::close(fd);
    if (error) *error = "Cannot read " + path + ": larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  };
  // A file of exactly maxBytes is accepted. The size is checked before reserving, so an oversized
  // file costs no memory.
  if (static_cast<std::uint64_t>(std::max<off_t>(st.st_size, 0)) > maxBytes) return tooLarge();
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)));
  std::uint8_t buf[65536];
  // Reads until end of file rather than up to the reported size, which is only a hint: the file
  // may grow or shrink meanwhile.
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      SetError(error, "Cannot read", path, err);
      return std::nullopt;
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
    if (out.size() > maxBytes) return tooLarge();  // it grew while being read
  }
  ::close(fd);
  return out;
}

std::optional<std::string> Files::ReadAllText(std::string_view path, std::string* error) {
  auto bytes = ReadAllBytes(path, error);
  if (!bytes) return std::nullopt;
  std::size_t start = 0;
  // A leading UTF-8 byte order mark is dropped, so the bytes EF BB BF 41 give "A". The rest is
  // returned as it is, without checking the encoding.
  if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF) start = 3;
  return std::string(reinterpret_cast<const char*>(bytes->data()) + start, bytes->size() - start);
}

bool Files::WriteAllBytes(std::string_view path, std::span<const std::uint8_t> bytes, std::string* error) {
  return AtomicWrite(path, bytes, false, error);
}

bool Files::WriteAllText(std::string_view path, std::string_view text, std::string* error) {
  return AtomicWrite(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, false, error);
}

// The source is read completely before the target is written, so the whole file is held in memory.
// With overwrite false an existing target stays untouched and the copy fails. Only the content is
// carried over, not permissions or times.
bool Files::CopyFile(std::string_view from, std::string_view to, bool overwrite, std::string* error) {
  auto bytes = ReadAllBytes(from, error);
  if (!bytes) return false;
  return AtomicWrite(to, *bytes, !overwrite, error);
}

bool Files::DeleteFile(std::string_view pathView, std::string* error) {
  std::string path(pathView);
  if (path.empty() || HasNul(path)) {
    if (error) *error = "Invalid file path";
    return false;
  }
  // A file that is already gone counts as deleted.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    SetError(error, "Cannot delete", path, errno);
    return false;
  }
  return true;
}

// --- Paths ---

bool Files::IsSafeRelativePath(std::string_view relative) {
  if (relative.empty() || HasNul(relative)) return false;
  if (relative.front() == '/' || relative.find('\\') != std::string_view::npos) return false;
  if (relative.size() > 1 && relative[1] == ':') return false;  // "C:..." names another root elsewhere
  bool names = false;
  std::size_t i = 0;
  // The bound includes the size itself so that the empty part after a trailing slash is visited
  // too. "a/./b" and "a/" pass, "a/../b" and "./" do not; "..x" passes because only a part that is
  // exactly ".." is refused.
  while (i <= relative.size()) {
    std::size_t j = relative.find('/', i);
    if (j == std::string_view::npos) j = relative.size();
    std::string_view part = relative.substr(i, j - i);
    if (part == "..") return false;
    if (!part.empty() && part != ".") names = true;
    i = j + 1;
  }
  return names;  // only "." and empty parts name the folder itself
}

// Empty and "." parts are dropped while joining: "/data/" with "a//./b" gives "/data/a/b". Only
// the relative part is checked; base is taken as given apart from its trailing slashes.
std::optional<std::string> Files::JoinInside(std::string_view base, std::string_view relative) {
  if (base.empty() || HasNul(base) || !IsSafeRelativePath(relative)) return std::nullopt;
  std::string out(base);
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  std::size_t i = 0;
  while (i <= relative.size()) {
    std::size_t j = relative.find('/', i);
    if (j == std::string_view::npos) j = relative.size();
    std::string_view part = relative.substr(i, j - i);
    if (!part.empty() && part != ".") {
      // A base of "/" already ends in a slash, so "/" with "a" gives "/a" and not "//a".
      if (out.back() != '/') out.push_back('/');
      out.append(part);
    }
    i = j + 1;
  }
  return out;
}

bool Files::IsSafeFileName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
  // Explicit ASCII ranges keep the answer independent of the locale. Spaces, slashes and non-ASCII
  // bytes are refused.
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
  });
}

// A path ending in a slash gives an empty name.
std::string Files::FileName(std::string_view path) {
  auto p = path.find_last_of('/');
  return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

// "a/b.txt" gives "a", "/x" gives "/", and a bare "x" gives an empty string.
std::string Files::DirectoryName(std::string_view path) {
  auto p = path.find_last_of('/');
  if (p == std::string_view::npos) return {};
  if (p == 0) return "/";
  return std::string(path.substr(0, p));
}

}  // namespace engine
