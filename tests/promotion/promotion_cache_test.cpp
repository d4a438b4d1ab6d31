// The resource cache: names, folder choice, trimming and checked read-back.
#include <filesystem>

#include "engine/media/Digest.h"
#include "engine/platform/Files.h"
#include "promotion/PromoTestSupport.h"
#include "promotion/VantorCache.h"
#include "promotion/VantorResourceInfoLoader.h"

using namespace VantorSystem;
using promotest::PromoTest;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> FixtureBytes(const std::string& name) {
  std::string s = testsupport::ReadFile(std::string(KELVOR_TEST_FIXTURES) + "/promotion/" + name);
  return std::vector<std::uint8_t>(s.begin(), s.end());
}

// An empty md5 means there is nothing to check the bytes against. The url ends in the name, and
// the junk.png case below looks for that url in the log.
VantorResourceInfoPtr Resource(VantorResourceType type, std::string id, std::string name, std::string md5 = "") {
  auto r = std::make_shared<VantorResponseResourceInfo>();
  r->resource_type = type;
  r->resource_id = std::move(id);
  r->name = std::move(name);
  r->md5 = std::move(md5);
  r->url = "https://cdn.example.com/" + r->name;
  return r;
}

// The digest of the icon.png fixture; it has to be updated whenever that picture changes.
const char* kIconMd5 = "f0d27af5786bb95e48f86f0592066032";

}  // namespace

using Cache = PromoTest;

