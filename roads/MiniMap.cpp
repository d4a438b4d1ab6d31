/*
 * Keeps a map panel in step with the world: it turns world x and z into map positions, places
 * icons and blocks there, and animates between a small closed map and a big open one. Points and
 * blocks register themselves with MiniMap::single when enabled, the map creates their images, and
 * FreashPoints moves the icons. scale is shared by the tweens, the zoom and the layout, so
 * changing it is enough to resize everything on the next refresh. isOpen selects the zoom settings
 * and edge rules, while inTweening blocks another opening or closing until the running one has
 * finished.
 */
#include "roads/MiniMap.h"

#include <algorithm>
#include <cmath>

#include "core/MorlanMethodLibrary.h"
#include "core/TimeManager.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TransformTweens.h"

using engine::GameObject;
using engine::Ref;
using engine::RectTransform;

// The current map, which is the last one to wake or be enabled. The two hooks below may be empty,
// so callers test them before use.
engine::Ref<MiniMap> MiniMap::single;
std::function<void()> MiniMap::openCareerMap;
std::function<void(MiniMapPoint*, bool)> MiniMap::careerMapPoint;

// The list is built on the first call, so it does not depend on the order in which static objects
// start. A disabled map stays listed until it is destroyed, which lets a point leave it too.
std::vector<engine::Ref<MiniMap>>& MiniMap::AllMaps() {
  static std::vector<engine::Ref<MiniMap>> maps;
  return maps;
}

KELVOR_REGISTER_NAMED(MiniMap::ScaleZoomConfiguration, "ScaleZoomConfiguration", kelvor_register_scale_zoom) {
  using C = MiniMap::ScaleZoomConfiguration;
  r.Field("scaleZoomRange", &C::scaleZoomRange)
      .Field("stepValue", &C::stepValue)
      .Field("zoomInButtons", &C::zoomInButtons)
      .Field("zoomOutButtons", &C::zoomOutButtons);
}

KELVOR_REGISTER(MiniMap) {
  using M = MiniMap;
  r.Field("points", &M::points)
      .Field("limits", &M::limits)
      .Field("presetGroupParents", &M::presetGroupParents)
      .Field("mapImageRoot", &M::mapImageRoot)
      .Field("map", &M::map)
      .Field("center", &M::center)
      .Field("drager", &M::drager)
      .Field("scale", &M::scale)
      .Field("saveZoomScale", &M::saveZoomScale)
      .Field("toggleable", &M::toggleable)
      .Field("toggleableFlags", &M::toggleableFlags)
      .Field("closeMapScale", &M::closeMapScale)
      .Field("closeMapScaleZoomConfiguration", &M::closeMapScaleZoomConfiguration)
      .Field("closeMapSize", &M::closeMapSize)
      .Field("closeMapAnchorPosition", &M::closeMapAnchorPosition)
      .Field("openMapScale", &M::openMapScale)
      .Field("openMapScaleZoomConfiguration", &M::openMapScaleZoomConfiguration)
      .Field("openMapSize", &M::openMapSize)
      .Field("openMapAnchorPosition", &M::openMapAnchorPosition)
      .Field("centeroffset", &M::centeroffset)
      .Field("followPlayer", &M::followPlayer)
      .Field("isAngleFollowPlayer", &M::isAngleFollowPlayer)
      .Field("tweenDuration", &M::tweenDuration)
      .Field("setTimeScale", &M::setTimeScale)
      .Field("useRange", &M::useRange)
      .Field("useRectRange", &M::useRectRange)
      .Field("range", &M::range)
      .Field("rangePoint", &M::rangePoint)
      .Field("closeButton", &M::closeButton)
      .Field("closeFlags", &M::closeFlags)
      .Field("openButton", &M::openButton)
      .Field("openFlags", &M::openFlags)
      .Field("isInitMapScale", &M::isInitMapScale)
      .Field("isUpdate", &M::isUpdate);
  r.Method("OpenBigMap", &M::OpenBigMap)
      .Method("CloseBigMap", &M::CloseBigMap)
      .Method("OnClose", &M::OnClose)
      .Method("ZoomBigMap", &M::ZoomBigMap)
      .Method("ZoomCloseMap", &M::ZoomCloseMap)
      .Method("ToggleMapState", &M::ToggleMapState)
      .Method("FreashPoints", &M::FreashPoints);
}

