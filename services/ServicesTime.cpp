#include "services/ServicesTime.h"

#include <algorithm>
#include <vector>

#include "engine/runtime/Time.h"

namespace {
ServicesTime::Locks& Installed() {
  static ServicesTime::Locks l;
  return l;
}
// The stand-in locks: the engine's scale is 0 while any live holder is left.
struct Fallback {
  std::vector<engine::Ref<engine::GameObject>> holders;
  float requested = 1.0f;
  void Apply() {
    std::erase_if(holders, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    engine::Time::timeScale(holders.empty() ? requested : 0.0f);
  }
};
Fallback& F() {
  static Fallback f;
  return f;
}
}  // namespace

void ServicesTime::Install(Locks locks) { Installed() = std::move(locks); }

void ServicesTime::FreezeTime(engine::GameObject* item) {
  if (!item) return;
  if (Installed().freeze) return Installed().freeze(item);
  auto& f = F();
  if (std::none_of(f.holders.begin(), f.holders.end(), [item](auto& r) { return r.get() == item; }))
    f.holders.emplace_back(item);
  f.Apply();
}

void ServicesTime::UnFreezeTime(engine::GameObject* item) {
  if (!item) return;
  if (Installed().unFreeze) return Installed().unFreeze(item);
  auto& f = F();
  std::erase_if(f.holders, [item](auto& r) { return r.get() == item; });
  f.Apply();
}

float ServicesTime::scale() {
  if (Installed().scale) return Installed().scale();
  F().Apply();
  return F().holders.empty() ? F().requested : 0.0f;
}

void ServicesTime::scale(float value) {
  if (Installed().setScale) return Installed().setScale(value);
  F().requested = value;
  F().Apply();
}