TEST_F(Cache, FileNamesAreBuiltFromSafeServerValuesOnly) {
  using T = VantorResourceType;
  // A name is the type's number, an underscore, the id and the extension from the last dot: type
  // 4, id 17 and clip.mp4 give 4_17.mp4, and icon.v2.png adds just .png. Without an id the whole
  // name follows the underscore, and a name without a dot is appended whole, as in 3_5noext. An
  // unusable id or name gives an empty result; it is not cleaned up into a different name.
  struct Case {
    T type;
    const char* id;
    const char* name;
    const char* expected;
  } cases[] = {
      {T::ShortVideo, "17", "clip.mp4", "4_17.mp4"},
      {T::Icon, "18", "icon.v2.png", "0_18.png"},
      {T::RectangleHouseAd, "", "a.b.jpg", "2_a.b.jpg"},
      {T::FullScreenHouseAd, "5", "noext", "3_5noext"},
      {T::Icon, "5", "", ""},
      {T::Icon, "../x", "a.png", ""},
      {T::Icon, "5", "../../etc/passwd", ""},
      {T::Icon, "", "a/b.png", ""},
      {T::Icon, "a b", "x.png", ""},
      {T::Icon, "7", "x.p\\ng", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Resource(c.type, c.id, c.name)->GetCacheFileName(), c.expected) << c.name;
  // The path functions refuse such a name themselves, so the rule also holds for callers that did
  // not get the name from GetCacheFileName.
  EXPECT_EQ(VantorCache::GetCacheFullPath("../outside.png"), "");
  EXPECT_EQ(VantorCache::SaveFileToCachesDir("../outside.png", std::vector<std::uint8_t>{1}, true), "");
  // An empty return value alone would not prove that nothing was written, so the places the name
  // could point to are checked as well.
  EXPECT_FALSE(fs::exists(dir / "outside.png"));
  EXPECT_FALSE(fs::exists(dir / "cache" / ".." / "outside.png"));
}

TEST_F(Cache, FolderChoiceByPlatformAndFallback) {
  using K = engine::PlatformKind;
  // The shared folder depends on both the platform and the path. On Android a path on shared
  // storage is cut before its Android part, giving /storage/emulated/0/cacheVantor/, while a
  // private path gets a cacheVantor folder inside itself. The editor uses a folder beside the
  // application's own, and plain Linux uses the cache folder as it is.
  struct Case {
    K kind;
    const char* temp;
    const char* shared;
  } cases[] = {
      {K::Android, "/storage/emulated/0/Android/data/com.kelvor.game/cache", "/storage/emulated/0/cacheVantor/"},
      {K::Android, "/data/user/0/com.kelvor.game/cache", "/data/user/0/com.kelvor.game/cache/cacheVantor/"},
      {K::LinuxEditor, "/home/u/share/kelvor/cache", "/home/u/share/cacheVantor/"},
      {K::Linux, "/home/u/share/kelvor/cache", "/home/u/share/kelvor/cache/"},
  };
  for (const auto& c : cases) {
    auto f = VantorCache::GetCacheFolders(c.kind, c.temp);
    EXPECT_EQ(f.shared, c.shared) << c.temp;
    // Whatever the platform, the second and third candidates lie in the application's own cache:
    // first its cacheVantor folder, then the cache folder itself.
    ASSERT_EQ(f.candidates.size(), 3u);
    EXPECT_EQ(f.candidates[1], std::string(c.temp) + "/cacheVantor/");
    EXPECT_EQ(f.candidates[2], std::string(c.temp) + "/");
  }
  // A shared folder that cannot be made falls back to the next candidate.
  testsupport::WriteFile(dir / "blocker", "a file where a folder should be");
  std::string own = (dir / "own").string() + "/";
  // The first candidate lies below a regular file, so it cannot be created. The second must win
  // although the third would work too, which shows that the order of the list counts.
  std::string chosen = VantorCache::CheckCacheDirAvaille({(dir / "blocker" / "cacheVantor").string() + "/", own + "cacheVantor/", own});
  EXPECT_EQ(chosen, own + "cacheVantor/");
  EXPECT_TRUE(log->Contains(engine::LogType::Error, ". CreateDirectory Access Denied! --> Use Self Cache Folder:" + own));
  // On this desktop the cache is the data folder's own cache.
  EXPECT_EQ(VantorCache::CachesDir(), engine::Files::temporaryCachePath() + "/");
  EXPECT_TRUE(log->Contains(engine::LogType::Warning, "VantorCache.CachesDir:" + VantorCache::CachesDir()));
}

TEST_F(Cache, TrimKeepsTheNewestVideosAndImages) {
  fs::path cache = VantorCache::CachesDir();
  auto now = fs::file_time_type::clock::now();
  // Sets each file's age explicitly, measured from one fixed moment, because files written in
  // quick succession could have times too close to sort. A higher number in the name means an
  // older file.
  auto make = [&](const std::string& name, int ageMinutes) {
    testsupport::WriteFile(cache / name, name);
    fs::last_write_time(cache / name, now - std::chrono::minutes(ageMinutes));
  };
  for (int i = 0; i < 12; ++i) make("4_v" + std::to_string(i) + ".mp4", i);
  for (int i = 0; i < 5; ++i) make("0_i" + std::to_string(i) + ".png", i);
  make("notes.txt", 1000);  // not a cache file: never counted or deleted
  VantorCache::ClaimCachesDirFiles(0, 0);
  // Limits of 0 delete nothing: 12 videos, 5 images and the text file make 18 entries.
  EXPECT_EQ(std::distance(fs::directory_iterator(cache), fs::directory_iterator()), 18);
  // Videos and images are trimmed separately, oldest first. Keeping 10 of 12 videos removes v10
  // and v11, and keeping 3 of 5 images removes i3 and i4.
  VantorCache::ClaimCachesDirFiles(10, 3);
  EXPECT_TRUE(log->Contains("Video Count:12 maxVideoCount:10"));
  EXPECT_TRUE(log->Contains("Image Count:5 maxImageCount:3"));
  EXPECT_TRUE(log->Contains("Delete Cache File4_v11.mp4 -> "));
  for (int i = 0; i < 12; ++i) EXPECT_EQ(fs::exists(cache / ("4_v" + std::to_string(i) + ".mp4")), i < 10) << i;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(fs::exists(cache / ("0_i" + std::to_string(i) + ".png")), i < 3) << i;
  EXPECT_TRUE(fs::exists(cache / "notes.txt"));
}

TEST_F(Cache, DownloadedBytesAreCheckedSavedAndReadBackChecked) {
  auto icon = FixtureBytes("icon.png");
  fs::path cache = VantorCache::CachesDir();
  // Each row gives the downloaded bytes and the expected end. A null logged means no message is
  // checked, and cached is false where the loader succeeds without writing a file. The row with
  // the upper-case digest shows that letter case does not matter.
  struct Case {
    const char* name;
    std::string md5;
    std::vector<std::uint8_t> bytes;
    VantorResourceInfoLoaderState state;
    const char* logged;
    bool cached = true;
  } cases[] = {
      {"icon.png", kIconMd5, icon, VantorResourceInfoLoaderState::Success, nullptr},
      {"icon.png", "F0D27AF5786BB95E48F86F0592066032", icon, VantorResourceInfoLoaderState::Success, nullptr},
      {"icon.png", "00000000000000000000000000000000", icon, VantorResourceInfoLoaderState::Failed, "Error Data File MD5"},
      {"icon.png", kIconMd5, {}, VantorResourceInfoLoaderState::Failed, "Error downLoad Data, resourceInfo:("},
      // No usable file name: the checked picture is kept in memory.
      {"", kIconMd5, icon, VantorResourceInfoLoaderState::Success, "no usable cache file name", false},
  };
  for (auto& c : cases) {
    // Removes the file left by the previous row; otherwise an earlier success would make a later
    // row look as if it had saved something.
    fs::remove(cache / "0_18.png");
    log->Clear();
    VantorResourceInfoLoader loader(Resource(VantorResourceType::Icon, "18", c.name, c.md5));
    loader.SetData(c.bytes);
    EXPECT_EQ(loader.state, c.state) << c.md5;
    if (c.logged) {
      EXPECT_TRUE(log->Contains(engine::LogType::Error, c.logged)) << c.md5;
    }
    // A file may be on disk only after a success that had a usable name, so rejected bytes must
    // leave nothing behind.
    EXPECT_EQ(fs::exists(cache / "0_18.png"), c.state == VantorResourceInfoLoaderState::Success && c.cached) << c.md5;
  }

  // A tampered cached copy is replaced by the checked download.
  testsupport::WriteFile(cache / "0_18.png", "tampered");
  VantorResourceInfoLoader loader(Resource(VantorResourceType::Icon, "18", "icon.png", kIconMd5));
  loader.SetData(icon);
  ASSERT_EQ(loader.state, VantorResourceInfoLoaderState::Success);
  // Hashes the file itself, since a Success state alone would not show that the tampered copy was
  // replaced.
  EXPECT_EQ(engine::Md5Hex(testsupport::ReadFile(cache / "0_18.png")), kIconMd5);
  auto sprite = loader.GetSprite();
  ASSERT_TRUE(sprite);
  // The fixture picture is 6 by 4 pixels; the sprite covers all of it and has its pivot at the
  // centre.
  EXPECT_EQ(sprite->rect, glm::vec4(0, 0, 6, 4));
  EXPECT_EQ(sprite->pivot, glm::vec2(0.5f, 0.5f));

  // Changed after the save: the path handed out is checked and repaired first.
  testsupport::WriteFile(cache / "0_18.png", "changed behind our back");
  // The same loader is still in use, so a Success reached earlier does not excuse it from checking
  // the file again before handing out the path.
  EXPECT_EQ(loader.GetFilePath(), (cache / "0_18.png").string());
  EXPECT_EQ(engine::Md5Hex(testsupport::ReadFile(cache / "0_18.png")), kIconMd5);

  // Reading a file back checks it; one that fails is removed.
  EXPECT_TRUE(VantorCache::ReadVerifiedFile("0_18.png", "F0D27AF5786BB95E48F86F0592066032"));
  testsupport::WriteFile(cache / "0_18.png", "broken");
  EXPECT_FALSE(VantorCache::ReadVerifiedFile("0_18.png", kIconMd5));
  // The failing file is deleted, so a later look at the cache does not find the broken copy again.
  EXPECT_FALSE(fs::exists(cache / "0_18.png"));
}

TEST_F(Cache, APictureThatCannotBeCachedIsShownFromMemory) {
  auto icon = FixtureBytes("icon.png");
  fs::path cache = VantorCache::CachesDir();
  fs::create_directories(cache / "0_31.png");  // a folder squats on the name: the write fails
  // The first row has a valid file name, but the folder made above blocks the write. The other ids
  // contain a percent sign, a space, a plus sign or a non-ASCII letter and give no usable name.
  // Both kinds must end the same way: an error in the log, no path, and a picture that still
  // shows.
  struct Case {
    const char* id;
    const char* name;
  } cases[] = {{"31", "icon.png"}, {"7%20", "icon.png"}, {"a b", "icon.png"}, {"1+2", "icon.png"},
               {"\xc3\xa9", "icon.png"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.id);
    log->Clear();
    VantorResourceInfoLoader picture(Resource(VantorResourceType::Icon, c.id, c.name, kIconMd5));
    picture.SetData(icon);
    EXPECT_EQ(picture.state, VantorResourceInfoLoaderState::Success);
    EXPECT_TRUE(log->Count(engine::LogType::Error) > 0);  // the failed save or the unusable name is logged
    // The path is asked for before the sprite on purpose: an empty answer must not turn the loader
    // to Failed, or the picture held in memory would be lost.
    EXPECT_EQ(picture.GetFilePath(), "");
    EXPECT_EQ(picture.state, VantorResourceInfoLoaderState::Success);
    auto sprite = picture.GetSprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect, glm::vec4(0, 0, 6, 4));
  }
  // The failed write must leave the folder in its place.
  EXPECT_TRUE(fs::is_directory(cache / "0_31.png"));
}

