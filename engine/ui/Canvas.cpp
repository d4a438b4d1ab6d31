/*
 * Keeps screen-space UI roots fitted to the screen and answers questions about canvas order, group
 * state and screen points. Enabled canvases sit in a shared list. The first late update of a frame
 * fits all of them and then runs the layouts, and the other canvases skip that frame. Fitting asks
 * the object's scaler for a scale factor first, because size, scale and position all derive from
 * it. Nesting is not stored: canvas and group queries walk up the parent objects each time, so
 * enabling or reparenting takes effect at once.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WorldFacilities.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Registry.h"
#include "engine/ui/Screen.h"

namespace engine::ui {

namespace {
std::vector<Canvas*>& Registry() {
  static detail::WorldList<Canvas> v;
  return v.items();
}
// Counts enables across the whole program and is not reset per world. The first canvas enabled
// gets 1, so 0 means never enabled.
uint64_t g_enableSerial = 0;

// The first enabled canvas of an object, or null (without gathering them all).
Canvas* FirstEnabledCanvas(const GameObject* g) {
  for (auto& comp : g->components())
    if (auto* c = dynamic_cast<Canvas*>(comp.get()); c && c->enabled()) return c;
  return nullptr;
}

// What the canvases remember within their world: the frame of the last
// layout pass and the last scaler lookup. A new world starts them afresh.
struct CanvasWorldState {
  // Starts at -1 so that the first late update of a new world does not look already done.
  int lastUpdateFrame = -1;
  struct ScalerMemo {
    Ref<GameObject> object;
    size_t components = 0;
    int frame = -1;
    // Tells "this object has no scaler", which is worth remembering too, from "the scaler found
    // has since gone", which forces a new lookup.
    bool found = false;
    Ref<CanvasScaler> scaler;
  } scalerMemo;
};
CanvasWorldState& WorldState() { return WorldFacilities::Get<CanvasWorldState>(); }

// The scaler of a canvas's object. Canvases of one object share it: the
// lookup is remembered for the frame while the object's components stay as
// many, so that many canvases on one object fit in linear time.
CanvasScaler* ScalerOf(const Canvas& canvas) {
  auto& m = WorldState().scalerMemo;
  GameObject* g = canvas.gameObject();
  // The order of tests matters: the component count is read only once g is known to be the
  // remembered object. A new frame, another object or a changed count causes a fresh search.
  if (m.object.get() == g && m.components == g->components().size() && m.frame == Time::frameCount() &&
      (!m.found || m.scaler))
    return m.scaler.get();
  CanvasScaler* s = canvas.GetComponent<CanvasScaler>();
  m = CanvasWorldState::ScalerMemo{Ref<GameObject>(g), g->components().size(), Time::frameCount(), s != nullptr,
                                   Ref<CanvasScaler>(s)};
  return s;
}
}  // namespace

// A refused value leaves the old factor in place, since Fit divides the screen size by it. An
// accepted one only shows at the next Fit, as nothing is resized here.
void Canvas::scaleFactor(float s) {
  if (!std::isfinite(s) || s <= 0.0f) {
    Debug::LogWarning("Canvas '" + (gameObject() ? gameObject()->name() : std::string()) + "': scale factor " + std::to_string(s) + " refused", this);
    return;
  }
  scaleFactor_ = s;
}

Canvas* Canvas::parentCanvas() const {
  // Starts at the parent, so a second canvas on the same object does not count as a parent.
  // Disabled canvases are passed over: when all those above are disabled, a nested canvas becomes
  // a root.
  for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
    if (Canvas* c = FirstEnabledCanvas(g)) return c;
  return nullptr;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* p = c->parentCanvas()) c = p;
  return const_cast<Canvas*>(c);
}

bool Canvas::InFrontOf(const Canvas& other) const {
  // The layer comes from the root's render mode, so a nested canvas ranks with its root whatever
  // its own mode says. The sorting order compared below is each canvas's own.
  auto layer = [](const Canvas& c) {
    RenderMode m = c.rootCanvas()->renderMode;
    return m == RenderMode::ScreenSpaceOverlay ? 2 : m == RenderMode::ScreenSpaceCamera ? 1 : 0;
  };
  int la = layer(*this), lb = layer(other);
  if (la != lb) return la > lb;
  if (sortingOrder != other.sortingOrder) return sortingOrder > other.sortingOrder;
  // Strictly greater, so a canvas is never in front of itself, as a sort predicate requires.
  // Enabling a canvas again gives it a new serial and moves it ahead of its equals.
  return enableSerial_ > other.enableSerial_;
}

void Canvas::Fit() {
  // Nested canvases and world-space ones keep the rectangle and pose they have.
  if (!gameObject() || !isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  // Must come before the size is computed, since Apply may change scaleFactor_. With no scaler, or
  // a disabled one, the last factor stays.
  if (auto* sc = ScalerOf(*this); sc && sc->enabled()) sc->Apply();
  glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // A 1920x1080 screen at factor 2 gives a rectangle of 960x540, which the scale of 2 below brings
  // back to 1920x1080 pixels.
  glm::vec2 size = screen / scaleFactor_;
  // Each set moves the whole subtree: set only what differs.
  if (rt->rect().size() != size || fittedScreen_ == 0) rt->internalSetRootSize(size);
  if (rt->pivot() != glm::vec2(0.5f)) rt->pivot(glm::vec2(0.5f));
  if (rt->localRotation() != glm::quat(1, 0, 0, 0) && !rt->parent()) rt->localRotation(glm::quat(1, 0, 0, 0));
  glm::vec3 scale(scaleFactor_);
  if (rt->localScale() != scale) rt->localScale(scale);
  // With the pivot in the middle, half the screen size puts the lower left corner at the origin:
  // (960, 540) for 1920x1080. A root canvas under a plain parent object gets this as a world
  // position instead.
  glm::vec3 pos(screen * 0.5f, 0.0f);
  if (!rt->parent()) {
    if (rt->localPosition() != pos) rt->localPosition(pos);
  } else if (rt->position() != pos) {
    rt->position(pos);
  }
  fittedScreen_ = Screen::version();
}

void Canvas::ForceUpdateCanvases() {
  // Copied because the list may change while canvases are being fitted; the alive check then skips
  // those destroyed meanwhile. Layouts come last so that they work from the new root sizes.
  auto snapshot = Registry();
  for (Canvas* c : snapshot)
    if (IsAlive(c)) c->Fit();
  LayoutRebuilder::RebuildAll();
}

// This is the live list, which changes as canvases are enabled and disabled. Copy it before a loop
// that may do either.
const std::vector<Canvas*>& Canvas::All() { return Registry(); }

// Unlike parentCanvas, the search begins at the object itself.
Canvas* Canvas::Of(const GameObject* go) {
  for (const GameObject* g = go; g; g = g->parentObject())
    if (Canvas* c = FirstEnabledCanvas(g)) return c;
  return nullptr;
}

void Canvas::Awake() { Fit(); }

// The list of enabled canvases: each canvas knows its place, so that adding
// and removing are constant time (its users order canvases themselves).
struct CanvasRegistryAccess {
  // Both tests are needed: the noted index may lie past the end, or may now belong to another
  // canvas.
  static bool Listed(const Canvas* c, const std::vector<Canvas*>& r) {
    return c->registryIndex_ < r.size() && r[c->registryIndex_] == c;
  }
  static void Add(Canvas* c) {
    auto& r = Registry();
    if (Listed(c, r)) return;
    c->registryIndex_ = r.size();
    r.push_back(c);
  }
  static void Remove(Canvas* c) {
    auto& r = Registry();
    if (!Listed(c, r)) {
      std::erase(r, c);  // not where it was noted (a new run of the runtime): search
      return;
    }
    // The last entry fills the gap, so a removal changes the list's order. When c is itself the
    // last entry, the steps still work because its index is cleared only at the end.
    Canvas* last = r.back();
    r[c->registryIndex_] = last;
    last->registryIndex_ = c->registryIndex_;
    r.pop_back();
    c->registryIndex_ = SIZE_MAX;
  }
};

void Canvas::OnEnable() {
  enableSerial_ = ++g_enableSerial;
  CanvasRegistryAccess::Add(this);
  Fit();
}

void Canvas::OnDisable() { CanvasRegistryAccess::Remove(this); }
// Usually finds the canvas already removed by OnDisable; the search then erases nothing.
void Canvas::OnDestroy() { CanvasRegistryAccess::Remove(this); }

void Canvas::LateUpdate() {
  int& last = WorldState().lastUpdateFrame;
  if (last == Time::frameCount()) return;
  // Noted before the work, so the first canvas to get here does it for the whole world.
  last = Time::frameCount();
  ForceUpdateCanvases();
}

// ---------------------------------------------------------------- CanvasScaler
float CanvasScaler::ComputeScaleFactor(glm::vec2 screen, float dpi) const {
  float s = 1.0f;
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize: s = scaleFactor; break;
    case ScaleMode::ScaleWithScreenSize: {
      glm::vec2 ref = referenceResolution;
      if (!(ref.x > 0.0f) || !(ref.y > 0.0f)) {
        s = 1.0f;
        break;
      }
      // With a reference of 800x600 and a screen of 1600x900, sx is 2 and sy is 1.5. Expand takes
      // 1.5, so the canvas is at least as large as the reference both ways (about 1067x600);
      // Shrink takes 2, so it is at most that large (800x450).
      float sx = screen.x / ref.x, sy = screen.y / ref.y;
      switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
          float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
          // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at a match of 0.5 give 1,
          // where a plain average would give 1.25.
          float lw = std::log2(sx), lh = std::log2(sy);
          s = std::exp2(lw + (lh - lw) * m);
          break;
        }
        case ScreenMatchMode::Expand: s = std::min(sx, sy); break;
        case ScreenMatchMode::Shrink: s = std::max(sx, sy); break;
      }
      break;
    }
    case ScaleMode::ConstantPhysicalSize: {
      // A dpi of 0 or less counts as unknown. At 192 dpi with a default of 96 the factor is 2.
      float d = dpi > 0.0f ? dpi : fallbackScreenDPI;
      s = defaultSpriteDPI > 0.0f ? d / defaultSpriteDPI : 1.0f;
      break;
    }
  }
  // Also catches a screen side of 0, whose logarithm is minus infinity and ends as 0 or NaN here.
  if (!std::isfinite(s) || s <= 0.0f) s = 1.0f;
  return s;
}

void CanvasScaler::Apply() {
  auto* c = GetComponent<Canvas>();
  if (!c) return;
  c->scaleFactor(ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                                    Screen::dpi()));
  c->referencePixelsPerUnit = referencePixelsPerUnit;
}

void CanvasScaler::OnEnable() {
  // Goes through Fit, which calls Apply in turn, so that the rectangle follows the new factor at
  // once.
  if (auto* c = GetComponent<Canvas>()) c->Fit();
}

void CanvasScaler::Update() {
  if (auto* c = GetComponent<Canvas>(); c && c->isRootCanvas()) c->Fit();
}

// ---------------------------------------------------------------- CanvasGroup
void CanvasGroup::alpha(float a) { alpha_ = std::isfinite(a) ? std::clamp(a, 0.0f, 1.0f) : 1.0f; }

namespace {
// Walks the enabled groups from the object up; fn(group) returns false to stop.
template <class F>
void WalkGroups(const GameObject* go, F&& fn) {
  for (const GameObject* g = go; g; g = g->parentObject()) {
    bool stop = false;
    for (auto& comp : g->components()) {
      auto* cg = dynamic_cast<CanvasGroup*>(comp.get());
      // A group waiting to be destroyed stops counting now, though it is still among the
      // components.
      if (!cg || !cg->enabled() || cg->destroyRequested()) continue;
      fn(*cg);
      // The group that ignores its parents still counts itself, and so do the other groups on its
      // object; only the objects above are left out. What fn returns is not used.
      if (cg->ignoreParentGroups) stop = true;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
  // Two nested groups at 0.5 give 0.25; an object with no group gets 1.
  float a = 1.0f;
  WalkGroups(go, [&](CanvasGroup& g) { a *= g.alpha(); });
  return a;
}
bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  bool ok = true;
  WalkGroups(go, [&](CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}
bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
  bool ok = true;
  WalkGroups(go, [&](CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

// ---------------------------------------------------------------- RectTransformUtility
bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rt, const glm::vec2& screen,
                                                             glm::vec3& world) {
  if (!rt) return false;
  // Elements have their world x and y in screen pixels, so only the depth has to come from the
  // rectangle.
  world = glm::vec3(screen, rt->position().z);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rt, const glm::vec2& screen,
                                                             glm::vec2& local) {
  if (!rt) return false;
  glm::vec3 s = rt->lossyScale();
  // A zero scale on x or y cannot be inverted; local is then left unset.
  if (s.x == 0.0f || s.y == 0.0f) return false;
  local = glm::vec2(rt->InverseTransformPoint(glm::vec3(screen, rt->position().z)));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rt, const glm::vec2& screen) {
  glm::vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rt, screen, local)) return false;
  return rt->rect().Contains(local);
}

void RectTransformUtility::SetInsetAndSizeFromParentEdge(RectTransform* rt, int edge, float inset, float size) {
  if (!rt || edge < 0 || edge > 3) return;
  // Top (2) and bottom (3) work on y, left and right on x; the other axis is left as it is. Right
  // and top measure from anchor 1, the far end.
  int axis = (edge == 2 || edge == 3) ? 1 : 0;
  bool end = edge == 1 || edge == 2;
  float a = end ? 1.0f : 0.0f;
  glm::vec2 amin = rt->anchorMin(), amax = rt->anchorMax();
  if (amin[axis] != a || amax[axis] != a) {
    amin[axis] = a;
    amax[axis] = a;
    rt->anchorMin(amin);
    rt->anchorMax(amax);
  }
  glm::vec2 sd = rt->sizeDelta();
  if (sd[axis] != size) {
    sd[axis] = size;
    rt->sizeDelta(sd);
  }
  glm::vec2 ap = rt->anchoredPosition();
  // The anchored position refers to the pivot, so the pivot's share of the size is added to the
  // inset. With inset 10, size 100 and pivot 0.5, the left edge gives 60 and the right edge -60.
  float want = end ? -inset - size * (1.0f - rt->pivot()[axis]) : inset + size * rt->pivot()[axis];
  if (std::abs(ap[axis] - want) > 1e-4f) {
    ap[axis] = want;
    rt->anchoredPosition(ap);
  }
}

}  // namespace engine::ui

using engine::ui::Canvas;
using engine::ui::CanvasGroup;
using engine::ui::CanvasScaler;

namespace {
// Registration happens as a side effect of initialising this constant, whose value nobody reads.
[[maybe_unused]] const bool kEnums = [] {
  using namespace engine::ui;
  engine::RegisterEnum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                  {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                                  {"WorldSpace", RenderMode::WorldSpace}});
  engine::RegisterEnum<ScaleMode>("ScaleMode", {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                                {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize},
                                                {"ConstantPhysicalSize", ScaleMode::ConstantPhysicalSize}});
  engine::RegisterEnum<ScreenMatchMode>("ScreenMatchMode", {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                                            {"Expand", ScreenMatchMode::Expand},
                                                            {"Shrink", ScreenMatchMode::Shrink}});
  return true;
}();
}  // namespace

// The scale factor is registered as a property, so a value set through reflection passes the same
// check as one set in code; the plain fields are written directly.
KELVOR_REGISTER_AS(Canvas, "Canvas") {
  r.Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("overrideSorting", &Canvas::overrideSorting)
      .Field("pixelPerfect", &Canvas::pixelPerfect)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
      .Field("worldCamera", &Canvas::worldCamera)
      .Property("scaleFactor", &Canvas::scaleFactor, &Canvas::scaleFactor);
}

// These fields take whatever is written; ComputeScaleFactor deals with values out of range when it
// uses them.
KELVOR_REGISTER_AS(CanvasScaler, "CanvasScaler") {
  r.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit)
      .Field("fallbackScreenDPI", &CanvasScaler::fallbackScreenDPI)
      .Field("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI);
}

KELVOR_REGISTER_AS(CanvasGroup, "CanvasGroup") {
  // Goes through the setter for its clamping to 0..1.
  r.Property("alpha", &CanvasGroup::alpha, &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}
