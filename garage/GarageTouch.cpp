/*
 * Runs the garage screen's small interactive parts, which meet through named axes, notifications
 * and the Garage singleton rather than by calling each other. TouchAxisArea turns pointer drags
 * into held axes; the two turning components read them in Update, move a target angle and ease the
 * shown angle after it. A ResetCamera notification restores the angle saved in Start, so Start has
 * to run before the first reset. The unlock badges poll the player's money and records on a
 * countdown, while PagePoint builds its dots shortly after Start and picks their sprites again
 * every frame.
 */
#include "garage/GarageTouch.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/Main.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WallClock.h"
#include "engine/ui/Screen.h"
#include "garage/DailyBonus.h"
#include "garage/Garage.h"
#include "services/SDKManager.h"
#include "ui/Tween/UITween.h"

using engine::Ref;

KELVOR_REGISTER(GarageUnlockCheck) {
  r.Field("targetGarage", &GarageUnlockCheck::targetGarage)
      .Field("paintUnlockAvailable", &GarageUnlockCheck::paintUnlockAvailable)
      .Field("tyreUnlockAvailable", &GarageUnlockCheck::tyreUnlockAvailable)
      .Field("vinylslockAvailable", &GarageUnlockCheck::vinylslockAvailable)
      .Field("upgradeAvailable", &GarageUnlockCheck::upgradeAvailable)
      .Field("buyCarAvailable", &GarageUnlockCheck::buyCarAvailable)
      .Field("dailyAvailable", &GarageUnlockCheck::dailyAvailable)
      .Field("freshInterval", &GarageUnlockCheck::freshInterval)
      .Field("freshLeftTime", &GarageUnlockCheck::freshLeftTime)
      .Field("preCoinCount", &GarageUnlockCheck::preCoinCount);
  r.Method("FreshState", &GarageUnlockCheck::FreshState);
}
KELVOR_REGISTER(CarTouchRota) {
  r.Field("speed", &CarTouchRota::speed)
      .Field("angle", &CarTouchRota::angle)
      .Field("nowAngle", &CarTouchRota::nowAngle)
      .Field("useAutoRota", &CarTouchRota::useAutoRota)
      .Field("canRota", &CarTouchRota::canRota);
  // Start passes this same name to AddObserver as a string, so a rename has to be made in both
  // places.
  r.Method("ResetCamera", &CarTouchRota::ResetCamera);
}
KELVOR_REGISTER(CameraTouchCtrl) {
  r.Field("speed", &CameraTouchCtrl::speed)
      .Field("angle", &CameraTouchCtrl::angle)
      .Field("nowAngle", &CameraTouchCtrl::nowAngle)
      .Field("verticalLimit", &CameraTouchCtrl::verticalLimit)
      .Field("horizontalAngleLimit", &CameraTouchCtrl::horizontalAngleLimit)
      .Field("autoRotationSpeed", &CameraTouchCtrl::autoRotationSpeed);
  r.Method("ResetCamera", &CameraTouchCtrl::ResetCamera);
}
KELVOR_REGISTER(BuYcarShakeButton) { r.Method("Shake", &BuYcarShakeButton::Shake); }
KELVOR_REGISTER(TouchAxisArea) { r.Field("scale", &TouchAxisArea::scale); }

namespace {
// Compares first, so the frequent badge refreshes touch an object only when its state changes; an
// empty reference is ignored.
void SetActive(const Ref<engine::GameObject>& g, bool on) {
  if (g && g->activeSelf() != on) g->SetActive(on);
}
// Makes pixel movement comparable across screens: a 2560-wide screen gives 0.5, a 640-wide one
// 2.0. A width of 0 falls back to 1 instead of dividing by zero.
float ScreenScale() {
  const int w = engine::Screen::width();
  return w > 0 ? 1280.0f / static_cast<float>(w) : 1.0f;
}
glm::vec3 Toward(const glm::vec3& from, const glm::vec3& to, float dt) {
  const float t = std::min(1.0f, std::max(0.0f, 5.0f * dt));
  return from + (to - from) * t;
}
}  // namespace

