/*
 * Answers the game's questions about its device from one in-memory state, filled on demand from
 * the settings file, the locale variables and the device identifier file. Readers of settings go
 * through S(), which loads the file on the first call and again after Reload. Language and zone
 * fall back to the locale when the file does not give them. Links pass a check, are recorded, and
 * only then may reach an outside program. Clipboard, sleep value and quit request are plain stored
 * values that the rest of the program has to read and act on.
 */
#include "engine/platform/Platform.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/json/JsonRead.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

// The defaults here are what a missing or broken file leaves in force. An unset language or zone
// means "ask the locale", which differs from an empty text: that one is returned as it is.
struct Settings {
  bool loaded = false;
  PlatformKind kind = PlatformKind::Linux;
  std::string applicationId = "com.kelvor.game";
  std::string productName = "Kelvor";
  std::string version = "1.0";
  std::optional<std::string> language;
  std::optional<std::string> zone;
  std::map<std::string, std::string, std::less<>> installed;  // package -> launch intent
  bool openLinks = true;
};

struct State {
  Settings settings;
  std::string deviceId;
  std::string deviceIdFolder;  // the data folder the id was read from
  std::vector<std::string> opened;
  bool recordOnly = false;
  std::string clipboard;
  int sleepTimeout = Platform::kSystemSetting;
  bool quit = false;
};

// Built on first call, so it can be used from other static initialisers too. The fields have no
// lock; callers on several threads must order their calls themselves.
State& P() {
  static State s;
  return s;
}

std::optional<PlatformKind> ParseKind(std::string_view s) {
  if (s == "Linux") return PlatformKind::Linux;
  if (s == "LinuxEditor") return PlatformKind::LinuxEditor;
  if (s == "Android") return PlatformKind::Android;
  if (s == "IOS") return PlatformKind::IOS;
  return std::nullopt;
}

void Load(Settings& s) {
  // Starting from fresh defaults keeps values of an earlier file from surviving a reload. The flag
  // is set before anything can fail, so a broken file is read and reported once, not at every
  // question.
  s = Settings{};
  s.loaded = true;
  std::string path = Files::persistentDataPath() + "/platform.json";
  if (!Files::FileExists(path)) return;
  std::string error;
  auto text = Files::ReadAllText(path, &error);
  if (!text) {
    Debug::LogError("Platform settings: " + error);
    return;
  }
  engine::JsonError why;
  auto parsed = ParseJson(*text, {}, &why);
  if (!parsed || !parsed->is_object()) {
    Debug::LogError("Platform settings: " + (parsed ? path + " is not a JSON object" : why.Describe(path)) +
                    "; using the defaults");
    return;
  }
  const nlohmann::json& j = *parsed;
  // A missing key is silent, a value of another type is logged; both give nullopt, so the caller
  // keeps its default.
  auto text_of = [&](const char* key) -> std::optional<std::string> {
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    if (!it->is_string()) {
      Debug::LogError(std::string("Platform settings: \"") + key + "\" in " + path + " is not a text; ignored");
      return std::nullopt;
    }
    return it->get<std::string>();
  };
  if (auto k = text_of("platform")) {
    if (auto kind = ParseKind(*k))
      s.kind = *kind;
    else
      Debug::LogError("Platform settings: unknown platform \"" + *k + "\" in " + path + "; using Linux");
  }
  if (auto v = text_of("applicationId")) s.applicationId = *v;
  if (auto v = text_of("productName")) s.productName = *v;
  if (auto v = text_of("version")) s.version = *v;
  // Assigned even when absent, since nullopt is what selects the locale later.
  s.language = text_of("language");
  s.zone = text_of("locationZone");
  if (auto it = j.find("openLinks"); it != j.end() && it->is_boolean()) s.openLinks = it->get<bool>();
  // In the object form, entries with an empty name or a non-text intent are skipped silently. An
  // empty intent text still counts as installed, because only the presence of the entry is tested.
  if (auto it = j.find("installedApps"); it != j.end()) {
    if (it->is_object()) {
      for (auto& [pkg, intent] : it->items())
        if (!pkg.empty() && intent.is_string()) s.installed[pkg] = intent.get<std::string>();
    } else if (it->is_array()) {
      for (auto& pkg : *it)
        if (pkg.is_string() && !pkg.get<std::string>().empty()) {
          std::string name = pkg.get<std::string>();
          s.installed[name] = "intent:#Intent;action=android.intent.action.MAIN;package=" + name + ";end";
        }
    } else {
      Debug::LogError("Platform settings: \"installedApps\" in " + path + " is neither an object nor a list");
    }
  }
}

