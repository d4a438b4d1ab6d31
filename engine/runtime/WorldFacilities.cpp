#include "engine/runtime/WorldFacilities.h"

namespace engine {

WorldFacilities* WorldFacilities::current_ = nullptr;

size_t WorldFacilities::NextSlot() {
  static size_t next = 0;
  return next++;
}

size_t WorldFacilities::count() { return current_ ? current_->made_.size() : 0; }

void* WorldFacilities::Make(size_t id, Maker make) {
  if (!current_) current_ = new WorldFacilities();
  // Made before it is filed: a constructor may ask for the states it builds on.
  Holder h = make();
  WorldFacilities& w = *current_;
  if (id >= w.slots_.size()) w.slots_.resize(id + 1, nullptr);
  w.slots_[id] = h.ptr;
  w.made_.push_back(h);
  w.madeIds_.push_back(id);
  return h.ptr;
}

WorldFacilities::~WorldFacilities() {
  // The last made first. A state is out of its slot while it is destroyed
  // (Find answers null); states made meanwhile are destroyed in turn.
  while (!made_.empty()) {
    Holder h = made_.back();
    const size_t id = madeIds_.back();
    made_.pop_back();
    madeIds_.pop_back();
    if (id < slots_.size() && slots_[id] == h.ptr) slots_[id] = nullptr;
    h.destroy(h.ptr);
  }
}

void WorldFacilities::internalBegin() {
  internalEnd();
  current_ = new WorldFacilities();
}

void WorldFacilities::internalEnd() {
  // current_ stays set while the states go: one may still ask for another.
  if (!current_) return;
  delete current_;
  current_ = nullptr;
}

}  // namespace engine
