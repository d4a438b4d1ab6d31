#pragma once
// Small garage components: the badges that show what can be done now
// (`GarageUnlockCheck`), the display model's turn by drag and by itself
// (`CarTouchRota`), the camera orbit (`CameraTouchCtrl`) and the shake button
// (`BuYcarShakeButton`). Both turns go back to their start angles on
// "ResetCamera". Drags are the touch axes "TX" and "TY".
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/Data/GDERecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/EventSystem.h"
#include "services/SDKComponent.h"

class Garage;

class GarageUnlockCheck : public SDKComponent {
  KELVOR_TYPE(GarageUnlockCheck, SDKComponent)

 public:
  engine::Ref<Garage> targetGarage;
  engine::Ref<engine::GameObject> paintUnlockAvailable, tyreUnlockAvailable, vinylslockAvailable, upgradeAvailable,
      buyCarAvailable, dailyAvailable;
  float freshInterval = 0.2f;
  float freshLeftTime = 0.0f;
  int preCoinCount = -1;
  std::shared_ptr<GDEUserDataData> userData;
  std::shared_ptr<GDECarData> preCarData;

  void Update() override;
  void FreshState();
  static bool CheckItemUnlock(const std::vector<std::shared_ptr<GDEItemData>>& items, int coinCount);
  static bool CheckUpgrade(const std::shared_ptr<GDECarData>& car, int coinCount);
  static bool CheckBuyCar(const std::vector<std::shared_ptr<GDECarData>>& cars, int coinCount);
  static bool CheckDailyShow();
};

class CarTouchRota : public engine::Behaviour {
  KELVOR_TYPE(CarTouchRota, engine::Behaviour)

 public:
  float speed = 0.5f;
  glm::vec3 angle{0.0f};
  glm::vec3 nowAngle{0.0f};
  glm::vec3 oldAngle{0.0f};
  bool useAutoRota = true;
  bool canRota = true;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void ResetCamera(const engine::Notification&);
  void Turn(float dt, float tx);
};

class CameraTouchCtrl : public engine::Behaviour {
  KELVOR_TYPE(CameraTouchCtrl, engine::Behaviour)

 public:
  float speed = 0.5f;
  glm::vec3 angle{0.0f};
  glm::vec3 nowAngle{0.0f};
  glm::vec3 oldAngle{0.0f};
  glm::vec2 verticalLimit{5.0f, 80.0f};
  glm::vec2 horizontalAngleLimit{0.0f, 360.0f};
  float autoRotationSpeed = 3.0f;
  float xInput = 0.0f;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void ResetCamera(const engine::Notification&);
  void Orbit(float dt, float tx, float ty);
};

class BuYcarShakeButton : public engine::Behaviour {
  KELVOR_TYPE(BuYcarShakeButton, engine::Behaviour)

 public:
  void Shake();
};

// The touch axes "TX" and "TY" of the garage: a drag on this rectangle holds
// them at the pointer's movement per frame (in pixels scaled to a 1280-wide
// screen, divided by the frame time, so a turn follows the finger at any frame
// rate); they fall back to 0 when the drag stops.
class TouchAxisArea : public engine::Behaviour,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler {
  KELVOR_TYPE(TouchAxisArea, engine::Behaviour)

 public:
  float scale = 0.05f;  // axis units per pixel of movement in a frame

  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  bool held_ = false;
  int frame_ = -1;
};

namespace engine::ui {
class Image;
class Sprite;
}  // namespace engine::ui

// One dot per truck of the garage; the current truck's dot is highlighted, and
// locked trucks have dots of their own.
class PagePoint : public engine::Behaviour {
  KELVOR_TYPE(PagePoint, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Sprite> choosePoint, chooselockCarPoint, noChoosePoint, noChoosePoint2;
  std::vector<engine::Ref<engine::ui::Image>> points;
  float xDistance = 10.0f;
  float yDistance = 0.0f;
  glm::vec2 positionOffset{0.0f};
  int maxNum = 5;
  bool freashPositionInRuntime = false;
  glm::vec4 color{1.0f};
  int nowIndex = 0;

  void Start() override;
  void Update() override;
  void Creat();
  void FreashPosition();
  void FreshPointIdex();
  void FreashPoint();
  void RandomIndex();
};
