/*
 * Runs two cycles side by side: a show-and-close cycle held in a static list of states, and an
 * item cycle held in the pop-up itself. Update first calls CheckControlConfig, which counts down
 * to the close button or waits out the closed period, and it goes on to the items only while the
 * state is showing. CheckInfoState then picks an item, DisplayInfo fills the slots, and CheckInfos
 * polls their loaders. OnCloseClick hides nothing itself: it changes the shared state, and the
 * next Update does the hiding.
 */
#include "promotion/VantorBroadcast.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Time.h"
#include "promotion/VantorDebug.h"
#include "promotion/VantorPlatform.h"
#include "promotion/VantorSystemManagers.h"

using VantorSystem::VantorBroadcast;

KELVOR_REGISTER_AS(VantorSystem::VantorBroadcast, "VantorBroadcast") {
  r.Field("ignoreCheckSameInfo", &VantorBroadcast::ignoreCheckSameInfo)
      .Field("closeWaitForShowDuration", &VantorBroadcast::closeWaitForShowDuration)
      .Field("firstCloseButtonDelay", &VantorBroadcast::firstCloseButtonDelay)
      .Field("normalCloseButtonDelay", &VantorBroadcast::normalCloseButtonDelay)
      .Field("closeButton", &VantorBroadcast::closeButton)
      .Field("closeDelayRoot", &VantorBroadcast::closeDelayRoot)
      .Field("m_txtCloseDelayLeft", &VantorBroadcast::m_txtCloseDelayLeft)
      .Property("requireTypes", &VantorBroadcast::requireTypes_numbers, &VantorBroadcast::requireTypes_numbers)
      .Field("itemRoot", &VantorBroadcast::itemRoot)
      .Field("textInfoRoot", &VantorBroadcast::textInfoRoot)
      .Field("showStateItems", &VantorBroadcast::showStateItems)
      .Field("hideStateItems", &VantorBroadcast::hideStateItems)
      .Field("updateTimeInterval", &VantorBroadcast::updateTimeInterval)
      .Field("m_textInfo", &VantorBroadcast::m_textInfo)
      .Field("imageInfos", &VantorBroadcast::imageInfos)
      .Field("videoInfos", &VantorBroadcast::videoInfos)
      .Method("OnClickBroadcast", &VantorBroadcast::OnClickBroadcast)
      .Method("OnCloseClick", &VantorBroadcast::OnCloseClick);
}