TEST_F(Cache, FailedSavesAndUndecodablePicturesEndFailed) {
  fs::path cache = VantorCache::CachesDir();
  // A folder squats on the file's name: the write fails, and so does the loader.
  fs::create_directories(cache / "4_17.mp4");
  // A video that cannot be saved ends Failed, unlike the pictures in the test above, which stay
  // usable from memory.
  VantorResourceInfoLoader video(Resource(VantorResourceType::ShortVideo, "17", "clip.mp4"));
  video.SetData(FixtureBytes("clip.mp4"));
  EXPECT_EQ(video.state, VantorResourceInfoLoaderState::Failed);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "SaveFileToCachesDir WriteAllBytes :"));
  EXPECT_EQ(video.GetFilePath(), "");

  VantorResourceInfoLoader junk(Resource(VantorResourceType::Icon, "9", "junk.png"));
  junk.SetData(std::vector<std::uint8_t>{1, 2, 3, 4});
  ASSERT_EQ(junk.state, VantorResourceInfoLoaderState::Success);  // no md5 to check against
  // Decoding happens when the sprite is asked for, not in SetData. Bytes without a digest are
  // therefore accepted first, and the state changes from Success to Failed here.
  EXPECT_EQ(junk.GetSprite(), nullptr);
  EXPECT_EQ(junk.state, VantorResourceInfoLoaderState::Failed);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "https://cdn.example.com/junk.pngexcept :"));
  EXPECT_EQ(junk.ToString(), "(9,Failed)");

  // List helpers go by resource id.
  std::vector<VantorResourceInfoLoaderPtr> list;
  auto a = std::make_shared<VantorResourceInfoLoader>(Resource(VantorResourceType::Icon, "1", "a.png"));
  // This loader shares the id 1 with the one before it but has another name. Adding it is ignored,
  // and removing it takes the first loader out of the list, since the id alone decides.
  auto a2 = std::make_shared<VantorResourceInfoLoader>(Resource(VantorResourceType::Icon, "1", "other.png"));
  VantorResourceInfoLoader::AddWithCheck(list, a);
  VantorResourceInfoLoader::AddWithCheck(list, a2);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_TRUE(VantorResourceInfoLoader::RemoveWithCheck(list, a2));
  EXPECT_TRUE(list.empty());
  std::vector<VantorResourceInfoLoaderArray> groups;
  // GetLoaders adds a group for the type when there is none and returns the list inside it, so the
  // push changes the stored group. The second call finds that same group, which leaves one group
  // holding one loader. The type asked for decides the group; the loader filed here is an icon.
  VantorResourceInfoLoaderArray::GetLoaders(groups, VantorResourceType::ShortVideo).push_back(a);
  EXPECT_EQ(VantorResourceInfoLoaderArray::GetLoaders(groups, VantorResourceType::ShortVideo).size(), 1u);
  EXPECT_EQ(groups.size(), 1u);
}
