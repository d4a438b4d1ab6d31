#pragma once
// What the game asks of the device: platform kind, application identity,
// language, location zone, a unique device identifier, installed apps and
// their launch intents, opening store and web links, the clipboard, the
// screen-sleep setting and the quit request.
//
// Answers that a desktop cannot give come from the platform settings file
// "<data folder>/platform.json" (read on first use, or by Reload), e.g.:
//   {
//     "platform": "Android",              // Linux (default), LinuxEditor, Android, IOS
//     "applicationId": "com.kelvor.game",
//     "productName": "Kelvor",
//     "version": "1.0",
//     "language": "English",              // default: from $LANG
//     "locationZone": "US",               // default: territory of $LANG, else ""
//     "installedApps": { "com.other.game": "intent:#Intent;package=com.other.game;end" },
//     "openLinks": true                   // false: links are only recorded
//   }
// "installedApps" may also be a list of package names (each then gets a
// launch intent made from its name). A missing or broken file gives the
// defaults; a broken one is reported in the log once, naming the file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PlatformKind : int { Linux = 0, LinuxEditor = 1, Android = 2, IOS = 3 };

class Platform {
 public:
  // Screen-sleep values: never dim, or follow the system's setting.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  // Reads the settings file again (after the data folder changed, in tests).
  static void Reload();

  // --- Identity ---
  static PlatformKind platform();
  static std::string platformName();  // "Linux", "LinuxEditor", "Android", "IOS"
  static bool isEditor();
  static bool isMobile();
  static std::string applicationId();
  static std::string productName();
  static std::string version();
  // A language name such as "English", "ChineseSimplified"; "Unknown" when
  // it cannot be told.
  static std::string systemLanguage();
  // The device's location zone name; empty when unknown.
  static std::string locationZoneName();
  // 32 lower-case hex digits, made once at random and kept in
  // "<data folder>/device_id". Never written to the log.
  static std::string deviceUniqueIdentifier();

  // --- Other apps ---
  static bool IsAppInstalled(std::string_view package);
  // The launch intent of an installed app; nullopt when not installed.
  static std::optional<std::string> GetLaunchIntent(std::string_view package);

  // --- Links ---
  // Opens a link with the system's opener: xdg-open run directly (no shell)
  // with the link as its one argument, detached. Without a display, or with
  // "openLinks": false, the link is only recorded. Only these kinds are
  // opened: "market://details?id=...", "market://search?q=...",
  // "itms-apps://..." and "itms://..." store links, and "https://" links
  // with a host. Any other link, or one holding white space or control
  // characters, is refused with a logged warning and gives false.
  static bool OpenURL(std::string_view url);
  static bool IsOpenableURL(std::string_view url);
  // Every link accepted by OpenURL in this run, oldest first.
  static const std::vector<std::string>& openedURLs();
  static void ClearOpenedURLs();
  // Tests: true records links without starting any program.
  static void SetRecordLinksOnly(bool recordOnly);

  // --- Clipboard (kept in memory) ---
  static const std::string& clipboard();
  static void clipboard(std::string text);

  // --- Screen sleep ---
  static int sleepTimeout();
  static void sleepTimeout(int value);

  // --- Quitting ---
  // Asks the frame loop to stop after the current frame.
  static void Quit();
  static bool quitRequested();
  static void ClearQuitRequest();
};

}  // namespace engine
