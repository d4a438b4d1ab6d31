/*
 * Fills a game card and reports when it was really seen. FillInfo stores the game, gives each slot
 * a loader and sets the labels; CheckInfos, run on every Update, then moves finished downloads
 * into the slots. A display event is not sent when asked for: it is stored as an action and runs
 * once the on-screen checker has seen the card for long enough. Pop-ups elsewhere reuse the same
 * slots and the static SetActive helpers.
 */
#include "promotion/VantorDetailFillItem.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "promotion/VantorDebug.h"
#include "promotion/VantorPlatform.h"
#include "promotion/VantorSystemManagers.h"
#include "promotion/VantorVideoPlayer.h"

using VantorSystem::ImageInfo;
using VantorSystem::VantorDetailFillItem;
using VantorSystem::VantorPlatformTypeFlags;
using VantorSystem::VideoInfo;

KELVOR_REGISTER(VantorInScreenChecker) {
  r.Field("parentCanvas", &VantorInScreenChecker::parentCanvas)
      .Field("uiCamera", &VantorInScreenChecker::uiCamera)
      .Field("requireInScreenDuration", &VantorInScreenChecker::requireInScreenDuration)
      .Field("checkPointList", &VantorInScreenChecker::checkPointList);
}

KELVOR_REGISTER_STRUCT(ImageInfo) {
  // Only the kind and the target image are registered here; the loader is assigned at run time.
  r.Field("resourceType", &ImageInfo::resourceType).Field("image", &ImageInfo::image);
}

KELVOR_REGISTER_STRUCT(VideoInfo) {
  r.Field("resourceType", &VideoInfo::resourceType).Field("videoPlayer", &VideoInfo::videoPlayer);
}

namespace {
// The lambda runs during static initialization and registers the enum's names. The constant exists
// only to trigger it, and its value is never read.
[[maybe_unused]] const bool kPlatformTypeEnum = [] {
  using VantorSystem::VantorPlatformType;
  engine::RegisterEnum<VantorPlatformType>("VantorPlatformType", {{"Unknown", VantorPlatformType::Unknown},
                                                                  {"Android", VantorPlatformType::Android},
                                                                  {"IOS", VantorPlatformType::IOS},
                                                                  {"Android_TapTap", VantorPlatformType::Android_TapTap}});
  return true;
}();
}  // namespace

KELVOR_REGISTER_STRUCT(VantorPlatformTypeFlags) {
  r.Field("platformType", &VantorPlatformTypeFlags::platformType)
      .Field("platformFlags", &VantorPlatformTypeFlags::platformFlags);
}

KELVOR_REGISTER_AS(VantorSystem::VantorDetailFillItem, "VantorDetailFillItem") {
  r.Field("isOfferWallRewardItem", &VantorDetailFillItem::isOfferWallRewardItem)
      .Field("inScreenChecker", &VantorDetailFillItem::inScreenChecker)
      .Field("onClickEvent", &VantorDetailFillItem::onClickEvent)
      .Field("platformFlags", &VantorDetailFillItem::platformFlags)
      .Field("randomShowItems", &VantorDetailFillItem::randomShowItems)
      .Field("imageInfos", &VantorDetailFillItem::imageInfos)
      .Field("videoInfos", &VantorDetailFillItem::videoInfos)
      .Field("rating_value", &VantorDetailFillItem::rating_value)
      .Field("gameName", &VantorDetailFillItem::gameName)
      .Field("rating_ValueText", &VantorDetailFillItem::rating_ValueText)
      .Field("rating_Count", &VantorDetailFillItem::rating_Count)
      .Field("install", &VantorDetailFillItem::install)
      .Field("price", &VantorDetailFillItem::price)
      .Field("offerWallReward", &VantorDetailFillItem::offerWallReward)
      .Field("offerWallDescription", &VantorDetailFillItem::offerWallDescription)
      .Field("payforDownLoadButtons", &VantorDetailFillItem::payforDownLoadButtons)
      .Field("freeFlags", &VantorDetailFillItem::freeFlags)
      .Field("freeDownLoadButtons", &VantorDetailFillItem::freeDownLoadButtons)
      .Method("SendDisplayedVantorEvent", &VantorDetailFillItem::SendDisplayedVantorEvent)
      .Method("SendClickVantorEvent", &VantorDetailFillItem::SendClickVantorEvent)
      .Method("OpenVantorItem", &VantorDetailFillItem::OpenVantorItem)
      .Method("InvokeClickEvent", &VantorDetailFillItem::InvokeClickEvent);
}

// ------------------------------------------------------------------ on-screen check

