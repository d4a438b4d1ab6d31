// Store links, opening them and the installed check.
#include "engine/platform/Platform.h"
#include "promotion/PromoTestSupport.h"
#include "promotion/VantorPlatform.h"

using namespace VantorSystem;
using promotest::PromoTest;

using StoreLinks = PromoTest;

// CheckTargetUrl looks for a known header in the link and puts the store app's form in its place,
// keeping what follows. Each row is one rule: a browser request returns the link untouched,
// headers match in any letter case, the last of two headers wins, and the iOS form drops the
// country part. Links without a known header come back unchanged.
TEST_F(StoreLinks, RewritesToTheStoreAppForm) {
  using P = VantorPlatformType;
  struct Case {
    P platform;
    const char* link;
    bool browser;
    const char* expected;
  } cases[] = {
      // The referrer and campaign parameters stay on the opened link.
      {P::Android, "https://store.example.com/store/apps/details?id=com.maker.one&hl=en", false,
       "market://details?id=com.maker.one&hl=en"},
      {P::Android, "https://store.example.com/store/apps/details?id=com.maker.one&referrer=utm_source%3Dkelvor%26utm_campaign%3Dcross",
       false, "market://details?id=com.maker.one&referrer=utm_source%3Dkelvor%26utm_campaign%3Dcross"},
      {P::Android, "https://store.example.com/store/apps/details?id=com.maker.one#top", true,
       "https://store.example.com/store/apps/details?id=com.maker.one#top"},
      {P::IOS, "https://apps.example.com/us/app/id123456&ct=campaign1", false, "itms://apps.example.com/app/id123456&ct=campaign1"},
      {P::Android, "HTTPS://STORE.EXAMPLE.COM/STORE/APPS/DETAILS?ID=com.maker.two", false, "market://details?id=com.maker.two"},
      {P::Android, "https://x/details?id=first/details?id=last", false, "market://details?id=last"},
      {P::Android, "https://store.example.com/store/apps/developer?id=Maker+Games", false, "market://search?q=pub:Maker+Games"},
      {P::Android, "https://store.example.com/store/apps/developer?id=Maker", true,
       "https://store.example.com/store/apps/developer?id=Maker"},
      {P::Android, "market://search?q=pub:Maker", false, "market://search?q=pub:Maker"},
      {P::Android, "https://store.example.com/store/apps/dev?id=123", false, "https://store.example.com/store/apps/dev?id=123"},
      {P::IOS, "https://apps.example.com/us/app/id123456", false, "itms://apps.example.com/app/id123456"},
      {P::IOS, "https://apps.example.com/developer/id99", false, "itms://apps.example.com/developer/id99"},
      {P::Android, "https://example.org/page", false, "https://example.org/page"},
      {P::Android_TapTap, "https://store.example.com/store/apps/details?id=a", false,
       "https://store.example.com/store/apps/details?id=a"},
  };
  for (const auto& c : cases) EXPECT_EQ(VantorPlatform::CheckTargetUrl(c.link, c.platform, c.browser), c.expected) << c.link;
  // An unmatched link is returned but also logged, together with the headers tried for that
  // platform.
  EXPECT_TRUE(log->Contains("Unknown Type Url:  https://example.org/page --> with : [Android, details?id=, dev?id=, search?q=pub:, market://]"));
  // A platform without any configured headers is a separate case with its own message; its link
  // passes through as it is.
  EXPECT_TRUE(log->Contains("Didn't find Android_TapTap url keys configure"));
  // The id ends at the first "&", so the language parameter is cut off here, although
  // CheckTargetUrl keeps it on the opened link.
  EXPECT_EQ(VantorPlatform::GetTargetId("https://store.example.com/store/apps/details?id=com.maker.one&hl=en", P::Android),
            "com.maker.one");
  // An empty link yields an empty id and an error in the log, not a failure.
  EXPECT_EQ(VantorPlatform::GetTargetId("", P::Android), "");
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Empty appOrPublisherUrl"));
}

