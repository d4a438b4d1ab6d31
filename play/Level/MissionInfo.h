#pragma once
// The Level-mode mission HUD values (MissionInfo: the truck's load and
// capacity, the mission target and progress), the gauge that shows a value
// against a maximum and a target (ImageSlot) and the arrow over the vehicle
// that points at the current target (MissionArrow).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class UITween;
class TrashcanCreator;
class KelvorBehaviourControl;
class TrashcanControl;

class ImageSlot : public engine::Behaviour {
  KELVOR_TYPE(ImageSlot, engine::Behaviour)

 public:
  std::string head;
  std::string middle = "/";
  std::string trail = "t";
  bool onlyShowTotal = false;
  engine::Ref<engine::ui::Text> text;
  std::string strFormat = "f0";
  float maxSlot = 0.0f;
  float targetSlot = 0.0f;
  float currentSlot = 0.0f;
  engine::Ref<engine::ui::Image> currentImage;
  engine::Ref<engine::ui::Image> targetImage;
  engine::Ref<engine::ui::Image> colorChangeImage;
  glm::vec4 normalColor{1.0f}, warningColor{1.0f, 0.0f, 0.0f, 1.0f};
  float currentPercent = 0.0f;
  engine::Ref<engine::ui::Image> targetPoleImage;
  engine::Ref<engine::ui::Image> currentPoleImage;
  glm::vec3 targetPoleStartLocalPosition{0.0f}, targetPoleEndLocalPosition{0.0f};
  engine::Ref<engine::ui::Image> warningImage;
  float warningTimeLeft = 2.0f;
  engine::Ref<UITween> warningTween;
  glm::vec2 warningFillValue{2.0f, 2.0f};

  void Init(float max, float target);
  void FreshInfo(float currentValue);
  void ToggleWarning(bool warnFlag);
  // "f0".."f9": fixed point with that many decimals, C locale.
  std::string FormatValue(float v) const;

  void Start() override;
  void Update() override;
};

class MissionInfo : public engine::Behaviour {
  KELVOR_TYPE(MissionInfo, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Text> infoText;
  float missionTargetValue = 0.0f;
  float missionCurrentValue = 0.0f;
  engine::Ref<ImageSlot> missionImageSlot;
  float kelvorFullCapacityValue = 0.0f;
  float kelvorCurrentTrashWeightValue = 0.0f;
  engine::Ref<ImageSlot> kelvorImageSlot;
  engine::Ref<TrashcanCreator> currentLevelCreator;
  engine::Ref<KelvorBehaviourControl> carTarget;

  void Init();
  void SetTrashCurrentWeightChange(float add, float duration, float delay);
  void SetTrashCurrentWeightChange(float add) { SetTrashCurrentWeightChange(add, 0.0f, 0.0f); }
  void SetMissionCurrentWeightChange(float add, float duration, float delay);
  void SetMissionCurrentWeightChange(float add) { SetMissionCurrentWeightChange(add, 0.0f, 0.0f); }
  bool HaveEngoughtEmptySpace(const TrashcanControl* can) const;
  bool CheckWin();
  void RecivedKelvor(const engine::Notification& n);

  void Awake() override;
  void OnDestroy() override;

 private:
  void FeedLoad();
  void FeedMission();
  engine::Tween loadTween_, missionTween_;
};

class MissionArrow : public engine::Behaviour {
  KELVOR_TYPE(MissionArrow, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::GameObject> arrow;
  glm::vec3 angleOffset{0.0f};
  float value1 = 15.0f;
  float value2 = 20.0f;
  bool show = true;
  glm::vec3 point{0.0f}, point2{0.0f};
  engine::Ref<TrashcanCreator> mission;
  glm::vec2 distanceRange{10.0f, 1000.0f};
  bool isInLevelMode = false;
  engine::Ref<engine::GameObject> missionTarget;

  void Start() override;
  void LateUpdate() override;
};
