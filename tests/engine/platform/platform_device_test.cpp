// Device answers from the settings file, the device identifier, links.
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "support/TestSupport.h"

using engine::Files;
using engine::Platform;
using engine::PlatformKind;

namespace {

// Platform and Files keep their state in statics shared by the whole test process, so the fixture
// points them at a fresh folder and resets the link list before each test.
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder comes before Reload, which takes platform.json from it.
    Files::SetDataFolder(tmp_.path().string());
    Platform::Reload();
    // While this is on, accepted links are only listed in openedURLs and no opener is started.
    Platform::SetRecordLinksOnly(true);
    Platform::ClearOpenedURLs();
  }
  testsupport::TempDir tmp_;
};

TEST_F(PlatformTest, DeviceIdentifierIsMadeOnceAndKept) {
  engine::LogCapture log;
  std::string id = Platform::deviceUniqueIdentifier();
  ASSERT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(Platform::deviceUniqueIdentifier(), id);
  // Makes the next call go back to the stored file instead of an answer kept in memory.
  Platform::Reload();
  EXPECT_EQ(Platform::deviceUniqueIdentifier(), id);  // read back from the data folder
  EXPECT_FALSE(log.Contains(id));

  // A damaged file is replaced, without logging either identifier.
  testsupport::WriteFile(tmp_ / "device_id", "not-an-id");
  Platform::Reload();
  std::string fresh = Platform::deviceUniqueIdentifier();
  EXPECT_NE(fresh, id);
  EXPECT_EQ(fresh.size(), 32u);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "malformed"));
  EXPECT_FALSE(log.Contains(fresh));
}

TEST_F(PlatformTest, SettingsFileAnswersDeviceQuestions) {
  // SetUp has already loaded settings from the empty folder, so the copied file counts only after
  // another Reload.
  std::filesystem::copy_file(std::string(KELVOR_TEST_FIXTURES) + "/net/platform.json", tmp_ / "platform.json");
  Platform::Reload();
  EXPECT_EQ(Platform::platform(), PlatformKind::Android);
  EXPECT_EQ(Platform::platformName(), "Android");
  EXPECT_TRUE(Platform::isMobile());
  EXPECT_FALSE(Platform::isEditor());
  EXPECT_EQ(Platform::applicationId(), "com.kelvor.test");
  EXPECT_EQ(Platform::productName(), "Kelvor Test");
  EXPECT_EQ(Platform::systemLanguage(), "ChineseSimplified");
  EXPECT_EQ(Platform::locationZoneName(), "CN");
  EXPECT_TRUE(Platform::IsAppInstalled("com.other.game"));
  EXPECT_EQ(Platform::GetLaunchIntent("com.other.game"),
            "intent:#Intent;action=android.intent.action.MAIN;package=com.other.game;end");
  // A prefix of the installed "com.other.game" is no match: names are compared whole.
  EXPECT_FALSE(Platform::IsAppInstalled("com.other"));
  EXPECT_FALSE(Platform::IsAppInstalled(""));

  // A list of names, and an unknown platform kind.
  testsupport::WriteFile(tmp_ / "platform.json", R"({"platform": "Amiga", "installedApps": ["a.b"]})");
  engine::LogCapture log;
  Platform::Reload();
  // Only the bad kind falls back to Linux; the rest of the file still applies, as "a.b" below
  // shows.
  EXPECT_EQ(Platform::platform(), PlatformKind::Linux);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "unknown platform \"Amiga\""));
  EXPECT_TRUE(Platform::IsAppInstalled("a.b"));
  EXPECT_NE(Platform::GetLaunchIntent("a.b")->find("package=a.b"), std::string::npos);

  // A broken file: the defaults, and one error naming the file.
  testsupport::WriteFile(tmp_ / "platform.json", "{\"platform\": ");
  // Drops the "Amiga" error, so the count below covers the broken file alone.
  log.Clear();
  Platform::Reload();
  EXPECT_EQ(Platform::platform(), PlatformKind::Linux);
  // Nothing of the previous good load may survive a failed one.
  EXPECT_FALSE(Platform::IsAppInstalled("a.b"));
  EXPECT_EQ(Platform::applicationId(), "com.kelvor.game");
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains((tmp_ / "platform.json").string()));
}

