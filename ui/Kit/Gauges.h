#pragma once
// Bars and gauges: a partly filled image (FillImage), a fill that eases to a
// target (FillLerp), a progress bar that steps toward its target and drives
// fill, position, rotation, scale, alpha and colour indicators (ProcessBar),
// and a display of up to three bars with value texts (PropertyDisplayer).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"

class FillImage : public engine::Behaviour {
  KELVOR_TYPE(FillImage, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Mask> mask;
  engine::Ref<engine::ui::Image> maskImage;
  float offsetMul = 0.8f;  // the fill of the full value
  float targetProcess = 0.0f;

  void ChangeValue(float _value);
  // Editing tool: the mask and image of the own object.
  void Reset();

 private:
  bool warned_ = false;
};

class FillLerp : public engine::Behaviour {
  KELVOR_TYPE(FillLerp, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Image> image;
  float targetValue = 0.0f;
  float changeSpeed = 0.0f;
  void Update() override;
};

class ProcessBar : public engine::Behaviour {
  KELVOR_TYPE(ProcessBar, engine::Behaviour)

 public:
  float currentProces = -1.0f;  // below 0: nothing shown yet
  float targetProcess = 0.0f;
  bool withoutTween = false;
  bool useLerp = false;
  float tweenMoveSpeed = 100.0f;
  float unit = 0.001f;
  engine::Ref<engine::ui::Image> slotImage;
  engine::Ref<engine::Transform> positionIndicator;
  glm::vec3 startPosition{0.0f}, endPosition{0.0f};
  engine::Ref<engine::Transform> rotationIndicator;
  glm::vec3 startEuler{0.0f}, endEuler{0.0f};
  engine::Ref<engine::Transform> scaleIndicator;
  glm::vec3 startScale{0.0f}, endScale{0.0f};
  engine::Ref<engine::ui::Image> colorIndication;
  engine::Color startColor{0, 0, 0, 0}, endColor{0, 0, 0, 0};
  engine::Ref<engine::ui::CanvasGroup> canvasGroupAlphaIndication;
  glm::vec2 alphaValues{0.0f, 1.0f};

  void Fill(float value);
  void FreshProcess();
  void ShowProcess(float value);
  static void Fill(ProcessBar* bar, float value);
  static void Fill(const std::vector<engine::Ref<ProcessBar>>& bars, float value);

  void Update() override;
};

class PropertyDisplayer : public engine::Behaviour {
  KELVOR_TYPE(PropertyDisplayer, engine::Behaviour)

 public:
  float fullValue = 1.0f;
  std::string headerStr;
  std::string valueStringForamt = "D1";
  std::string _trailStr;
  engine::Ref<engine::ui::Text> maxInfoText;
  engine::Ref<ProcessBar> max;
  engine::Ref<engine::ui::Text> targetInfoText;
  engine::Ref<ProcessBar> target;
  engine::Ref<engine::ui::Text> currentInfoText;
  engine::Ref<ProcessBar> current;

  std::string trailStr() const;
  void trailStr(std::string value) { _trailStr = std::move(value); }
  void Fill(float currentValue);
  void Fill(float currentValue, float targetValue);
  void Fill(float currentValue, float targetValue, float maxValue);
  void FillInfoValue(engine::ui::Text* text, float value);
  void Fill(ProcessBar* bar, float value);

  static std::string ValueToStringWithFormatCheck(float value, const std::string& valueFormat);
  static bool RequireIntFormat(const std::string& valueFormat);
  using List = std::vector<engine::Ref<PropertyDisplayer>>;
  static void SetFullValue(const List& displays, float fullValue);
  static void Fill(const List& displays, float currentValue);
  static void Fill(const List& displays, float currentValue, float targetValue);
  static void Fill(const List& displays, float currentValue, float targetValue, float maxValue);

 private:
  float Ratio(float value) const;
};