// ------------------------------------------------------------------ badges
void GarageUnlockCheck::Update() {
  // The countdown starts at 0, so the first frame already refreshes; after that the default
  // interval of 0.2 gives about five refreshes a second.
  if (freshLeftTime >= 0.0f) freshLeftTime -= engine::Time::deltaTime();
  if (freshLeftTime <= 0.0f) FreshState();
}

void GarageUnlockCheck::FreshState() {
  freshLeftTime = freshInterval;
  userData = Main::Sington()->GetUserData();
  Garage* g = targetGarage ? targetGarage.get() : Garage::single.get();
  preCarData = g ? g->GetNowCar() : nullptr;
  preCoinCount = userData ? userData->money() : 0;
  // Without a garage or a current truck this is false and the four badges tied to that truck go
  // dark. The purchase badge needs only the garage, and the daily one needs neither.
  const bool owned = preCarData && preCarData->isunlcok();
  SetActive(paintUnlockAvailable, owned && CheckItemUnlock(preCarData->paint_list(), preCoinCount));
  SetActive(tyreUnlockAvailable, owned && CheckItemUnlock(preCarData->wheel_list(), preCoinCount));
  SetActive(vinylslockAvailable, owned && CheckItemUnlock(preCarData->image_list(), preCoinCount));
  SetActive(upgradeAvailable, owned && CheckUpgrade(preCarData, preCoinCount));
  SetActive(buyCarAvailable, g && CheckBuyCar(g->allcars, preCoinCount));
  SetActive(dailyAvailable, CheckDailyShow());
}

// True as soon as one locked record can be had now: by coins for CoinAndAd, or by a ready ad for
// CoinAndAd and WatchAd. Ad readiness is asked once for the whole list.
bool GarageUnlockCheck::CheckItemUnlock(const std::vector<std::shared_ptr<GDEItemData>>& items, int coinCount) {
  const bool ad = SDKManager::IsRewardAdReady();
  for (auto& i : items) {
    if (!i || i->isunlcok()) continue;
    auto u = i->unLockItem();
    auto t = u ? u->unlockType() : nullptr;
    const std::string kind = t ? t->Key() : std::string();
    // A non-empty kind implies that u exists, so its price is read without another null check.
    if (kind == "CoinAndAd" && coinCount >= u->coin()) return true;
    if (ad && (kind == "CoinAndAd" || kind == "WatchAd")) return true;
  }
  return false;
}

bool GarageUnlockCheck::CheckUpgrade(const std::shared_ptr<GDECarData>& car, int coinCount) {
  return car && car->isunlcok() && car->nowLevel() < Garage::kMaxUpgradeLevel && coinCount >= car->upDateMoney();
}

bool GarageUnlockCheck::CheckBuyCar(const std::vector<std::shared_ptr<GDECarData>>& cars, int coinCount) {
  for (auto& c : cars) {
    if (!c || c->isunlcok()) continue;
    auto u = c->unLockItem();
    // A truck priced 0 or less does not light the badge, although any balance would cover it.
    if (u && u->coin() > 0 && coinCount >= u->coin()) return true;
  }
  return false;
}

// With no stored claim NowDay reads 0, which differs from today, so the badge shows. After today's
// claim it stays lit only until the ad reward is taken too.
bool GarageUnlockCheck::CheckDailyShow() {
  // "NowDay" is the local day (since the epoch) of the last daily-bonus claim.
  if (engine::Prefs::GetInt("NowDay", 0) != static_cast<int>(engine::WallClock::Today())) return true;
  return !DailyBonusControl::HasGotAdsReward();
}

// ------------------------------------------------------------------ turns
void CarTouchRota::Start() {
  oldAngle = angle;
  engine::NotificationCenter::DefaultCenter().AddObserver(this, "ResetCamera");
  speed *= ScreenScale();
}
void CarTouchRota::OnDestroy() { engine::NotificationCenter::DefaultCenter().RemoveObserver(this); }

// canRota gates only the drag; with it off, the model still turns 3 degrees a second while
// useAutoRota is set.
void CarTouchRota::Turn(float dt, float tx) {
  if (canRota) {
    angle.y -= tx * speed * dt;
    if (useAutoRota) angle.y -= 3.0f * dt;
  } else if (useAutoRota) {
    angle.y -= 3.0f * dt;
  }
  nowAngle = Toward(nowAngle, angle, dt);
  transform()->eulerAngles(nowAngle);
}
void CarTouchRota::Update() { Turn(engine::Time::deltaTime(), engine::Input::GetAxis("TX")); }