namespace VantorSystem {

// Static, so that the shared state, which belongs to no single pop-up, reads the same clock.
float VantorBroadcast::NowTime() { return engine::Time::time(); }

void VantorBroadcast::BroadcastControlConfig::ChangeToState(bool show) {
  float now = NowTime();
  if (show) {
    inShowState = true;
    inCloseState = false;
    // Must be read before the next line overwrites lastShowTime: the initial -1 marks a state that
    // was never shown, and any later showing takes the normal delay.
    isFirstTimeShow = lastShowTime < 0;
    lastShowTime = now;
    hasShowCloseButton = false;
  } else {
    inShowState = false;
    inCloseState = true;
    lastCloseTime = now;
  }
}

std::vector<int> VantorBroadcast::requireTypes_numbers() const {
  std::vector<int> out;
  for (auto t : requireTypes) out.push_back(static_cast<int>(t));
  return out;
}

// CheckControlConfig looks the state up by this list on every call, so a changed list moves the
// pop-up to another shared state at the next check.
void VantorBroadcast::requireTypes_numbers(std::vector<int> v) {
  requireTypes.clear();
  for (int x : v) requireTypes.push_back(static_cast<VantorBroadcastType>(x));
}

VantorBroadcast::BroadcastControlConfig& VantorBroadcast::GetConfig(ConfigPtr& ref,
                                                                    const std::vector<VantorBroadcastType>& types) {
  // The lists are compared element by element, so order counts: {1, 2} and {2, 1} get separate
  // states.
  for (const auto& c : controlConfigs)
    if (c && c->CheckIfMatchType(types)) {
      ref = c;
      return *ref;
    }
  ref = std::make_shared<BroadcastControlConfig>();
  ref->requireTypes = types;
  // A new state starts out showing, and its untouched lastShowTime makes this the first showing.
  ref->ChangeToState(true);
  controlConfigs.push_back(ref);
  return *ref;
}

void VantorBroadcast::Start() {
  // The listener id keeps a second Start from adding the handler twice. The handler tests its
  // reference to the pop-up before using it.
  if (closeButton && !closeListener_) {
    engine::Ref<VantorBroadcast> self(this);
    closeListener_ = closeButton->onClick.AddListener([self] {
      if (self) self->OnCloseClick();
    });
  }
  CheckControlConfig();
  // Hidden until CheckInfoState, called from Update, finds an item.
  ToggleShowState(false);
}

bool VantorBroadcast::CheckControlConfig() {
  auto& c = GetConfig(config, requireTypes);
  float now = NowTime();
  // The first countdown starts once there is an item to show.
  if (c.isFirstTimeShow && !broadcastInfo) {
    // Moving the start along on each check holds the time left at the full firstCloseButtonDelay
    // while there is nothing to show.
    c.lastShowTime = now;
    c._nowTime = now;
  }
  if (c.inShowState) {
    if (!c.hasShowCloseButton) {
      // With a delay of 100, a showing that began at 20 and a clock at 50.5, 69.5 seconds are left
      // and the label reads 69. The button appears only once the value drops below zero.
      float left = (c.isFirstTimeShow ? firstCloseButtonDelay : normalCloseButtonDelay) + c.lastShowTime - now;
      if (left < 0) c.hasShowCloseButton = true;
      if (m_txtCloseDelayLeft) m_txtCloseDelayLeft->text(std::to_string(static_cast<int>(std::trunc(left))));
    }
    VantorDetailFillItem::SetActive(closeButton.get(), c.hasShowCloseButton);
    VantorDetailFillItem::SetActive(closeDelayRoot.get(), !c.hasShowCloseButton);
  } else if (c.inCloseState && now > c.lastCloseTime + closeWaitForShowDuration) {
    // Closed at 200 with a wait of 100, the pop-up returns at the first check after 300. The item
    // is chosen again at once instead of waiting for the rotation timer.
    c.ChangeToState(true);
    CheckInfoState();
  }
  c._nowTime = now;
  if (!c.inShowState) ToggleShowState(false);
  return c.inShowState;
}

void VantorBroadcast::CheckInfoState() {
  auto* m = VantorSystemManagers::Instance();
  VantorBroadcastPtr previous = broadcastInfo;
  broadcastInfo = m ? m->GetVantorBroadcastInfo(previous, &requireTypes) : nullptr;
  if (broadcastInfo) {
    // Items are compared by pointer. An unchanged item is not filled in again and sends no further
    // display event, unless the pop-up was closed or disabled since.
    if (ignoreCheckSameInfo || broadcastInfo != previous) {
      DisplayInfo(broadcastInfo);
      ignoreCheckSameInfo = false;
    }
    waitToShow = false;
  } else {
    waitToShow = true;
  }
  // The timer restarts even when no item was found.
  updateTimeLeft = updateTimeInterval;
  ToggleShowState(static_cast<bool>(broadcastInfo));
}

void VantorBroadcast::DisplayInfo(const VantorBroadcastPtr& item) {
  if (!item) return;
  if (m_textInfo) m_textInfo->text(item->content);
  VantorDetailFillItem::SetActive(textInfoRoot.get(), !item->content.empty());
  auto* m = VantorSystemManagers::Instance();
  auto loader = [m](const VantorResourceInfoPtr& info) -> VantorResourceInfoLoaderPtr {
    return m && info ? m->GetResourceLoader(true, info) : nullptr;
  };
  auto image = item->imageResourceInfo();
  for (auto& slot : imageInfos) {
    slot.infoLoader = loader(image);
    // An item without a picture hides the slot rather than keep the last one.
    if (slot.image) VantorDetailFillItem::SetActive(slot.image.get(), static_cast<bool>(slot.infoLoader));
  }
  auto video = item->videoResourceInfo();
  for (auto& slot : videoInfos) slot.infoLoader = loader(video);
  // CheckInfos returns early without broadcastInfo, which is why CheckInfoState assigns it before
  // calling DisplayInfo.
  CheckInfos();
  if (m) m->SendBroadcastDisplayEvent(item);
}

void VantorBroadcast::ToggleShowState(bool show) {
  VantorDetailFillItem::SetActive(itemRoot.get(), show);
  VantorDetailFillItem::SetActive(showStateItems, show);
  VantorDetailFillItem::SetActive(hideStateItems, !show);
}

void VantorBroadcast::CheckInfos() {
  if (!broadcastInfo) return;
  for (auto& slot : imageInfos) slot.CheckInfo();
  for (auto& slot : videoInfos) slot.CheckInfo();
}

void VantorBroadcast::Update() {
  allowShowNow = CheckControlConfig();
  if (!allowShowNow) return;
  // Without an item, every 30th frame asks again, whatever the interval. An interval of zero or
  // less turns rotation off but keeps this polling. updateTimeLeft starts at 0, so with a positive
  // interval the first showing frame already asks for an item.
  if (waitToShow && engine::Time::frameCount() % 30 == 0) {
    CheckInfoState();
  } else if (updateTimeLeft <= 0 && updateTimeInterval > 0) {
    CheckInfoState();
  } else if (updateTimeInterval > 0) {
    updateTimeLeft -= engine::Time::unscaledDeltaTime();
  }
  CheckInfos();
}

void VantorBroadcast::OnClickBroadcast() {
  if (!broadcastInfo || broadcastInfo->link.empty()) return;
  // The link comes from the server: only store and https links are opened.
  if (!VantorPlatform::IsOpenableLink(broadcastInfo->link)) {
    VantorDebug::LogError("OnClickBroadcast refused, not a store or https link: " + broadcastInfo->link);
    return;
  }
  // The click is reported only when the link was really opened.
  if (!engine::Platform::OpenURL(broadcastInfo->link)) return;
  if (auto* m = VantorSystemManagers::Instance()) m->SendBroadcastClickEvent(broadcastInfo);
}

void VantorBroadcast::OnCloseClick() {
  GetConfig(config, requireTypes).ChangeToState(false);
  // Makes the next CheckInfoState display the item again even if it is the same one.
  ignoreCheckSameInfo = true;
}

}  // namespace VantorSystem
