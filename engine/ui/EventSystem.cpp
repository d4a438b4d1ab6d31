/*
 * Turns pointer samples into handler calls on UI objects. A sample goes through ProcessPointer to
 * route, which raycasts once for the topmost target and then drives processMove, processDrag and
 * processPress according to the phase. The raycast walks the sorted canvases front to back,
 * composing transforms on the way. State per pointer lives in pointers_ between samples, tying a
 * press, its drag and its release together. Handlers may destroy objects, disable the system or
 * feed further samples, hence the handles and the routing_ counter.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Registry.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {
std::vector<EventSystem*>& Systems() {
  static detail::WorldList<EventSystem> v;
  return v.items();
}
PointerInput* g_input = nullptr;

// What a component type means to the raycast, cached per registered type so
// the walk needs no dynamic casts.
enum Kind : uint8_t { kGraphic = 1, kGroup = 2, kMask = 4, kRectMask = 8, kCanvas = 16, kRect = 32, kKnown = 128 };
uint8_t ComputeKind(const TypeInfo* t) {
  uint8_t k = kKnown;
  if (t->IsA(Graphic::StaticType())) k |= kGraphic;
  if (t->IsA(CanvasGroup::StaticType())) k |= kGroup;
  if (t->IsA(Mask::StaticType())) k |= kMask;
  if (t->IsA(RectMask2D::StaticType())) k |= kRectMask;
  if (t->IsA(Canvas::StaticType())) k |= kCanvas;
  if (t->IsA(RectTransform::StaticType())) k |= kRect;
  return k;
}
// A small open-addressed table by type (types are few and never go away).
uint8_t KindOf(const Component* c) {
  struct Slot {
    const TypeInfo* type = nullptr;
    uint8_t kind = 0;
  };
  static Slot table[512];
  const TypeInfo* t = c->typeInfo();
  if (!t) return 0;
  // Alignment leaves little variety in the low address bits, so they are shifted out; 511 wraps
  // the index to the 512 slots. Probing ends at the type itself or at the first empty slot, which
  // then takes it. Nothing is removed, so an empty slot proves the type is not in the table yet.
  size_t i = (reinterpret_cast<uintptr_t>(t) >> 4) & 511;
  for (size_t n = 0; n < 512; ++n, i = (i + 1) & 511) {
    Slot& s = table[i];
    if (s.type == t) return s.kind;
    if (!s.type) {
      s.type = t;
      s.kind = ComputeKind(t);
      return s.kind;
    }
  }
  return ComputeKind(t);  // full (never in practice)
}

// World placement of a node: linear part and translation.
struct Affine {
  glm::mat3 l{1.0f};
  glm::vec3 t{0.0f};
  glm::vec3 apply(const glm::vec3& p) const { return l * p + t; }
};

// Builds parent * translation * rotation * scale. With x, y and z of the quaternion at 0 there is
// no rotation, so scaling the parent's columns is enough. Under a parent scaled by 2 and placed at
// x = 100, a child at local x = 10 lands at 2 * 10 + 100 = 120.
Affine Compose(const Affine& parent, const Transform* tr) {
  Affine a;
  const glm::quat& q = tr->localRotation();
  const glm::vec3& s = tr->localScale();
  if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) {
    a.l[0] = parent.l[0] * s.x;
    a.l[1] = parent.l[1] * s.y;
    a.l[2] = parent.l[2] * s.z;
  } else {
    glm::mat3 r = glm::mat3_cast(q);
    r[0] *= s.x;
    r[1] *= s.y;
    r[2] *= s.z;
    a.l = parent.l * r;
  }
  a.t = parent.l * tr->localPosition() + parent.t;
  return a;
}

// Compares the point with the axis-aligned bounds of the transformed corners, edges included. min
// and max put mirrored rectangles (negative scale) in order; without off-axis terms two opposite
// corners are enough.
bool Inside(const Affine& a, const Rect& r, const glm::vec2& p) {
  glm::vec3 c0 = a.apply({r.x, r.y, 0.0f});
  glm::vec3 c2 = a.apply({r.x + r.width, r.y + r.height, 0.0f});
  float minX = std::min(c0.x, c2.x), maxX = std::max(c0.x, c2.x);
  float minY = std::min(c0.y, c2.y), maxY = std::max(c0.y, c2.y);
  if (a.l[0][1] != 0.0f || a.l[1][0] != 0.0f) {  // rotated: all four corners
    glm::vec3 c1 = a.apply({r.x, r.y + r.height, 0.0f});
    glm::vec3 c3 = a.apply({r.x + r.width, r.y, 0.0f});
    minX = std::min({minX, c1.x, c3.x});
    maxX = std::max({maxX, c1.x, c3.x});
    minY = std::min({minY, c1.y, c3.y});
    maxY = std::max({maxY, c1.y, c3.y});
  }
  // A rectangle collapsed to a line or a point (a panel hidden by scaling it to
  // 0) covers nothing: it must not take the taps at its centre.
  if (maxX <= minX || maxY <= minY) return false;
  return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
}

struct Walker {
  glm::vec2 point;
  Canvas* canvas = nullptr;
  std::vector<RaycastResult>* all = nullptr;  // null: stop at the first hit
  RaycastResult first;
  bool found = false;
  int depth = 0;

  // Visits a subtree front to back: children (last first), then the node.
  // Answers true to stop.
  bool Visit(Transform* tr, const Affine& parent, glm::vec2 parentSize, bool blocked, bool isRoot) {
    GameObject* go = tr->gameObject();
    if (!go->activeSelf()) return false;
    RectTransform* rt = nullptr;
    Graphic* graphic = nullptr;
    bool clip = false;
    for (auto& up : go->components()) {
      Component* c = up.get();
      uint8_t k = KindOf(c) & ~kKnown;
      if (!k) continue;
      if (k == kRect) {
        if (c == tr) rt = static_cast<RectTransform*>(c);
        continue;
      }
      auto* b = static_cast<Behaviour*>(c);
      if (!b->enabled() || c->destroyRequested()) continue;
      if (k & kCanvas) {
        if (!isRoot && static_cast<Canvas*>(c)->overrideSorting) return false;  // its own layer
      }
      if (k & kGroup) {
        auto* g = static_cast<CanvasGroup*>(c);
        bool passes = g->blocksRaycasts && g->interactable;
        // blocked is passed by value, so a group affects its own node and subtree but not its
        // siblings. With ignoreParentGroups the group's own flags replace what came from above: an
        // open group inside a blocked one takes hits again.
        blocked = g->ignoreParentGroups ? !passes : (blocked || !passes);
      }
      if (k & (kMask | kRectMask)) clip = true;
      if ((k & kGraphic) && !graphic) graphic = static_cast<Graphic*>(c);
    }
    if (!rt) return false;  // plain transforms end the UI subtree
    Affine a = Compose(parent, tr);
    Rect rect;
    if (isRoot) {
      rect = rt->rect();
    } else {
      // The size comes from the parent's size handed down the walk. With a parent 400 wide,
      // anchors 0 to 1 and sizeDelta -20, it is 380; a pivot of 0.5 then puts the left edge at
      // -190, since local coordinates start at the pivot.
      glm::vec2 size = parentSize * (rt->anchorMax() - rt->anchorMin()) + rt->sizeDelta();
      rect = Rect{-rt->pivot().x * size.x, -rt->pivot().y * size.y, size.x, size.y};
    }
    bool childrenIn = true;
    // Masks limit the children only; the node's own graphic is tested below against the full rect.
    // Padding x and y move the lower corner in, z and w the upper one: 100 wide with x = 10 and z
    // = 20 leaves 70.
    if (clip) {
      Rect r = rect;
      for (auto& up : go->components())
        if (auto* m = dynamic_cast<RectMask2D*>(up.get()); m && m->enabled()) {
          r.x += m->padding.x;
          r.y += m->padding.y;
          r.width -= m->padding.x + m->padding.z;
          r.height -= m->padding.y + m->padding.w;
        }
      childrenIn = Inside(a, r, point);
    }
    if (childrenIn) {
      const auto& kids = tr->children();
      for (size_t i = kids.size(); i-- > 0;)
        if (Visit(kids[i], a, rect.size(), blocked, false)) return true;
    }
    if (graphic && graphic->raycastTarget && !blocked && Inside(a, rect, point) && graphic->Raycast(point)) {
      RaycastResult r{go, graphic, canvas, depth++};
      if (!all) {
        first = r;
        found = true;
        return true;
      }
      all->push_back(r);
    }
    return false;
  }
};

// Sorting layers, front first.
std::vector<Canvas*> Layers() {
  std::vector<Canvas*> out;
  for (Canvas* c : Canvas::All())
    if (IsAlive(c) && c->isActiveAndEnabled() && c->isSortingRoot()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->InFrontOf(*b); });
  return out;
}

// With a list, the walk collects the hits of all layers; without one it stops at the first and
// copies it to top. The list must come in empty, as the result is read from its size.
bool Raycast(const glm::vec2& p, std::vector<RaycastResult>* all, RaycastResult* top) {
  Walker w;
  w.point = p;
  w.all = all;
  for (Canvas* c : Layers()) {
    Transform* tr = c->transform();
    Affine parent;
    if (Transform* pt = tr->parent()) {
      glm::mat4 m = pt->localToWorldMatrix();
      parent.l = glm::mat3(m);
      parent.t = glm::vec3(m[3]);
    }
    w.canvas = c;
    // Groups above a nested canvas still apply.
    bool blocked = tr->parent() && !(CanvasGroup::AllowsRaycasts(tr->parent()->gameObject()) &&
                                     CanvasGroup::AllowsInteraction(tr->parent()->gameObject()));
    if (w.Visit(tr, parent, glm::vec2(0.0f), blocked, true)) break;
  }
  if (top && w.found) *top = w.first;
  return all ? !all->empty() : w.found;
}

bool IsAncestorOrSelf(GameObject* a, GameObject* b) {  // a above (or equal to) b
  return a && b && b->transform()->IsChildOf(a->transform());
}
}  // namespace

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() { std::erase(Systems(), this); }

EventSystem* EventSystem::current() {
  auto& v = Systems();
  return v.empty() ? nullptr : v.back();
}

void EventSystem::SetPointerInput(PointerInput* source) { g_input = source; }
PointerInput* EventSystem::pointerInput() { return g_input; }

void EventSystem::OnEnable() {
  std::erase(Systems(), this);
  Systems().push_back(this);
}
void EventSystem::OnDisable() {
  std::erase(Systems(), this);
  // Pointers in progress end without their up/click. Disabled from inside
  // a handler, the pointer states go once that pointer's routing is done.
  if (routing_ > 0) {
    // route and its helpers hold a reference into pointers_ while handlers run; emptying the map
    // now would leave it dangling. ProcessPointer does the reset once routing_ is back at 0.
    resetPending_ = true;
    return;
  }
  resetPointers();
}

void EventSystem::resetPointers() {
  resetPending_ = false;
  // The states are moved out first, so an OnEndDrag handler that feeds a new sample adds to
  // pointers_ without disturbing this loop.
  auto old = std::move(pointers_);
  pointers_.clear();
  for (auto& [id, p] : old)
    if (p.pointerDrag && p.dragging) Execute<IEndDragHandler>(p.pointerDrag.get(), p, &IEndDragHandler::OnEndDrag);
}

void EventSystem::Update() {
  if (!g_input || current() != this) return;
  polled_.clear();
  g_input->Poll(polled_);
  for (auto& s : polled_) ProcessPointer(s);
}

void EventSystem::RaycastAll(const glm::vec2& screenPosition, std::vector<RaycastResult>& out) const {
  out.clear();
  Raycast(screenPosition, &out, nullptr);
}

GameObject* EventSystem::RaycastTop(const glm::vec2& screenPosition) const {
  RaycastResult r;
  return Raycast(screenPosition, nullptr, &r) ? r.gameObject : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  for (auto& [id, p] : pointers_)
    if ((pointerId < 0 || id == pointerId) && p.pointerCurrentRaycast) return true;
  return false;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  GameObject* old = selected_.get();
  if (old == go) return;
  selected_ = Ref<GameObject>(go);
  if (old)
    for (auto* f : old->GetComponents<InputField>())
      if (f->isFocused()) f->DeactivateInputField();
}

// Enter and exit: leaves the old objects up to the common parent, enters the
// new ones from there down.
void EventSystem::processMove(PointerEventData& p, GameObject* hitRaw) {
  // Handlers may destroy objects: everything is held by handle.
  Ref<GameObject> hit(hitRaw);
  GameObject* oldEnter = p.pointerEnter.get();
  RemoveDead(p.hovered);
  if (!oldEnter) {
    // The object entered last is gone: carry on from the deepest one still hovered.
    for (auto& h : p.hovered)
      if (!oldEnter || IsAncestorOrSelf(oldEnter, h.get())) oldEnter = h.get();
  }
  // With no target, or nothing left to compare with, everything hovered gets its exit. The list is
  // copied and cleared first, since handlers may feed samples that change it.
  if (!hit || !oldEnter) {
    auto leaving = p.hovered;
    p.hovered.clear();
    p.pointerEnter.reset();
    for (auto it = leaving.rbegin(); it != leaving.rend(); ++it)
      if (*it) Execute<IPointerExitHandler>(it->get(), p, &IPointerExitHandler::OnPointerExit);
    if (!hit) return;
    oldEnter = nullptr;
  }
  if (p.pointerEnter == hit.get()) return;
  // The lowest shared ancestor stays entered. Moving from button A to button B in one panel sends
  // exit to A and enter to B, while the panel and what lies above it get neither. Without a shared
  // ancestor the whole chains are left and entered.
  GameObject* common = nullptr;
  for (GameObject* g = oldEnter; g && !common; g = g->parentObject())
    if (IsAncestorOrSelf(g, hit.get())) common = g;
  std::vector<Ref<GameObject>> exiting, entering;
  for (GameObject* g = oldEnter; g && g != common; g = g->parentObject()) exiting.emplace_back(g);
  for (GameObject* g = hit.get(); g && g != common; g = g->parentObject()) entering.emplace_back(g);
  p.pointerEnter = hit;
  for (auto& r : exiting) {
    // An object leaves hovered before its exit call and joins it before its enter call, so
    // handlers see a list that already reflects the change.
    std::erase_if(p.hovered, [&](const Ref<GameObject>& h) { return !h || h == r; });
    if (r) Execute<IPointerExitHandler>(r.get(), p, &IPointerExitHandler::OnPointerExit);
  }
  for (auto& r : entering) {
    if (!r) continue;
    p.hovered.push_back(r);
    Execute<IPointerEnterHandler>(r.get(), p, &IPointerEnterHandler::OnPointerEnter);
  }
}

void EventSystem::processPress(PointerEventData& p, GameObject* hitRaw, PointerPhase phase) {
  Ref<GameObject> hit(hitRaw);  // re-read after each handler: they may destroy it
  if (phase == PointerPhase::Down) {
    p.eligibleForClick = true;
    p.delta = glm::vec2(0.0f);
    p.dragging = false;
    p.used = false;
    p.pressPosition = p.position;
    p.pointerPressRaycast = hit;
    processMove(p, hit.get());
    if (GameObject* sel = selected_.get(); sel && !IsAncestorOrSelf(sel, hit.get())) SetSelectedGameObject(nullptr);
    Ref<GameObject> pressed(ExecuteHierarchy<IPointerDownHandler>(hit.get(), p, &IPointerDownHandler::OnPointerDown));
    if (!pressed) pressed = Ref<GameObject>(GetEventHandler<IPointerClickHandler>(hit.get()));
    float now = Time::unscaledTime();
    if (pressed && pressed == p.pointerPress && now - p.clickTime < doubleClickTime)
      ++p.clickCount;
    else
      p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress = pressed;
    p.rawPointerPress = hit;
    // The drag target is looked up separately from the press target: a button inside a scrolling
    // panel can take the press while the panel takes the drag. processDrag settles which one wins.
    p.pointerDrag = Ref<GameObject>(GetEventHandler<IDragHandler>(hit.get()));
    p.pressed = true;
    if (GameObject* d = p.pointerDrag.get())
      Execute<IInitializePotentialDragHandler>(d, p, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    return;
  }
  // Release.
  Ref<GameObject> press = p.pointerPress;
  Ref<GameObject> drag = p.pointerDrag;
  bool wasDragging = p.dragging;
  bool eligible = p.eligibleForClick;
  p.eligibleForClick = false;
  p.pressed = false;
  if (press) Execute<IPointerUpHandler>(press.get(), p, &IPointerUpHandler::OnPointerUp);
  GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit.get());
  // A click needs the click handler found at the release point to be the object that took the
  // press. Press a button, slide off and let go, and it gets up but no click.
  if (press && press == clickHandler && eligible)
    Execute<IPointerClickHandler>(clickHandler, p, &IPointerClickHandler::OnPointerClick);
  p.pointerPress.reset();
  p.rawPointerPress.reset();
  if (drag && wasDragging) Execute<IEndDragHandler>(drag.get(), p, &IEndDragHandler::OnEndDrag);
  p.dragging = false;
  p.pointerDrag.reset();
}

void EventSystem::processDrag(PointerEventData& p) {
  Ref<GameObject> d = p.pointerDrag;
  if (!d) return;
  if (!p.dragging) {
    glm::vec2 moved = p.position - p.pressPosition;
    float th = static_cast<float>(pixelDragThreshold);
    // Squared lengths are compared, sparing a root. With a threshold of 10, a move of (6, 8) gives
    // 100 and starts the drag; (6, 7) gives 85 and does not.
    if (glm::dot(moved, moved) < th * th) return;
    p.dragging = true;
    Execute<IBeginDragHandler>(d.get(), p, &IBeginDragHandler::OnBeginDrag);
  }
  // Once a drag runs, a press held by another object is cancelled: it gets its up early and can no
  // longer click. If one object holds both, its press stays.
  if (p.pointerPress && p.pointerPress != d) {
    Ref<GameObject> press = p.pointerPress;
    p.eligibleForClick = false;
    p.pointerPress.reset();
    p.rawPointerPress.reset();
    Execute<IPointerUpHandler>(press.get(), p, &IPointerUpHandler::OnPointerUp);
  }
  // The handlers above may have destroyed the target or ended the drag, so both are checked again.
  // The sample that starts a drag also delivers its first OnDrag.
  if (d && p.pointerDrag == d) Execute<IDragHandler>(d.get(), p, &IDragHandler::OnDrag);
}

void EventSystem::ProcessPointer(int pointerId, const glm::vec2& position, PointerPhase phase, const glm::vec2& scroll) {
  ++routing_;
  route(pointerId, position, phase, scroll);
  if (--routing_ == 0 && resetPending_) resetPointers();
}

void EventSystem::route(int pointerId, const glm::vec2& position, PointerPhase phase, const glm::vec2& scroll) {
  auto [it, isNew] = pointers_.try_emplace(pointerId);
  PointerEventData& p = it->second;
  p.pointerId = pointerId;
  // Must run before position is overwritten; a first sample has nothing to compare with and gets
  // 0.
  p.delta = isNew ? glm::vec2(0.0f) : position - p.position;
  p.position = position;
  p.scrollDelta = scroll;
  Ref<GameObject> hit(RaycastTop(position));
  p.pointerCurrentRaycast = hit;

  // A missed edge is made up: a press without its release ends first, a
  // hold without its press starts one.
  if (p.pressed && (phase == PointerPhase::Down || phase == PointerPhase::Hover))
    processPress(p, hit.get(), PointerPhase::Up);
  if (!p.pressed && phase == PointerPhase::Held) phase = PointerPhase::Down;

  switch (phase) {
    case PointerPhase::Down:
      processPress(p, hit.get(), PointerPhase::Down);
      break;
    case PointerPhase::Held:
      processMove(p, hit.get());
      processDrag(p);
      break;
    // The release point is applied as a last move and drag, so the final stretch counts and can
    // still cross the drag threshold. Up without a press skips to the exits.
    case PointerPhase::Up:
      if (p.pressed) {
        processMove(p, hit.get());
        processDrag(p);
        processPress(p, hit.get(), PointerPhase::Up);
      }
      // A lifted finger leaves everything it was over.
      processMove(p, nullptr);
      break;
    case PointerPhase::Hover:
      processMove(p, hit.get());
      break;
  }
  // Scroll goes with any phase. hit is tested again because a handler above may have destroyed it.
  if (scroll != glm::vec2(0.0f) && hit) ExecuteHierarchy<IScrollHandler>(hit.get(), p, &IScrollHandler::OnScroll);
}

}  // namespace engine::ui

// Registers the two tuning values only; pointer states and the selection are runtime state and
// stay out.
KELVOR_REGISTER_AS(engine::ui::EventSystem, "EventSystem") {
  r.Field("pixelDragThreshold", &engine::ui::EventSystem::pixelDragThreshold)
      .Field("doubleClickTime", &engine::ui::EventSystem::doubleClickTime);
}
