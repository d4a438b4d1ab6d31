#pragma once
// A ticker that shows its info panels one after the other, each shown and
// hidden with an older named tween, and scrolls again after a random pause.
// States: idle (counting down to the next automatic scroll), delayed (a
// requested start counting down), scrolling, ending (the last hide, past the
// last panel), and still (one random panel, no per-frame step).
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

class UITween;

class ScrollInfo : public engine::Behaviour {
  KELVOR_TYPE(ScrollInfo, engine::Behaviour)

 public:
  engine::Ref<engine::RectTransform> root;
  std::vector<engine::Ref<UITween>> infoScrollTween;
  int loopInfoCount = -1;  // passes per scroll; -1 without end
  int currentLoopInfoLeftCount = -1;
  int currentInfoIndex = 0;
  float infoSingleDuration = 2.0f;
  float infoTweenDuration = 1.0f;
  float nextInfoLeftTime = 0.0f;
  float currentPercentPosition = 0.0f;
  bool isScroll = false;
  float showDelayTimeLeft = -1.0f;  // -20: no delayed start pending
  float randomShowScrollLeft = 0.0f;
  glm::vec2 randomShowScrollRandom{4.0f, 6.0f};
  bool stateThereAnyway = false;
  // Declared for the scene data; nothing reads them.
  engine::Ref<engine::RectTransform> infosRoot;
  float movePercentSpeed = 0.0f, positionLerpLow = 0.0f, positionLerpHeigth = 0.0f;
  glm::vec3 tempTargetPosition{0.0f};

  void BeginScorll();
  void BeginScorllWithDelay(float delayTime);
  void EndScroll();
  void PauseScroll() { isScroll = false; }
  void ResumeScroll() { isScroll = true; }
  void ShowNextInfo();
  void HideAll();
  // Shows or hides one panel; answers the seconds the move takes (0 without
  // tween or for an index outside the panels).
  float ToggleInfo(int targetIndex, bool showFlag, bool withTween);

  void Start() override;
  void Update() override;

 private:
  int count() const { return static_cast<int>(infoScrollTween.size()); }
  void ScaleRoot(float s);
};