void VantorInScreenChecker::ResetItems() {
  // Dropping both references makes the next check search for canvas and camera again, which a card
  // moved under another parent needs.
  parentCanvas = {};
  uiCamera = {};
  currentInScreenDuration = 0;
}

void VantorInScreenChecker::CheckItems() {
  if (!parentCanvas) {
    // Starts at the checker's own object and climbs, so the nearest canvas wins.
    for (auto* t = transform(); t; t = t->parent())
      if (auto* c = t->gameObject()->GetComponent<engine::ui::Canvas>()) {
        parentCanvas = engine::Ref<engine::ui::Canvas>(c);
        break;
      }
  }
  // An overlay canvas is drawn straight in screen space, so its positions are already pixels and
  // no camera is looked up for it.
  bool overlay = parentCanvas && parentCanvas->renderMode == engine::ui::RenderMode::ScreenSpaceOverlay;
  if (!uiCamera && parentCanvas && !overlay) uiCamera = parentCanvas->worldCamera;
  // Falls back to the main camera when there is no canvas, or when a canvas that is not an overlay
  // names no camera.
  if (!uiCamera && (!parentCanvas || !overlay))
    if (auto* cam = engine::Camera::main()) uiCamera = engine::Ref<engine::Component>(cam);
}

bool VantorInScreenChecker::CheckInScreen(glm::vec2 position, glm::vec2 size) {
  // The bounds are strict: on a 1080 by 1920 screen (540, 960) is inside, while (0, 960) on the
  // edge is not.
  return position.x > 0 && position.x < size.x && position.y > 0 && position.y < size.y;
}

bool VantorInScreenChecker::CheckInScreen(engine::Transform* point) {
  if (!point) return false;
  glm::vec3 world = point->position();
  glm::vec2 p(world.x, world.y);
  // uiCamera is held as a plain component, hence the cast. Without a camera, the world position is
  // taken as pixels.
  if (auto* cam = dynamic_cast<engine::Camera*>(uiCamera.get())) {
    glm::vec3 s = cam->WorldToScreenPoint(world);
    p = {s.x, s.y};
  }
  screenPoint = p;
  // Read on every check, so a rotated or resized screen is taken into account.
  screenSize = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  return CheckInScreen(screenPoint, screenSize);
}

bool VantorInScreenChecker::CheckInScreen() {
  // Searches only while both are unknown; having either one is enough to go on.
  if (!parentCanvas && !uiCamera) CheckItems();
  if (!parentCanvas && !uiCamera) return false;
  // Every point must be on screen, and an empty reference in the list fails the check. With no
  // points listed, the card counts as on screen.
  for (auto& p : checkPointList)
    if (!CheckInScreen(p.get())) return false;
  return true;
}

void VantorInScreenChecker::Update() {
  if (hasDisplayedInScreen()) return;
  preCheckInScreenState = CheckInScreen();
  // The time must be unbroken: 0.5 s on screen, one frame off and another 0.5 s count as 0.5, not
  // 1. Unscaled time keeps the count running while the game is frozen.
  currentInScreenDuration = preCheckInScreenState ? currentInScreenDuration + engine::Time::unscaledDeltaTime() : 0.0f;
}

