#pragma once
// The one owner of facility state per runtime world. A facility that keeps
// state for the world it serves (the tween manager, the physics world, the
// UI lists, a widget registry) asks for it here instead of keeping a
// function-local singleton:
//
//   struct MyState { std::vector<Thing*> things; ~MyState() { ... } };
//   auto& s = WorldFacilities::Get<MyState>();   // made on first use
//
// Runtime::Init starts a world's owner and Runtime::Shutdown ends it, after
// every object of the world was destroyed: each state is destroyed then, the
// last made first, so a state made on top of another (the wheels on the
// physics world) goes before it. A state removes the frame hooks it added in
// its destructor. Used outside a world (before the first Init or after a
// Shutdown), the states are kept until the next Init or Shutdown ends them.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class WorldFacilities {
 public:
  // The state T of the current world, default-constructed on first use.
  template <class T>
  static T& Get() {
    const size_t id = SlotOf<T>();
    if (WorldFacilities* w = current_; w && id < w->slots_.size() && w->slots_[id])
      return *static_cast<T*>(w->slots_[id]);
    return *static_cast<T*>(Make(id, [] { return Holder(new T(), [](void* p) { delete static_cast<T*>(p); }); }));
  }
  // The state T if the current world has made one; never makes one (for
  // leaving: a component that unregisters at its end).
  template <class T>
  static T* Find() {
    const size_t id = SlotOf<T>();
    WorldFacilities* w = current_;
    return w && id < w->slots_.size() ? static_cast<T*>(w->slots_[id]) : nullptr;
  }
  // The number of states the current world holds.
  static size_t count();

  // Called by the runtime: Init ends the owner in use and starts a new one,
  // Shutdown ends it.
  static void internalBegin();
  static void internalEnd();

  WorldFacilities(const WorldFacilities&) = delete;
  WorldFacilities& operator=(const WorldFacilities&) = delete;

 private:
  struct Holder {
    Holder(void* p, void (*d)(void*)) : ptr(p), destroy(d) {}
    void* ptr;
    void (*destroy)(void*);
  };
  using Maker = Holder (*)();

  WorldFacilities() = default;
  ~WorldFacilities();

  template <class T>
  static size_t SlotOf() {
    static const size_t id = NextSlot();
    return id;
  }
  static size_t NextSlot();
  static void* Make(size_t id, Maker make);

  std::vector<void*> slots_;     // by slot id; null: not made in this world
  std::vector<Holder> made_;     // in the order made
  std::vector<size_t> madeIds_;  // the slot of each entry of made_
  static WorldFacilities* current_;
};

}  // namespace engine
