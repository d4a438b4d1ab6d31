#pragma once
// Lists of live components (enabled canvases, layouts, event systems,
// cameras, lights, sprites). A list belongs to one runtime world: it is a
// per-world state of the runtime (WorldFacilities), so no entry outlives the
// world it came from.
#include <algorithm>
#include <vector>

#include "engine/runtime/WorldFacilities.h"

namespace engine::ui::detail {

// The list of one type T; the object itself holds nothing.
template <class T>
class WorldList {
 public:
  std::vector<T*>& items() { return WorldFacilities::Get<Items>().items; }
  void Add(T* p) {
    auto& v = items();
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
  }
  void Remove(T* p) {
    if (Items* s = WorldFacilities::Find<Items>()) std::erase(s->items, p);
  }

 private:
  struct Items {
    std::vector<T*> items;
  };
};

}  // namespace engine::ui::detail
