#pragma once
// The UI event system: takes pointer samples (touches, mouse, synthetic
// presses) and routes pointer down, up, click, enter, exit, begin-drag, drag,
// end-drag and scroll to the topmost raycast-target element under the
// pointer. Game components receive them by deriving from the handler
// interfaces below.
//
// Feeding it: either call EventSystem::ProcessPointer once per pointer per
// frame (Down on the press frame, Held while pressed, Up on release, Hover
// for a pointer that is not pressed, e.g. a mouse; after Up the pointer
// leaves what it was over until its next sample), or register a
// PointerInput source that the event system polls at the start of each
// of its updates.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

namespace engine::ui {

class Canvas;
class Graphic;

// Pointer id used for presses made by code (d-pad buttons, scripted taps).
inline constexpr int kSyntheticPointerId = 255;

enum class PointerPhase : int {
  Down = 0,   // pressed this frame
  Up = 1,     // released this frame
  Held = 2,   // still pressed
  Hover = 3,  // not pressed (mouse moving over the screen); enter/exit only
};

// One pointer sample in screen pixels (origin bottom-left, y up).
struct PointerSample {
  int pointerId = 0;
  glm::vec2 position{0.0f};
  PointerPhase phase = PointerPhase::Hover;
  glm::vec2 scroll{0.0f};
};

// A source of pointer samples (the input facility implements it).
class PointerInput {
 public:
  virtual ~PointerInput() = default;
  // Appends this frame's samples to `out`.
  virtual void Poll(std::vector<PointerSample>& out) = 0;
};

// What one pointer is doing, handed to the handlers.
class PointerEventData {
 public:
  int pointerId = 0;
  glm::vec2 position{0.0f};       // screen pixels now
  glm::vec2 delta{0.0f};          // pixels moved since the previous sample
  glm::vec2 pressPosition{0.0f};  // where the press began
  glm::vec2 scrollDelta{0.0f};
  bool pressed = false;  // between Down and Up
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  float clickTime = 0.0f;  // unscaled time of the last click
  Ref<GameObject> pointerEnter;     // object the pointer is over (the handler that took enter)
  Ref<GameObject> pointerPress;     // object that took the press (down handler, else click handler)
  Ref<GameObject> rawPointerPress;  // object hit at press time
  Ref<GameObject> pointerDrag;      // object that takes the drag
  Ref<GameObject> pointerCurrentRaycast;  // topmost hit now (may be null)
  Ref<GameObject> pointerPressRaycast;    // topmost hit at press time
  std::vector<Ref<GameObject>> hovered;   // objects that got enter and no exit yet
  bool used = false;
  void Use() { used = true; }
  bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

// Handler interfaces: a component derives from the ones it needs.
class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnScroll(PointerEventData& e) = 0;
};

// One element under the pointer, topmost first.
struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  int depth = 0;  // draw order inside its canvas (higher is in front)
};

class EventSystem : public Behaviour {
  KELVOR_TYPE(EventSystem, Behaviour)

 public:
  EventSystem();
  ~EventSystem() override;

  // The active event system (the last one enabled), or null.
  static EventSystem* current();

  // Routes one pointer sample. Works whether or not the frame loop runs.
  void ProcessPointer(int pointerId, const glm::vec2& position, PointerPhase phase,
                      const glm::vec2& scroll = glm::vec2(0.0f));
  void ProcessPointer(const PointerSample& s) { ProcessPointer(s.pointerId, s.position, s.phase, s.scroll); }

  // A source polled at the start of each update of the current event system;
  // null to stop. Not owned. Shared by all event systems.
  static void SetPointerInput(PointerInput* source);
  static PointerInput* pointerInput();

  // Every raycast target under the screen position, topmost first. Elements
  // under canvas groups that block no raycasts or are not interactable are
  // left out, as are inactive or disabled ones and those masked away.
  void RaycastAll(const glm::vec2& screenPosition, std::vector<RaycastResult>& out) const;
  // The topmost one, or null.
  GameObject* RaycastTop(const glm::vec2& screenPosition) const;

  // True when the pointer (any pointer for -1) is over a UI element.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // The state kept for a pointer, or null when it was never seen.
  const PointerEventData* GetPointer(int pointerId) const;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go);

  // Pixels a press must move before a drag begins.
  int pixelDragThreshold = 10;
  // Seconds between two clicks that count as a double click.
  float doubleClickTime = 0.3f;

  // Sends one event to the first object from `go` upwards that handles it;
  // returns that object, or null when there was none or the handler
  // destroyed it.
  template <class H>
  static GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& e, void (H::*fn)(PointerEventData&));
  template <class H>
  static bool Execute(GameObject* go, PointerEventData& e, void (H::*fn)(PointerEventData&));
  template <class H>
  static GameObject* GetEventHandler(GameObject* go);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void processPress(PointerEventData& p, GameObject* hit, PointerPhase phase);
  void processMove(PointerEventData& p, GameObject* hit);
  void processDrag(PointerEventData& p);
  void route(int pointerId, const glm::vec2& position, PointerPhase phase, const glm::vec2& scroll);
  void resetPointers();
  int routing_ = 0;
  bool resetPending_ = false;
  std::map<int, PointerEventData> pointers_;
  Ref<GameObject> selected_;
  std::vector<PointerSample> polled_;
};

// Handlers of type H on one object (components only, enabled behaviours).
template <class H>
void GetHandlers(GameObject* go, std::vector<H*>& out);

}  // namespace engine::ui

#include "engine/ui/detail/EventSystemImpl.h"