KELVOR_REGISTER(MiniMapPoint) {
  using P = MiniMapPoint;
  r.Field("type", &P::type)
      .Field("pointRotationType", &P::pointRotationType)
      .Field("pointSptite", &P::pointSptite)
      .Field("uiColor", &P::uiColor)
      .Field("alwaysShow", &P::alwaysShow)
      .Field("width", &P::width)
      .Field("height", &P::height)
      .Field("addToBigMap", &P::addToBigMap);
  // The same string is given to the notification centre in MiniMapPoint::Start, so a rename has to
  // change both.
  r.Method("AddToAnotherMap", &P::AddToAnotherMap);
}

KELVOR_REGISTER(MiniMapKuai) {
  r.Field("size", &MiniMapKuai::size)
      .Field("uiColor", &MiniMapKuai::uiColor)
      .Field("mapSprite", &MiniMapKuai::mapSprite);
}

KELVOR_REGISTER(MiniMapPointTrack) {
  using T = MiniMapPointTrack;
  r.Field("keyWord", &T::keyWord)
      .Field("targetMapType", &T::targetMapType)
      .Field("alwayTrack", &T::alwayTrack)
      .Field("sceneMiniMap", &T::sceneMiniMap)
      .Field("targetMiniMapPoint", &T::targetMiniMapPoint)
      .Field("currentTransform", &T::currentTransform);
  r.Method("Track", &T::Track);
}

namespace {
// The lambda runs during static initialisation, and the constant exists just to trigger it.
[[maybe_unused]] const bool kEnums = [] {
  using P = MiniMapPoint;
  engine::RegisterEnum<P::MiniPointType>("MiniPointType", {{"Player", P::MiniPointType::Player},
                                                           {"Other", P::MiniPointType::Other},
                                                           {"Npc", P::MiniPointType::Npc},
                                                           {"Item", P::MiniPointType::Item}});
  engine::RegisterEnum<P::PointRotationType>(
      "PointRotationType",
      {{"WorldItemForward", P::PointRotationType::WorldItemForward}, {"AlwayKeepUp", P::PointRotationType::AlwayKeepUp}});
  return true;
}();

float WorldYaw(const engine::Transform* t) { return engine::QuatToEuler(t->rotation()).y; }

void Show(const std::vector<Ref<GameObject>>& list, bool on) {
  // Objects already in the wanted state are left alone, and empty entries are skipped.
  for (const auto& g : list)
    if (g && g->activeSelf() != on) g->SetActive(on);
}
void ShowButton(const Ref<engine::ui::Button>& b, bool on) {
  if (b && b->gameObject()->activeSelf() != on) b->gameObject()->SetActive(on);
}

// A new centred UI image under parent, named like `like`.
engine::ui::Image* NewIcon(const std::string& name, engine::Transform* parent, const engine::ui::Sprite* sprite,
                           glm::vec2 size, const engine::Color& color) {
  GameObject* g = GameObject::Create(name, parent ? parent->gameObject()->scene() : nullptr, true);
  if (parent) {
    // false keeps the local values instead of preserving the world placement.
    g->transform()->SetParent(parent, false);
    g->layer(parent->gameObject()->layer());
  }
  RectTransform* rt = g->rectTransform();
  // With both anchors and the pivot in the middle, anchoredPosition is an offset from the parent's
  // centre, which is the form WorldToMapPosition results are used in.
  rt->anchorMin({0.5f, 0.5f});
  rt->anchorMax({0.5f, 0.5f});
  rt->pivot({0.5f, 0.5f});
  rt->sizeDelta(size);
  rt->localScale(glm::vec3(1.0f));
  auto* image = g->AddComponent<engine::ui::Image>();
  image->sprite = Ref<engine::ui::Sprite>(const_cast<engine::ui::Sprite*>(sprite));
  image->color(color);
  // Icons let pointer events through, so a press on one still reaches the map below.
  image->raycastTarget = false;
  return image;
}
}  // namespace

