/*
 * Chooses the game each promotion surface shows, passes it to the surface's cards, and shows or
 * hides the surface. Display creates the object on first use, activates it and runs
 * CheckInfoState; Update then runs CheckInfoState again by frame count or timer. CheckInfoState
 * works through two virtuals, IsVantorInfoReady and GetVantorInfo, which the subclasses answer
 * from the shared manager, so a new kind of surface needs just those two. waitToShow,
 * updateTimeLeft and ignoreCheckSameInfo carry the polling state from one check to the next. The
 * banner also sizes and places its card once it has been displayed.
 */
#include "promotion/VantorItem.h"

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "promotion/VantorDebug.h"
#include "promotion/VantorDetailFillItem.h"
#include "promotion/VantorOrientation.h"
#include "promotion/VantorSystemManagers.h"

using VantorSystem::VantorBanner;
using VantorSystem::VantorBannerSizePreset;
using VantorSystem::VantorFullScreenInterstital;
using VantorSystem::VantorInterstital;
using VantorSystem::VantorItem;
using VantorSystem::VantorItem_UnSpecialItem;
using VantorSystem::VantorVideo;

namespace {
// The bool exists so that its initializer runs the registrations during static initialization; its
// value is not read.
[[maybe_unused]] const bool kBannerEnums = [] {
  using VantorSystem::VantorBannerPosition;
  using VantorSystem::VantorBannerType;
  engine::RegisterEnum<VantorBannerType>(
      "VantorBannerType", {{"SmartBanner", VantorBannerType::SmartBanner}, {"Banner", VantorBannerType::Banner}});
  // The registered names are plain strings, so renaming an enumerator does not change them. Keep
  // the spelling, "Botton" included, in step with whatever refers to it by name.
  engine::RegisterEnum<VantorBannerPosition>(
      "VantorBannerPosition", {{"Top", VantorBannerPosition::Top}, {"Botton", VantorBannerPosition::Botton}});
  return true;
}();
}  // namespace

KELVOR_REGISTER_AS(VantorSystem::VantorItem, "VantorItem") {
  r.Field("ignoreCheckSameInfo", &VantorItem::ignoreCheckSameInfo)
      .Field("isOfferWallRewardItem", &VantorItem::isOfferWallRewardItem)
      .Field("waitToShow", &VantorItem::waitToShow)
      .Field("itemRoot", &VantorItem::itemRoot)
      .Field("updateTimeInterval", &VantorItem::updateTimeInterval)
      .Field("updateTimeLeft", &VantorItem::updateTimeLeft)
      .Field("detailItem", &VantorItem::detailItem)
      .Field("additionDetailItems", &VantorItem::additionDetailItems)
      .Method("CheckInfoState", &VantorItem::CheckInfoState)
      .Method("SetOfferWallRewardItemFlag", &VantorItem::SetOfferWallRewardItemFlag);
}

KELVOR_REGISTER_STRUCT(VantorBannerSizePreset) {
  r.Field("type", &VantorBannerSizePreset::type)
      .Field("lengthRation", &VantorBannerSizePreset::lengthRation)
      .Field("heightPreset", &VantorBannerSizePreset::heightPreset);
}

KELVOR_REGISTER_AS(VantorSystem::VantorBanner, "VantorBanner") {
  r.Field("_canvasScaler", &VantorBanner::_canvasScaler)
      .Field("nowType", &VantorBanner::nowType)
      .Field("nowPosition", &VantorBanner::nowPosition)
      .Field("bannerSizeLandscapePreset", &VantorBanner::bannerSizeLandscapePreset)
      .Field("bannerSizePortraitPreset", &VantorBanner::bannerSizePortraitPreset)
      .Method("FreshLayout", &VantorBanner::FreshLayout);
}

KELVOR_REGISTER_AS(VantorSystem::VantorInterstital, "VantorInterstital") {
  r.Method("Close", &VantorInterstital::Close);
}

