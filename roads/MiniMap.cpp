#include "roads/MiniMap.h"

#include <cmath>

#include "engine/core/Maths.h"

engine::Ref<MiniMap> MiniMap::single;

void MiniMap::OnEnable() { single = this; }

void MiniMap::ClearPoints() {
  for (auto& img : pointImages)
    if (engine::GameObject* g = img.get()) engine::Object::Destroy(g);
  pointImages.clear();
}
void MiniMap::OnDestroy() {
  if (single.get() == this) single.reset();
}

glm::vec2 MiniMap::WorldToMapPosition(const glm::vec3& w) const {
  return glm::vec2(w.x + centeroffset.x, w.z + centeroffset.y) * scale;
}

glm::quat MiniMap::WorldForwardToMapUp(const glm::vec3& d) const {
  if (glm::length(glm::vec2(d.x, d.z)) < 1e-6f) return engine::Quat::identity();
  float angle = std::atan2(-d.x, d.z) * engine::Maths::Rad2Deg;
  return engine::Quat::AngleAxis(angle, glm::vec3(0, 0, 1));
}

engine::Transform* MiniMap::NavigationItemParent() {
  if (navigationItemParent_) return navigationItemParent_.get();
  engine::Transform* beside = mapImageRoot ? mapImageRoot->parent() : nullptr;
  if (!beside) beside = transform();
  if (engine::Transform* found = beside->Find("NavigationItemGroup")) {
    navigationItemParent_ = found;
    return found;
  }
  auto* g = engine::GameObject::Create("NavigationItemGroup", gameObject()->scene(), true);
  g->transform()->SetParent(beside, false);
  g->layer(gameObject()->layer());
  navigationItemParent_ = g->transform();
  return g->transform();
}

KELVOR_REGISTER(MiniMap) {
  r.Field("mapImageRoot", &MiniMap::mapImageRoot).Field("scale", &MiniMap::scale).Field("centeroffset", &MiniMap::centeroffset)
      .Field("pointImages", &MiniMap::pointImages);
}