TEST_F(StoreLinks, OnlyStoreAndHttpsLinksAreOpened) {
  // The platform of the test run, which the calls without a platform argument below rely on.
  EXPECT_EQ(VantorPlatform::GetTargetVantorPlatform(), VantorPlatformType::Android);
  // An https page that belongs to no store still opens, unchanged. Script, file, intent and plain
  // http links are refused, also when the platform is Unknown.
  struct Case {
    VantorPlatformType platform;
    const char* link;
    const char* opened;  // empty: refused
  } cases[] = {
      {VantorPlatformType::Android, "https://store.example.com/store/apps/details?id=com.maker.one&hl=en",
       "market://details?id=com.maker.one&hl=en"},
      {VantorPlatformType::Android, "https://example.org/page", "https://example.org/page"},
      {VantorPlatformType::Android, "javascript:alert(1)", ""},
      {VantorPlatformType::Android, "file:///etc/passwd", ""},
      {VantorPlatformType::Unknown, "intent://scan/#Intent;scheme=zxing;end", ""},
      {VantorPlatformType::Unknown, "http://example.org/plain", ""},
  };
  for (const auto& c : cases) {
    // The record of opened links is emptied for every row, so the comparison below sees this row's
    // call alone.
    engine::Platform::ClearOpenedURLs();
    EXPECT_EQ(VantorPlatform::OpenMarketPage(c.link, c.platform), c.opened) << c.link;
    std::vector<std::string> expected;
    // A refused link has to leave the record empty as well as return an empty string; checking the
    // return value alone would miss a link that was opened anyway.
    if (*c.opened) expected.push_back(c.opened);
    EXPECT_EQ(engine::Platform::openedURLs(), expected) << c.link;
  }
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "OpenMarketPage refused, not a store or https link: javascript:alert(1)"));
  engine::Platform::ClearOpenedURLs();
  // The form without a platform reports success as a truth value instead of returning the opened
  // link.
  EXPECT_TRUE(VantorPlatform::OpenMarketPage("https://store.example.com/store/apps/details?id=com.maker.one"));
}

TEST_F(StoreLinks, InstalledCheckByPackageWithARunCache) {
  // The simulated device reads its installed packages from this file, and only Reload makes a
  // rewritten file count.
  testsupport::WriteFile(dir / "platform.json", R"({"installedApps": ["com.maker.one"]})");
  engine::Platform::Reload();
  const std::string link = "https://store.example.com/store/apps/details?id=com.maker.one&hl=en";
  // The check works on the package name taken from the link, so the trailing language parameter
  // does not matter.
  EXPECT_TRUE(VantorPlatform::IsInstalled(VantorPlatformType::Android, link, 0.0f));
  EXPECT_TRUE(log->Contains("com.maker.one has Installed"));
  EXPECT_FALSE(VantorPlatform::IsInstalled(VantorPlatformType::Android,
                                           "https://store.example.com/store/apps/details?id=com.maker.two", 0.0f));
  // No header: the whole link is the package name, and it is not installed.
  EXPECT_FALSE(VantorPlatform::IsInstalled(VantorPlatformType::Android, "https://example.org/com.maker.one", 0.0f));
  // The same package is listed as installed, yet iOS answers false with an error, since the check
  // is not available there. The other Android store variant below answers false too.
  EXPECT_FALSE(VantorPlatform::IsInstalled(VantorPlatformType::IOS, link, 0.0f));
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "didn't integrate IsInstalled method of Platform:(IOS)"));
  EXPECT_FALSE(VantorPlatform::IsInstalled(VantorPlatformType::Android_TapTap, link, 0.0f));

  // Found once, installed for the run (not in the editor).
  testsupport::WriteFile(dir / "platform.json", R"({"installedApps": []})");
  engine::Platform::Reload();
  // Clearing this cache does not forget the package: a positive result is kept for the whole run,
  // and the next check still succeeds.
  VantorPlatform::ClearCacheInstalledInfos();
  EXPECT_TRUE(VantorPlatform::IsInstalled(VantorPlatformType::Android, link, 0.0f));
  auto game = std::make_shared<VantorResponseGameInfoAndResource>();
  game->url = link;
  // The overload for a game takes the link from its url and reaches the same remembered result.
  EXPECT_TRUE(VantorPlatform::IsInstalled(game));
}
