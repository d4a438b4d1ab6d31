// Drawing a route as pooled markers, in the world and on a mini map.
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/runtime/Resources.h"
#include "roads/MiniMap.h"
#include "roads/TrafficNavigation.h"

using engine::GameObject;
using engine::Ref;

namespace {
// Four points make three straight markers or four dots. The floor at 0 covers an empty route,
// where n - 1 would be -1.
int MarkerCount(size_t points, bool straight) {
  int n = static_cast<int>(points);
  return straight ? std::max(0, n - 1) : n;
}
}  // namespace

// Places marker i at point i, reusing pool entries and creating one only where a slot is missing
// or empty. Without a template it returns at once and leaves the pool as it is.
void TrafficNavigation::DrawNavigationPathItems(const std::vector<glm::vec3>& points, engine::Transform* parent,
                                                std::vector<Ref<GameObject>>& pool, const GameObject* prefab,
                                                float lengthUnit, bool straight) {
  if (!prefab) return;
  int count = MarkerCount(points.size(), straight);
  glm::vec3 tplScale = prefab->transform()->localScale();
  for (int i = 0; i < count; ++i) {
    size_t k = static_cast<size_t>(i);
    if (k >= pool.size()) pool.emplace_back();
    if (!pool[k]) pool[k] = engine::Instantiate(prefab);
    GameObject* g = pool[k].get();
    if (!g) continue;
    if (!g->activeSelf()) g->SetActive(true);
    if (parent && g->transform()->parent() != parent) g->transform()->SetParent(parent, true);
    g->transform()->position(points[k]);
    if (straight) {
      glm::vec3 d = points[k + 1] - points[k];
      float len = glm::length(d);
      // Coincident points give no direction, so the marker keeps its former rotation.
      if (len > 1e-5f) g->transform()->rotation(engine::Quat::LookRotation(d));
      float unit = lengthUnit != 0.0f ? lengthUnit : 1.0f;
      // Scaled from the template and not from the marker's current scale, so redrawing doesn't add
      // up. With a unit of 10 and a template z of 1, a segment of 25 gives z = 2.5; a unit of 0
      // counts as 1.
      g->transform()->localScale({tplScale.x, tplScale.y, tplScale.z * len / unit});
    } else {
      g->transform()->localScale(tplScale);
    }
  }
  // Takes the number of points, not of markers, because the clamp subtracts one for straight
  // markers itself.
  ClampNavigationPathWorldItems(static_cast<int>(points.size()), pool, straight, false);
}

// The map version pools Image components instead of objects, places them in map coordinates and
// stretches them along y instead of z.
void TrafficNavigation::DrawNavigationPathItems(const std::vector<glm::vec3>& points, MiniMap* map, bool useMapScale,
                                                std::vector<Ref<engine::ui::Image>>& pool, const GameObject* prefab,
                                                float lengthUnit, bool straight) {
  if (!prefab || !map) return;
  engine::Transform* parent = map->NavigationItemParent();
  int count = MarkerCount(points.size(), straight);
  glm::vec3 tplScale = prefab->transform()->localScale();
  float zoom = map->scale;
  float s = useMapScale ? zoom : 1.0f;
  for (int i = 0; i < count; ++i) {
    size_t k = static_cast<size_t>(i);
    if (k >= pool.size()) pool.emplace_back();
    if (!pool[k]) {
      GameObject* g = engine::Instantiate(prefab, parent, false);
      auto* image = g ? g->GetComponent<engine::ui::Image>() : nullptr;
      if (!image) {
        engine::Debug::LogError("TrafficNavigation: the map marker template '" + prefab->name() + "' has no Image");
        if (g) DestroyObject(g);
        pool.pop_back();
        return;
      }
      pool[k] = image;
    }
    engine::ui::Image* image = pool[k].get();
    GameObject* g = image->gameObject();
    if (!g->activeSelf()) g->SetActive(true);
    if (g->transform()->parent() != parent) g->transform()->SetParent(parent, true);
    auto* rt = g->rectTransform();
    glm::vec2 at = map->WorldToMapPosition(points[k]);
    if (rt) rt->anchoredPosition3D({at.x, at.y, 0.0f});
    else g->transform()->localPosition({at.x, at.y, 0.0f});
    if (straight) {
      glm::vec3 d = points[k + 1] - points[k];
      float unit = lengthUnit != 0.0f ? lengthUnit : 1.0f;
      g->transform()->localRotation(map->WorldForwardToMapUp(d));
      // The length follows the zoom in either case, while useMapScale decides only about the
      // thickness. At zoom 2, a segment of 20 with a unit of 10 and a template scale of 1 gets y =
      // 4; x is 2 with the flag and 1 without.
      g->transform()->localScale({tplScale.x * s, tplScale.y * zoom * glm::length(d) / unit, tplScale.z * s});
    } else {
      g->transform()->localScale(tplScale * s);
    }
  }
  ClampNavigationPathItems(static_cast<int>(points.size()), pool, straight, false);
}

// Hides or destroys the entries past those a route of pointCount points needs: with 4 points, a
// straight pool of 6 keeps 0 to 2 and loses 3 to 5. A count of 0 covers the whole pool. The index
// advances only past hidden entries, since an erase moves the next one into place.
void TrafficNavigation::ClampNavigationPathWorldItems(int pointCount, std::vector<Ref<GameObject>>& pool,
                                                      bool straight, bool destroyFlag) {
  size_t first = static_cast<size_t>(std::max(0, straight ? pointCount - 1 : pointCount));
  for (size_t i = first; i < pool.size();) {
    GameObject* g = pool[i].get();
    if (!g) {
      pool.erase(pool.begin() + static_cast<long>(i));  // destroyed elsewhere
      continue;
    }
    if (destroyFlag) {
      DestroyObject(g);
      pool.erase(pool.begin() + static_cast<long>(i));
      continue;
    }
    if (g->activeSelf()) g->SetActive(false);
    ++i;
  }
}

// Unlike the world version, it leaves empty slots in the pool when only hiding; the next draw that
// reaches them fills them again.
void TrafficNavigation::ClampNavigationPathItems(int pointCount, std::vector<Ref<engine::ui::Image>>& pool,
                                                 bool straight, bool destroyFlag) {
  size_t first = static_cast<size_t>(std::max(0, straight ? pointCount - 1 : pointCount));
  for (size_t i = first; i < pool.size();) {
    engine::ui::Image* image = pool[i].get();
    if (destroyFlag) {
      if (image) DestroyObject(image->gameObject());
      pool.erase(pool.begin() + static_cast<long>(i));
      continue;
    }
    if (image && image->gameObject()->activeSelf()) image->gameObject()->SetActive(false);
    ++i;
  }
}
