#pragma once
// Screen orientation of the promotion windows. The game runs in its own
// orientation settings; a promotion window is laid out for portrait or for
// landscape and may want the screen in another orientation while it shows.
//
// - ScreenOrientationConfig: one orientation with the four auto-rotation
//   permissions, and the snapshot of the game's own settings (taken once).
// - VantorOrientationManager: applies a configuration to the screen. An
//   auto-rotating configuration first turns the screen to one fixed,
//   permitted orientation (the device's when it can) and hands over to
//   auto-rotation only once the device is turned to another permitted one.
// - VantorCanvasOrientation: keeps a window's canvas layout in the screen's
//   direction and, when asked, applies the window's own configuration while
//   the window is enabled and the game's one when it is disabled.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/ScreenRotation.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {
class CanvasScaler;
}

namespace VantorSystem {

using engine::DeviceOrientation;
using engine::ScreenOrientation;

struct ScreenOrientationConfig {
  KELVOR_STRUCT(ScreenOrientationConfig)

  // The game's settings at start-up; unnamed (auto-rotation, nothing
  // permitted) until InitOrientationConfig takes the snapshot.
  static ScreenOrientationConfig initOrientationConfig;

  std::string name;
  ScreenOrientation orientation = ScreenOrientation::AutoRotation;
  bool autorotateToLandscapeRight = false;
  bool autorotateToLandscapeLeft = false;
  bool autorotateToPortrait = false;
  bool autorotateToPortraitUpsideDown = false;

  // More than one permission.
  bool CheckIsAutoRotation() const;
  // The screen's current state (orientation 5 when more than one permission is on).
  static ScreenOrientationConfig GetOrientationConfig();
  static ScreenOrientationConfig& InitOrientationConfig();
  // 2 -> 1; 3, 4 -> 3; any other value (1 too) -> the current screen direction.
  static ScreenOrientation ClampScreenDirectionType(ScreenOrientation o);
  std::string ToString() const;
};

class VantorOrientationManager : public engine::Behaviour {
  KELVOR_TYPE(VantorOrientationManager, engine::Behaviour)

 public:
  static inline engine::WorldFlag firstInit{true};  // true until made in this world
  ScreenOrientationConfig oldInitOrientationConfig;
  ScreenOrientationConfig target;
  ScreenOrientation preOrientation = ScreenOrientation::AutoRotation;
  ScreenOrientation tempOrientation = ScreenOrientation::AutoRotation;
  bool needCheckScreenRotation = false;
  bool hasSetAutoRotation = false;
  bool allowPortraitUpsideDown = true;

  // Made once per run, on a persistent object named after the class.
  static VantorOrientationManager* Instance();
  static void ResetStatics();
  static const char* GetTargetName() { return "VantorOrientationManager"; }
  void RenameInstance() { gameObject()->name(GetTargetName()); }

  // ------------------------------------------------------------ queries
  // Inside the editor: landscape right when the screen is wider than high, else portrait.
  static ScreenOrientation screenOrientation();
  static ScreenOrientation screenDirection();  // 3 for 3 and 4, else 1
  static DeviceOrientation deviceOrientation();
  // The device's orientation when it is 1 to 4, else the screen's.
  static int deviceDirection();
  static bool GetTargetScreenDirection(int deviceOrientation, ScreenOrientation& direction);
  static bool CheckIsAvailableOrientation(int orientation, const ScreenOrientationConfig& config);
  // Turns the screen; a device that shows no upside-down portrait when asked
  // switches the allowance off for good.
  static void SetScreenOrientationAndCheckUpsideDown(ScreenOrientation o, bool& allowance);

  // ------------------------------------------------------------ applying
  void SetOrientationConfig(const ScreenOrientationConfig& config);
  void SetOrientationConfig(ScreenOrientation orientation, bool landscapeRight, bool landscapeLeft, bool portrait,
                            bool portraitUpsideDown);
  void SetToInitOrientationConfig() { SetOrientationConfig(oldInitOrientationConfig); }
  std::string GetTargetConfigInfo() const;

  void Update() override;
  void OnDestroy() override;
};

class VantorCanvasOrientation : public engine::Behaviour {
  KELVOR_TYPE(VantorCanvasOrientation, engine::Behaviour)

 public:
  bool showDebugLog = false;
  engine::ui::UIEvent<> _canvasOrientationChangeEvent;
  std::vector<engine::Ref<engine::GameObject>> portraitStateItems;
  std::vector<engine::Ref<engine::GameObject>> landscapeStateItems;
  bool inChangeCanvasOrientation = false;
  bool detectCanvasOrientation = true;
  float detectCanvasOrientationDelay = 1.0f;
  float detectCanvasOrientationLeft = 0.5f;
  bool setDeviceOrientation = false;
  engine::Ref<engine::ui::CanvasScaler> _rootCanvasScaler;
  engine::Ref<engine::Transform> _rootParentItem;
  ScreenOrientationConfig targetScreenOrientation;

  engine::ui::CanvasScaler* rootCanvasScaler();
  // 1 when the reference width is smaller than the height, else 3 (square: landscape).
  ScreenOrientation canvasDirection();
  static ScreenOrientation screenDirection() { return VantorOrientationManager::screenDirection(); }
  static int deviceDirection() { return VantorOrientationManager::deviceDirection(); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void CheckCanvasOrientation();
  void SetCanvasToOrientation(ScreenOrientation target);
  void SetScreenStateItems();
  void SetScreenStateItems(ScreenOrientation direction);
  void TriggerOrientationChangeEvent() { _canvasOrientationChangeEvent.Invoke(); }
  void ChangeDeviceToTargetScreenOrientation();
  void ChangeDeviceBackToScreenOrientation();

 private:
  engine::Coroutine SetCanvasOrientation(ScreenOrientation target);
};

}  // namespace VantorSystem
