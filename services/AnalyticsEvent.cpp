#include "services/AnalyticsEvent.h"

#include <random>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"

namespace {

struct Held {
  std::string name, parameterName;
  int64_t value;
};
std::vector<Held>& HeldBack() {
  static std::vector<Held> h;
  return h;
}
// The delayed flush belongs to the world it was asked for in.
engine::WorldFlag& FlushArmed() {
  static engine::WorldFlag armed{false};
  return armed;
}

std::string Now() { return engine::ToString(engine::Time::realtimeSinceStartup()); }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNameChar(char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

void FlushHeld() {
  FlushArmed() = false;
  auto held = std::move(HeldBack());
  HeldBack().clear();
  for (auto& h : held) AnalyticsEvent::LogToLumeth(h.name, h.parameterName, h.value);
}

}  // namespace

engine::Ref<LumethSington> LumethSington::_sington;

std::string AnalyticsEvent::CleanName(const std::string& eventName, bool log) {
  std::string name(engine::Trim(eventName));
  for (char& c : name)
    if (c == ' ') c = '_';
  if (name.empty()) {
    if (log) engine::Debug::LogError("Error Empty Event Name. " + Now());
    return {};
  }
  if (eventStartLetters.find(name[0]) == std::string::npos) {
    if (log)
      engine::Debug::LogError("Event Name Start with letter, change from " + name + " to " + eventStartHeader + name +
                              " --> " + Now());
    name = eventStartHeader + name;
  }
  // Only letters, digits and "_" survive in a name, and only its first 40
  // characters: back ends refuse anything else (a UTF-8 letter becomes "_" per byte).
  for (char& c : name)
    if (!IsNameChar(c)) c = '_';
  if (name.size() > kMaxNameLength) {
    // A counted name ends with "_<count>": that end is kept, so each count
    // still reports under its own name.
    size_t digits = name.find_last_not_of("0123456789");
    std::string tail;
    if (digits != std::string::npos && digits + 1 < name.size() && name[digits] == '_' &&
        name.size() - digits < kMaxNameLength / 2)
      tail = name.substr(digits);
    name = name.substr(0, kMaxNameLength - tail.size()) + tail;
  }
  return name;
}

void AnalyticsEvent::LogEventHit(const std::string& eventName, const std::string& parameterName,
                                 int64_t parameterValue) {
  std::string name = CleanName(eventName);
  if (name.empty()) return;
  double now = engine::Time::realtimeSinceStartupAsDouble();
  if (now < kHoldBackSeconds) {
    // Every event of the first 11 s goes out at 11 s, in the order asked.
    LumethSington::Sington();
    double delay = kHoldBackSeconds - now;
    engine::Debug::Log(" delay " + engine::ToString(static_cast<float>(delay)) + "s action bacause too early whill cause crash" + Now());
    HeldBack().push_back({name, parameterName, parameterValue});
    if (!FlushArmed()) {
      FlushArmed() = true;
      engine::Tweens::DelayedCall(static_cast<float>(delay), FlushHeld, true);
    }
    return;
  }
  if (!HeldBack().empty()) FlushHeld();  // never overtake held events
  LogToLumeth(name, parameterName, parameterValue);
}

void AnalyticsEvent::LogEventName(const std::string& eventCategory) { LogEventHit(eventCategory, "", 0); }
void AnalyticsEvent::LogEventName(const std::vector<std::string>& words) { LogEventHit(InfoBuilder(words), "", 0); }

void AnalyticsEvent::LogToLumeth(const std::string& eventName, const std::string& parameterName,
                                 int64_t parameterValue) {
  if (!LumethSington::Sington()) {
    engine::Debug::LogError("Null LumethSington");
    return;
  }
  try {
    if (parameterName.empty()) engine::analytics::Analytics::LogEvent(eventName);
    else engine::analytics::Analytics::LogEvent(eventName, parameterName, parameterValue);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("LogToLumeth Exception: ") + e.what());
  }
}

