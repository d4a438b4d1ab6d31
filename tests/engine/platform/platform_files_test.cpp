// Folders, atomic writes, listings with times, copies and contained joins.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "support/TestSupport.h"

using engine::Files;

namespace {

// Exercises the static Files functions against real folders and files on disk, so results are
// judged both by what the calls return and by what is then found in the folder. Tests that touch
// files build their own TempDir, and entry counts over it show whether a call left anything extra
// behind. Failing calls are checked through a false or empty result, often with the message
// written to an optional error argument. The path rules at the end are compared as plain strings,
// with JoinInside and IsSafeRelativePath held to the same answers.
std::vector<std::uint8_t> B(const std::string& s) { return {s.begin(), s.end()}; }

int CountEntries(const std::filesystem::path& dir) {
  int n = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

TEST(Files, FoldersFollowTheDataAndAssetFolders) {
  testsupport::TempDir tmp;
  // The trailing slash must not survive: "data/" has to read back as "data", and the cache path
  // must not gain a double slash.
  Files::SetDataFolder((tmp / "data/").string());
  Files::SetAssetFolder((tmp / "assets").string());
  EXPECT_EQ(Files::persistentDataPath(), (tmp / "data").string());
  EXPECT_EQ(Files::temporaryCachePath(), (tmp / "data/cache").string());
  // The test never creates this folder, so it must exist by the time its path has been handed out.
  EXPECT_TRUE(Files::DirectoryExists(Files::temporaryCachePath()));
  EXPECT_EQ(Files::dataPath(), (tmp / "assets").string());
  EXPECT_EQ(Files::streamingAssetsPath(), (tmp / "assets/streaming").string());
}

// Sets an environment variable for one scope (nullptr unsets it).
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because the buffer getenv returns may be changed by
    // the setenv or unsetenv that follows.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // An empty optional means the variable was not set before, so it is unset again; a variable that
  // was set but empty is restored as empty.
  ~EnvVar() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive this object, as the string literals used
  // here do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Files, DefaultDataFolderFollowsTheBaseDirectoryRules) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string folder;
  } cases[] = {
      {"/xdg", "/home/p", "/xdg/kelvor"},
      {nullptr, "/home/p", "/home/p/.local/share/kelvor"},
      {"", "/home/p", "/home/p/.local/share/kelvor"},
      {"rel/xdg", "/home/p", "/home/p/.local/share/kelvor"},  // relative: ignored
      {nullptr, "rel", (std::filesystem::current_path() / "kelvor-data").string()},
      {nullptr, nullptr, (std::filesystem::current_path() / "kelvor-data").string()},
  };
  for (auto& c : cases) {
    // Both objects last for one pass of the loop, so every case starts from the process's own
    // environment. With "rel/xdg" and "/home/p" the relative value is passed over and HOME
    // decides; a relative HOME counts for nothing either, which leaves the current folder.
    EnvVar xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
    EXPECT_EQ(Files::DefaultDataFolder(), c.folder) << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
  }
}

TEST(Files, WritesAreAtomicAndReportFailures) {
  testsupport::TempDir tmp;
  std::string path = (tmp / "a.bin").string();
  ASSERT_TRUE(Files::WriteAllBytes(path, B("first version")));
  // The second text is shorter on purpose: writing 3 bytes over the first 13 without replacing the
  // file would read back as "2ndst version".
  ASSERT_TRUE(Files::WriteAllText(path, "2nd"));
  EXPECT_EQ(Files::ReadAllText(path), "2nd");
  EXPECT_EQ(CountEntries(tmp.path()), 1);  // no temporary file left behind
  std::string empty = (tmp / "empty").string();
  ASSERT_TRUE(Files::WriteAllBytes(empty, {}));
  // An empty file must give a present value of size 0, since an empty optional is the answer for a
  // failed read.
  EXPECT_EQ(Files::ReadAllBytes(empty)->size(), 0u);

  std::string error;
  std::string nowhere = (tmp / "missing/x.bin").string();
  EXPECT_FALSE(Files::WriteAllBytes(nowhere, B("x"), &error));
  EXPECT_NE(error.find(tmp.path().string()), std::string::npos) << error;
  EXPECT_FALSE(Files::ReadAllBytes(nowhere, &error).has_value());
  EXPECT_NE(error.find("x.bin"), std::string::npos) << error;
  EXPECT_FALSE(Files::ReadAllBytes(tmp.path().string(), &error).has_value());  // a folder
  // The explicit length 3 keeps the NUL in the path. Cut at the NUL, the name would become "a" and
  // the write could succeed on the wrong file.
  EXPECT_FALSE(Files::WriteAllText(std::string("a\0b", 3), "x", &error));
  // The two entries are a.bin and empty, so the failed writes neither created the folder "missing"
  // nor left a partial file.
  EXPECT_EQ(CountEntries(tmp.path()), 2);
}