// ---------------------------------------------------------------- lifetime
void MiniMap::Awake() {
  woke_ = true;
  single = this;
  // Dragging belongs to the open map; OpenBigMap switches it on.
  if (drager) drager->enabled(false);
  if (closeButton) {
    Ref<MiniMap> self(this);
    // The button holds a Ref because it may outlive the map.
    closeButton->onClick.AddListener([self] {
      if (MiniMap* m = self.get()) m->OnClose();
    });
    closeButton->gameObject()->SetActive(false);
  }
  // Saved values have to be read before scale is set below, or the map would start at the authored
  // zoom.
  if (saveZoomScale) {
    openMapScale = engine::Prefs::GetFloat(OpenScaleKey(), openMapScale);
    closeMapScale = engine::Prefs::GetFloat(CloseScaleKey(), closeMapScale);
  }
  scale = closeMapScale;
  if (RectTransform* rt = gameObject()->rectTransform()) {
    // The authored rectangle replaces the configured closed size and position, and CloseBigMap
    // returns to these values.
    closeMapSize = rt->sizeDelta();
    closeMapAnchorPosition = rt->anchoredPosition();
  }
  if (map && !map->gameObject()->GetComponent<engine::ui::Image>()) {
    auto* catcher = map->gameObject()->AddComponent<engine::ui::Image>();
    // A fully transparent image gives the map area something that pointer events can hit without
    // changing the picture.
    catcher->color({1, 1, 1, 0});
  }
  for (const auto& g : presetGroupParents) {
    if (!g) {
      engine::Debug::LogError("Null Preset Group Item", this);
      continue;
    }
    const std::string& name = g->gameObject()->name();
    // The first group with a name wins; a later one is logged and ignored, since
    // GetGroupItemParent looks groups up by name.
    if (groupParents_.count(name)) {
      engine::Debug::LogError("already exists the target group name", this);
      continue;
    }
    groupParents_[name] = g;
  }
}

void MiniMap::Start() {
  RefreshRange();
  if (isInitMapScale) {
    ResizeContent(openMapScale);
    ToggleMapState(false);
  }
  // These flags are hidden by a scale of zero and stay active. The test below compares squared
  // length, so 1e-10 means a difference of 0.00001.
  const glm::vec3 want = toggleable ? glm::vec3(1.0f) : glm::vec3(0.0f);
  for (const auto& g : toggleableFlags) {
    if (!g) continue;
    glm::vec3 d = g->transform()->localScale() - want;
    if (glm::dot(d, d) > 1e-10f) g->transform()->localScale(want);
  }
  // The zoom buttons start in the state of the current scale.
  ZoomScale(0);
}

void MiniMap::OnEnable() {
  auto& all = AllMaps();
  // Removing this map along with dead entries before adding it keeps it listed once, however often
  // it is enabled.
  all.erase(std::remove_if(all.begin(), all.end(), [this](const Ref<MiniMap>& m) { return !m || m.get() == this; }),
            all.end());
  all.emplace_back(this);
  // Enabling a map makes it current, so points enabled from now on register here.
  if (single.get() != this) {
    if (woke_) engine::Debug::Log("change", this);
    single = this;
  }
  // An open big map that was switched off takes its freeze lock again.
  if (isOpen && setTimeScale) TimeManager::FreezeTime(gameObject());
}

void MiniMap::OnDisable() {
  // A big map switched off while open must not leave the game frozen.
  if (setTimeScale) TimeManager::UnFreezeTime(gameObject());
}

void MiniMap::OnDestroy() {
  // Stops the animations before the objects they write to go away.
  KillTweens();
  if (setTimeScale) TimeManager::UnFreezeTime(gameObject());
  auto& all = AllMaps();
  all.erase(std::remove_if(all.begin(), all.end(), [this](const Ref<MiniMap>& m) { return !m || m.get() == this; }),
            all.end());
  if (single.get() == this) single.reset();
}

void MiniMap::Update() {
  if (isUpdate) FreashPoints();
}

// ---------------------------------------------------------------- state
void MiniMap::KillTweens() {
  // The scale animation is stopped through its handle; those on the transforms are found by their
  // target.
  scaleTween_.Kill();
  if (center) engine::Tweens::Kill(center.get());
  if (RectTransform* rt = gameObject()->rectTransform()) engine::Tweens::Kill(rt);
  if (map) engine::Tweens::Kill(map.get());
}

// Changes just the buttons and flags. isOpen, scale and size are left alone, so Start can use it
// to set the closed look.
void MiniMap::ToggleMapState(bool open) {
  ShowButton(closeButton, open);
  Show(closeFlags, open);
  ShowButton(openButton, !open);
  Show(openFlags, !open);
}