void AnalyticsEvent::LogAnalyticsEvent(const std::string& eventCategory) {
  if (sendAnalyticsEvnet) LogEventName(eventCategory);
}

void AnalyticsEvent::CheckLogEvent(bool sendAnalyticsEvnet, const std::function<void()>& analyticsEvent) {
  if (sendAnalyticsEvnet && analyticsEvent) analyticsEvent();
}
void AnalyticsEvent::CheckLogEvent(const AnalyticsEvent* item, const std::function<void()>& analyticsEvent) {
  if (item) CheckLogEvent(item->sendAnalyticsEvnet, analyticsEvent);
}

void AnalyticsEvent::LogEventCount(const std::string& itemKey, const std::string& eventType) {
  if (itemKey.empty()) return;
  LogEventCount(itemKey + "_" + eventType);
}

void AnalyticsEvent::LogEventCount(const std::string& eventName) {
  if (eventName.empty()) return;
  int count = AddAndGetCountValue(eventName);
  std::string text = eventName;
  size_t at = text.find("{0}");
  if (at != std::string::npos) {
    std::string n = std::to_string(count);
    while (at != std::string::npos) {
      text.replace(at, 3, n);
      at = text.find("{0}", at + n.size());
    }
    LogEventName(text);
  } else {
    LogEventName(text + " " + std::to_string(count));
  }
}

int AnalyticsEvent::AddAndGetCountValue(const std::string& countPrefsKey) {
  int v = engine::Prefs::GetInt(countPrefsKey, 0) + 1;
  engine::Prefs::SetInt(countPrefsKey, v);
  return v;
}

std::string AnalyticsEvent::GetFullAnalyticsKeyName(const std::string& menuAnalyticsName,
                                                    const std::string& itemAnalyticsKey) {
  return menuAnalyticsName + " " + itemAnalyticsKey;
}

std::string AnalyticsEvent::InfoBuilder(const std::vector<std::string>& words) {
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i].empty()) continue;
    out += words[i];
    if (i + 1 < words.size()) out += " ";
  }
  return out;
}

void AnalyticsEvent::LogItemShowEvent(const std::string& t) { LogEventName({t, _show}); }
void AnalyticsEvent::LogItemShowEvent(const std::string& t, const std::string& k) { LogEventName({t, k, _show}); }
void AnalyticsEvent::LogItemShowMenuEvent(const std::string& t) { LogEventName({t, _showMenu}); }
void AnalyticsEvent::LogItemShowMenuEvent(const std::string& t, const std::string& k) {
  LogEventName({t, k, _showMenu});
}
void AnalyticsEvent::LogItemClickEvent(const std::string& t) { LogEventName({t, _clicked}); }
void AnalyticsEvent::LogItemClickEvent(const std::string& t, const std::string& k) { LogEventName({t, k, _clicked}); }
void AnalyticsEvent::LogItemClickEvent(const std::string& t, const std::string& k, const std::string& b) {
  LogEventName({t, k, b, _clicked});
}
void AnalyticsEvent::LogItemSuccessEvent(const std::string& t) { LogEventName({t, _success}); }
void AnalyticsEvent::LogItemSuccessEvent(const std::string& t, const std::string& k) {
  LogEventName({t, k, _success});
}
void AnalyticsEvent::LogItemSuccessEvent(const std::string& t, const std::string& k, const std::string& b) {
  LogEventName({t, k, b, _success});
}
void AnalyticsEvent::LogUnlockItemShowMenuEvent(const std::string& t) { LogEventName({_unlock, t, _showMenu}); }
void AnalyticsEvent::LogUnlockItemShowMenuEvent(const std::string& t, const std::string& k) {
  LogEventName({_unlock, t, k, _showMenu});
}
void AnalyticsEvent::LogUnlockItemClickEvent(const std::string& t, const std::string& u) {
  LogEventName({_unlock, t, u, _clicked});
}
void AnalyticsEvent::LogUnlockItemClickEvent(const std::string& t, const std::string& k, const std::string& u) {
  LogEventName({_unlock, t, k, u, _clicked});
}
void AnalyticsEvent::LogUnlockItemSuccessEvent(const std::string& t, const std::string& u) {
  LogEventName({_unlock, t, u, _success});
}
void AnalyticsEvent::LogUnlockItemSuccessEvent(const std::string& t, const std::string& k, const std::string& u) {
  LogEventName({_unlock, t, k, u, _success});
}
void AnalyticsEvent::LogUnlockGameModeShowMenu(const std::string& k, const std::string& u) {
  LogEventName({_gameMode + k, u, _showMenu});
}
void AnalyticsEvent::LogUnlockGameModeClick(const std::string& k, const std::string& u) {
  LogEventName({_unlock, _gameMode, k, u, _clicked});
}
void AnalyticsEvent::LogUnlockGameModeSuccess(const std::string& k, const std::string& u) {
  LogEventName({_unlock, _gameMode, k, u, _success});
}