void CarTouchRota::ResetCamera(const engine::Notification&) {
  angle = oldAngle;
  // Drops whole turns from the shown angle so that the easing does not unwind them: 750 becomes
  // 30, and -400 becomes -40.
  nowAngle.y -= std::trunc(nowAngle.y / 360.0f) * 360.0f;
}

void CameraTouchCtrl::Start() {
  // The shown angle starts on the target too, so the camera does not swing in from zero on the
  // first frame.
  oldAngle = nowAngle = angle;
  engine::NotificationCenter::DefaultCenter().AddObserver(this, "ResetCamera");
  speed *= ScreenScale();
}
void CameraTouchCtrl::OnDestroy() { engine::NotificationCenter::DefaultCenter().RemoveObserver(this); }

void CameraTouchCtrl::Orbit(float dt, float tx, float ty) {
  xInput = tx;
  angle.y += xInput * speed * dt;
  angle.x -= ty * speed * dt;
  // std::clamp requires the lower limit not to exceed the upper one, so both limit pairs must be
  // kept in order.
  angle.x = std::clamp(angle.x, verticalLimit.x, verticalLimit.y);
  // The automatic turn pauses while a horizontal drag is felt, so the two do not add up.
  if (std::fabs(xInput) <= 0.1f) angle.y += autoRotationSpeed * dt;
  if (horizontalAngleLimit.y - horizontalAngleLimit.x < 360.0f) {
    // Reverses the automatic turn at a limit. With limits 0 and 90 and speed 3, passing 90 makes
    // the speed -3 and the clamp puts the angle back on 90. Testing the sign as well keeps the
    // speed from flipping again at the same end. A span of 360 or more, the default, has no ends
    // and skips this.
    if ((autoRotationSpeed < 0.0f && angle.y < horizontalAngleLimit.x) ||
        (autoRotationSpeed > 0.0f && angle.y > horizontalAngleLimit.y))
      autoRotationSpeed = -autoRotationSpeed;
    angle.y = std::clamp(angle.y, horizontalAngleLimit.x, horizontalAngleLimit.y);
  }
  nowAngle = Toward(nowAngle, angle, dt);
  transform()->eulerAngles(nowAngle);
}
void CameraTouchCtrl::Update() {
  Orbit(engine::Time::deltaTime(), engine::Input::GetAxis("TX"), engine::Input::GetAxis("TY"));
}

// Sets target and shown angle together, so the camera jumps back on its next Update instead of
// easing as the model does.
void CameraTouchCtrl::ResetCamera(const engine::Notification&) { angle = nowAngle = oldAngle; }

void BuYcarShakeButton::Shake() { UITween::ShowTween("Shake"); }

// ------------------------------------------------------------ touch axes
void TouchAxisArea::OnDrag(engine::ui::PointerEventData& e) {
  const float k = scale * ScreenScale();
  // On a 1280-wide screen with the default scale, a 10-pixel move holds the axis at 10 * 0.05 * 60
  // = 30.
  engine::Input::HoldAxis("TX", e.delta.x * k * 60.0f);
  engine::Input::HoldAxis("TY", e.delta.y * k * 60.0f);
  held_ = true;
  frame_ = engine::Time::frameCount();
}

void TouchAxisArea::OnEndDrag(engine::ui::PointerEventData&) { OnDisable(); }

// A drag last seen in frame 100 still holds the axes in frame 101 and is released in frame 102.
void TouchAxisArea::LateUpdate() {
  // A drag that did not move this frame leaves the axes at rest.
  if (held_ && engine::Time::frameCount() > frame_ + 1) OnDisable();
}

void TouchAxisArea::OnDisable() {
  // The end of a drag, the timeout in LateUpdate and disabling all come through here; held_ lets
  // only the first of them release the axes.
  if (!held_) return;
  held_ = false;
  engine::Input::ReleaseAxis("TX");
  engine::Input::ReleaseAxis("TY");
}