void MiniMap::OpenBigMap() {
  // A call during an animation is dropped, not queued.
  if (inTweening || !toggleable) return;
  inTweening = true;
  KillTweens();
  Ref<MiniMap> self(this);
  // scale moves from its present value, so FreashPoints resizes the content along with the panel.
  // SetUpdate(true) lets the tweens run although the game is frozen further down.
  scaleTween_ = engine::Tweens::Value(scale, openMapScale, tweenDuration, [self](float v) {
                  if (MiniMap* m = self.get()) m->scale = v;
                }).SetUpdate(true).SetTarget(this);
  // Set at the start, so the open map's zoom settings and edge rules already apply while the panel
  // grows.
  isOpen = true;
  // The setting is remembered for CloseBigMap, because the open map does not turn with the player.
  oldAngleFollowPlayer = isAngleFollowPlayer;
  isAngleFollowPlayer = false;
  if (map) map->anchoredPosition({0, 0});
  if (center) {
    center->anchoredPosition({0, 0});
    engine::TweenLocalRotation(center.get(), glm::vec3(0.0f), tweenDuration).SetUpdate(true);
  }
  if (drager) drager->enabled(true);
  if (RectTransform* rt = gameObject()->rectTransform()) {
    engine::TweenSizeDelta(rt, openMapSize, tweenDuration).SetUpdate(true);
    engine::TweenAnchoredPosition(rt, openMapAnchorPosition, tweenDuration).SetUpdate(true).OnComplete([self] {
      if (MiniMap* m = self.get()) m->OpenOver();
    });
  } else {
    // Without a RectTransform there is no tween whose end could call this, and inTweening would
    // stay set.
    OpenOver();
  }
  if (setTimeScale) TimeManager::FreezeTime(gameObject());
  ToggleMapState(true);
}

void MiniMap::OpenOver() {
  inTweening = false;
  // Following lasts until the panel has grown, which keeps the player centred on the way. From
  // here on the map keeps the position it is dragged to.
  followPlayer = false;
  ShowButton(closeButton, true);
  if (setTimeScale) TimeManager::FreezeTime(gameObject());  // held once per object
}

void MiniMap::CloseBigMap() {
  if (inTweening || !toggleable) return;
  inTweening = true;
  KillTweens();
  Ref<MiniMap> self(this);
  scaleTween_ = engine::Tweens::Value(scale, closeMapScale, tweenDuration, [self](float v) {
                  if (MiniMap* m = self.get()) m->scale = v;
                }).SetUpdate(true).SetTarget(this);
  // Restored before the turn is worked out below, which depends on it.
  isAngleFollowPlayer = oldAngleFollowPlayer;
  if (drager) drager->enabled(false);
  isOpen = false;
  if (RectTransform* rt = gameObject()->rectTransform()) {
    engine::TweenSizeDelta(rt, closeMapSize, tweenDuration).SetUpdate(true);
    engine::TweenAnchoredPosition(rt, closeMapAnchorPosition, tweenDuration).SetUpdate(true).OnComplete([self] {
      if (MiniMap* m = self.get()) m->CloseBigMapOver();
    });
  }
  if (map) map->anchoredPosition({0, 0});
  if (center) {
    center->anchoredPosition({0, 0});
    // The centre turns by the opposite of the player icon's angle, so the player ends up pointing
    // up. An icon at z -90 gives a centre at z 90. When the map does not turn with the player, the
    // target stays zero.
    glm::vec3 turn(0.0f);
    if (isAngleFollowPlayer)
      for (const auto& p : points)
        if (p && p->type == MiniMapPoint::MiniPointType::Player && p->inMiniMapUI)
          turn = -p->inMiniMapUI->transform()->localEulerAngles();
    engine::TweenLocalRotation(center.get(), turn, tweenDuration).SetUpdate(true);
  }
  // Following resumes at once, so the map is centred on the player while it shrinks; the open
  // button returns in CloseBigMapOver.
  followPlayer = true;
  ShowButton(closeButton, false);
  if (setTimeScale) TimeManager::UnFreezeTime(gameObject());
  Show(closeFlags, false);
  if (!gameObject()->rectTransform()) CloseBigMapOver();
}

void MiniMap::CloseBigMapOver() {
  inTweening = false;
  ShowButton(openButton, true);
  Show(openFlags, true);
}

// ---------------------------------------------------------------- zoom
std::string MiniMap::OpenScaleKey() const { return MorlanMethod::GetPath(transform(), true) + "-> Open Map Scle"; }
// Both keys begin with the object's path, so two maps store their zoom separately, and moving or
// renaming a map makes it start from the authored scales. The text after the path is part of the
// stored key as well.
std::string MiniMap::CloseScaleKey() const { return MorlanMethod::GetPath(transform(), true) + "-> Close Map Scale"; }

// Each of these two methods acts in its own state, and a step of 0 is ignored because ZoomScale
// uses it just to refresh the buttons.
void MiniMap::ZoomBigMap(int step) {
  if (step != 0 && isOpen) ZoomScale(step);
}
void MiniMap::ZoomCloseMap(int step) {
  if (step != 0 && !isOpen) ZoomScale(step);
}

