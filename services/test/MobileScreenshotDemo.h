#pragma once
// The photo album's development scene: buttons for the manager's capture
// calls (the screen, one camera, a list of cameras) and for wiping the
// album, with a clock to the millisecond so that pictures taken in a row can
// be told apart. Escape quits.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"

class MobileScreenshotDemo : public engine::Behaviour {
  KELVOR_TYPE(MobileScreenshotDemo, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Button> screenshotSingleCameraButton;
  engine::Ref<engine::ui::Button> screenshotCameraListButton;
  engine::Ref<engine::ui::Button> screenshotUIButton;
  std::vector<engine::Ref<engine::Camera>> cameraList;
  engine::Ref<engine::ui::Text> timeText;

  void Update() override;
  void GetScreenshot();
  void GetScreenshotWithSingleCamera(int index);
  void GetScreenshotWithCameraList();
  void ClearAllScreenshots();
};
