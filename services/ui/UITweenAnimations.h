#pragma once
// Small components that each animate one UI element, configured on their
// scene object, all on real time (they run on while the game is paused):
// anchored position, rotation and scale tweens, a colour along a gradient, a
// text revealed character by character, a colour stepper and a marquee that
// scrolls a text through a window. Each starts when its component starts
// and stops when destroyed; StartTween restarts it from its start value.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

class AnchorPositionAnimation : public engine::Behaviour {
  KELVOR_TYPE(AnchorPositionAnimation, engine::Behaviour)
 public:
  float delay = 0.0f, duration = 1.0f;
  engine::Ref<engine::RectTransform> item;
  glm::vec3 startValue{0.0f}, endValue{0.0f};
  engine::Ease easeType = engine::Ease::Linear;
  int loopCount = -1;
  engine::LoopType loopType = engine::LoopType::Restart;
  void StartTween();
  void EndTween();
  void Start() override { StartTween(); }
  void OnDestroy() override { EndTween(); }
};

class RotationAnimation : public engine::Behaviour {
  KELVOR_TYPE(RotationAnimation, engine::Behaviour)
 public:
  float delay = 0.0f, duration = 1.0f;
  engine::Ref<engine::RectTransform> item;
  glm::vec3 startValue{0.0f}, endValue{0.0f};
  engine::RotateMode rotateMode = engine::RotateMode::Fast;
  engine::Ease easeType = engine::Ease::Linear;
  int loopCount = -1;
  engine::LoopType loopType = engine::LoopType::Restart;
  void StartTween();
  void EndTween();
  void Start() override { StartTween(); }
  void OnDestroy() override { EndTween(); }
};

class ScaleAnimation : public engine::Behaviour {
  KELVOR_TYPE(ScaleAnimation, engine::Behaviour)
 public:
  float delay = 0.0f, duration = 1.0f;
  engine::Ref<engine::RectTransform> item;
  glm::vec3 startValue{1.0f}, endValue{1.0f};
  engine::Ease easeType = engine::Ease::Linear;
  int loopCount = -1;
  engine::LoopType loopType = engine::LoopType::Restart;
  void StartTween();
  void EndTween();
  void Start() override { StartTween(); }
  void OnDestroy() override { EndTween(); }
};

class ColorAnimation : public engine::Behaviour {
  KELVOR_TYPE(ColorAnimation, engine::Behaviour)
 public:
  float delay = 0.0f, duration = 1.0f;
  engine::Ref<engine::ui::Graphic> item;
  float currentValue = 0.0f, startValue = 0.0f, endValue = 1.0f;
  engine::Ease easeType = engine::Ease::Linear;
  int loopCount = -1;
  engine::LoopType loopType = engine::LoopType::Restart;
  engine::Gradient colorGradient;
  void StartTween();
  void EndTween();
  void FreshColor();
  void Start() override { StartTween(); }
  // Its tween goes with it (it would otherwise paint on for ever).
  void OnDestroy() override { EndTween(); }
};

class TextAnimation : public engine::Behaviour {
  KELVOR_TYPE(TextAnimation, engine::Behaviour)
 public:
  float delay = 0.0f;
  engine::Ref<engine::ui::Text> item;
  std::string tipInfo;
  float currentLength = 0.0f;
  float duration = 1.0f;
  float startValue = 0.0f, endValue = 0.0f;
  engine::Ease easeType = engine::Ease::Linear;
  int loopCount = -1;
  engine::LoopType loopType = engine::LoopType::Restart;
  void StartTween();
  void EndTween();
  // The first trunc(currentLength) characters (code points) of tipInfo.
  void FreshText();
  void Start() override { StartTween(); }
  void OnDestroy() override { EndTween(); }
};

class ColorImageAnimation : public engine::Behaviour {
  KELVOR_TYPE(ColorImageAnimation, engine::Behaviour)
 public:
  engine::Ref<engine::ui::Graphic> item;
  float timeInterval = 1.0f;
  float timeIntervalLeft = 0.0f;
  int nowColorIndex = -1;
  std::vector<engine::Color> colors;
  void CheckChangeColor();
  void Start() override { timeIntervalLeft = 0.0f; }
  void Update() override { CheckChangeColor(); }
};

// A text that scrolls through a window and re-enters from the other side.
class ContentScrollAnimation : public engine::Behaviour {
  KELVOR_TYPE(ContentScrollAnimation, engine::Behaviour)
 public:
  enum class Direction : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  static constexpr glm::vec2 centerPivot{0.5f, 0.5f};
  static constexpr float maxDefaultFontSizeRatio = 0.89f;

  engine::Ref<engine::RectTransform> showArea;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::RectTransform> preCheckContent;
  engine::Ref<engine::ui::Text> preCheckContentText;
  Direction direction = Direction::RightToLeft;
  float addtionOffset = 0.0f;
  bool ignoreTimeScale = true;
  float moveSpeed = 300.0f;
  glm::vec2 nowContentPosition{0.0f};
  bool readyToMove = false;
  bool isHorizontal = true;
  int moveDirectonSign = -1;
  glm::vec2 showAreaSize{0.0f}, contentSize{0.0f};
  glm::vec2 moveRange{0.0f};

  void UpdateMoveConfig();
  void MoveStep(float& axisPositionValue) const;
  void CheckTextFontSize();
  void Start() override { UpdateMoveConfig(); }
  void Update() override;
};