void AnalyticsEvent::FlushHeldBack() { FlushHeld(); }

std::size_t AnalyticsEvent::heldBackCount() { return HeldBack().size(); }
void AnalyticsEvent::ResetForTests() {
  HeldBack().clear();
  FlushArmed() = false;
  LumethSington::_sington.reset();
}

KELVOR_REGISTER(AnalyticsEvent) {
  r.Field("analyticsKeyWord", &AnalyticsEvent::analyticsKeyWord)
      .Field("sendAnalyticsEvnet", &AnalyticsEvent::sendAnalyticsEvnet);
  r.Method("LogAnalyticsEvent", &AnalyticsEvent::LogAnalyticsEvent);
}

// ------------------------------------------------------------------ starter

LumethSington* LumethSington::Sington() {
  if (!_sington) {
    engine::GameObject* go = engine::GameObject::Create("LumethSington");
    engine::Object::DontDestroyOnLoad(go);
    _sington = go->AddComponent<LumethSington>();
  }
  return _sington.get();
}

std::string LumethSington::UserId() {
  std::string id = engine::Prefs::GetString("AnalyticsUserId");
  if (id.size() == 32) return id;
  std::random_device rd;
  std::mt19937_64 g((static_cast<uint64_t>(rd()) << 32) ^ rd());
  static const char* hex = "0123456789abcdef";
  id.clear();
  for (int i = 0; i < 32; ++i) id += hex[g() & 15];
  engine::Prefs::SetString("AnalyticsUserId", id);
  return id;
}

void LumethSington::Start() {
  engine::Ref<LumethSington> self(this);
  engine::analytics::Analytics::CheckAndFixDependencies([self](engine::analytics::DependencyStatus status) {
    if (!self) return;
    self->dependencyStatus = status;
    if (status == engine::analytics::DependencyStatus::Available) self->InitializeLumeth();
    else
      engine::Debug::LogError(std::string("Could not resolve all Lumeth dependencies: ") +
                              engine::analytics::DependencyStatusName(status));
  });
}

void LumethSington::InitializeLumeth() {
  using engine::analytics::Analytics;
  engine::Debug::Log("Enabling data collection.");
  Analytics::SetAnalyticsCollectionEnabled(true);
  engine::Debug::Log("Set user properties.");
  Analytics::SetUserProperty(engine::analytics::kUserPropertySignUpMethod, "Google");
  Analytics::SetUserId(UserId());
  Analytics::SetSessionTimeoutDuration(30 * 60);
  lumethInitialized = true;
}

// A run that ends within the hold-back still reports what it held.
void LumethSington::OnApplicationQuit() { AnalyticsEvent::FlushHeldBack(); }

void LumethSington::Update() {
  if (!_sington) _sington = this;
}

KELVOR_REGISTER(LumethSington) {
  r.Field("lumethInitialized", &LumethSington::lumethInitialized);
}
