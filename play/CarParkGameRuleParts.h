#pragma once
// Internal to the play-scene controller: what its source files share
// (CarParkGameRule.cpp: registration, lifecycle and level flow;
// CarParkGameRuleResults.cpp: fail, win and rewards; CarParkGameRuleButtons.cpp;
// CarParkGameRuleTips.cpp: tips and the truck's notifications;
// CarParkGameRuleVehicles.cpp: vehicles, cameras and routes).
#include <functional>
#include <memory>

#include "core/Data/GDERecords.h"
#include "core/Main.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "play/CarParkGameRule.h"

namespace carpark_detail {

using engine::GameObject;
using engine::Ref;

inline void Active(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->SetActive(on);
}
inline void Active(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

inline std::shared_ptr<GDEUserDataData> Profile() { return Main::Sington()->GetUserData(); }

// A delayed call on real time that dies with the controller.
inline void Later(CarParkGameRule* self, float seconds, std::function<void(CarParkGameRule&)> fn) {
  Ref<CarParkGameRule> ref(self);
  engine::Tweens::DelayedCall(seconds, [ref, fn = std::move(fn)] {
    if (CarParkGameRule* c = ref.get()) fn(*c);
  }).SetTarget(self);
}

}  // namespace carpark_detail