namespace VantorSystem {

// ------------------------------------------------------------------ slots

namespace {
bool BaseCheck(const VantorResourceInfoLoaderPtr& loader) {
  if (!loader) return false;
  // Slots are polled every frame, so the restart is requested again for as long as the loader
  // stays in the failed state.
  if (loader->state == VantorResourceInfoLoaderState::Failed) {
    if (auto* m = VantorSystemManagers::Instance()) m->StartReLoadFailResourceDatas(loader);
    return false;
  }
  return loader->state == VantorResourceInfoLoaderState::Success;
}
}  // namespace

bool ImageInfo::CheckInfo() {
  if (!image || !infoLoader) return false;
  // No picture until this loader's download succeeded (a failed one is
  // restarted): a refilled card never shows the previous game's picture
  // beside the new name.
  auto sprite = BaseCheck(infoLoader) ? infoLoader->GetSprite() : nullptr;
  const VantorSprite* want = sprite && sprite->texture ? sprite.get() : nullptr;
  // Work is done only when the sprite changes. The second condition also clears a picture that was
  // on the image before this slot showed anything.
  if (want != shown_ || (!want && image->texture)) {
    if (want) {
      // The downloaded picture goes on the raw image as a texture of its own.
      texture_ = std::make_shared<engine::ImageTexture>(*sprite->texture);
      // The image gets only a reference; texture_ owns the texture and must live as long as the
      // image shows it.
      image->texture = engine::Ref<engine::Object>(texture_.get());
      image->textureSize = {static_cast<float>(sprite->texture->width()), static_cast<float>(sprite->texture->height())};
    } else {
      // The image lets go of the texture before texture_ releases it.
      image->texture = {};
      image->textureSize = {0.0f, 0.0f};
      texture_.reset();
    }
    shown_ = want;
  }
  return want != nullptr;
}

bool VideoInfo::CheckInfo() {
  bool ok = BaseCheck(infoLoader);
  // The path stays empty until the download succeeds, so a video of an earlier game is withdrawn
  // while the new one loads.
  nowVideo = ok ? infoLoader->GetFilePath() : std::string();
  // hasInited forces one notification on the first call, when both paths may be empty and would
  // compare equal.
  if (nowVideo != preVideo || !hasInited) {
    // Recorded before the callbacks run, so one that throws is not called again every frame for
    // the same path.
    preVideo = nowVideo;
    hasInited = true;
    try {
      if (stateChangeEvent) stateChangeEvent(nowVideo);
      if (videoPlayer) videoPlayer->SetVideoFilePath(nowVideo);
    } catch (const std::exception& e) {
      VantorDebug::LogError("Invoke VideoStateChageEvent :" + nowVideo + " -> exception :" + e.what());
    }
  }
  return ok;
}

// ------------------------------------------------------------------ card

void VantorDetailFillItem::SetActive(engine::GameObject* go, bool on) {
  // Touches the object only when its state differs, so frequent callers cause no needless
  // activation changes. Null is ignored, which lets templates leave parts out.
  if (go && go->activeSelf() != on) go->SetActive(on);
}
void VantorDetailFillItem::SetActive(const std::vector<engine::Ref<engine::GameObject>>& list, bool on) {
  for (const auto& g : list) SetActive(g.get(), on);
}
void VantorDetailFillItem::SetEnable(engine::Behaviour* b, bool on) {
  if (b && b->enabled() != on) b->enabled(on);
}
void VantorDetailFillItem::FillInfo(engine::ui::Text* label, const std::string& text) {
  if (label) label->text(text);
}
void VantorDetailFillItem::FillInfo(engine::ui::Image* image, float fill) {
  if (image) image->fillAmount(fill);
}
void VantorDetailFillItem::SetPlatformType(std::vector<VantorPlatformTypeFlags>& flags, VantorPlatformType platform) {
  // Entries for other platforms are switched off in the same pass; if none matches, all are
  // hidden.
  for (auto& f : flags) SetActive(f.platformFlags, f.platformType == platform);
}

engine::GameObject* VantorDetailFillItem::GetRandomButton(const std::vector<engine::Ref<engine::GameObject>>& list) {
  if (list.empty()) return nullptr;
  int n = static_cast<int>(list.size());
  // The modulo keeps the index inside the list: with 3 entries, a draw of 200 picks index 2. The
  // result may be null if that entry is an empty reference.
  return list[engine::Random::Range(0, n * 100) % n].get();
}

void VantorDetailFillItem::FillInfo(const VantorGamePtr& game) {
  // A record is refused only when both id and name are empty; either one alone is enough.
  if (!game || (game->game_id.empty() && game->name.empty())) {
    // The card keeps the game it showed: an invalid record never replaces it.
    VantorDebug::LogError("Null Game Info");
    return;
  }
  gameInfo = game;
  auto* m = VantorSystemManagers::Instance();
  for (auto& s : imageInfos)
    s.infoLoader = m ? m->GetResourceLoader(true, game->GetResource(s.resourceType, false)) : nullptr;
  for (auto& s : videoInfos)
    s.infoLoader = m ? m->GetResourceLoader(true, game->GetResource(s.resourceType, false)) : nullptr;
  // Reads the loaders assigned just above, so it has to come after both loops.
  UpdateResourceIds();
  CheckInfos();
  // Turns a rating out of 5 into a fill amount: 4.5 fills 0.9 of the image.
  FillInfo(rating_value.get(), game->rating_value / 5.0f);
  FillInfo(rating_ValueText.get(), game->GetRatingValueShowString());
  FillInfo(rating_Count.get(), game->GetRatingCountShowString());
  FillInfo(install.get(), game->GetInstallCountShowString());
  FillInfo(gameName.get(), game->name);
  FillInfo(price.get(), game->price);
  FillInfo(offerWallReward.get(), game->gtoken);
  FillInfo(offerWallDescription.get(), game->gtoken_desc);
  // An empty price text is what marks a game as free.
  SetDownLoadButtons(game->price.empty());
  if (m) SetPlatformType(platformFlags, m->platform());
  SetRandomShowItems();
}

void VantorDetailFillItem::SetDownLoadButtons(bool isFree) {
  // Done in both cases: a paid card drops the button of an earlier fill before drawing a new one,
  // and a free card shows none.
  SetActive(payforDownLoadButtons, false);
  if (!isFree) {
    SetActive(freeFlags, false);
    SetActive(freeDownLoadButtons, false);
    SetActive(GetRandomButton(payforDownLoadButtons), true);
  } else {
    SetActive(freeFlags, true);
    // One free button: the others of an earlier fill are hidden too.
    auto* chosen = GetRandomButton(freeDownLoadButtons);
    for (const auto& b : freeDownLoadButtons) SetActive(b.get(), b.get() == chosen);
  }
}

void VantorDetailFillItem::SetRandomShowItems() {
  if (randomShowItems.empty()) return;
  auto* chosen = GetRandomButton(randomShowItems);
  // Shows one item and hides the rest, with a new draw on each fill.
  for (const auto& g : randomShowItems) SetActive(g.get(), g.get() == chosen);
}

void VantorDetailFillItem::ClearInfo() {
  // A display event still waiting will find no game and send nothing, and clicks do nothing until
  // the next fill.
  gameInfo.reset();
  for (auto& s : imageInfos) s.infoLoader.reset();
  for (auto& s : videoInfos) s.infoLoader.reset();
  CheckInfos();
}

void VantorDetailFillItem::CheckInfos() {
  for (auto& s : imageInfos) s.CheckInfo();
  for (auto& s : videoInfos) s.CheckInfo();
}

void VantorDetailFillItem::UpdateResourceIds() {
  resource_ids.clear();
  bool videoMet = false;
  // Until a short video has been added, each loader's resource is listed; after that only icons
  // and further short videos are. Short video 7, icon 3 and picture 9 give 7, 3; without the video
  // the list is 3, 9.
  auto add = [&](const VantorResourceInfoLoaderPtr& l) {
    if (!l || !l->resourceInfo) return;
    auto type = l->resourceInfo->resource_type;
    if (!videoMet) {
      resource_ids.push_back(l->resourceInfo->resource_id);
      if (type == VantorResourceType::ShortVideo) videoMet = true;
    } else if (type == VantorResourceType::Icon || type == VantorResourceType::ShortVideo) {
      resource_ids.push_back(l->resourceInfo->resource_id);
    }
  };
  // Videos go first because the filter starts only after a short video is met. With images first,
  // the pictures would already be listed.
  for (auto& s : videoInfos) add(s.infoLoader);
  for (auto& s : imageInfos) add(s.infoLoader);
}

void VantorDetailFillItem::SendDisplayedVantorEvent(bool checkSendCondition) {
  // Restarts the on-screen count, so time gathered before this request does not satisfy it.
  VantorInScreenChecker::ResetCheckInScreen(inScreenChecker.get());
  engine::Ref<VantorDetailFillItem> self(this);
  // A new request replaces one still waiting. The game and resource ids are read when the action
  // runs, so a card refilled meanwhile reports its new game.
  waitForSendDisplayAction = [self, checkSendCondition] {
    if (!self || !self->gameInfo) return;
    if (auto* m = VantorSystemManagers::Instance())
      m->AddDisplayedEvent(self->gameInfo, self->resource_ids, checkSendCondition);
  };
}

void VantorDetailFillItem::SendClickVantorEvent() {
  if (!gameInfo) return;
  if (auto* m = VantorSystemManagers::Instance()) m->AddClickEvent(gameInfo, resource_ids, isOfferWallRewardItem);
}

void VantorDetailFillItem::OpenVantorItem() {
  // Opens the page without reporting a click; SendClickVantorEvent does that separately.
  if (gameInfo) VantorPlatform::OpenMarketPage(gameInfo->url);
}

void VantorDetailFillItem::InvokeClickEvent() {
  VantorSystemManagers::Guard("Invoke ClickEvent Error:", [&] { onClickEvent.Invoke(this); });
}

void VantorDetailFillItem::Update() {
  CheckInfos();
  if (waitForSendDisplayAction && VantorInScreenChecker::HasDisplayedInScreen(inScreenChecker.get())) {
    // Taken out and cleared before the call, so the event is sent once, and a request made during
    // the call is not wiped out afterwards. The explicit null is needed because a moved-from
    // function has no guaranteed state.
    auto action = std::move(waitForSendDisplayAction);
    waitForSendDisplayAction = nullptr;
    action();
  }
}

}  // namespace VantorSystem
