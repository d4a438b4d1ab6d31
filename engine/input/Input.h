#pragma once
// Engine input: keys, mouse, touches, acceleration, and the named axes and
// buttons of the keyboard (with values a script may hold).
//
// Input state advances once per frame, at the start of the frame: the
// events fed since the previous frame (by a front end, the --script runner
// or a test) become visible, and the "this frame" flags of the previous
// frame are cleared. So a key pressed between two steps reads GetKeyDown
// during exactly one frame, and GetKeyUp during the frame of its release.
// Two changes of the same key, button or finger within one frame are spread
// over consecutive frames, so that a press and a release fed together read
// as a down frame followed by an up frame.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// Key codes (the values of the original platform's table, so that stored
// numbers keep meaning). Letters are lower-case ASCII.
enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Pause = 19,
  Escape = 27,  // also the phone's back button
  Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  RightShift = 303, LeftShift = 304, RightControl = 305, LeftControl = 306, RightAlt = 307, LeftAlt = 308,
  Mouse0 = 323, Mouse1 = 324, Mouse2 = 325,
  Menu = 319,
};

// Parses a key name: the enum's member names ("Escape", "V", "Space",
// "UpArrow"), single letters or digits in any case ("v", "7"), and "Back"
// for Escape. nullopt when unknown.
std::optional<KeyCode> ParseKeyCode(std::string_view name);
std::string KeyName(KeyCode k);

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
  glm::vec2 rawPosition{0.0f};
  glm::vec2 deltaPosition{0.0f};  // moved since the previous frame
  float deltaTime = 0.0f;         // seconds since the previous change
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

// A tap the --script runner aimed at an object by its hierarchy path: kept
// for one frame (the frame of the press) so that code and tests can see
// which object a scripted tap meant, whatever the UI made of it.
struct ScriptedTap {
  std::string path;
  Ref<GameObject> target;     // null when the tap was aimed at a screen point
  glm::vec2 position{0.0f};   // screen position of the press
  int fingerId = 0;
  int frame = 0;
};

class Input {
 public:
  // ---- keys
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // By name (ParseKeyCode); an unknown name is logged and reads false.
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  static bool anyKey();
  static bool anyKeyDown();

  // ---- mouse (button 0 primary, 1 secondary, 2 middle)
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec3 mousePosition();
  // The first touch also drives mouse button 0 and the mouse position, as on
  // the phone (on by default).
  static bool simulateMouseWithTouches;
  // True when mouse button 0 is pressed by a touch rather than a real mouse.
  static bool mouseDrivenByTouch();
  // True once a real mouse (not a touch) moved or pressed a button.
  static bool mousePresent();

  // ---- touches
  static int touchCount();
  static Touch GetTouch(int index);  // a default Touch (logged) when out of range
  static const std::vector<Touch>& touches();
  static bool touchSupported() { return true; }
  static bool multiTouchEnabled;

  // ---- device
  static glm::vec3 acceleration();

  // ---- named axes and buttons of the keyboard
  // "Horizontal": arrows and A/D; "Vertical": arrows and W/S; "Jump": Space
  // (as an axis 0/1); other names read 0 unless a value is held. Digital
  // input, so GetAxis equals GetAxisRaw. A held value (HoldAxis) wins.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  // Held axis values (the script's "axis" lines): read by GetAxis here and
  // by the virtual axis registries, over what the controls wrote.
  static void HoldAxis(std::string_view name, float value);
  static void ReleaseAxis(std::string_view name);
  static std::optional<float> HeldAxis(std::string_view name);

  // ---- a covered game (engine::Application::CoverGame: an ad over it)
  // True while the game is covered: every read above (keys, mouse buttons,
  // touches, tilt, axes and held values, and the virtual axis registries)
  // answers as if nothing were touched. Inside a RawScope the reads see the
  // input as it is: the UI's pointer source, so that the page on top (the
  // ad's close button) still gets its taps.
  static bool blocked();
  struct RawScope {
    RawScope();
    ~RawScope();
    RawScope(const RawScope&) = delete;
    RawScope& operator=(const RawScope&) = delete;
  };

  // ---- scripted taps on objects (this frame's)
  static const std::vector<ScriptedTap>& scriptedTaps();

  // ---- feeding: queued, applied at the start of the next frame
  static void PressKey(KeyCode key);
  static void ReleaseKey(KeyCode key);
  static void PressMouseButton(int button);
  static void ReleaseMouseButton(int button);
  static void MoveMouse(const glm::vec2& position);
  static void BeginTouch(int fingerId, const glm::vec2& position);
  static void MoveTouch(int fingerId, const glm::vec2& position);
  // Ends the contact, at `position` when given (moved there in the same frame).
  static void EndTouch(int fingerId, std::optional<glm::vec2> position = std::nullopt);
  static void CancelTouch(int fingerId);
  static void SetAcceleration(const glm::vec3& a);
  static void AddScriptedTap(ScriptedTap tap);
  // The lowest finger id not in use now or in the queue.
  static int FreeFingerId();

  // Resets the state when the runtime was started again since the last call.
  static void internalSyncRun();
  // Advances the state by one frame (run by the frame loop's first stage).
  static void internalBeginFrame();
  // Clears all state, queued events, the script and both axis registries.
  // (A new run of the runtime is noticed by the clock going back and clears
  // the same except the registries.)
  static void Reset();
};

// The device's vibrator. Headless nothing shakes: vibrations are counted so
// that tests and scripted runs can see them.
class Handheld {
 public:
  static void Vibrate();
  static int vibrationCount();
  static double lastVibrationTime();  // unscaled seconds, -1 before the first
  static void internalReset();
};

}  // namespace engine