void MiniMap::ZoomScale(int step) {
  const ScaleZoomConfiguration& c = isOpen ? openMapScaleZoomConfiguration : closeMapScaleZoomConfiguration;
  // hi is never below lo, as std::clamp requires, even when the range is entered in reverse.
  const float lo = c.scaleZoomRange.x, hi = std::max(c.scaleZoomRange.x, c.scaleZoomRange.y);
  if (step != 0) {
    const float old = scale;
    // With a range of 1 to 3 and a stepValue of 0.5, one step up from 2.8 gives 3.3, which is cut
    // to 3.
    const float next = std::clamp(scale + c.stepValue * static_cast<float>(step), lo, hi);
    scale = next;
    // Scaling the offset keeps the same world spot in the middle: going from scale 1 to 1.5 moves
    // an offset of (-100, 40) to (-150, 60). A following map is centred again by FreashPoints.
    if (!followPlayer && map && old > 0.0f) map->anchoredPosition(map->anchoredPosition() * (next / old));
    (isOpen ? openMapScale : closeMapScale) = next;
    if (saveZoomScale) engine::Prefs::SetFloat(isOpen ? OpenScaleKey() : CloseScaleKey(), next);
  }
  // The margin of 0.01 disables a button at the limit even when rounding leaves the scale slightly
  // short of it.
  for (const auto& b : c.zoomInButtons)
    if (b) b->interactable(scale < hi - 0.01f);
  for (const auto& b : c.zoomOutButtons)
    if (b) b->interactable(scale > lo + 0.01f);
}

// ---------------------------------------------------------------- layout
void MiniMap::RefreshRange() {
  // The radius is the height of rangePoint above the map's origin, so it changes with the layout.
  // A value of zero or less turns the circular limit off in FreashPoints.
  if (useRange && rangePoint) range = rangePoint->position().y - transform()->position().y;
}

void MiniMap::ResizeContent(float s) {
  const bool dragging = drager && drager->enabled();
  // The size depends on the scale and on whether dragging is on, so nothing is done while both
  // match the last call.
  if (s == tempSizeScale && dragging == tempDragerState) return;
  tempSizeScale = s;
  tempDragerState = dragging;
  if (!map || !mapImageRoot) return;
  // A 1000 by 800 picture at scale 0.5 needs 500 by 400. With a 300 by 200 drag area the content
  // becomes 800 by 600, which leaves room to drag the picture's edges inward.
  glm::vec2 size = mapImageRoot->rect().size() * s;
  if (dragging)
    if (RectTransform* area = drager->gameObject()->rectTransform()) size += area->rect().size();
  map->sizeDelta(size);
}

glm::vec2 MiniMap::WorldToMapPosition(const glm::vec3& w, float s) const {
  // World z becomes map y, and the offset is in world units because it is added before scaling.
  // World (120, 5, -40) with offset (10, 20) at scale 0.5 gives (65, -10).
  return glm::vec2(w.x + centeroffset.x, w.z + centeroffset.y) * s;
}

glm::vec3 MiniMap::WorldForwardToMapEulerAngle(const engine::Transform* t) {
  // Yaw grows clockwise seen from above while the map's z angle grows counter-clockwise, hence the
  // sign: a yaw of 90 gives z -90, an icon pointing right.
  return t ? glm::vec3(0.0f, 0.0f, -WorldYaw(t)) : glm::vec3(0.0f);
}

glm::quat MiniMap::WorldForwardToMapUp(const glm::vec3& d) const {
  // A vertical or zero direction has no heading on the map, so the icon is left unturned.
  if (glm::length(glm::vec2(d.x, d.z)) < 1e-6f) return engine::Quat::identity();
  // Direction (1, 0, 0) gives atan2(-1, 0), or -90 degrees, which turns up to the right.
  float angle = std::atan2(-d.x, d.z) * engine::Maths::Rad2Deg;
  return engine::Quat::AngleAxis(angle, glm::vec3(0, 0, 1));
}

void MiniMap::WorldForwardToMapUp(engine::Transform* t, const glm::vec3& direction) {
  if (!t) return;
  glm::vec3 d = glm::length(direction) <= 1e-5f ? glm::vec3(0.0f) : glm::normalize(direction);
  // The world rotation is set just so that its yaw can be read; the next line replaces it with a
  // flat turn around z. A direction near zero skips this and uses the yaw the transform already
  // has.
  if (d != glm::vec3(0.0f)) t->rotation(engine::Quat::LookRotation(d));
  t->localEulerAngles({0.0f, 0.0f, -WorldYaw(t)});
}

