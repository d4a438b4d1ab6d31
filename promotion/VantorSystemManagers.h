#pragma once
// The controller of the promotion library. For now only what the protocol,
// cache, saved-record and platform layers need of it: the single instance,
// the platform and bundle sent to the server, the log switch and the
// editor's install simulation. Start-up, lists, downloads, events and the
// promotion surfaces are added to this class later.
#include <string>

#include "engine/core/GameObject.h"
#include "promotion/VantorTypes.h"

namespace VantorSystem {

class VantorSystemManagers : public engine::Behaviour {
  KELVOR_TYPE(VantorSystemManagers, engine::Behaviour)

 public:
  // The manager found in the loaded scenes, else a new one on an object
  // named after the class that survives scene loads.
  static VantorSystemManagers* Instance();

  bool debugFlag = false;
  bool simulateInstallInEditor = false;
  float simulateInstallPercent = 0.25f;

  void Awake() override;
  void OnDestroy() override;

  // Application id sent to the server; the application's own id when empty.
  const std::string& bundle();
  void bundle(std::string value) { _bundle = std::move(value); }
  // Platform sent to the server; detected on the first reading.
  VantorPlatformType platform();
  void platform(VantorPlatformType value) { _platform = value; }
  static VantorPlatformType DetectVantorPlayformType();

  void SetDebug();
  static void SetDebug(bool flag);
  bool inActioning() const;

 private:
  std::string _bundle;
  VantorPlatformType _platform = VantorPlatformType::Unknown;
};

}  // namespace VantorSystem
