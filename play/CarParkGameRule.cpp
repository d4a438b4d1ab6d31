#include "play/CarParkGameRule.h"

#include "machines/GarbageAnimationControl.h"

engine::Ref<CarParkGameRule> CarParkGameRule::single;

namespace {
[[maybe_unused]] const bool kEnums = [] {
  engine::RegisterEnum<NowControlCarType>("NowControlCarType", {{"none", NowControlCarType::none},
                                                                {"garbagetruck", NowControlCarType::garbagetruck},
                                                                {"loader", NowControlCarType::loader}});
  return true;
}();
}  // namespace

void CarParkGameRule::Awake() {
  single = this;
  SetCurrent(this, this);
}

void CarParkGameRule::OnDestroy() {
  if (single.get() == this) single.reset();
  ClearCurrent(this);
}

GarbageAnimationControl* CarParkGameRule::CurrentMachineQueue() { return garbageAnimationControl.get(); }

KELVOR_REGISTER(CarParkGameRule) { r.Field("nowControlType", &CarParkGameRule::nowControlType); }
