#include "promotion/VantorMoreGamesList.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

namespace VantorSystem {

engine::Ref<VantorMoreGamesList> VantorMoreGamesList::_instance;

VantorMoreGamesList* VantorMoreGamesList::Instance() {
  if (!_instance) {
    if (auto* found = engine::FindObjectOfType<VantorMoreGamesList>(true)) {
      _instance = found;
    } else {
      engine::GameObject* go = engine::GameObject::Create("VantorMoreGamesList");
      engine::Object::DontDestroyOnLoad(go);
      _instance = go->AddComponent<VantorMoreGamesList>();
    }
  }
  return _instance.get();
}

void VantorMoreGamesList::OnDestroy() {
  if (_instance.get() == this) _instance.reset();
}

void VantorMoreGamesList::InitWithCheckTimeout() {
  engine::Debug::Log("InitWithCheckTimeout,  maxTimeoutDuratio " + engine::ToString(maxTimeoutDuration));
  startTime_ = engine::Time::realtimeSinceStartupAsDouble();
  timeout_ = maxTimeoutDuration;
}

bool VantorMoreGamesList::readyToShow() { return false; }

void VantorMoreGamesList::ShowAndCheckAfterTimeout(std::function<void()> showSuccessCallback,
                                                   std::function<void()> showFailCallback, bool, bool) {
  success_ = std::move(showSuccessCallback);
  fail_ = std::move(showFailCallback);
  if (readyToShow()) {
    Close(true);
    return;
  }
  double now = engine::Time::realtimeSinceStartupAsDouble();
  if (timeout_ > 0.0f && startTime_ >= 0.0 && now < startTime_ + timeout_) {
    engine::Debug::Log("VantorMoreGamesList: the game list is not ready; waiting for the time-out");
    waiting_ = true;
    return;
  }
  Close(false);
}

void VantorMoreGamesList::ShowAndCheckRightNow(std::function<void()> showSuccessCallback,
                                               std::function<void()> showFailCallback, bool) {
  success_ = std::move(showSuccessCallback);
  fail_ = std::move(showFailCallback);
  Close(readyToShow());
}

void VantorMoreGamesList::Update() {
  if (!waiting_) return;
  if (engine::Time::realtimeSinceStartupAsDouble() >= startTime_ + timeout_) {
    engine::Debug::Log("VantorMoreGamesList: the game list was not ready within the time-out");
    Close(false);
  }
}

void VantorMoreGamesList::Close(bool success) {
  waiting_ = false;
  timeout_ = 0.0f;
  auto s = std::move(success_);
  auto f = std::move(fail_);
  success_ = nullptr;
  fail_ = nullptr;
  try {
    if (success) {
      if (s) s();
    } else if (f) {
      f();
    }
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("VantorMoreGamesList: a close callback failed: ") + e.what());
  }
}

KELVOR_REGISTER(VantorSystem::VantorMoreGamesList) {
  r.Field("maxTimeoutDuration", &VantorSystem::VantorMoreGamesList::maxTimeoutDuration);
}

}  // namespace VantorSystem
