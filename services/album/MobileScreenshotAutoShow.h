#pragma once
// The pop-up that presents a freshly taken picture. Save flies the picture
// into the album button (whose badge then grows by one); discard deletes the
// file and slides the picture away; in the self-hiding mode it saves by
// itself after a while and fades out. While it shows the game's time is
// frozen (a freeze lock held by the pop-up's object, so closing it gives
// back whatever scale the game had asked for). All timing is real time.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "services/album/ScreenshotData.h"

namespace MobileScreenshot {

class MobileScreenshotElement;
class MobileScreenshotBrowerButton;

class MobileScreenshotAutoShow : public engine::Behaviour {
  KELVOR_TYPE(MobileScreenshotAutoShow, engine::Behaviour)

 public:
  bool enableAutoShow = true;
  float autoHideShowDuration = 2.0f;
  float intervalLeft = 0.0f;
  engine::Ref<MobileScreenshotElement> showElement;
  float hideTweenDuration = 0.5f;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  float delayShow = -1.0f;
  bool autoHide = false;
  bool setTimeScale = true;
  engine::Ref<MobileScreenshotBrowerButton> browerButton;
  float maxAnimationLocalScale = 0.25f;
  engine::Ref<engine::RectTransform> animationRoot;
  engine::Ref<engine::RectTransform> animationHidePosition;
  engine::Ref<engine::RectTransform> animationSavePosition;
  engine::Ref<engine::RectTransform> animationSaveInitPosition;
  glm::vec3 initLocalPosition{0.0f};
  glm::vec3 initLocalScale{1.0f};
  std::vector<engine::Ref<engine::GameObject>> buttons;
  engine::Ref<engine::ui::Image> bgMask;
  engine::Color initBgMaskColor;
  glm::vec3 saveAnimationDurationVector{0.4f, 0.25f, 0.75f};
  glm::vec3 saveAnimationRotationValueVector{20.0f, -45.0f, -405.0f};
  engine::Ease saveMoveTweenType = engine::Ease::Linear;

  bool ShowWithCheck(const ScreenshotDataPtr& data);
  void SaveCurrentScreenshot();
  void DiscardCurrentScreenshot();
  void BeginSaveAnimation();
  void BeginHideAnimation(bool saveFlag);
  void HideBgAndButtons();
  void EndAnimation(bool addElementFlag);
  // true: closes now (stopping a flight that is still under way); false:
  // starts the save flight in the self-hiding mode.
  void Hide(bool withoutTween);
  void HideNow() { Hide(true); }
  // The save or discard animation is under way.
  bool animating() const { return animating_; }

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StopAnimations();
  void SetButtonsActive(bool on);
  bool animating_ = false;
  bool started_ = false;
};

}  // namespace MobileScreenshot
