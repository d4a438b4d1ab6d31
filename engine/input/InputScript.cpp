/*
 * Turns a text of timed commands into input events and plays them back against the unscaled clock.
 * Each line is parsed into an event, the events are sorted by time, and a hook at the start of
 * each frame runs those that are due. Running an event mostly queues presses, touches and axis
 * values in Input, just before Input advances its frame, so they show in that same frame. A
 * command with a duration schedules its own release by inserting a second event into the running
 * list. List and play position live in one shared state, which loading replaces and clearing
 * empties.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/StartupHooks.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

enum class Cmd {
  Tap,         // tap PATH
  TapAt,       // tapat X Y
  Touch,       // touch X Y down|move|up|cancel [FINGER]
  Mouse,       // mouse X Y down|move|up [BUTTON]
  KeyPress,    // key NAME [for S]   /  keydown NAME
  KeyRelease,  // keyup NAME
  Axis,        // axis NAME VALUE [for S]   /  button NAME [for S]
  AxisRelease, // axis NAME release  /  release NAME
  Tilt,        // tilt X Y Z
  Log,         // log TEXT
  Quit,        // quit
};

enum class Action { Down, Move, Up, Cancel };

bool AxisNameOk(const std::string& name, std::string& error) {
  if (AxisRegistry::IsValidName(name)) return true;
  error = "invalid axis name \"" + name + "\"";
  return false;
}

// One parsed command. Which fields count depends on cmd; the rest keep their defaults, so an
// omitted finger or button means 0.
struct Event {
  double time = 0;
  int line = 0;
  Cmd cmd = Cmd::Log;
  std::string text;  // path, key, axis name or log text
  // Screen position for tapat, touch and mouse; x alone for an axis value; all three parts for
  // tilt.
  glm::vec3 v{0.0f};
  Action action = Action::Down;
  // Finger id for touch, button number for mouse.
  int id = 0;
  std::optional<double> duration;  // "for S"
  int keyCode = 0;
  bool autoRelease = false;  // "key NAME": released on the next frame
};

// The loaded script and how far it has played. Events before `next` have run and those from `next`
// on are pending; the pending part must stay sorted by time, because playback stops at the first
// event that is not due.
struct State {
  std::string source;
  std::vector<Event> events;  // sorted by time, stable
  size_t next = 0;
};

// Created on first use, so it is ready whatever the order of static initialisation, and not
// destroyed at exit.
State& S() {
  static State* s = new State();
  return *s;
}

// Adds an event while the script plays. The search starts at `next`, so an event whose time has
// already been reached still lands among the pending ones and runs. upper_bound puts it behind
// events of equal time: with 1.5, 1.5 and 2.0 pending, a release at 1.5 becomes the third of four.
void Insert(Event e) {
  auto& s = S();
  auto it = std::upper_bound(s.events.begin() + static_cast<std::ptrdiff_t>(s.next), s.events.end(), e.time,
                             [](double t, const Event& x) { return t < x.time; });
  s.events.insert(it, std::move(e));
}

// Splits on blanks; "double quoted" tokens may hold blanks.
std::optional<std::vector<std::string>> Tokens(std::string_view line, std::string& error) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    if (line[i] == '"') {
      // A quote opens a quoted token only at the token's start; inside a bare word it is an
      // ordinary character. The quotes themselves are dropped, and "" gives an empty token.
      size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos) {
        error = "unterminated quote";
        return std::nullopt;
      }
      out.emplace_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
      out.emplace_back(line.substr(i, end - i));
      i = end;
    }
  }
  return out;
}

std::string Trimmed(std::string_view s) { return std::string(engine::Trim(s)); }

// A comment starts at '#' outside quotes.
std::string_view StripComment(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    // Quotes toggle here wherever they stand. `1 log "a#b" # note` keeps "a#b" and loses the note;
    // an unclosed quote hides a later '#', and Tokens then rejects the line.
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '#' && !quoted) return line.substr(0, i);
  }
  return line;
}

std::optional<float> Number(const std::string& t) {
  auto v = ParseDouble(t);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return static_cast<float>(*v);
}

// No event lies further ahead than a day, nor lasts longer: a script is a
// run of the game, and a time past that is a typing error (or 1e300) that
// would keep the run going for ever.
constexpr double kMaxScriptSeconds = 86400.0;
// The largest script file read (a pipe or a device is never read).
constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;

// Parses "for S" at tokens[i..]; true when the rest is empty or exactly that.
bool ParseFor(const std::vector<std::string>& tk, size_t i, std::optional<double>& out, std::string& error) {
  // Nothing after the arguments is valid and leaves `out` unset, which callers read as "no
  // duration".
  if (i >= tk.size()) return true;
  // The duration must be the last token: in `1 key Space for 0.5`, i is 3 and there are 5 tokens,
  // so 3 + 2 matches; one more word is an error.
  if (tk[i] != "for" || i + 2 != tk.size()) {
    error = "expected nothing or \"for SECONDS\" after the arguments";
    return false;
  }
  auto d = ParseDouble(tk[i + 1]);
  if (!d || !std::isfinite(*d) || *d < 0) {
    error = "the duration after \"for\" must be a number of seconds >= 0";
    return false;
  }
  if (*d > kMaxScriptSeconds) {
    error = "the duration after \"for\" is longer than a day (86400 seconds)";
    return false;
  }
  out = *d;
  return true;
}

std::optional<Action> ParseAction(const std::string& t) {
  if (t == "down" || t == "press") return Action::Down;
  if (t == "move") return Action::Move;
  if (t == "up" || t == "release") return Action::Up;
  if (t == "cancel") return Action::Cancel;
  return std::nullopt;
}

// One line into an event; nullopt with `error` set when it does not parse.
std::optional<Event> ParseLine(std::string_view raw, int lineNo, std::string& error) {
  std::string body = Trimmed(StripComment(raw));
  auto tkOpt = Tokens(body, error);
  if (!tkOpt) return std::nullopt;
  auto& tk = *tkOpt;
  // Time and command are needed before tk[0] and tk[1] may be read.
  if (tk.size() < 2) {
    error = "expected \"TIME COMMAND ...\"";
    return std::nullopt;
  }
  Event e;
  e.line = lineNo;
  auto t = ParseDouble(tk[0]);
  if (!t || !std::isfinite(*t) || *t < 0) {
    error = "the time \"" + tk[0] + "\" is not a number of seconds >= 0";
    return std::nullopt;
  }
  if (*t > kMaxScriptSeconds) {
    error = "the time \"" + tk[0] + "\" is later than a day (86400 seconds)";
    return std::nullopt;
  }
  e.time = *t;
  const std::string& c = tk[1];
  // n counts the arguments after time and command, hence n + 2 tokens. It sets a lower bound only;
  // commands that refuse extra words check for them separately.
  auto needArgs = [&](size_t n, const char* usage) {
    if (tk.size() < n + 2) {
      error = std::string("usage: TIME ") + usage;
      return false;
    }
    return true;
  };
  // Reads `count` numbers from token `from` into e.v. It indexes without a bounds check, so the
  // token count must be checked first; the && chains below depend on that order.
  auto vec = [&](size_t from, size_t count) -> bool {
    for (size_t k = 0; k < count; ++k) {
      auto f = Number(tk[from + k]);
      if (!f) {
        error = "\"" + tk[from + k] + "\" is not a number";
        return false;
      }
      e.v[static_cast<int>(k)] = *f;
    }
    return true;
  };

  if (c == "tap") {
    // The rest of the line is the path, so names with blanks need no quotes.
    size_t at = body.find("tap");
    // Cut from the body rather than joined from tokens, so runs of blanks inside a name survive.
    // `2 tap Canvas/Play Button` and `2 tap "Canvas/Play Button"` give the same path.
    std::string path = Trimmed(std::string_view(body).substr(at + 3));
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    if (path.empty()) {
      error = "usage: TIME tap PATH/TO/OBJECT";
      return std::nullopt;
    }
    e.cmd = Cmd::Tap;
    e.text = path;
    return e;
  }
  if (c == "tapat") {
    if (!needArgs(2, "tapat X Y") || !vec(2, 2)) return std::nullopt;
    if (tk.size() != 4) {
      error = "usage: TIME tapat X Y";
      return std::nullopt;
    }
    e.cmd = Cmd::TapAt;
    return e;
  }
  if (c == "touch" || c == "mouse") {
    const char* usage = c == "touch" ? "touch X Y down|move|up|cancel [FINGER]" : "mouse X Y down|move|up [BUTTON]";
    if (!needArgs(3, usage) || !vec(2, 2)) return std::nullopt;
    auto a = ParseAction(tk[4]);
    // ParseAction accepts cancel for both commands, but a mouse has no cancel, so it is refused
    // here and Run need not handle it.
    if (!a || (c == "mouse" && *a == Action::Cancel)) {
      error = std::string("usage: TIME ") + usage;
      return std::nullopt;
    }
    e.action = *a;
    if (tk.size() > 6) {
      error = std::string("usage: TIME ") + usage;
      return std::nullopt;
    }
    if (tk.size() == 6) {
      auto id = ParseInt(tk[5]);
      if (!id || *id < 0 || (c == "mouse" && *id > 2)) {
        error = c == "touch" ? "the finger id must be a whole number >= 0" : "the mouse button must be 0, 1 or 2";
        return std::nullopt;
      }
      e.id = *id;
    }
    e.cmd = c == "touch" ? Cmd::Touch : Cmd::Mouse;
    return e;
  }
  if (c == "key" || c == "keydown" || c == "keyup") {
    if (!needArgs(1, (c + " KEY").c_str())) return std::nullopt;
    auto k = ParseKeyCode(tk[2]);
    if (!k) {
      error = "unknown key \"" + tk[2] + "\"";
      return std::nullopt;
    }
    e.keyCode = static_cast<int>(*k);
    e.text = tk[2];
    if (c == "key") {
      if (!ParseFor(tk, 3, e.duration, error)) return std::nullopt;
      // A plain `key` is released right after the press; with "for S" the scheduled event releases
      // it instead. `keydown` sets neither, so the key stays down until something else releases
      // it.
      e.autoRelease = !e.duration;
    } else if (tk.size() != 3) {
      error = "usage: TIME " + c + " KEY";
      return std::nullopt;
    }
    e.cmd = c == "keyup" ? Cmd::KeyRelease : Cmd::KeyPress;
    return e;
  }
  if (c == "axis") {
    if (!needArgs(2, "axis NAME VALUE [for SECONDS] | axis NAME release")) return std::nullopt;
    e.text = tk[2];
    if (!AxisNameOk(e.text, error)) return std::nullopt;
    // Tested before the number is parsed, since "release" stands where the value would be.
    if (tk[3] == "release") {
      if (tk.size() != 4) {
        error = "usage: TIME axis NAME release";
        return std::nullopt;
      }
      e.cmd = Cmd::AxisRelease;
      return e;
    }
    auto f = Number(tk[3]);
    if (!f) {
      error = "the axis value \"" + tk[3] + "\" is not a number";
      return std::nullopt;
    }
    e.v.x = *f;
    if (!ParseFor(tk, 4, e.duration, error)) return std::nullopt;
    e.cmd = Cmd::Axis;
    return e;
  }
  if (c == "button") {
    if (!needArgs(1, "button NAME [for SECONDS]")) return std::nullopt;
    e.text = tk[2];
    if (!AxisNameOk(e.text, error)) return std::nullopt;
    // A button is an axis held at 1, so it shares the axis command and its timed release.
    e.v.x = 1.0f;
    if (!ParseFor(tk, 3, e.duration, error)) return std::nullopt;
    e.cmd = Cmd::Axis;
    return e;
  }
  if (c == "release") {
    if (tk.size() != 3) {
      error = "usage: TIME release NAME";
      return std::nullopt;
    }
    e.text = tk[2];
    e.cmd = Cmd::AxisRelease;
    return e;
  }
  if (c == "tilt") {
    if (tk.size() != 5) {
      error = "usage: TIME tilt X Y Z";
      return std::nullopt;
    }
    if (!vec(2, 3)) return std::nullopt;
    e.cmd = Cmd::Tilt;
    return e;
  }
  if (c == "log") {
    // The time is a number, so the first "log" in the body is the command itself. The text is
    // taken as written, with its quotes and inner blanks.
    size_t at = body.find("log");
    e.text = Trimmed(std::string_view(body).substr(at + 3));
    e.cmd = Cmd::Log;
    return e;
  }
  if (c == "quit") {
    if (tk.size() != 2) {
      error = "usage: TIME quit";
      return std::nullopt;
    }
    e.cmd = Cmd::Quit;
    return e;
  }
  error = "unknown command \"" + c + "\"";
  return std::nullopt;
}

std::string Where(const Event& e) { return Format("{0} line {1}", S().source, e.line); }

// Carries out one event. What cannot be done is logged with its script line and skipped, and the
// script goes on.
void Run(const Event& e) {
  switch (e.cmd) {
    case Cmd::Tap: {
      // Looked up when the tap is due, not at load, so the object may be created during the run.
      GameObject* go = GameObject::Find(e.text);
      if (!go) {
        Debug::LogError(Format("{0}: tap: no active object at the path \"{1}\"", Where(e), e.text));
        return;
      }
      RectTransform* rt = go->rectTransform();
      if (!rt) {
        Debug::LogError(Format("{0}: tap: \"{1}\" is not a UI object (it has no RectTransform)", Where(e), e.text));
        return;
      }
      glm::vec2 pos = rt->worldRect().center();
      // Ids in the queue count as used, so two taps due in one frame get different fingers: if
      // none is in use, the first takes 0 and the second 1.
      int finger = Input::FreeFingerId();
      Input::BeginTouch(finger, pos);
      Input::EndTouch(finger);  // spread to the next frame
      ScriptedTap tap;
      tap.path = e.text;
      tap.target = Ref<GameObject>(go);
      tap.position = pos;
      tap.fingerId = finger;
      Input::AddScriptedTap(std::move(tap));
      return;
    }
    case Cmd::TapAt: {
      glm::vec2 pos(e.v.x, e.v.y);
      int finger = Input::FreeFingerId();
      Input::BeginTouch(finger, pos);
      Input::EndTouch(finger);
      // Path and target stay empty, which marks a tap aimed at a point.
      ScriptedTap tap;
      tap.position = pos;
      tap.fingerId = finger;
      Input::AddScriptedTap(std::move(tap));
      return;
    }
    case Cmd::Touch: {
      glm::vec2 pos(e.v.x, e.v.y);
      switch (e.action) {
        case Action::Down: Input::BeginTouch(e.id, pos); break;
        case Action::Move: Input::MoveTouch(e.id, pos); break;
        case Action::Up: Input::EndTouch(e.id, pos); break;
        case Action::Cancel: Input::CancelTouch(e.id); break;
      }
      return;
    }
    case Cmd::Mouse: {
      // The move is queued before the button change, so that the press or release happens at the
      // new position. For `move` this is the whole effect.
      Input::MoveMouse(glm::vec2(e.v.x, e.v.y));
      if (e.action == Action::Down) Input::PressMouseButton(e.id);
      if (e.action == Action::Up) Input::ReleaseMouseButton(e.id);
      return;
    }
    case Cmd::KeyPress: {
      auto key = static_cast<KeyCode>(e.keyCode);
      Input::PressKey(key);
      if (e.duration) {
        Event r = e;
        r.cmd = Cmd::KeyRelease;
        // Counted from the scripted time, not from the frame that ran it: `1 key Space for 0.5` is
        // released at 1.5 even if the press ran at 1.02.
        r.time = e.time + *e.duration;
        // The copy is a plain release, so its duration is dropped.
        r.duration.reset();
        Insert(std::move(r));
      } else if (e.autoRelease) {
        Input::ReleaseKey(key);  // the input queue spreads it to the next frame
      }
      return;
    }
    case Cmd::KeyRelease: Input::ReleaseKey(static_cast<KeyCode>(e.keyCode)); return;
    case Cmd::Axis: {
      Input::HoldAxis(e.text, e.v.x);
      if (e.duration) {
        Event r = e;
        r.cmd = Cmd::AxisRelease;
        r.time = e.time + *e.duration;
        r.duration.reset();
        Insert(std::move(r));
      }
      return;
    }
    case Cmd::AxisRelease: Input::ReleaseAxis(e.text); return;
    case Cmd::Tilt: Input::SetAcceleration(e.v); return;
    case Cmd::Log: Debug::Log(Format("{0}: {1}", Where(e), e.text)); return;
    case Cmd::Quit: Application::Quit(); return;
  }
}

}  // namespace

// Replaces the loaded script and returns the number of events parsed. A line that does not parse
// is logged and left out, while the others still load. Lines are numbered from 1, with blank and
// comment lines counted, so messages match the file.
size_t InputScript::LoadText(std::string_view text, std::string source) {
  Input::internalSyncRun();  // a new run resets the input state before this script lands
  auto& s = S();
  // Set before parsing, because the error messages name it.
  s.source = std::move(source);
  s.events.clear();
  s.next = 0;
  std::vector<Event> parsed;
  int lineNo = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    ++lineNo;
    std::string body = Trimmed(StripComment(line));
    if (!body.empty()) {
      std::string error;
      auto e = ParseLine(line, lineNo, error);
      if (e) {
        parsed.push_back(std::move(*e));
      } else {
        Debug::LogError(Format("{0} line {1}: {2}: {3}", s.source, lineNo, error, Trimmed(line)));
      }
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // Stable, so lines with the same time run in the order they were written, for instance a keydown
  // before its keyup.
  std::stable_sort(parsed.begin(), parsed.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
  s.events = std::move(parsed);
  return s.events.size();
}

// Loads a script from disk; false means it was refused and the reason logged, with the previous
// script left in place. True means the file was read, even if some of its lines were rejected.
bool InputScript::LoadFile(const std::filesystem::path& file) {
  auto refuse = [&file](const std::string& why) {
    Debug::LogError("--script " + file.string() + ": " + why);
    return false;
  };
  // Only a regular file of bounded size: a pipe would block the start and a
  // device (/dev/zero) would be read until memory runs out.
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status)) return refuse("the file cannot be read");
  if (!std::filesystem::is_regular_file(status)) return refuse("the file cannot be read (not a regular file)");
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return refuse("the file cannot be read");
  if (size > kMaxScriptBytes) return refuse(Format("the file is larger than {0} bytes", kMaxScriptBytes));
  std::ifstream in(file, std::ios::binary);
  if (!in) return refuse("the file cannot be read");
  // Read no more than the limit, should the file grow meanwhile.
  std::string text;
  char chunk[65536];
  // The last, partly filled chunk makes read() fail although it delivered bytes, hence the gcount
  // test. A file of 70000 bytes arrives as 65536, then 4464, then 0, which ends the loop.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) return refuse(Format("the file is larger than {0} bytes", kMaxScriptBytes));
  }
  // Reaching the end of the file sets eof and fail but not bad, so this catches real read errors.
  if (in.bad()) return refuse("the file cannot be read");
  size_t n = LoadText(text, file.string());
  Debug::Log(Format("Input script {0}: {1} events", file.string(), n));
  return true;
}

void InputScript::Clear() {
  auto& s = S();
  s.events.clear();
  s.next = 0;
}

// Includes releases that running events have scheduled, so the count can grow during playback.
size_t InputScript::pendingCount() { return S().events.size() - S().next; }

// Runs each event due at `now`, in order. The small tolerance absorbs rounding in the clock: ten
// steps of 0.1 add up to 0.9999999999999999, and an event at 1.0 still runs in that frame. After a
// long frame, a press and its timed release may both run in one call; Input then spreads them over
// two frames.
void InputScript::internalRunDue(double now) {
  auto& s = S();
  // Events may schedule more (releases); they land after `next` in order.
  while (s.next < s.events.size() && s.events[s.next].time <= now + 1e-9) {
    // A copy, because Run may insert into the vector and so move its elements. `next` advances
    // before the call for the same reason: Insert searches from it, and a new event must land
    // behind the running one.
    Event e = s.events[s.next];
    ++s.next;
    Run(e);
  }
}

// ---------------------------------------------------------------- hooks
namespace {
// Registers both hooks during static initialisation, without a call from elsewhere.
const bool kInstalled = [] {
  SetScriptHook([](const std::string& path) { return InputScript::LoadFile(path); });
  AddFrameHook(FrameStage::BeginFrame, [] {
    Input::internalSyncRun();  // first: a new run drops the old run's script before it could play
    InputScript::internalRunDue(Time::unscaledTimeAsDouble());
    // Last, so that what the script has just queued is applied in this frame instead of the next.
    Input::internalBeginFrame();
  });
  return true;
}();
}  // namespace

}  // namespace engine