TEST(Files, ListingGivesFilesFoldersAndTimes) {
  testsupport::TempDir tmp;
  testsupport::WriteFile(tmp / "4_2.mp4", "video");
  testsupport::WriteFile(tmp / "1_9.png", "pic");
  std::filesystem::create_directories(tmp / "sub");
  struct timespec times[2] = {{1000000000, 0}, {1600000000, 500}};  // access, write
  // The times are set after the content is written, because writing would move the write time
  // again.
  ASSERT_EQ(::utimensat(AT_FDCWD, (tmp / "4_2.mp4").c_str(), times, 0), 0);

  auto list = Files::ListDirectory(tmp.path().string());
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->size(), 3u);
  // The files were created in the other order, so finding "1_9.png" first shows that the listing
  // is sorted rather than in creation order.
  EXPECT_EQ((*list)[0].name, "1_9.png");
  EXPECT_EQ((*list)[1].name, "4_2.mp4");
  EXPECT_EQ((*list)[1].size, 5u);
  EXPECT_EQ((*list)[1].path, (tmp / "4_2.mp4").string());
  using namespace std::chrono;
  EXPECT_EQ(time_point_cast<seconds>((*list)[1].lastAccessTime).time_since_epoch().count(), 1000000000);
  // 1600000000 s plus 500 ns gives this count; a listing that kept only whole seconds or
  // microseconds would lose the last 500.
  EXPECT_EQ(duration_cast<nanoseconds>((*list)[1].lastWriteTime.time_since_epoch()).count(), 1600000000000000500);
  EXPECT_TRUE((*list)[2].isDirectory);

  auto files = Files::GetFiles(tmp.path().string());
  ASSERT_TRUE(files.has_value());
  // The folder "sub" is dropped, and the entries are full paths in the same order as the listing.
  EXPECT_EQ(*files, (std::vector<std::string>{(tmp / "1_9.png").string(), (tmp / "4_2.mp4").string()}));
  std::string error;
  EXPECT_FALSE(Files::GetFiles((tmp / "none").string(), &error).has_value());
  EXPECT_FALSE(error.empty());
}

TEST(Files, CopyAndDelete) {
  testsupport::TempDir tmp;
  std::string a = (tmp / "a").string(), b = (tmp / "b").string();
  testsupport::WriteFile(a, "new");
  testsupport::WriteFile(b, "old");
  std::string error;
  EXPECT_FALSE(Files::CopyFile(a, b, false, &error));
  EXPECT_EQ(testsupport::ReadFile(b), "old");
  EXPECT_TRUE(Files::CopyFile(a, b, true));
  EXPECT_EQ(testsupport::ReadFile(b), "new");
  EXPECT_TRUE(Files::CopyFile(a, (tmp / "c").string(), false));
  EXPECT_FALSE(Files::CopyFile((tmp / "none").string(), (tmp / "d").string(), true));
  // A failed copy must not leave an empty target behind, even when overwriting is allowed.
  EXPECT_FALSE(Files::FileExists((tmp / "d").string()));
  EXPECT_EQ(CountEntries(tmp.path()), 3);

  EXPECT_TRUE(Files::DeleteFile(a));
  EXPECT_FALSE(Files::FileExists(a));
  EXPECT_TRUE(Files::DeleteFile(a));  // already gone
  EXPECT_TRUE(Files::CreateDirectory((tmp / "x/y/z").string()));
  EXPECT_TRUE(Files::DirectoryExists((tmp / "x/y").string()));
  EXPECT_FALSE(Files::CreateDirectory(b, &error));  // a file is in the way
  EXPECT_TRUE(Files::DeleteDirectory((tmp / "x").string()));
  EXPECT_FALSE(Files::DirectoryExists((tmp / "x").string()));
}

TEST(Files, RelativePathsStayInsideTheirFolder) {
  // One rule for asset paths, record fields and cache names: the join answers
  // nullopt exactly where the rule refuses.
  struct Case {
    std::string relative;
    std::optional<std::string> joined;
  } cases[] = {
      {"4_17.mp4", "/base/4_17.mp4"},
      {"sub/a.png", "/base/sub/a.png"},
      {"./a//b/", "/base/a/b"},
      {"a..b/c", "/base/a..b/c"},
      {"...", "/base/..."},
      {"..hidden", "/base/..hidden"},
      {"..", std::nullopt},
      {"../outside", std::nullopt},
      {"a/../../etc", std::nullopt},
      {"a/../b", std::nullopt},
      {"a/..", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"C:/x", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"./", std::nullopt},
      {"a\\..\\b", std::nullopt},
      {std::string("a\0b", 3), std::nullopt},
  };
  for (auto& c : cases) {
    // Empty and "." parts are dropped, so "./a//b/" joins as "/base/a/b", while a path with
    // nothing left, such as "./", is refused. A ".." part is refused wherever it stands, even in
    // "a/../b", which would resolve inside the base; dots within a longer name, as in "a..b", are
    // ordinary.
    EXPECT_EQ(Files::JoinInside("/base/", c.relative), c.joined) << c.relative;
    EXPECT_EQ(Files::IsSafeRelativePath(c.relative), c.joined.has_value()) << c.relative;
  }

  for (const char* ok : {"4_17.mp4", "a-b_c.D", "...x"}) EXPECT_TRUE(Files::IsSafeFileName(ok)) << ok;
  for (const char* bad : {"", ".", "..", "a/b", "a b", "ü.png", "a\\b", "x:y"})
    EXPECT_FALSE(Files::IsSafeFileName(bad)) << bad;
  // One byte above 255, the usual Linux limit for a single file name.
  EXPECT_FALSE(Files::IsSafeFileName(std::string(256, 'a')));
  EXPECT_EQ(Files::FileName("/a/b/c.jpg"), "c.jpg");
  EXPECT_EQ(Files::DirectoryName("/a/b/c.jpg"), "/a/b");
}

}  // namespace
