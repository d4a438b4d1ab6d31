#pragma once
// The album button: opens the browser and carries the badge of saved
// pictures not looked at yet. The count is kept in the settings store
// ("MobileScreenshotBrowerButton_ElementCount") and survives restarts.
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace MobileScreenshot {

class MobileScreenshotBrowerButton : public engine::Behaviour {
  KELVOR_TYPE(MobileScreenshotBrowerButton, engine::Behaviour)

 public:
  static constexpr const char* kCountKey = "MobileScreenshotBrowerButton_ElementCount";
  static engine::Ref<MobileScreenshotBrowerButton> _instance;
  static int elementCount;

  engine::Ref<engine::Transform> dotFlag;
  engine::Ref<engine::ui::Text> targetElementCountText;
  engine::Ref<engine::RectTransform> rootTransform;

  static MobileScreenshotBrowerButton* Instance() { return _instance.get(); }
  static void AddElementCount(int count);
  // The count becomes count (at least 0), is saved, and the button shows it
  // with its animation.
  static void FreshElementCount(int count);
  void FreshElementCount(bool withoutTween);
  static void ClearElementCount() { FreshElementCount(0); }
  static int GetElementCount();
  static void SetElementCount(int count);
  // Opens the album at the newest picture.
  void ShowScreenshotBrowser();
  // Opens it at the oldest picture not seen yet (the list is newest first,
  // so that is position count - 1), at the newest when none is unseen.
  void ShowScreenshotBrowserWithIndex();

  void Start() override;
  void OnDestroy() override;
};

}  // namespace MobileScreenshot