KELVOR_REGISTER_AS(VantorSystem::VantorFullScreenInterstital, "VantorFullScreenInterstital") {
  r.Method("Close", &VantorFullScreenInterstital::Close);
}

KELVOR_REGISTER_AS(VantorSystem::VantorVideo, "VantorVideo") {}

// The enum list is exposed as a list of ints through the overloaded getter and setter pair.
// targetGroup is not registered here, so code has to set it.
KELVOR_REGISTER_AS(VantorSystem::VantorItem_UnSpecialItem, "VantorItem_UnSpecialItem") {
  r.Property("resourceTypes", &VantorItem_UnSpecialItem::resourceTypes_numbers,
             &VantorItem_UnSpecialItem::resourceTypes_numbers);
}

namespace VantorSystem {

namespace {
// Can be null while no manager exists. The subclasses then report not ready and return no game,
// which keeps the item waiting.
VantorSystemManagers* Manager() { return VantorSystemManagers::Existing(); }
}  // namespace

// ------------------------------------------------------------------ the item

void VantorItem::CheckInfoState() {
  bool ready = IsVantorInfoReady();
  if (ready) {
    VantorGamePtr now = detailItem ? detailItem->gameInfo : nullptr;
    // The game now on the main card goes in as the one to cull, or null when there is none. The
    // same game may still come back, hence the comparison below.
    VantorGamePtr next = GetVantorInfo(now);
    // The same game is the same game_id: the lists fetched again hold new
    // records of the games shown.
    const bool same = next && now ? next->game_id == now->game_id : next == now;
    // If the card holds game_id 7 and a new record with game_id 7 arrives, nothing is refilled and
    // no further impression is requested. The flag starts true and OnDisable sets it again, so an
    // item hidden and shown again refills its cards even with the same game.
    if (ignoreCheckSameInfo || !same) {
      DisplayInfo(next);
      ignoreCheckSameInfo = false;
    }
    waitToShow = false;
  } else {
    waitToShow = true;
    DisplayInfo(nullptr);
  }
  // Restarted on both outcomes; otherwise the timer branch of Update would fire again on the next
  // frame.
  updateTimeLeft = updateTimeInterval;
  if (itemRoot && itemRoot->activeSelf() != ready) itemRoot->SetActive(ready);
}

void VantorItem::DisplayInfo(const VantorGamePtr& game) {
  auto show = [&game](VantorDetailFillItem* card) {
    if (!card) return;
    if (!game) {
      card->ClearInfo();
      return;
    }
    card->FillInfo(game);
    // Must follow FillInfo, so that the impression is requested for the game just put on the card.
    card->SendDisplayedVantorEvent(true);
  };
  show(detailItem.get());
  for (auto& card : additionDetailItems) show(card.get());
}

void VantorItem::SetOfferWallRewardItemFlag() {
  // The cards hold their own copy of the flag. Start copies it once, so a later change to the
  // item's flag needs another call to reach them.
  if (detailItem) detailItem->isOfferWallRewardItem = isOfferWallRewardItem;
  for (auto& card : additionDetailItems)
    if (card) card->isOfferWallRewardItem = isOfferWallRewardItem;
}

void VantorItem::Update() {
  // With an interval of 20 and updateTimeLeft at 0, the first Update checks at once and the next
  // timed check comes about 20 seconds later. While waiting, the timer also runs on the frames
  // between multiples of 30. An interval of 0 or less turns timed checks off, so a shown game
  // stays until something else calls CheckInfoState.
  if (waitToShow && engine::Time::frameCount() % 30 == 0) {
    CheckInfoState();
  } else if (updateTimeLeft <= 0 && updateTimeInterval > 0) {
    CheckInfoState();
  } else if (updateTimeInterval > 0) {
    // Unscaled time keeps the countdown running when the game's time scale is zero.
    updateTimeLeft -= engine::Time::unscaledDeltaTime();
  }
}

engine::Component* VantorItem::CreateFromResource(
    const std::string& className, const std::function<engine::Component*(engine::GameObject*)>& pick) {
  auto missing = [&className](const char* what) {
    VantorDebug::LogError(engine::Format("Can't find target item:({0}). ({1})", className, what));
    return nullptr;
  };
  engine::GameObject* tpl = engine::Resources::Exists(className) ? engine::Resources::LoadTemplate(className) : nullptr;
  if (!tpl) return missing("no template resource of that name");
  engine::GameObject* go = engine::Instantiate(tpl);
  if (!go) return missing("the template resource could not be instantiated");
  engine::Component* c = pick(go);
  if (!c) {
    // The caller gets null and could not reach this instance, so it is destroyed here rather than
    // left in the scene.
    engine::Object::Destroy(go);
    return missing("the template resource has no such component");
  }
  go->name(className);
  engine::Object::DontDestroyOnLoad(go);
  return c;
}

engine::Component* VantorItem::CheckAndCreate(engine::Ref<engine::Component>& ref, const std::string& typeName,
                                              bool autoShow) {
  // typeName serves as both resource name and component type name. A failed creation leaves ref
  // empty, so the next call tries again.
  if (!ref) {
    ref = engine::Ref<engine::Component>(CreateFromResource(
        typeName, [&typeName](engine::GameObject* go) { return go->GetComponent(typeName); }));
  }
  if (ref && autoShow) ref->gameObject()->SetActive(true);
  return ref.get();
}

// ------------------------------------------------------------------ banner

const VantorBannerSizePreset* VantorBannerSizePreset::GetSizePreset(const std::vector<VantorBannerSizePreset>& list,
                                                                   VantorBannerType type) {
  // The first match wins when a type is listed twice. The result points into the list and is valid
  // only until that vector changes.
  for (const auto& p : list)
    if (p.type == type) return &p;
  return nullptr;
}

engine::ui::CanvasScaler* VantorBanner::canvasScaler() {
  // The search runs once even if it finds nothing, so a scaler added above the banner later is not
  // picked up. A scaler set in the template takes precedence.
  if (!_canvasScaler && !scalerSearched_) {
    scalerSearched_ = true;
    if (auto* s = gameObject()->GetComponentInParent<engine::ui::CanvasScaler>(true))
      _canvasScaler = engine::Ref<engine::ui::CanvasScaler>(s);
  }
  return _canvasScaler.get();
}

const std::vector<VantorBannerSizePreset>& VantorBanner::bannerSizePreset() const {
  return VantorOrientationManager::screenDirection() == engine::ScreenOrientation::LandscapeLeft
             ? bannerSizeLandscapePreset
             : bannerSizePortraitPreset;
}

bool VantorBanner::IsVantorInfoReady() {
  auto* m = Manager();
  return m && m->IsVantorBannerReady();
}
VantorGamePtr VantorBanner::GetVantorInfo(const VantorGamePtr& cullItem) {
  auto* m = Manager();
  return m ? m->GetVantorBannerInfo(cullItem) : nullptr;
}

VantorBanner* VantorBanner::Load(engine::Ref<VantorBanner>& ref, VantorBannerType type,
                                 VantorBannerPosition position) {
  VantorBanner* banner = Display(ref);
  // Layout comes after Display because the banner may only just have been created; it is null when
  // creation failed.
  if (banner) banner->SetToTargetLayout(type, position);
  return banner;
}

void VantorBanner::SetToTargetLayout(VantorBannerType type, VantorBannerPosition position) {
  // Both values are stored before the layout, so they persist even if FreshLayout returns early,
  // and a later call uses them.
  nowType = type;
  nowPosition = position;
  FreshLayout();
}

void VantorBanner::FreshLayout() {
  // The presets are chosen by screen direction on each call, so calling this again after a
  // rotation applies the other list. Without a matching preset the card keeps its previous
  // rectangle.
  const VantorBannerSizePreset* preset = VantorBannerSizePreset::GetSizePreset(bannerSizePreset(), nowType);
  VantorDebug::Log(engine::Format("Type {0}, Position {1}", EnumName(nowType), EnumName(nowPosition)), gameObject());
  if (!preset) {
    VantorDebug::Log("Not Such Type Banner:" + EnumName(nowType), gameObject());
    return;
  }
  engine::RectTransform* rect = detailItem ? detailItem->gameObject()->rectTransform() : nullptr;
  if (!rect) {
    VantorDebug::LogError("VantorBanner.FreshLayout: the banner has no card rectangle to lay out", gameObject());
    return;
  }
  float referenceWidth = 0;
  if (auto* scaler = canvasScaler()) {
    referenceWidth = scaler->referenceResolution.x;
  } else {
    // Without a scaler the canvas is the screen.
    referenceWidth = static_cast<float>(engine::Screen::width());
    VantorDebug::LogWarning("VantorBanner.FreshLayout: no canvas scaler above the banner; using the screen width",
                            gameObject());
  }
  glm::vec2 size = preset->GetBannerSize(referenceWidth);
  rect->pivot({0.5f, 0.5f});
  rect->sizeDelta(size);
  VantorDebug::Log(gameObject()->name() + " -> banner size :" + engine::Format("({0}, {1})", size.x, size.y),
                   gameObject());
  bool top = nowPosition == VantorBannerPosition::Top;
  glm::vec2 anchor = top ? glm::vec2{0.5f, 1.0f} : glm::vec2{0.5f, 0.0f};
  rect->anchorMin(anchor);
  rect->anchorMax(anchor);
  // The pivot is the card's centre, so half the height brings its edge flush with the screen edge.
  // For a reference width of 1000 and a preset of 0.6 by 100, the size is 600 by 100 and y is -50
  // at the top or 50 at the bottom.
  rect->anchoredPosition({0.0f, top ? -size.y / 2 : size.y / 2});
}

// ------------------------------------------------------------------ interstitials, video, general item

bool VantorInterstital::IsVantorInfoReady() {
  auto* m = Manager();
  return m && m->IsVantorInterstitialReady();
}
VantorGamePtr VantorInterstital::GetVantorInfo(const VantorGamePtr& cullItem) {
  auto* m = Manager();
  return m ? m->GetVantorInterstitialInfo(cullItem) : nullptr;
}

bool VantorFullScreenInterstital::IsVantorInfoReady() {
  auto* m = Manager();
  return m && m->IsVantorFullScreenInterstitialReady();
}
VantorGamePtr VantorFullScreenInterstital::GetVantorInfo(const VantorGamePtr& cullItem) {
  auto* m = Manager();
  return m ? m->GetVantorFullScreenInterstitialInfo(cullItem) : nullptr;
}

bool VantorVideo::IsVantorInfoReady() {
  auto* m = Manager();
  return m && m->IsVantorVideoReady();
}
VantorGamePtr VantorVideo::GetVantorInfo(const VantorGamePtr& cullItem) {
  auto* m = Manager();
  return m ? m->GetVantorVideoInfo(cullItem) : nullptr;
}

std::vector<int> VantorItem_UnSpecialItem::resourceTypes_numbers() const {
  return VantorSystemManagers::ToNumbers(resourceTypes);
}
void VantorItem_UnSpecialItem::resourceTypes_numbers(std::vector<int> v) {
  // Replaces the whole list; the next readiness check uses the new types.
  resourceTypes = VantorSystemManagers::FromNumbers(v);
}

bool VantorItem_UnSpecialItem::IsVantorInfoReady() {
  auto* m = Manager();
  return m && m->IsVantorResourceReady(targetGroup, resourceTypes);
}
VantorGamePtr VantorItem_UnSpecialItem::GetVantorInfo(const VantorGamePtr& cullItem) {
  auto* m = Manager();
  return m ? m->GetVantorResourceInfo(targetGroup, resourceTypes, cullItem) : nullptr;
}

}  // namespace VantorSystem