// ------------------------------------------------------------ truck dots
KELVOR_REGISTER(PagePoint) {
  r.Field("choosePoint", &PagePoint::choosePoint)
      .Field("chooselockCarPoint", &PagePoint::chooselockCarPoint)
      .Field("noChoosePoint", &PagePoint::noChoosePoint)
      .Field("noChoosePoint2", &PagePoint::noChoosePoint2)
      .Field("xDistance", &PagePoint::xDistance)
      .Field("yDistance", &PagePoint::yDistance)
      .Field("positionOffset", &PagePoint::positionOffset)
      .Field("maxNum", &PagePoint::maxNum)
      .Field("freashPositionInRuntime", &PagePoint::freashPositionInRuntime)
      .Field("color", &PagePoint::color)
      .Field("nowIndex", &PagePoint::nowIndex);
  r.Method("Creat", &PagePoint::Creat).Method("RandomIndex", &PagePoint::RandomIndex);
}

void PagePoint::Start() {
  points.clear();
  if (Garage* g = Garage::single.get()) maxNum = static_cast<int>(g->cars.size());
  // Until this delayed call runs, points is empty and the per-frame refreshes do nothing.
  Invoke("Creat", 0.1f);
}

void PagePoint::Creat() {
  for (auto& p : points)
    if (p) engine::Object::Destroy(p->gameObject());
  points.clear();
  for (int i = 0; i < maxNum; ++i) {
    engine::GameObject* go = engine::GameObject::Create("point" + std::to_string(i), nullptr, true);
    go->transform()->SetParent(transform(), false);
    go->transform()->localScale(glm::vec3(1.0f));
    auto* img = go->AddComponent<engine::ui::Image>();
    img->raycastTarget = false;
    img->color(engine::Color(color));
    // The size stays zero until FreashPoint assigns a sprite and calls SetNativeSize.
    if (auto* rt = go->rectTransform()) rt->sizeDelta(glm::vec2(0.0f));
    points.emplace_back(img);
  }
  FreashPosition();
}

// The first dot sits on the origin and ignores positionOffset. With xDistance 10 and an x offset
// of 5, the dots stand at 0, 15 and 25.
void PagePoint::FreashPosition() {
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!points[i]) continue;
    const float f = static_cast<float>(i);
    const glm::vec2 at = i == 0 ? glm::vec2(0.0f) : glm::vec2(f * xDistance + positionOffset.x, f * yDistance + positionOffset.y);
    if (auto* rt = points[i]->gameObject()->rectTransform()) rt->anchoredPosition(at);
  }
}

void PagePoint::FreshPointIdex() {
  if (Garage* g = Garage::single.get()) nowIndex = g->nowCar;
}

void PagePoint::FreashPoint() {
  if (points.empty()) return;
  Garage* g = Garage::single.get();
  // An index outside the truck list, or no garage at all, counts as not locked and gets the
  // ordinary sprite.
  auto locked = [g](int i) {
    return g && i >= 0 && i < static_cast<int>(g->cars.size()) && !g->cars[static_cast<std::size_t>(i)]->isunlcok();
  };
  for (std::size_t i = 0; i < points.size(); ++i)
    if (points[i]) points[i]->sprite = locked(static_cast<int>(i)) ? noChoosePoint2 : noChoosePoint;
  // Runs after the loop above because it overwrites the plain sprite of the current dot.
  if (nowIndex >= 0 && nowIndex < static_cast<int>(points.size()) && points[static_cast<std::size_t>(nowIndex)])
    points[static_cast<std::size_t>(nowIndex)]->sprite = locked(nowIndex) ? chooselockCarPoint : choosePoint;
  for (auto& p : points)
    if (p) p->SetNativeSize();
}

// The index is fetched before the sprites are chosen, so the highlight follows a change of truck
// in the same frame.
void PagePoint::Update() {
  if (freashPositionInRuntime) FreashPosition();
  FreshPointIdex();
  FreashPoint();
}

// While a Garage exists, the next Update replaces this index with the garage's current truck.
void PagePoint::RandomIndex() {
  nowIndex = maxNum > 0 ? engine::Random::Range(0, maxNum) : 0;
  FreashPoint();
}
