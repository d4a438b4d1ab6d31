#pragma once
// The gauge of the HUD that shows a value against a maximum and a target:
// a text, fill images, a pole and a warning that blinks in a fill range.
#include <string>

#include "engine/core/GameObject.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class UITween;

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
