#pragma once
// The album browser: a horizontal, endlessly looping carousel with one
// picture a page, made of 2n + 1 recycled page objects (3 by default) that
// jump ahead of the row as it moves. Only the pictures on those pages are
// read (on a worker thread) and kept in memory: a picture that leaves the
// window about the shown page is released, whatever the album holds.
// While the browser shows, the game's time is frozen (a freeze lock).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include "services/album/ScreenshotData.h"

namespace MobileScreenshot {

class MobileScreenshotManager;
class MobileScreenshotScrollView;

// One page of the browser (and the picture of the pop-up).
class MobileScreenshotElement : public engine::Behaviour {
  KELVOR_TYPE(MobileScreenshotElement, engine::Behaviour)

 public:
  engine::Ref<engine::ui::RawImage> image;  // its own raw image when unset
  engine::Ref<MobileScreenshotScrollView> scrollView;
  engine::Ref<MobileScreenshotManager> manager;
  engine::Color emptyColor{0.5f, 0.5f, 0.5f, 1.0f};
  glm::vec3 positionVector{0.0f};
  ScreenshotDataPtr data;

  // Shows a picture; reads again only when it is another picture or the
  // image does not show the picture's current texture yet.
  void Load(const ScreenshotDataPtr& targetData);
  void ReLoad();
  void Clear();
  // The image shows its picture's texture.
  bool showsPicture() const;
  float Width() const;
  float Position() const;
  void Position(float x);
  bool ShowedFlag(const engine::RectTransform* showPosition) const;

  void Awake() override;
};

// The browser's scroll area: a scroll rectangle that also relays its three
// drag events (bound to the browser's drag handlers in the template).
class MobileScreenshotScrollRect : public engine::ui::ScrollRect {
  KELVOR_TYPE(MobileScreenshotScrollRect, engine::ui::ScrollRect)

 public:
  engine::ui::UIEvent<> onBeginDragEvent;
  engine::ui::UIEvent<> onDragEvent;
  engine::ui::UIEvent<> onEndDragEvent;

  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;
};

class MobileScreenshotScrollView : public engine::Behaviour {
  KELVOR_TYPE(MobileScreenshotScrollView, engine::Behaviour)

 public:
  bool setTimeScale = true;
  engine::Ref<MobileScreenshotManager> manager;
  int preLoadCountInSidee = 1;
  // Most pictures kept in memory; -1: the pages' own window (2n + 1).
  int preLoadDataLimit = -1;
  bool loop = true;
  std::vector<ScreenshotDataPtr> dataList;
  std::vector<engine::Ref<MobileScreenshotElement>> screenshotElementList;
  engine::Ref<MobileScreenshotElement> elementPrefab;
  engine::Color elementEmptyColor{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Ref<engine::RectTransform> showPosition;
  float pagesOffset = 10.0f;
  glm::vec3 pageLocalPositionVector{0.0f};
  engine::Ref<engine::RectTransform> pageRoot;
  float targetPagePosition = 0.0f;
  float pageMoveSpeed = 800.0f;
  float pageMoveDuration = 1.0f;
  int loopClampCount = 5;
  engine::Ref<engine::Transform> loadingFlag;
  float rotationSpeed = 180.0f;
  engine::Ref<engine::ui::Button> leftButton;
  engine::Ref<engine::ui::Button> rightButton;
  engine::Ref<engine::GameObject> emptyListTip;
  engine::Ref<engine::ui::Text> pageIndexText;
  std::string pageIndexFormat;
  engine::Ref<engine::ui::ScrollRect> pageScrollRect;
  int _currentDataIndex = 0;
  int _targetDataIndex = 0;
  bool onDraging = false;

  void Load(const std::vector<ScreenshotDataPtr>& list, int showIndex);
  void PageStep(int step) { PageStep(step, false); }
  void PageStep(int step, bool withoutTween);
  void OnBeginDrag();
  void OnDrag() {}
  void OnEndDrag();

  float pageDistance() const;
  float PagePosition() const;
  void PagePosition(float x);
  int CurrentDataIndex() const { return CaculatePageIndex(PagePosition()); }
  void CurrentDataIndex(int v);
  int TargetDataIndex() const { return CaculatePageIndex(targetPagePosition); }
  void TargetDataIndex(int v);
  MobileScreenshotElement* currentElement() const { return Element(CurrentDataIndex()); }
  ScreenshotDataPtr currentData() const { return Data(CurrentDataIndex()); }
  float LimitPosition() const { return pageDistance() * preLoadCountInSidee; }
  MobileScreenshotElement* Element(int index) const;
  ScreenshotDataPtr Data(int index) const;
  static int RepeatIndex(int index, int count);
  int DataIndex(const MobileScreenshotElement* elemet) const;
  int DataIndex(int screenshotElementIndex) const { return DataIndex(Element(screenshotElementIndex)); }
  int CaculatePageIndex(float position) const;
  // The same for a page distance already known (one look-up of the page
  // width a frame).
  static int CaculatePageIndex(float position, float pageDistance);
  bool InPreLoadRange(int index, int showedIndex) const;

  void Init();
  void FreshPagePosition();
  void FreshElementDatas(int targetIndex);
  void FreshIndexTextInfo(int index);
  void ShowPageElement(int targetIndex, bool withoutTween);
  // Pictures of the list that hold a texture or are being read (memory).
  int loadedPictureCount() const;

  void Update() override { FreshPagePosition(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetArrow(engine::ui::Button* b, bool interactable, bool visible);
  // The records this browser asked to read, with their list positions;
  // released when out of the window.
  struct Loaded {
    ScreenshotDataPtr data;
    int index;
  };
  std::vector<Loaded> loaded_;
};

}  // namespace MobileScreenshot