// ---------------------------------------------------------------- points
void MiniMap::AddPoint(MiniMapPoint* point) {
  if (!point) return;
  // A point has one icon at a time, so adding it to this map removes the icon it may have on
  // another.
  if (point->inMiniMapUI) engine::Object::Destroy(point->inMiniMapUI->gameObject());
  Ref<MiniMapPoint> ref(point);
  // Taken out before being appended, so a point added twice is listed once, at the end.
  points.erase(std::remove(points.begin(), points.end(), ref), points.end());
  engine::Transform* parent = map ? static_cast<engine::Transform*>(map.get()) : transform();
  point->inMiniMapUI = NewIcon(point->gameObject()->name(), parent, point->pointSptite.get(),
                               {point->width, point->height}, point->uiColor);
  points.push_back(ref);
}

void MiniMap::RemovePoint(MiniMapPoint* point) {
  if (!point) return;
  Ref<MiniMapPoint> ref(point);
  auto it = std::find(points.begin(), points.end(), ref);
  // A point that is not listed here keeps its icon, which may belong to another map.
  if (it == points.end()) return;
  // The point's icon on this map: its current one when that sits here.
  if (point->inMiniMapUI) {
    engine::Transform* parent = map ? static_cast<engine::Transform*>(map.get()) : transform();
    // If the point has since been added elsewhere, its icon has another parent and must survive
    // this removal.
    if (point->inMiniMapUI->transform()->parent() == parent) {
      engine::Object::Destroy(point->inMiniMapUI->gameObject());
      point->inMiniMapUI.reset();
    }
  }
  points.erase(std::remove(points.begin(), points.end(), ref), points.end());
}

void MiniMap::ClearPoints() {
  // Removes this map's icons and empties the list; the point objects themselves stay.
  engine::Transform* parent = map ? static_cast<engine::Transform*>(map.get()) : transform();
  for (auto& p : points)
    if (p && p->inMiniMapUI && p->inMiniMapUI->transform()->parent() == parent) {
      engine::Object::Destroy(p->inMiniMapUI->gameObject());
      p->inMiniMapUI.reset();
    }
  points.clear();
}

void MiniMap::FreashPoints() {
  // One copy of the scale serves the whole pass, so picture, blocks and icons agree.
  const float s = scale;
  // The picture is scaled as a whole, while icons are just moved and so keep their size at any
  // zoom.
  if (mapImageRoot) mapImageRoot->localScale(glm::vec3(s));
  ResizeContent(s);
  if (useRange && !isOpen) RefreshRange();
  // Blocks are placed again when the scale differs from the last pass, not on each refresh, so one
  // that moves in the world stays put on the map until the next zoom.
  if (s != blockScale_) {
    blockScale_ = s;
    blocks_.erase(std::remove_if(blocks_.begin(), blocks_.end(), [](const Ref<MiniMapKuai>& b) { return !b; }),
                  blocks_.end());
    for (auto& b : blocks_) PlaceBlock(b.get());
  }
  // Points whose object or icon has gone leave the list.
  points.erase(std::remove_if(points.begin(), points.end(),
                              [](const Ref<MiniMapPoint>& p) { return !p || !p->inMiniMapUI; }),
               points.end());
  for (auto& ref : points) {
    MiniMapPoint* p = ref.get();
    engine::ui::Image* icon = p->inMiniMapUI.get();
    engine::Transform* it = icon->transform();
    const glm::vec2 at = WorldToMapPosition(p->transform()->position(), s);
    if (RectTransform* rt = icon->rectTransform()) rt->anchoredPosition3D({at.x, at.y, 0.0f});
    else it->localPosition({at.x, at.y, 0.0f});
    const bool keepUp = p->pointRotationType == MiniMapPoint::PointRotationType::AlwayKeepUp &&
                        p->type != MiniMapPoint::MiniPointType::Player;
    // The opposite of the centre's turn keeps these icons upright on a rotating map. The player's
    // icon is excluded because it has to show a heading.
    if (keepUp && center) it->localEulerAngles(-center->localEulerAngles());
    else it->localEulerAngles(WorldForwardToMapEulerAngle(p->transform()));
    if (p->alwaysShow) {
      glm::vec3 w = it->position();
      // On the closed map an icon outside the circle is pulled back along its line from the
      // centre. With a range of 100, an offset of (300, 400) has length 500 and becomes (60, 80).
      if (!isOpen && useRange && center && range > 0.0f) {
        glm::vec3 c = center->position();
        glm::vec3 d = w - c;
        float len = glm::length(d);
        if (len > range && len > 0.0f) w = c + d * (range / len);
      } else if (useRectRange && limits.size() >= 4 && limits[0] && limits[1] && limits[2] && limits[3]) {
        // limits holds the top, bottom, left and right edges in that order; swapping entries would
        // push icons to the wrong side.
        w.y = std::min(w.y, limits[0]->position().y);
        w.y = std::max(w.y, limits[1]->position().y);
        w.x = std::max(w.x, limits[2]->position().x);
        w.x = std::min(w.x, limits[3]->position().x);
      }
      it->position(w);
    }
    if (p->type == MiniMapPoint::MiniPointType::Player) {
      // The map moves by the opposite of the player's icon, so an icon at (65, -10) puts the map
      // at (-65, 10) and the player in the middle.
      if (followPlayer && map)
        if (RectTransform* rt = icon->rectTransform()) map->anchoredPosition(-rt->anchoredPosition());
      if (isAngleFollowPlayer && !isOpen && center) center->localEulerAngles(-it->localEulerAngles());
    }
  }
}

