#pragma once
// Lists of live UI components (enabled canvases, layouts, event systems).
// A list belongs to one runtime world: a new world (Runtime::Init) starts
// it empty, so no entry outlives the objects of the world it came from.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace engine::ui::detail {

template <class T>
class WorldList {
 public:
  std::vector<T*>& items() {
    uint64_t w = Runtime::worldId();
    if (w != world_) {
      items_.clear();
      world_ = w;
    }
    return items_;
  }
  void Add(T* p) {
    auto& v = items();
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
  }
  void Remove(T* p) { std::erase(items(), p); }

 private:
  std::vector<T*> items_;
  uint64_t world_ = 0;
};

}  // namespace engine::ui::detail
