#include "promotion/VantorSystemManagers.h"

#include "engine/platform/Platform.h"
#include "engine/runtime/Scene.h"
#include "promotion/ServerConnector.h"
#include "promotion/VantorDebug.h"

KELVOR_REGISTER_AS(VantorSystem::VantorSystemManagers, "VantorSystemManagers") {
  r.Field("debugFlag", &VantorSystem::VantorSystemManagers::debugFlag)
      .Field("simulateInstallInEditor", &VantorSystem::VantorSystemManagers::simulateInstallInEditor)
      .Field("simulateInstallPercent", &VantorSystem::VantorSystemManagers::simulateInstallPercent);
}

namespace VantorSystem {

namespace {
engine::Ref<VantorSystemManagers>& InstanceRef() {
  static engine::Ref<VantorSystemManagers> instance;
  return instance;
}
}  // namespace

VantorSystemManagers* VantorSystemManagers::Instance() {
  auto& ref = InstanceRef();
  if (ref) return ref.get();
  if (auto* found = engine::FindObjectOfType<VantorSystemManagers>()) {
    ref = engine::Ref<VantorSystemManagers>(found);
    return found;
  }
  auto* go = engine::GameObject::Create("VantorSystemManagers");
  auto* manager = go->AddComponent<VantorSystemManagers>();
  ref = engine::Ref<VantorSystemManagers>(manager);
  return manager;
}

void VantorSystemManagers::Awake() {
  auto& ref = InstanceRef();
  if (!ref) ref = engine::Ref<VantorSystemManagers>(this);
  SetDebug();
  engine::Object::DontDestroyOnLoad(gameObject());
}

void VantorSystemManagers::OnDestroy() {
  auto& ref = InstanceRef();
  if (ref.get() == this) ref = engine::Ref<VantorSystemManagers>();
}

const std::string& VantorSystemManagers::bundle() {
  if (_bundle.empty()) _bundle = engine::Platform::applicationId();
  return _bundle;
}

VantorPlatformType VantorSystemManagers::platform() {
  if (_platform == VantorPlatformType::Unknown) _platform = DetectVantorPlayformType();
  return _platform;
}

VantorPlatformType VantorSystemManagers::DetectVantorPlayformType() {
  return engine::Platform::platform() == engine::PlatformKind::IOS ? VantorPlatformType::IOS
                                                                   : VantorPlatformType::Android;
}

void VantorSystemManagers::SetDebug() { SetDebug(debugFlag); }

void VantorSystemManagers::SetDebug(bool flag) { VantorDebug::SetDebug(flag); }

bool VantorSystemManagers::inActioning() const { return ServerConnector::inActioning; }

}  // namespace VantorSystem