// ---------------------------------------------------------------- blocks
void MiniMap::PlaceBlock(MiniMapKuai* b) {
  if (!b || !b->inMiniMapUI) return;
  // A block sits where its world position is on the map and takes the map's
  // scale, like the picture under it.
  const glm::vec2 at = WorldToMapPosition(b->transform()->position(), scale);
  engine::Transform* t = b->inMiniMapUI->transform();
  if (RectTransform* rt = b->inMiniMapUI->rectTransform()) {
    // Unlike an icon, a block covers an area of the world, so its size grows with the zoom.
    rt->sizeDelta(glm::vec2(b->size * scale));
    rt->anchoredPosition3D({at.x, at.y, 0.0f});
  } else {
    t->localPosition({at.x, at.y, 0.0f});
  }
  t->localEulerAngles(WorldForwardToMapEulerAngle(b->transform()));
}

void MiniMap::AddMapKuai(MiniMapKuai* block) {
  if (!block) return;
  if (block->inMiniMapUI) engine::Object::Destroy(block->inMiniMapUI->gameObject());
  engine::Transform* parent = map ? static_cast<engine::Transform*>(map.get()) : transform();
  block->inMiniMapUI = NewIcon(block->gameObject()->name(), parent, block->mapSprite.get(),
                               glm::vec2(block->size), block->uiColor);
  block->inMiniMapUI->transform()->SetAsFirstSibling();  // under the icons (and the picture)
  if (mapImageRoot && mapImageRoot->parent() == parent)
    block->inMiniMapUI->transform()->SetSiblingIndex(mapImageRoot->GetSiblingIndex() + 1);
  Ref<MiniMapKuai> ref(block);
  // Start and OnEnable of a block both come here, so the list is checked to hold it once.
  if (std::find(blocks_.begin(), blocks_.end(), ref) == blocks_.end()) blocks_.push_back(ref);
  // Placed right away, since FreashPoints would leave it at the parent's centre until the scale
  // changes.
  PlaceBlock(block);
}

void MiniMap::RemoveMapKuai(MiniMapKuai* block) {
  if (!block) return;
  // Just takes the block off the list; its image is destroyed in MiniMapKuai::OnDisable.
  blocks_.erase(std::remove(blocks_.begin(), blocks_.end(), Ref<MiniMapKuai>(block)), blocks_.end());
}

// ---------------------------------------------------------------- groups
RectTransform* MiniMap::GetGroupItemParent(const std::string& name) {
  // Looks first among known groups, then for a child of that name beside the picture, and creates
  // one last. A known entry whose object has gone falls through and is replaced.
  auto found = groupParents_.find(name);
  if (found != groupParents_.end() && found->second) return found->second.get();
  engine::Transform* beside = mapImageRoot ? mapImageRoot->parent() : nullptr;
  if (!beside) beside = map ? static_cast<engine::Transform*>(map.get()) : transform();
  RectTransform* group = nullptr;
  if (engine::Transform* child = beside->Find(name)) group = child->gameObject()->rectTransform();
  if (!group) {
    GameObject* g = GameObject::Create(name, gameObject()->scene(), true);
    g->transform()->SetParent(beside, false);
    g->layer(gameObject()->layer());
    group = g->rectTransform();
    group->pivot({0.5f, 0.5f});
    // Anchors from corner to corner with zero offsets make the new group fill its parent, whatever
    // its size.
    group->anchorMin({0, 0});
    group->anchorMax({1, 1});
    group->offsetMin({0, 0});
    group->offsetMax({0, 0});
    group->localPosition(glm::vec3(0.0f));
    group->localRotation(engine::Quat::identity());
    group->localScale(glm::vec3(1.0f));
  }
  groupParents_[name] = group;
  int after = mapImageRoot && mapImageRoot->parent() == beside ? mapImageRoot->GetSiblingIndex() : -1;
  // The group was stored just above and is counted here, so with the picture at index 1 a third
  // group asks for index 4. If the picture has another parent, the order is left as it is.
  if (after >= 0) group->SetSiblingIndex(after + static_cast<int>(groupParents_.size()));
  return group;
}

