/*
 * Finds the components of a GameObject that implement a handler interface H and calls one of its
 * methods on them. ExecuteHierarchy climbs through GetEventHandler to the nearest object with a
 * handler, then runs Execute on that object alone.
 */
#pragma once
// Template members of the event system (included by EventSystem.h).
#include <vector>

namespace engine::ui {

// Appends to out without clearing it, which is why GetEventHandler empties hs at each level.
template <class H>
void GetHandlers(GameObject* go, std::vector<H*>& out) {
  if (!go) return;
  for (auto& c : go->components()) {
    Component* comp = c.get();
    if (!comp || comp->destroyRequested()) continue;
    if (auto* b = dynamic_cast<Behaviour*>(comp); b && !b->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(comp)) out.push_back(h);
  }
}

template <class H>
bool EventSystem::Execute(GameObject* go, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
  if (!go || !IsAlive(go)) return false;
  std::vector<H*> hs;
  GetHandlers<H>(go, hs);
  if (hs.empty()) return false;
  // Handlers may destroy objects; each one is checked before its call.
  std::vector<Ref<Component>> keep;
  // keep runs parallel to hs: keep[i] turns null once the component behind hs[i] is destroyed, and
  // that call is skipped.
  keep.reserve(hs.size());
  for (H* h : hs) keep.emplace_back(dynamic_cast<Component*>(h));
  for (size_t i = 0; i < hs.size(); ++i)
    if (keep[i]) (hs[i]->*fn)(e);
  return true;
}

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
  std::vector<H*> hs;
  for (GameObject* g = go; g; g = g->parentObject()) {
    hs.clear();
    GetHandlers<H>(g, hs);
    if (!hs.empty()) return g;
  }
  return nullptr;
}

template <class H>
GameObject* EventSystem::ExecuteHierarchy(GameObject* go, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
  GameObject* target = GetEventHandler<H>(go);
  if (!target) return nullptr;
  Ref<GameObject> keep(target);
  Execute<H>(target, e, fn);
  return keep.get();  // null when the handler destroyed it
}

}  // namespace engine::ui
