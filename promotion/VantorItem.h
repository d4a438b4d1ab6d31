#pragma once
// House-ad items: on-screen surfaces that advertise one of the publisher's
// games (the house banner, the house interstitial, the full-screen house
// interstitial, a video item and a general item fed by a group of resource
// types). Each item owns a main game card and optional further cards that
// show the same game. It polls the manager: every 30th frame while nothing
// of its kind is ready, and every updateTimeInterval seconds (unscaled)
// while it shows a game, so the game may change.
//
// The generic CheckAndCreate / Display / Hide / Destroy make promotion items
// and windows from the resource named after their class; such objects
// survive scene loads until destroyed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "promotion/VantorMessageBodies.h"
#include "promotion/VantorResourceInfoLoader.h"
#include "promotion/VantorTypes.h"

namespace engine::ui {
class CanvasScaler;
}

namespace VantorSystem {

class VantorDetailFillItem;
class VantorResourceReadyInfo;

class VantorItem : public engine::Behaviour {
  KELVOR_TYPE(VantorItem, engine::Behaviour)

 public:
  bool ignoreCheckSameInfo = true;
  bool isOfferWallRewardItem = false;
  bool waitToShow = true;
  engine::Ref<engine::GameObject> itemRoot;
  float updateTimeInterval = 20.0f;
  float updateTimeLeft = 0.0f;
  engine::Ref<VantorDetailFillItem> detailItem;
  std::vector<engine::Ref<VantorDetailFillItem>> additionDetailItems;

  virtual bool IsVantorInfoReady() { return false; }
  virtual VantorGamePtr GetVantorInfo(const VantorGamePtr& cullItem) {
    (void)cullItem;
    return nullptr;
  }

  void OnDisable() override { ignoreCheckSameInfo = true; }
  void Start() override { SetOfferWallRewardItemFlag(); }
  void Update() override;

  void CheckInfoState();
  void DisplayInfo(const VantorGamePtr& game);
  void SetOfferWallRewardItemFlag();

  // ------------------------------------------------------------ generic make / show / hide
  // The object made from the resource named `className`, with the component
  // that pick finds on it; null (and the error logged) when the template or
  // the component is missing. The object survives scene loads.
  static engine::Component* CreateFromResource(const std::string& className,
                                               const std::function<engine::Component*(engine::GameObject*)>& pick);
  // The same by the component's registered type name (windows whose class
  // this library does not see).
  static engine::Component* CheckAndCreate(engine::Ref<engine::Component>& ref, const std::string& typeName,
                                           bool autoShow);

  template <class T>
  static T* CheckAndCreate(engine::Ref<T>& ref, bool autoShow) {
    if (!ref) {
      engine::Component* made =
          CreateFromResource(T::StaticTypeName(), [](engine::GameObject* go) -> engine::Component* {
            return go->GetComponent<T>();
          });
      ref = engine::Ref<T>(static_cast<T*>(made));
    }
    if (ref && autoShow) ref->gameObject()->SetActive(true);
    return ref.get();
  }
  template <class T>
  static T* Display(engine::Ref<T>& ref) {
    T* item = CheckAndCreate(ref, true);
    if (item) item->CheckInfoState();
    return item;
  }
  template <class T>
  static void Hide(T* item) {
    if (item) item->gameObject()->SetActive(false);
  }
  template <class T>
  static void Destroy(engine::Ref<T>& ref) {
    if (ref) engine::Object::Destroy(ref->gameObject());
    ref = engine::Ref<T>();
  }
};

// One banner size of the template: width as a share of the canvas's
// reference width, height in canvas units.
struct VantorBannerSizePreset {
  KELVOR_STRUCT(VantorBannerSizePreset)
  VantorBannerType type = VantorBannerType::Banner;
  float lengthRation = 0.6f;
  float heightPreset = 100.0f;

  static const VantorBannerSizePreset* GetSizePreset(const std::vector<VantorBannerSizePreset>& list,
                                                     VantorBannerType type);
  glm::vec2 GetBannerSize(float canvasWidth) const {
    return {static_cast<float>(static_cast<int>(canvasWidth)) * lengthRation, heightPreset};
  }
};

// The house banner: hangs centred from the top edge or stands centred on
// the bottom edge, sized by the preset of its kind for the screen's
// direction.
class VantorBanner : public VantorItem {
  KELVOR_TYPE(VantorBanner, VantorItem)

 public:
  engine::Ref<engine::ui::CanvasScaler> _canvasScaler;
  VantorBannerType nowType = VantorBannerType::Banner;
  VantorBannerPosition nowPosition = VantorBannerPosition::Top;
  std::vector<VantorBannerSizePreset> bannerSizeLandscapePreset;
  std::vector<VantorBannerSizePreset> bannerSizePortraitPreset;

  engine::ui::CanvasScaler* canvasScaler();
  // The presets of the screen's direction (landscape or portrait).
  const std::vector<VantorBannerSizePreset>& bannerSizePreset() const;

  bool IsVantorInfoReady() override;
  VantorGamePtr GetVantorInfo(const VantorGamePtr& cullItem) override;

  static VantorBanner* Load(engine::Ref<VantorBanner>& ref, VantorBannerType type, VantorBannerPosition position);
  void SetToTargetLayout(VantorBannerType type, VantorBannerPosition position);
  void FreshLayout();

 private:
  bool scalerSearched_ = false;
};

class VantorInterstital : public VantorItem {
  KELVOR_TYPE(VantorInterstital, VantorItem)

 public:
  bool IsVantorInfoReady() override;
  VantorGamePtr GetVantorInfo(const VantorGamePtr& cullItem) override;
  // The close button of the template.
  void Close() { Hide(this); }
};

class VantorFullScreenInterstital : public VantorItem {
  KELVOR_TYPE(VantorFullScreenInterstital, VantorItem)

 public:
  bool IsVantorInfoReady() override;
  VantorGamePtr GetVantorInfo(const VantorGamePtr& cullItem) override;
  void Close() { Hide(this); }
};

class VantorVideo : public VantorItem {
  KELVOR_TYPE(VantorVideo, VantorItem)

 public:
  bool IsVantorInfoReady() override;
  VantorGamePtr GetVantorInfo(const VantorGamePtr& cullItem) override;
};

// An item fed by the games that have every resource of its own types.
class VantorItem_UnSpecialItem : public VantorItem {
  KELVOR_TYPE(VantorItem_UnSpecialItem, VantorItem)

 public:
  std::vector<VantorResourceType> resourceTypes;
  std::shared_ptr<VantorResourceReadyInfo> targetGroup;

  std::vector<int> resourceTypes_numbers() const;
  void resourceTypes_numbers(std::vector<int> v);

  bool IsVantorInfoReady() override;
  VantorGamePtr GetVantorInfo(const VantorGamePtr& cullItem) override;
};

}  // namespace VantorSystem