TEST_F(PlatformTest, OpensOnlyStoreAndHttpsLinks) {
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"market://details?id=com.other.game", true},
      {"market://search?q=pub:Kelvor Games", false},  // white space
      {"market://search?q=pub:KelvorGames", true},
      {"itms-apps://apps.example.com/app/id123", true},
      {"itms://apps.example.com/developer/id9", true},
      {"https://play.example.com/store/apps/dev?id=1", true},
      {"https://", false},
      {"http://example.com/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=", false},
      {"market://other", false},
      {"--help", false},
      {"https://a.example.com/x\n", false},
      {"", false},
  };
  engine::LogCapture log;
  std::vector<std::string> expected;
  for (auto& c : cases) {
    EXPECT_EQ(Platform::OpenURL(c.url), c.opened) << c.url;
    if (c.opened) expected.push_back(c.url);
  }
  // Compares order as well as content, and proves that refused links are not recorded.
  EXPECT_EQ(Platform::openedURLs(), expected);
  // One warning per refused link: 15 cases less 5 opened leaves 10.
  EXPECT_EQ(log.Count(engine::LogType::Warning), static_cast<int>(std::size(cases) - expected.size()));
}

TEST_F(PlatformTest, OpenerGetsTheLinkAsOneArgumentWithoutAShell) {
  // A stand-in opener first on the PATH records its arguments.
  auto bin = tmp_ / "bin";
  std::filesystem::create_directories(bin);
  auto out = tmp_ / "args.txt";
  // The script writes the argument count and the first argument to a .tmp file, then renames it,
  // so the polling loop below can't find a half-written args.txt.
  testsupport::WriteFile(bin / "xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + out.string() + ".tmp'\nmv '" +
                                               out.string() + ".tmp' '" + out.string() + "'\n");
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  // Copied into strings because the setenv calls below may invalidate what getenv returned.
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  const char* oldDisplay = std::getenv("DISPLAY");
  std::string keepDisplay = oldDisplay ? oldDisplay : "";
  setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
  setenv("DISPLAY", ":99", 1);
  Platform::SetRecordLinksOnly(false);

  // Full of characters a shell would split on or run, with ${IFS} in place of a space because
  // links with white space are refused.
  const std::string link = "https://store.example.com/apps?id=a;b&c=$(touch${IFS}/tmp/x)|`id`";
  EXPECT_TRUE(Platform::OpenURL(link));
  // The opener is a separate process that may finish after OpenURL returns, so wait up to 500 x 10
  // ms = 5 s.
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) usleep(10000);

  setenv("PATH", oldPath.c_str(), 1);
  // A variable that was unset is removed again, not left as an empty string.
  if (oldDisplay) setenv("DISPLAY", keepDisplay.c_str(), 1); else unsetenv("DISPLAY");
  Platform::SetRecordLinksOnly(true);
  EXPECT_EQ(testsupport::ReadFile(out), "1|" + link);
}

TEST_F(PlatformTest, ClipboardSleepAndQuit) {
  Platform::clipboard("invite code 你好");
  EXPECT_EQ(Platform::clipboard(), "invite code 你好");
  EXPECT_EQ(Platform::sleepTimeout(), Platform::kSystemSetting);
  Platform::sleepTimeout(Platform::kNeverSleep);
  EXPECT_EQ(Platform::sleepTimeout(), Platform::kNeverSleep);
  // The timeout and the quit request below outlive this fixture, so both are put back for later
  // tests.
  Platform::sleepTimeout(Platform::kSystemSetting);
  EXPECT_FALSE(Platform::quitRequested());
  Platform::Quit();
  EXPECT_TRUE(Platform::quitRequested());
  Platform::ClearQuitRequest();
  EXPECT_FALSE(Platform::quitRequested());
}

}  // namespace