// ---------------------------------------------------------------- pointer
void MiniMap::OnPointerDown(engine::ui::PointerEventData&) {
  engine::AudioManager::PlaySound("Menu_Click01", 1.0f);
  // The sound plays even when no career map is hooked up.
  if (openCareerMap) openCareerMap();
}

// ---------------------------------------------------------------- points on objects
void MiniMapPoint::Start() { engine::NotificationCenter::DefaultCenter().AddObserver(this, "AddToAnotherMap"); }

void MiniMapPoint::AddToAnotherMap(const engine::Notification&) {
  // A disabled or inactive point ignores the notification, so it does not gain an icon while it is
  // off.
  if (MiniMap* m = MiniMap::single.get(); m && enabled() && gameObject()->activeInHierarchy()) m->AddPoint(this);
}

void MiniMapPoint::OnEnable() {
  // If no map is current yet, the point stays without an icon until it is enabled again or
  // AddToAnotherMap is sent.
  if (MiniMap* m = MiniMap::single.get()) m->AddPoint(this);
  if (type != MiniPointType::Player && addToBigMap && MiniMap::careerMapPoint) MiniMap::careerMapPoint(this, true);
}

void MiniMapPoint::OnDisable() {
  // Off every map that lists it, not only the current one: an inactive map
  // must not keep an entry whose icon is gone.
  for (auto& m : MiniMap::AllMaps())
    if (m) m->RemovePoint(this);
  // Covers an icon that none of the listed maps removed, so none is left behind.
  if (inMiniMapUI) {
    engine::Object::Destroy(inMiniMapUI->gameObject());
    inMiniMapUI.reset();
  }
  // addToBigMap is not tested here, so the hook may be told to remove a point it was never given.
  if (type != MiniPointType::Player && MiniMap::careerMapPoint) MiniMap::careerMapPoint(this, false);
}

void MiniMapKuai::Start() {
  // Covers a map that was not yet current when OnEnable ran. If it was, AddMapKuai replaces the
  // first image, so there is still just one.
  if (MiniMap* m = MiniMap::single.get()) m->AddMapKuai(this);
}
void MiniMapKuai::OnEnable() {
  if (MiniMap* m = MiniMap::single.get()) m->AddMapKuai(this);
}
void MiniMapKuai::OnDisable() {
  for (auto& m : MiniMap::AllMaps())
    if (m) m->RemoveMapKuai(this);
  if (inMiniMapUI) {
    engine::Object::Destroy(inMiniMapUI->gameObject());
    inMiniMapUI.reset();
  }
}

// ---------------------------------------------------------------- tracker
void MiniMapPointTrack::Start() {
  // A map assigned beforehand is kept; the search is a fallback.
  if (!sceneMiniMap) sceneMiniMap = Ref<MiniMap>(engine::FindObjectOfType<MiniMap>());
  Track();
}
void MiniMapPointTrack::Update() {
  // With alwayTrack off, the position is taken once in Start and then just when Track is called.
  if (alwayTrack) Track();
}

void MiniMapPointTrack::Track() {
  MiniMap* m = sceneMiniMap.get();
  if (!m) return;
  // The search runs until a target is found and again if that target goes away. An empty keyWord
  // matches on the type alone; otherwise the name must contain it, with case respected.
  if (!targetMiniMapPoint)
    for (const auto& p : m->points)
      if (p && p->type == targetMapType &&
          (keyWord.empty() || p->gameObject()->name().find(keyWord) != std::string::npos))
        targetMiniMapPoint = p;  // the last match wins
  MiniMapPoint* t = targetMiniMapPoint.get();
  if (!t || !t->inMiniMapUI || !currentTransform) return;
  glm::vec3 icon = t->inMiniMapUI->transform()->position();
  // x and y come from the icon, while the follower's own z is kept so that its depth does not
  // change.
  targetPosition = {icon.x, icon.y, currentTransform->position().z};
  currentTransform->position(targetPosition);
}
