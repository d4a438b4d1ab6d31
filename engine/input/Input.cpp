/*
 * Keeps the state of keys, mouse, touches, acceleration and held axes and answers polls on it.
 * Key, mouse and touch feeding calls only queue events; internalBeginFrame applies them at the
 * start of a frame and spreads repeated changes of one input over several frames, so that a poll
 * can see each edge. Axis reads try a held value first and fall back to keys and mouse buttons.
 * The device state lives in one shared State, which is reset when the clock runs backwards. While
 * the game is covered, button, touch and axis polls answer as if nothing were pressed, unless a
 * RawScope is open.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/runtime/Runtime.h"
#include "engine/input/VirtualInput.h"
#include "engine/runtime/Time.h"

namespace engine {

// Read only when a touch begins, so clearing it does not detach a touch that already drives the
// mouse.
bool Input::simulateMouseWithTouches = true;
bool Input::multiTouchEnabled = true;

namespace {

// down and up are edges: Press and Release set them and the next internalBeginFrame clears them,
// while held stays until the release.
struct ButtonState {
  bool held = false;
  bool down = false;
  bool up = false;
};

// An axis value set by code instead of a device. A value of 0 with upFrame at 0 or more means
// released and no longer overrides the devices; 0 with upFrame -1 is an axis held at rest, which
// still does.
struct HeldValue {
  float value = 0.0f;
  int downFrame = -1;  // frame the value became non-zero
  int upFrame = -1;    // frame it went back to zero (or was released)
};

enum class EvKind { KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, TouchBegin, TouchMove, TouchEnd, TouchCancel };

struct Ev {
  EvKind kind;
  int code = 0;  // key code, mouse button or finger id
  glm::vec2 pos{0.0f};
  bool hasPos = false;  // a touch end with its last position
};

struct TouchExtra {
  double lastChange = 0.0;
};

struct State {
  std::unordered_map<int, ButtonState> keys;
  std::array<ButtonState, 3> mouse;
  glm::vec2 mousePos{0.0f};
  int mouseTouchId = -1;  // the touch that drives mouse button 0, or -1
  bool mouseReleasedByTouch = false;  // this frame's mouse-up came from a touch
  bool mousePresent = false;
  std::vector<Touch> touches;
  std::unordered_map<int, TouchExtra> touchExtra;
  glm::vec3 accel{0.0f, 0.0f, -1.0f};  // lying flat, screen up
  std::map<std::string, HeldValue, std::less<>> held;
  std::vector<ScriptedTap> taps;
  // Taps added since the last internalBeginFrame; the next one moves them to taps, where they stay
  // for one frame.
  std::vector<ScriptedTap> pendingTaps;
  std::vector<Ev> queue;
  // ResetDevices leaves both logged sets alone, so an unknown name is reported once per process
  // and not again in each run.
  std::set<std::string, std::less<>> unknownAxesLogged;
  std::set<std::string, std::less<>> unknownKeysLogged;
  int lastFrame = 0;
  double lastTime = 0.0;
  int vibrations = 0;
  double lastVibration = -1.0;
};

State& S() {
  static State* s = new State();
  return *s;
}

void ResetDevices();

// A new run of the runtime restarts the clock: state left by the previous
// run (keys held, queued events, a script) must not leak into it.
void SyncRun() {
  auto& s = S();
  // With lastFrame 500, a frameCount of 3 resets the devices. Equal readings do not, so SyncRun
  // can be called many times in a frame.
  if (Time::frameCount() < s.lastFrame || Time::unscaledTimeAsDouble() < s.lastTime) ResetDevices();
  s.lastFrame = Time::frameCount();
  s.lastTime = Time::unscaledTimeAsDouble();
}

ButtonState* MouseButton(int b) {
  auto& s = S();
  if (b < 0 || b >= static_cast<int>(s.mouse.size())) return nullptr;
  return &s.mouse[b];
}

Touch* FindTouch(int id) {
  for (auto& t : S().touches)
    if (t.fingerId == id) return &t;
  return nullptr;
}

void Press(ButtonState& b) {
  // A repeated press changes nothing, so a key that is already held raises no second down edge.
  if (b.held) return;
  b.held = true;
  b.down = true;
}
void Release(ButtonState& b) {
  if (!b.held) return;
  b.held = false;
  b.up = true;
}

// The input an event changes, for spreading two changes over two frames.
int InputSlot(const Ev& e) {
  // Each kind of input gets its own number range, so mouse button 1 (100001) and finger 1 (200001)
  // do not clash with each other or with a key code below 100000. A mouse move answers -1, which
  // internalBeginFrame never defers.
  switch (e.kind) {
    case EvKind::KeyDown:
    case EvKind::KeyUp: return e.code;
    case EvKind::MouseDown:
    case EvKind::MouseUp: return 100000 + e.code;
    case EvKind::MouseMove: return -1;
    default: return 200000 + e.code;
  }
}

void ApplyTouch(const Ev& e) {
  auto& s = S();
  double now = Time::unscaledTimeAsDouble();
  Touch* t = FindTouch(e.code);
  switch (e.kind) {
    case EvKind::TouchBegin: {
      if (t) {  // a finger cannot go down twice: the old contact ends
        Debug::LogWarning(Format("Input: finger {0} began while already down; the new contact replaces it", e.code));
        t->position = t->rawPosition = e.pos;
        t->phase = TouchPhase::Began;
        t->deltaPosition = glm::vec2(0.0f);
        break;
      }
      Touch n;
      n.fingerId = e.code;
      n.position = n.rawPosition = e.pos;
      n.phase = TouchPhase::Began;
      s.touches.push_back(n);
      s.touchExtra[e.code].lastChange = now;
      // Only one touch at a time stands in for mouse button 0, and only if that button is free:
      // with finger 0 driving it, finger 1 adds a touch and leaves the mouse alone.
      if (Input::simulateMouseWithTouches && s.mouseTouchId < 0 && !s.mouse[0].held) {
        s.mouseTouchId = e.code;
        s.mousePos = e.pos;
        Press(s.mouse[0]);
      }
      break;
    }
    case EvKind::TouchMove:
      if (!t) return;
      // Adds up, since several moves of a finger can be merged into one frame: x going from 10 to
      // 14 to 20 gives 4 + 6 = 10.
      t->deltaPosition += e.pos - t->position;
      t->position = e.pos;
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      t->deltaTime = static_cast<float>(now - s.touchExtra[e.code].lastChange);
      s.touchExtra[e.code].lastChange = now;
      if (s.mouseTouchId == e.code) s.mousePos = e.pos;
      break;
    case EvKind::TouchEnd:
    case EvKind::TouchCancel:
      if (!t) return;
      // Without a position the touch ends where it last was.
      if (e.hasPos) {
        t->deltaPosition += e.pos - t->position;
        t->position = e.pos;
        if (s.mouseTouchId == e.code) s.mousePos = e.pos;
      }
      // The touch stays in the list with this phase for the rest of the frame; the next
      // internalBeginFrame removes it.
      t->phase = e.kind == EvKind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
      t->deltaTime = static_cast<float>(now - s.touchExtra[e.code].lastChange);
      if (s.mouseTouchId == e.code) {
        Release(s.mouse[0]);
        s.mouseTouchId = -1;
        // mouseTouchId is already -1 here, so this flag is what lets mouseDrivenByTouch still
        // answer true on the frame of the mouse-up.
        s.mouseReleasedByTouch = true;
      }
      break;
    default: break;
  }
}

void Apply(const Ev& e) {
  auto& s = S();
  switch (e.kind) {
    case EvKind::KeyDown: Press(s.keys[e.code]); break;
    case EvKind::KeyUp: Release(s.keys[e.code]); break;
    case EvKind::MouseDown:
      s.mousePresent = true;
      if (auto* b = MouseButton(e.code)) {
        // A real press of button 0 takes it over from the touch; otherwise the end of the touch
        // would release a button the mouse still holds.
        if (e.code == 0) s.mouseTouchId = -1;
        Press(*b);
      }
      break;
    case EvKind::MouseUp:
      if (auto* b = MouseButton(e.code)) Release(*b);
      break;
    case EvKind::MouseMove:
      s.mousePresent = true;
      s.mousePos = e.pos;
      break;
    default: ApplyTouch(e); break;
  }
}

void Queue(Ev e) {
  // Must come before the push: were the new run noticed later, the reset would throw away the
  // event just queued.
  SyncRun();
  S().queue.push_back(e);
}

bool KeyHeld(KeyCode k) {
  auto& s = S();
  auto it = s.keys.find(static_cast<int>(k));
  return it != s.keys.end() && it->second.held;
}

float KeyAxis(KeyCode plus1, KeyCode plus2, KeyCode minus1, KeyCode minus2) {
  // Opposite keys cancel and two keys of one direction count once: D with RightArrow gives 1, and
  // adding A gives 0.
  float v = 0.0f;
  if (KeyHeld(plus1) || KeyHeld(plus2)) v += 1.0f;
  if (KeyHeld(minus1) || KeyHeld(minus2)) v -= 1.0f;
  return v;
}

// Keyboard and mouse axes; nullopt for a name that is not set up.
std::optional<float> DeviceAxis(std::string_view name) {
  using K = KeyCode;
  if (name == "Horizontal") return KeyAxis(K::RightArrow, K::D, K::LeftArrow, K::A);
  if (name == "Vertical") return KeyAxis(K::UpArrow, K::W, K::DownArrow, K::S);
  if (name == "Jump") return KeyHeld(K::Space) ? 1.0f : 0.0f;
  if (name == "Fire1") return (KeyHeld(K::LeftControl) || Input::GetMouseButton(0)) ? 1.0f : 0.0f;
  if (name == "Fire2") return (KeyHeld(K::LeftAlt) || Input::GetMouseButton(1)) ? 1.0f : 0.0f;
  if (name == "Fire3") return (KeyHeld(K::LeftShift) || Input::GetMouseButton(2)) ? 1.0f : 0.0f;
  if (name == "Submit") return KeyHeld(K::Return) ? 1.0f : 0.0f;
  if (name == "Cancel") return KeyHeld(K::Escape) ? 1.0f : 0.0f;
  // Axes of the game's controls and of pads: only held values feed them headless.
  static const char* const kQuiet[] = {"Mouse X", "Mouse Y", "Mouse ScrollWheel", "TX", "TY",
                                       "LeftVertical", "LeftHorizontal", "RightVertical", "RightHorizontal"};
  for (const char* q : kQuiet)
    if (name == q) return 0.0f;
  return std::nullopt;
}

// The keys behind a button name, for down/up of this frame.
std::vector<KeyCode> ButtonKeys(std::string_view name) {
  using K = KeyCode;
  // Must list the same keys that DeviceAxis reads for the name, or GetButton and GetButtonDown
  // would disagree.
  if (name == "Jump") return {K::Space};
  if (name == "Submit") return {K::Return};
  if (name == "Cancel") return {K::Escape};
  if (name == "Fire1") return {K::LeftControl, K::Mouse0};
  if (name == "Fire2") return {K::LeftAlt, K::Mouse1};
  if (name == "Fire3") return {K::LeftShift, K::Mouse2};
  if (name == "Horizontal") return {K::RightArrow, K::D, K::LeftArrow, K::A};
  if (name == "Vertical") return {K::UpArrow, K::W, K::DownArrow, K::S};
  return {};
}

const ButtonState* KeyState(KeyCode k) {
  int code = static_cast<int>(k);
  // Mouse buttons also have key codes, but their state is kept in the mouse array and not in keys.
  if (code >= static_cast<int>(KeyCode::Mouse0) && code <= static_cast<int>(KeyCode::Mouse2))
    return MouseButton(code - static_cast<int>(KeyCode::Mouse0));
  auto& s = S();
  auto it = s.keys.find(code);
  return it == s.keys.end() ? nullptr : &it->second;
}

std::optional<KeyCode> NamedKey(std::string_view name) {
  auto k = ParseKeyCode(name);
  if (!k) {
    auto& s = S();
    if (!s.unknownKeysLogged.count(name)) {
      s.unknownKeysLogged.insert(std::string(name));
      Debug::LogError(Format("Input: unknown key name \"{0}\"", name));
    }
  }
  return k;
}

}  // namespace

// ---------------------------------------------------------------- key names
std::optional<KeyCode> ParseKeyCode(std::string_view name) {
  if (name.empty()) return std::nullopt;
  if (name.size() == 1) {
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    // Relies on the letters of KeyCode having the values of lowercase ASCII, so "w" and "W" both
    // give the key W. Digits count up from Alpha0, so "7" gives Alpha7.
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(c);
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
  }
  if (name == "Back") return KeyCode::Escape;
  if (auto k = EnumParse<KeyCode>(name)) return k;
  return std::nullopt;
}

std::string KeyName(KeyCode k) { return EnumName(k); }

// The lambda runs during static initialisation and registers the names that EnumParse and EnumName
// work with for these two types. A new KeyCode has to be added here to get a name.
static const bool kKeyNamesRegistered = [] {
  using K = KeyCode;
  RegisterEnum<KeyCode>(
      "KeyCode",
      {{"None", K::None}, {"Backspace", K::Backspace}, {"Tab", K::Tab}, {"Return", K::Return}, {"Pause", K::Pause},
       {"Escape", K::Escape}, {"Space", K::Space}, {"Alpha0", K::Alpha0}, {"Alpha1", K::Alpha1},
       {"Alpha2", K::Alpha2}, {"Alpha3", K::Alpha3}, {"Alpha4", K::Alpha4}, {"Alpha5", K::Alpha5},
       {"Alpha6", K::Alpha6}, {"Alpha7", K::Alpha7}, {"Alpha8", K::Alpha8}, {"Alpha9", K::Alpha9}, {"A", K::A},
       {"B", K::B}, {"C", K::C}, {"D", K::D}, {"E", K::E}, {"F", K::F}, {"G", K::G}, {"H", K::H}, {"I", K::I},
       {"J", K::J}, {"K", K::K}, {"L", K::L}, {"M", K::M}, {"N", K::N}, {"O", K::O}, {"P", K::P}, {"Q", K::Q},
       {"R", K::R}, {"S", K::S}, {"T", K::T}, {"U", K::U}, {"V", K::V}, {"W", K::W}, {"X", K::X}, {"Y", K::Y},
       {"Z", K::Z}, {"Delete", K::Delete}, {"UpArrow", K::UpArrow}, {"DownArrow", K::DownArrow},
       {"RightArrow", K::RightArrow}, {"LeftArrow", K::LeftArrow}, {"F1", K::F1}, {"F2", K::F2}, {"F3", K::F3},
       {"F4", K::F4}, {"F5", K::F5}, {"F6", K::F6}, {"F7", K::F7}, {"F8", K::F8}, {"F9", K::F9}, {"F10", K::F10},
       {"F11", K::F11}, {"F12", K::F12}, {"RightShift", K::RightShift}, {"LeftShift", K::LeftShift},
       {"RightControl", K::RightControl}, {"LeftControl", K::LeftControl}, {"RightAlt", K::RightAlt},
       {"LeftAlt", K::LeftAlt}, {"Menu", K::Menu}, {"Mouse0", K::Mouse0}, {"Mouse1", K::Mouse1},
       {"Mouse2", K::Mouse2}});
  RegisterEnum<TouchPhase>("TouchPhase", {{"Began", TouchPhase::Began},
                                          {"Moved", TouchPhase::Moved},
                                          {"Stationary", TouchPhase::Stationary},
                                          {"Ended", TouchPhase::Ended},
                                          {"Canceled", TouchPhase::Canceled}});
  return true;
}();

// ---------------------------------------------------------------- a covered game
namespace {
// Counts the open RawScope objects so that scopes can nest: the cover is ignored until the last
// one closes.
int g_rawDepth = 0;
}  // namespace
bool Input::blocked() { return g_rawDepth == 0 && Application::gameCovered(); }
Input::RawScope::RawScope() { ++g_rawDepth; }
Input::RawScope::~RawScope() { --g_rawDepth; }

// ---------------------------------------------------------------- keys
bool Input::GetKey(KeyCode key) {
  const ButtonState* b = blocked() ? nullptr : KeyState(key);
  return b && b->held;
}
bool Input::GetKeyDown(KeyCode key) {
  const ButtonState* b = blocked() ? nullptr : KeyState(key);
  return b && b->down;
}
bool Input::GetKeyUp(KeyCode key) {
  const ButtonState* b = blocked() ? nullptr : KeyState(key);
  return b && b->up;
}
bool Input::GetKey(std::string_view name) {
  auto k = NamedKey(name);
  return k && GetKey(*k);
}
bool Input::GetKeyDown(std::string_view name) {
  auto k = NamedKey(name);
  return k && GetKeyDown(*k);
}
bool Input::GetKeyUp(std::string_view name) {
  auto k = NamedKey(name);
  return k && GetKeyUp(*k);
}
bool Input::anyKey() {
  if (blocked()) return false;
  for (auto& [code, b] : S().keys)
    if (b.held) return true;
  for (auto& b : S().mouse)
    if (b.held) return true;
  return false;
}
bool Input::anyKeyDown() {
  if (blocked()) return false;
  for (auto& [code, b] : S().keys)
    if (b.down) return true;
  for (auto& b : S().mouse)
    if (b.down) return true;
  return false;
}

// ---------------------------------------------------------------- mouse
bool Input::GetMouseButton(int button) {
  auto* b = blocked() ? nullptr : MouseButton(button);
  return b && b->held;
}
bool Input::GetMouseButtonDown(int button) {
  auto* b = blocked() ? nullptr : MouseButton(button);
  return b && b->down;
}
bool Input::GetMouseButtonUp(int button) {
  auto* b = blocked() ? nullptr : MouseButton(button);
  return b && b->up;
}
// Unlike the button getters, the position is not hidden while the game is covered.
glm::vec3 Input::mousePosition() { return glm::vec3(S().mousePos, 0.0f); }
bool Input::mousePresent() { return S().mousePresent; }
bool Input::mouseDrivenByTouch() { return S().mouseTouchId >= 0 || S().mouseReleasedByTouch; }

// ---------------------------------------------------------------- touches
int Input::touchCount() { return blocked() ? 0 : static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
  auto& s = S();
  // touchCount answers 0 while the game is covered, so every index is then out of range and gives
  // a default Touch.
  if (index < 0 || index >= touchCount()) {
    Debug::LogError(Format("Input.GetTouch: index {0} is out of range (touchCount {1})", index, s.touches.size()));
    return Touch{};
  }
  return s.touches[index];
}
const std::vector<Touch>& Input::touches() {
  static const std::vector<Touch> kNone;
  // The list changes in place at the next internalBeginFrame, so a caller must copy what it needs
  // beyond this frame.
  return blocked() ? kNone : S().touches;
}

glm::vec3 Input::acceleration() { return blocked() ? glm::vec3(0.0f) : S().accel; }

// ---------------------------------------------------------------- axes
float Input::GetAxisRaw(std::string_view name) {
  // A held value wins even when it is 0. A covered game also gets its 0 here, before the check for
  // unknown names.
  if (auto h = HeldAxis(name)) return *h;
  auto v = DeviceAxis(name);
  if (!v) {
    auto& s = S();
    if (!s.unknownAxesLogged.count(name)) {
      s.unknownAxesLogged.insert(std::string(name));
      Debug::LogError(Format("Input: the axis \"{0}\" is not set up", name));
    }
    return 0.0f;
  }
  return *v;
}
float Input::GetAxis(std::string_view name) { return GetAxisRaw(name); }

// Negative values count as well: LeftArrow alone makes "Horizontal" -1, so that button is held.
bool Input::GetButton(std::string_view name) { return GetAxisRaw(name) != 0.0f; }

bool Input::GetButtonDown(std::string_view name) {
  if (blocked()) return false;
  auto& s = S();
  if (auto it = s.held.find(name); it != s.held.end() && it->second.downFrame == Time::frameCount()) return true;
  for (KeyCode k : ButtonKeys(name))
    if (GetKeyDown(k)) return true;
  return false;
}
bool Input::GetButtonUp(std::string_view name) {
  if (blocked()) return false;
  auto& s = S();
  if (auto it = s.held.find(name); it != s.held.end() && it->second.upFrame == Time::frameCount()) return true;
  for (KeyCode k : ButtonKeys(name))
    if (GetKeyUp(k)) return true;
  return false;
}

// Only a change between 0 and non-zero sets an edge: 0 to 0.5 records downFrame, 0.5 to 1 records
// nothing, and 1 to 0 records upFrame, after which HeldAxis treats the axis as released.
void Input::HoldAxis(std::string_view name, float value) {
  SyncRun();
  auto& s = S();
  auto it = s.held.find(name);
  if (it == s.held.end()) it = s.held.emplace(std::string(name), HeldValue{}).first;
  HeldValue& h = it->second;
  if (h.value == 0.0f && value != 0.0f) h.downFrame = Time::frameCount();
  if (h.value != 0.0f && value == 0.0f) h.upFrame = Time::frameCount();
  h.value = value;
}
void Input::ReleaseAxis(std::string_view name) {
  auto& s = S();
  auto it = s.held.find(name);
  if (it == s.held.end()) return;
  if (it->second.value != 0.0f) {
    // Keep the record one frame so GetButtonUp sees the release.
    it->second.value = 0.0f;
    it->second.upFrame = Time::frameCount();
    it->second.downFrame = -1;
    return;
  }
  s.held.erase(it);
}
std::optional<float> Input::HeldAxis(std::string_view name) {
  if (blocked()) return 0.0f;  // held at rest: wins over what the controls wrote
  auto& s = S();
  auto it = s.held.find(name);
  if (it == s.held.end()) return std::nullopt;
  // A released record is kept only for its up edge, so the axis reads from the devices again. One
  // held at 0 from the start has upFrame -1 and still answers 0.
  if (it->second.value == 0.0f && it->second.upFrame >= 0) return std::nullopt;  // released
  return it->second.value;
}

void Input::internalSyncRun() { SyncRun(); }

const std::vector<ScriptedTap>& Input::scriptedTaps() { return S().taps; }

// ---------------------------------------------------------------- feeding
void Input::PressKey(KeyCode key) {
  int c = static_cast<int>(key);
  // Mouse codes become mouse events, since KeyState looks for them in the mouse array; Mouse1
  // turns into button 1.
  if (c >= static_cast<int>(KeyCode::Mouse0) && c <= static_cast<int>(KeyCode::Mouse2))
    return PressMouseButton(c - static_cast<int>(KeyCode::Mouse0));
  Queue({EvKind::KeyDown, c});
}
void Input::ReleaseKey(KeyCode key) {
  int c = static_cast<int>(key);
  if (c >= static_cast<int>(KeyCode::Mouse0) && c <= static_cast<int>(KeyCode::Mouse2))
    return ReleaseMouseButton(c - static_cast<int>(KeyCode::Mouse0));
  Queue({EvKind::KeyUp, c});
}
void Input::PressMouseButton(int button) { Queue({EvKind::MouseDown, button}); }
void Input::ReleaseMouseButton(int button) { Queue({EvKind::MouseUp, button}); }
void Input::MoveMouse(const glm::vec2& p) { Queue({EvKind::MouseMove, 0, p}); }
void Input::BeginTouch(int id, const glm::vec2& p) { Queue({EvKind::TouchBegin, id, p}); }
void Input::MoveTouch(int id, const glm::vec2& p) { Queue({EvKind::TouchMove, id, p}); }
void Input::EndTouch(int id, std::optional<glm::vec2> p) {
  Queue({EvKind::TouchEnd, id, p.value_or(glm::vec2(0.0f)), p.has_value()});
}
void Input::CancelTouch(int id) { Queue({EvKind::TouchCancel, id}); }
void Input::SetAcceleration(const glm::vec3& a) {
  SyncRun();
  S().accel = a;
}
void Input::AddScriptedTap(ScriptedTap tap) {
  SyncRun();
  S().pendingTaps.push_back(std::move(tap));
}

// Finds the lowest id for a touch about to be queued: with finger 0 down and a begin for finger 1
// in the queue, it answers 2. A finger whose end is still queued counts as used.
int Input::FreeFingerId() {
  auto& s = S();
  std::set<int> used;
  for (auto& t : s.touches)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) used.insert(t.fingerId);
  // Fingers that begin or stay down through the queue count as used.
  for (auto& e : s.queue) {
    if (e.kind == EvKind::TouchBegin) used.insert(e.code);
  }
  int id = 0;
  while (used.count(id)) ++id;
  return id;
}

// ---------------------------------------------------------------- frame
void Input::internalBeginFrame() {
  SyncRun();
  auto& s = S();
  for (auto& [code, b] : s.keys) b.down = b.up = false;
  for (auto& b : s.mouse) b.down = b.up = false;
  s.mouseReleasedByTouch = false;
  std::erase_if(s.touches, [&](const Touch& t) {
    bool gone = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (gone) s.touchExtra.erase(t.fingerId);
    return gone;
  });
  for (auto& t : s.touches) {
    // A finger that gets no event this frame stays Stationary with zero movement; events applied
    // below overwrite that.
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  // Held axes released last frame are forgotten now.
  std::erase_if(s.held, [](const auto& kv) { return kv.second.value == 0.0f && kv.second.upFrame >= 0 &&
                                                    kv.second.upFrame < Time::frameCount(); });

  // Apply the queue; a second change of the same input waits a frame.
  std::vector<Ev> later;
  std::set<int> changed;
  std::set<int> began;
  for (const Ev& e : s.queue) {
    int slot = InputSlot(e);
    if (slot >= 0 && changed.count(slot)) {
      // A move after a move is merged, but a move after a begin waits. Begin, move, move, end
      // takes three frames: the begin, then both moves, then the end.
      bool mergeMove = e.kind == EvKind::TouchMove && !began.count(slot);
      if (!mergeMove) {
        later.push_back(e);
        continue;
      }
    }
    // Matters for a mergeable move: in move, end, begin, move the last one could be applied now
    // but belongs to the new contact, so it must wait behind the deferred end and begin.
    bool blocked = false;
    for (const Ev& w : later)
      if (InputSlot(w) == slot && slot >= 0) blocked = true;  // keep the order per input
    if (blocked) {
      later.push_back(e);
      continue;
    }
    Apply(e);
    if (slot >= 0) changed.insert(slot);
    if (e.kind == EvKind::TouchBegin) began.insert(slot);
  }
  // Deferred events become the new queue, ahead of whatever is fed during this frame, so the order
  // per input holds.
  s.queue = std::move(later);
  // Replaces last frame's taps, so a tap is listed for one frame. The clear() below is there
  // because a moved-from vector has no specified content.
  s.taps = std::move(s.pendingTaps);
  s.pendingTaps.clear();
  for (auto& t : s.taps) t.frame = Time::frameCount();
}

// Unlike the reset made by SyncRun, this also empties the axis registries, so controls that are
// enabled now would have to register again.
void Input::Reset() {
  ResetDevices();
  VirtualInput::Clear();
  AxisInput::Clear();
}

namespace {
// The devices and the script; the axis registries are left to the controls
// that register and unregister themselves (a new run's controls may have
// registered before its first frame).
void ResetDevices() {
  auto& s = S();
  s.keys.clear();
  s.mouse = {};
  s.mousePos = glm::vec2(0.0f);
  s.mouseTouchId = -1;
  s.mouseReleasedByTouch = false;
  s.mousePresent = false;
  s.touches.clear();
  s.touchExtra.clear();
  s.accel = glm::vec3(0.0f, 0.0f, -1.0f);
  s.held.clear();
  s.taps.clear();
  s.pendingTaps.clear();
  s.queue.clear();
  s.vibrations = 0;
  s.lastVibration = -1.0;
  s.lastFrame = Time::frameCount();
  s.lastTime = Time::unscaledTimeAsDouble();
  InputScript::Clear();
}
}  // namespace

// ---------------------------------------------------------------- vibration
void Handheld::Vibrate() {
  // Comes first, or the new vibration would be added to an earlier run's count and then lost in
  // the reset.
  SyncRun();
  ++S().vibrations;
  S().lastVibration = Time::unscaledTimeAsDouble();
}
int Handheld::vibrationCount() {
  SyncRun();
  return S().vibrations;
}
double Handheld::lastVibrationTime() {
  SyncRun();
  // Answers -1 when nothing has vibrated in this run.
  return S().lastVibration;
}
void Handheld::internalReset() {
  S().vibrations = 0;
  S().lastVibration = -1.0;
}

}  // namespace engine