// The reference stays valid for the whole run: a reload overwrites the same object, so its values
// may change under a caller that keeps it.
const Settings& S() {
  auto& s = P().settings;
  if (!s.loaded) Load(s);
  return s;
}

// Language and territory from the locale variables ("zh_CN.UTF-8").
std::string LocaleText() {
  // The first variable that is set and not empty wins, so LC_ALL overrides the other two.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return v;
  return {};
}

// "pt_BR.UTF-8" is cut to "pt" and gives "Portuguese"; "C.UTF-8" gives "English". The territory
// matters only for "zh": "zh_TW" is traditional, "zh_SG" simplified.
std::string LanguageName(const std::string& locale) {
  std::string lang = locale.substr(0, locale.find_first_of("_.@"));
  std::string territory;
  if (auto u = locale.find('_'); u != std::string::npos)
    territory = locale.substr(u + 1, locale.find_first_of(".@", u) - u - 1);
  if (lang.empty()) return "Unknown";
  if (lang == "C" || lang == "POSIX" || lang == "en") return "English";
  if (lang == "zh") return (territory == "TW" || territory == "HK" || territory == "MO") ? "ChineseTraditional"
                                                                                        : "ChineseSimplified";
  static const std::map<std::string, std::string, std::less<>> names = {
      {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
      {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},      {"et", "Estonian"},
      {"fo", "Faroese"},   {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},     {"el", "Greek"},
      {"he", "Hebrew"},    {"hu", "Hungarian"},  {"is", "Icelandic"},  {"id", "Indonesian"}, {"it", "Italian"},
      {"ja", "Japanese"},  {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"nb", "Norwegian"},
      {"nn", "Norwegian"}, {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
      {"ru", "Russian"},   {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},
      {"es", "Spanish"},   {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
      {"vi", "Vietnamese"}, {"hi", "Hindi"},
  };
  auto it = names.find(lang);
  return it == names.end() ? "Unknown" : it->second;
}

// Upper-case digits are refused as well, so an identifier file holding them is replaced.
bool IsHex32(std::string_view s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// A variable that is set but empty counts as no display.
bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// Starts xdg-open with the link as its only argument, detached (the
// intermediate child exits at once, so no zombie is left), no shell.
bool Spawn(const std::string& url) {
  char program[] = "xdg-open";
  // execvp takes writable char pointers, hence the local copies; they must live until the exec in
  // the grandchild.
  std::string arg = url;
  char* argv[] = {program, arg.data(), nullptr};
  pid_t pid = ::fork();
  if (pid < 0) return false;
  // The grandchild gets its own session and /dev/null for its standard streams. Both children
  // leave through _exit, so the game's exit handlers and buffered output do not run a second time.
  if (pid == 0) {
    pid_t g = ::fork();
    if (g == 0) {
      ::setsid();
      int null = ::open("/dev/null", O_RDWR);
      if (null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
      }
      ::execvp(program, argv);
      ::_exit(127);
    }
    ::_exit(g < 0 ? 1 : 0);
  }
  // Waits only for the short-lived middle child, retrying when a signal interrupts. True therefore
  // means that the second fork worked; whether xdg-open was found or opened the link is not known
  // here.
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// Reads nothing itself: the next question loads the file. The identifier is fetched again too,
// while recorded links, clipboard, sleep value and quit request stay.
void Platform::Reload() {
  P().settings.loaded = false;
  P().deviceId.clear();
}

PlatformKind Platform::platform() { return S().kind; }

std::string Platform::platformName() {
  // These names mirror ParseKind. A new kind needs a case in both, or it is reported as "Linux".
  switch (platform()) {
    case PlatformKind::LinuxEditor: return "LinuxEditor";
    case PlatformKind::Android: return "Android";
    case PlatformKind::IOS: return "IOS";
    default: return "Linux";
  }
}

bool Platform::isEditor() { return platform() == PlatformKind::LinuxEditor; }
bool Platform::isMobile() { return platform() == PlatformKind::Android || platform() == PlatformKind::IOS; }
std::string Platform::applicationId() { return S().applicationId; }
std::string Platform::productName() { return S().productName; }
std::string Platform::version() { return S().version; }

std::string Platform::systemLanguage() {
  if (S().language) return *S().language;
  return LanguageName(LocaleText());
}

std::string Platform::locationZoneName() {
  if (S().zone) return *S().zone;
  std::string locale = LocaleText();
  auto u = locale.find('_');
  if (u == std::string::npos) return {};
  // For "en_US.UTF-8" the underscore is at 2 and the dot at 5, so 5 - 2 - 1 = 2 characters give
  // "US". Without a dot or "@" the length is huge and substr stops at the end.
  return locale.substr(u + 1, locale.find_first_of(".@", u) - u - 1);
}

std::string Platform::deviceUniqueIdentifier() {
  auto& p = P();
  std::string folder = Files::persistentDataPath();
  // The cached value belongs to one data folder; after a folder change the file there decides.
  if (!p.deviceId.empty() && p.deviceIdFolder == folder) return p.deviceId;
  std::string path = folder + "/device_id";
  if (auto text = Files::ReadAllText(path)) {
    std::string id = *text;
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
    if (IsHex32(id)) {
      p.deviceId = id;
      p.deviceIdFolder = folder;
      return id;
    }
    Debug::LogWarning("Platform: the device identifier file " + path + " is malformed; a new identifier is made");
  }
  std::random_device rd;
  static const char digits[] = "0123456789abcdef";
  std::string id;
  // Four draws of 32 bits give 8 digits each, 32 in all, lowest four bits first: 0x1234abcd
  // becomes "dcba4321".
  for (int i = 0; i < 4; ++i) {
    std::uint32_t v = rd();
    for (int k = 0; k < 8; ++k) id.push_back(digits[(v >> (k * 4)) & 15]);
  }
  std::string error;
  if (!Files::WriteAllText(path, id + "\n", &error))
    Debug::LogWarning("Platform: cannot keep the device identifier: " + error);
  // Kept even when the write failed, so the answer stays the same until the folder changes or
  // Reload is called.
  p.deviceId = id;
  p.deviceIdFolder = folder;
  return id;
}

bool Platform::IsAppInstalled(std::string_view package) { return GetLaunchIntent(package).has_value(); }

std::optional<std::string> Platform::GetLaunchIntent(std::string_view package) {
  if (package.empty()) return std::nullopt;
  const auto& m = S().installed;
  auto it = m.find(package);
  if (it == m.end()) return std::nullopt;
  return it->second;
}

bool Platform::IsOpenableURL(std::string_view url) {
  // The unsigned type matters: bytes of 0x80 and above would be negative as signed chars and be
  // refused as control characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  // Something must follow the prefix, and case counts.
  auto rest = [&](std::string_view prefix) { return url.starts_with(prefix) && url.size() > prefix.size(); };
  if (rest("market://details?id=") || rest("market://search?q=") || rest("itms-apps://") || rest("itms://"))
    return true;
  if (rest("https://")) {
    std::string_view host = url.substr(8);
    host = host.substr(0, host.find_first_of("/?#"));
    return !host.empty() && host.front() != '.' && host.front() != '@';
  }
  return false;
}

bool Platform::OpenURL(std::string_view url) {
  if (!IsOpenableURL(url)) {
    Debug::LogWarning("Platform.OpenURL: refused link \"" + std::string(url) + "\"");
    return false;
  }
  auto& p = P();
  std::string link(url);
  // Recorded before deciding whether to start anything, so true means the link was accepted, not
  // that it was opened; a failed start is only logged.
  p.opened.push_back(link);
  if (p.recordOnly || !S().openLinks || !HasDisplay()) return true;
  if (!Spawn(link)) Debug::LogWarning("Platform.OpenURL: could not start the system's link opener for " + link);
  return true;
}

// This is the live list: later calls to OpenURL or ClearOpenedURLs change it, so copy it to keep a
// snapshot.
const std::vector<std::string>& Platform::openedURLs() { return P().opened; }
void Platform::ClearOpenedURLs() { P().opened.clear(); }
void Platform::SetRecordLinksOnly(bool recordOnly) { P().recordOnly = recordOnly; }

const std::string& Platform::clipboard() { return P().clipboard; }
void Platform::clipboard(std::string text) { P().clipboard = std::move(text); }

int Platform::sleepTimeout() { return P().sleepTimeout; }
void Platform::sleepTimeout(int value) { P().sleepTimeout = value; }

// Only raises a flag, which stays up until ClearQuitRequest.
void Platform::Quit() {
  P().quit = true;
  Debug::Log("Platform.Quit: quit requested");
}
bool Platform::quitRequested() { return P().quit; }
void Platform::ClearQuitRequest() { P().quit = false; }

}  // namespace engine
