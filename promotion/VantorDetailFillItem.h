#pragma once
// One game card of the promotion surfaces: labels, rating bar, pictures,
// video slots, download buttons and platform marks of one advertised game.
// It reports its impression once it has stayed on screen long enough
// (VantorInScreenChecker), reports clicks and opens the game's store page.
// Its static list and object helpers serve every promotion widget.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"
#include "promotion/VantorMessageBodies.h"
#include "promotion/VantorResourceInfoLoader.h"

namespace engine::ui {
class Canvas;
}

class VantorInScreenChecker : public engine::Behaviour {
  KELVOR_TYPE(VantorInScreenChecker, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Canvas> parentCanvas;
  engine::Ref<engine::Component> uiCamera;  // an engine::Camera
  bool preCheckInScreenState = false;
  float requireInScreenDuration = 2.0f;
  float currentInScreenDuration = 0.0f;
  std::vector<engine::Ref<engine::Transform>> checkPointList;
  glm::vec2 screenPoint{0.0f};
  glm::vec2 screenSize{0.0f};

  void Start() override { CheckItems(); }
  void Update() override;

  bool hasDisplayedInScreen() const {
    return checkPointList.empty() || currentInScreenDuration >= requireInScreenDuration;
  }
  static bool HasDisplayedInScreen(const VantorInScreenChecker* checker) {
    return !checker || checker->hasDisplayedInScreen();
  }
  static void ResetCheckInScreen(VantorInScreenChecker* checker) {
    if (checker && !checker->checkPointList.empty()) checker->currentInScreenDuration = 0;
  }
  void CheckItems();
  void ResetItems();
  bool CheckInScreen();
  bool CheckInScreen(engine::Transform* point);
  static bool CheckInScreen(glm::vec2 position, glm::vec2 size);
};

namespace VantorSystem {

class VantorVideoPlayer;

struct ImageInfo {
  KELVOR_STRUCT(ImageInfo)
  VantorResourceType resourceType = VantorResourceType::Icon;
  VantorResourceInfoLoaderPtr infoLoader;
  // Downloaded pictures are textures, so the slot shows them on a raw image.
  engine::Ref<engine::ui::RawImage> image;
  bool CheckInfo();
  const VantorSprite* shown_ = nullptr;
  std::shared_ptr<engine::ImageTexture> texture_;
};

struct VideoInfo {
  KELVOR_STRUCT(VideoInfo)
  VantorResourceType resourceType = VantorResourceType::ShortVideo;
  VantorResourceInfoLoaderPtr infoLoader;
  std::string preVideo, nowVideo;
  bool hasInited = false;
  // Listeners of the video path (empty text: no ready video); the template
  // names a trailer player that receives it as well.
  std::function<void(const std::string&)> stateChangeEvent;
  engine::Ref<VantorVideoPlayer> videoPlayer;
  bool CheckInfo();
};

struct VantorPlatformTypeFlags {
  KELVOR_STRUCT(VantorPlatformTypeFlags)
  VantorPlatformType platformType = VantorPlatformType::Android;
  std::vector<engine::Ref<engine::GameObject>> platformFlags;
};

class VantorDetailFillItem;
using VantorClickEvent = engine::ui::UIEvent<VantorDetailFillItem*>;

class VantorDetailFillItem : public engine::Behaviour {
  KELVOR_TYPE(VantorDetailFillItem, engine::Behaviour)

 public:
  bool isOfferWallRewardItem = false;
  engine::Ref<VantorInScreenChecker> inScreenChecker;
  std::function<void()> waitForSendDisplayAction;
  // Raised with the card by InvokeClickEvent; bound in the template.
  VantorClickEvent onClickEvent;
  std::vector<VantorPlatformTypeFlags> platformFlags;
  std::vector<engine::Ref<engine::GameObject>> randomShowItems;
  std::vector<ImageInfo> imageInfos;
  std::vector<VideoInfo> videoInfos;
  engine::Ref<engine::ui::Image> rating_value;
  engine::Ref<engine::ui::Text> gameName, rating_ValueText, rating_Count, install, price, offerWallReward,
      offerWallDescription;
  std::vector<engine::Ref<engine::GameObject>> payforDownLoadButtons, freeFlags, freeDownLoadButtons;
  std::vector<std::string> resource_ids;
  VantorGamePtr gameInfo;

  void Update() override;

  void FillInfo(const VantorGamePtr& game);
  void ReFillInfo() { FillInfo(gameInfo); }
  void ClearInfo();
  void SendDisplayedVantorEvent() { SendDisplayedVantorEvent(false); }
  void SendDisplayedVantorEvent(bool checkSendCondition);
  void SendClickVantorEvent();
  void OpenVantorItem();
  void InvokeClickEvent();
  void CheckInfos();
  void UpdateResourceIds();
  void SetDownLoadButtons(bool isFree);
  void SetRandomShowItems();
  static engine::GameObject* GetRandomButton(const std::vector<engine::Ref<engine::GameObject>>& list);

  static void SetActive(engine::GameObject* go, bool on);
  static void SetActive(const std::vector<engine::Ref<engine::GameObject>>& list, bool on);
  static void SetActive(engine::Component* c, bool on) { SetActive(c ? c->gameObject() : nullptr, on); }
  static void SetEnable(engine::Behaviour* b, bool on);
  static void FillInfo(engine::ui::Text* label, const std::string& text);
  static void FillInfo(engine::ui::Image* image, float fill);
  static void SetPlatformType(std::vector<VantorPlatformTypeFlags>& flags, VantorPlatformType platform);
};

}  // namespace VantorSystem
