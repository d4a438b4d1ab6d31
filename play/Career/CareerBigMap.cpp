/*
 * Drives the full career map: opening it lays out markers for cans, unload points and landfill
 * points, copies the current route onto it and centres it on the player's vehicle. OnEnable runs
 * Opening, which chooses the visible groups by game mode, controlled vehicle and load, and
 * OnDisable destroys the route copy, gives back the frozen time and stops the timers. A tap on a
 * marker goes through SekectMapPoint to ChangeFollow and ToggAllItem; for unload and landfill
 * points SelectFromList then stores selectToTarget, which the teleport methods read. The mini map
 * gets in through the hooks, which look up the manager on the current game rule at each call.
 */
#include "play/Career/CareerBigMap.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "core/Main.h"
#include "core/ModeInfo.h"
#include "core/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Selectable.h"
#include "machines/GarbageAnimationControl.h"
#include "play/Career/CareerStops.h"
#include "play/CareerLoop.h"
#include "play/CarParkGameRule.h"
#include "play/Level/MissionArrow.h"
#include "play/PlaySceneMachines.h"
#include "roads/MiniMap.h"
#include "roads/TrafficNavigation.h"
#include "services/SDKManager.h"
#include "ui/Overlays/TipShow.h"

using engine::GameObject;
using engine::Ref;
using engine::ui::Image;

KELVOR_REGISTER(SekectMapPoint) {
  r.Field("garbageCanTransform", &SekectMapPoint::garbageCanTransform)
      .Field("selected", &SekectMapPoint::selected)
      .Field("showImg", &SekectMapPoint::showImg);
  r.Method("GarbageCanButtonClicked", &SekectMapPoint::GarbageCanButtonClicked)
      .Method("ToggleSelected", &SekectMapPoint::ToggleSelected);
}

KELVOR_REGISTER(CareerUIManaget) {
  using U = CareerUIManaget;
  r.Field("careermanager", &U::careermanager)
      .Field("stationGroup", &U::stationGroup)
      .Field("tianMaiGroup", &U::tianMaiGroup)
      .Field("garbageCanGroup", &U::garbageCanGroup)
      .Field("centeroffset", &U::centeroffset)
      .Field("map", &U::map)
      .Field("center", &U::center)
      .Field("scrollRect", &U::scrollRect)
      .Field("imagePlayer", &U::imagePlayer)
      .Field("wtachAdToTargetPoint", &U::wtachAdToTargetPoint)
      .Field("useMoneyButton", &U::useMoneyButton)
      .Field("passMoney", &U::passMoney)
      .Field("selectToTarget", &U::selectToTarget)
      .Field("buttonSlectedIndex", &U::buttonSlectedIndex)
      .Field("tianMaiSlectedIndex", &U::tianMaiSlectedIndex)
      .Field("maxBigger", &U::maxBigger)
      .Field("maxSmller", &U::maxSmller)
      .Field("nowscale", &U::nowscale)
      .Field("garageCanUI", &U::garageCanUI)
      .Field("garageStationUI", &U::garageStationUI)
      .Field("tianMainUI", &U::tianMainUI)
      .Field("garageUIEX", &U::garageUIEX)
      .Field("garageStationEx", &U::garageStationEx)
      .Field("tianMaiUIEX", &U::tianMaiUIEX)
      .Field("minimapParent", &U::minimapParent)
      .Field("fullGarageSprite", &U::fullGarageSprite)
      .Field("notFullGarageSprite", &U::notFullGarageSprite)
      .Field("stationButton", &U::stationButton)
      .Field("tianMianButton", &U::tianMianButton)
      .Field("trafficnavigationParent", &U::trafficnavigationParent)
      .Field("trafficGroupCopied", &U::trafficGroupCopied)
      .Field("garbageHasClickedkey", &U::garbageHasClickedkey)
      .Field("careerMapHasOpenkey", &U::careerMapHasOpenkey);
  r.Method("BackButtonClicked", &U::BackButtonClicked)
      .Method("SetTimePause", &U::SetTimePause)
      .Method("BiggerButtonClicked", &U::BiggerButtonClicked)
      .Method("SmallerButtonClicked", &U::SmallerButtonClicked)
      .Method("LocalSelected", &U::LocalSelected)
      .Method("Addnavigation", &U::Addnavigation)
      .Method("MapImageClicked", &U::MapImageClicked)
      .Method("StationClicked", &U::StationClicked)
      .Method("TianMaiButtonCLicked", &U::TianMaiButtonCLicked)
      .Method("ChangeFollow", &U::ChangeFollow)
      .Method("VehicleToPoint", &U::VehicleToPoint)
      .Method("UseMoneyToPoint", &U::UseMoneyToPoint)
      .Method("AddGuide", &U::AddGuide);
}

// The mini map reaches the big map through its hooks: a tap opens it, and
// the points that ask for it show on it. Set at run time, not by a static
// initialiser: in a static link the mini map's own hook variables may be
// initialised after this library's initialisers and would wipe them.
void InstallCareerMapHooks() {
  // Activating the object is all it takes to open the map, since OnEnable then runs Opening.
  // Without a rule or a manager the tap does nothing.
  MiniMap::openCareerMap = [] {
    if (CarParkGameRule* rule = CarParkGameRule::single.get())
      if (CareerUIManaget* m = rule->uiManager.get()) m->gameObject()->SetActive(true);
  };
  // A point reported while there is no manager is dropped, not queued, so it has to be reported
  // again to appear on the big map.
  MiniMap::careerMapPoint = [](MiniMapPoint* p, bool add) {
    CarParkGameRule* rule = CarParkGameRule::single.get();
    CareerUIManaget* m = rule ? rule->uiManager.get() : nullptr;
    if (!m) return;
    add ? m->AddPoint(p) : m->RemovePoint(p);
  };
}

namespace {

// Compares with the object's own flag, not its state in the hierarchy, so a child of a hidden
// parent can still be switched. A null object is ignored, which lets callers pass optional scene
// references unchecked.
void Active(GameObject* g, bool on) {
  if (g && g->activeSelf() != on) g->SetActive(on);
}
void Active(const Ref<GameObject>& g, bool on) { Active(g.get(), on); }
// The container of a marker template (shown or hidden per phase).
GameObject* Container(const Ref<Image>& tpl) {
  if (!tpl) return nullptr;
  engine::Transform* p = tpl->transform()->parent();
  return p ? p->gameObject() : nullptr;
}
void SetInteractable(Image* marker, bool on) {
  if (auto* b = marker->gameObject()->GetComponent<engine::ui::Button>()) b->interactable(on);
}
template <class T>
void Prune(std::vector<Ref<T>>& list) {
  // Drops empty references and keeps the order of the rest. It runs before emptiness and duplicate
  // tests, so that dead entries do not count as markers or points.
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}
SekectMapPoint* PointOf(Image* marker) { return marker ? marker->gameObject()->GetComponent<SekectMapPoint>() : nullptr; }

// A marker made from a template, under the template's parent.
Image* CopyMarker(const Ref<Image>& tpl) {
  if (!tpl) return nullptr;
  GameObject* g = engine::Instantiate(tpl->gameObject(), tpl->transform()->parent(), false);
  if (!g) return nullptr;
  // The copy is switched on explicitly because the template may already be hidden: UpdateGarageCan
  // hides it after the first batch and still copies from it for cans that come later.
  g->name("GarageCan");
  g->SetActive(true);
  return g->GetComponent<Image>();
}

}  // namespace

// ---------------------------------------------------------------- markers
void SekectMapPoint::GarbageCanButtonClicked() {
  // A marker gets its object from AddCanInMap or MakePointMarkers; one that was never linked is
  // reported and leaves the current selection as it is.
  if (!garbageCanTransform) {
    engine::Debug::LogError("SekectMapPoint: the map marker '" + gameObject()->name() + "' stands for no object", this);
    return;
  }
  CarParkGameRule* rule = CarParkGameRule::single.get();
  CareerUIManaget* ui = rule ? rule->uiManager.get() : nullptr;
  if (!ui) return;
  // The route and arrow move to the new target first, then ToggAllItem clears the old highlight
  // and withdraws the teleport offer. SelectFromList relies on this and makes its own offer after
  // this call returns.
  ui->ChangeFollow(garbageCanTransform->gameObject());
  ui->ToggAllItem(this);
}

void SekectMapPoint::ToggleSelected(bool flag) {
  if (selected) Active(selected->gameObject(), flag);
}

// ---------------------------------------------------------------- open and close
void CareerUIManaget::OnEnable() { Opening(); }

void CareerUIManaget::OnDisable() {
  // The route copy belongs to this panel and lasts for one opening at most; Addnavigation makes a
  // fresh one the next time.
  if (trafficGroupCopy) engine::Object::Destroy(trafficGroupCopy.get());
  trafficGroupCopy.reset();
  // Closing gives back the time scale asked for before the map opened.
  TimeManager::UnFreezeTime(gameObject());
  // The guide and the drag switch are for an open map only.
  guide_.Kill();
  scrollOn_.Kill();
}

void CareerUIManaget::OnDestroy() {
  // Repeats the timer and time-scale cleanup of OnDisable, so that no timer and no freeze held
  // under this object remains after it is destroyed.
  guide_.Kill();
  scrollOn_.Kill();
  TimeManager::UnFreezeTime(gameObject());
}

// Hiding the object triggers OnDisable, which does the whole cleanup; closing the map needs no
// other call.
void CareerUIManaget::BackButtonClicked() { gameObject()->SetActive(false); }
// The freeze is held under this game object, the same key that OnDisable and OnDestroy release.
// Freezing under another object would leave the game stopped after the map closes.
void CareerUIManaget::SetTimePause() { TimeManager::FreezeTime(gameObject()); }

void CareerUIManaget::Opening() {
  Addnavigation();
  CarParkGameRule* rule = CarParkGameRule::single.get();
  CareerManager* loop = careermanager.get();
  GameObject* cans = Container(garageUIEX);
  GameObject* stations = Container(garageStationEx);
  GameObject* landfills = Container(tianMaiUIEX);
  if (ModeInfo::GetSington()->IsInCareerMode() && loop) {
    // Can markers are refreshed at each opening because cans move between the manager's lists. The
    // two point updates do nothing once their markers exist.
    UpdateGarageCan();
    UpdateGarageStation();
    UpdateTianMai();
    Active(wtachAdToTargetPoint, false);
    Active(useMoneyButton, false);
    // Without a rule the vehicle counts as the truck, so the map falls back to the can and unload
    // phase.
    const bool truck = !rule || rule->nowControlType != NowControlCarType::loader;
    const int phase = truck ? 1 : 2;
    if (phase != phase_) {
      // A new phase: the other list's selection means nothing now.
      phase_ = phase;
      buttonSlectedIndex = 0;
      tianMaiSlectedIndex = 0;
      selectToTarget.reset();
    }
    if (truck) {
      Active(cans, true);
      // The load decides which truck groups show. With a maximum of 5, a load of 0 shows
      // garbageCanGroup alone, 3 shows both it and stationGroup, and 5 shows stationGroup alone,
      // as 5 < 5 fails.
      const bool loaded = loop->nowGarageNUm > 0;
      Active(stations, loaded);
      Active(stationGroup, loaded);
      if (loaded)
        // (activeSelf: the map's hierarchy is still coming up in OnEnable.)
        for (const auto& b : stationButton)
          if (b && b->activeSelf()) {
            // A point button that is still on means a point was chosen in an earlier opening, so
            // the teleport is offered again for the remembered index. If that point has no
            // passTransform the offer stays hidden, as it was set above.
            if (engine::Transform* t = PassTransformOf(false, buttonSlectedIndex)) {
              Active(wtachAdToTargetPoint, true);
              selectToTarget = t;
            }
          }
      Active(garbageCanGroup, loop->nowGarageNUm < loop->maxCollectGarageNUm);
      Active(landfills, false);
      Active(tianMaiGroup, false);
    } else {
      // The loader phase mirrors the truck phase: landfill points show without any load condition,
      // and everything for cans and unload points is hidden.
      Active(landfills, true);
      Active(tianMaiGroup, true);
      Active(cans, false);
      Active(stations, false);
      Active(garbageCanGroup, false);
      Active(stationGroup, false);
      for (const auto& b : tianMianButton)
        if (b && b->activeSelf()) {
          if (engine::Transform* t = PassTransformOf(true, tianMaiSlectedIndex)) {
            Active(wtachAdToTargetPoint, true);
            selectToTarget = t;
          }
        }
    }
  } else {
    // Outside career mode, or without a manager, every group and both teleport buttons are hidden.
    // The map still opens with the route and the player's position.
    for (GameObject* c : {cans, stations, landfills}) Active(c, false);
    for (auto* g : {&stationGroup, &tianMaiGroup, &garbageCanGroup}) Active(*g, false);
    Active(wtachAdToTargetPoint, false);
    Active(useMoneyButton, false);
  }
  LocalSelected();
  // Timers of an earlier opening are stopped before new ones start, so at most one guide and one
  // drag switch are pending.
  guide_.Kill();
  scrollOn_.Kill();
  // The callbacks hold a checked reference and test it when they fire, since the panel may be gone
  // by then. The guide also needs the panel to be active in the hierarchy.
  Ref<CareerUIManaget> self(this);
  guide_ = engine::Tweens::DelayedCall(1.5f, [self] {
             if (CareerUIManaget* m = self.get(); m && m->gameObject()->activeInHierarchy()) m->AddGuide();
           }, true).SetTarget(this);
  scrollOn_ = engine::Tweens::DelayedCall(1.0f, [self] {
                CareerUIManaget* m = self.get();
                if (m && m->scrollRect && !m->scrollRect->enabled()) m->scrollRect->enabled(true);
              }, true).SetTarget(this);
}

void CareerUIManaget::Update() {
  if (!useMoneyButton) return;
  // Paying with coins is the fallback for the ad: the button shows while the teleport is offered,
  // no rewarded ad is ready and the balance covers the price. At a price of 500, a balance of 500
  // shows it and 499 hides it. Hiding the ad button therefore hides this one too.
  bool show = wtachAdToTargetPoint && wtachAdToTargetPoint->activeInHierarchy() && !SDKManager::IsRewardAdReady();
  if (show) {
    Main* m = Main::Sington();
    auto user = m ? m->GetUserData() : nullptr;
    show = user && user->money() >= passMoney;
  }
  Active(useMoneyButton, show);
}

// ---------------------------------------------------------------- zoom
void CareerUIManaget::BiggerButtonClicked(float addFloat) {
  // Zooming multiplies and stops at maxBigger. From 1 with a factor of 1.5 and a limit of 2, the
  // first tap gives 1.5 and the second gives 2, because 2.25 is over the limit.
  nowscale = std::min(nowscale * addFloat, maxBigger);
  if (center) center->localScale(glm::vec3(nowscale));
}

void CareerUIManaget::SmallerButtonClicked(float addFloat) {
  // The inverse step, stopped at maxSmller. A factor of 0 would divide by zero, so it leaves
  // nowscale alone and the current scale is simply applied again.
  if (addFloat != 0.0f) nowscale = std::max(nowscale / addFloat, maxSmller);
  if (center) center->localScale(glm::vec3(nowscale));
}

// ---------------------------------------------------------------- placing
glm::vec2 CareerUIManaget::MapPosition(const glm::vec3& w) const {
  // One map unit per metre, seen from above: world x becomes map x, world z becomes map y, and
  // height is dropped. With an offset of (100, 50), the world point (20, 3, -10) lands at (120,
  // 40).
  return {w.x + centeroffset.x, w.z + centeroffset.y};
}

void CareerUIManaget::PlaceMarker(Image* marker, const glm::vec3& world) const {
  if (!marker) return;
  const glm::vec2 at = MapPosition(world);
  if (auto* rt = marker->rectTransform()) rt->anchoredPosition(at);
  // Scaled by the inverse of the zoom that the buttons put on center: at nowscale 2 the marker
  // gets 0.5. A zoom of zero or less would give no usable inverse, so 1 is used.
  marker->transform()->localScale(glm::vec3(nowscale > 0.0f ? 1.0f / nowscale : 1.0f));
}

void CareerUIManaget::LocalSelected() {
  engine::Debug::Log("located", this);
  CarParkGameRule* rule = CarParkGameRule::single.get();
  GameObject* car = rule ? rule->car.get() : nullptr;
  if (!car || !imagePlayer) return;
  const glm::vec2 at = MapPosition(car->transform()->position());
  auto* rt = imagePlayer->rectTransform();
  if (rt) rt->anchoredPosition(at);
  imagePlayer->transform()->localEulerAngles(MiniMap::WorldForwardToMapEulerAngle(car->transform()));
  // The map shifts by the opposite of the marker's position, which cancels the marker's offset: a
  // vehicle at (120, 40) puts the map at (-120, -40).
  if (map && rt) map->anchoredPosition(-rt->anchoredPosition());
}

void CareerUIManaget::AddCanInMap(CareerGarbageCan* can) {
  if (!can) return;
  Image* marker = CopyMarker(garageUIEX);
  if (!marker) return;
  garageCanUI.emplace_back(marker);
  // The marker and the can are linked both ways: the marker knows the object to follow when
  // tapped, and the can keeps its marker so that later openings reuse it.
  if (SekectMapPoint* p = PointOf(marker)) p->garbageCanTransform = can->transform();
  can->imageInMap = marker->gameObject();
  garageCan = marker->gameObject();
}

void CareerUIManaget::UpdateGarageCan() {
  CareerManager* loop = careermanager.get();
  if (!loop) return;
  Prune(garageCanUI);
  // The first opening, or one after all markers were destroyed, makes a marker for each can in the
  // three lists and then hides the template. The template must stay visible until then only in the
  // sense that its copies are switched on by CopyMarker.
  if (garageCanUI.empty()) {
    for (auto* list : {&loop->hideGarbageCan, &loop->showGarbageCan, &loop->lastShowGarbageCan})
      for (auto& can : *list)
        if (can) AddCanInMap(can.get());
    if (garageUIEX) Active(garageUIEX->gameObject(), false);
  }
  auto place = [&](const std::vector<Ref<CareerGarbageCan>>& list, bool offered) {
    for (const auto& can : list) {
      if (!can) continue;
      if (!can->imageInMap) AddCanInMap(can.get());  // a can that came after the first opening
      Image* marker = can->imageInMap ? can->imageInMap->GetComponent<Image>() : nullptr;
      if (!marker) continue;
      PlaceMarker(marker, can->transform()->position());
      SekectMapPoint* p = PointOf(marker);
      Image* picture = p && p->showImg ? p->showImg.get() : marker;
      picture->sprite = offered ? fullGarageSprite : notFullGarageSprite;
      SetInteractable(marker, offered);
      Active(marker->gameObject(), offered);
    }
  };
  // The offered list goes last on purpose of order: each call overwrites sprite, button state and
  // visibility, so a can found in both a hidden and the shown list ends up offered.
  place(loop->hideGarbageCan, false);
  place(loop->lastShowGarbageCan, false);
  place(loop->showGarbageCan, true);
}

namespace {
// One marker per point, made once (while the marker list is empty).
template <class Point>
void MakePointMarkers(const std::vector<Ref<Point>>& stops, const Ref<Image>& tpl, std::vector<Ref<Image>>& markers,
                      const std::function<void(Image*, const glm::vec3&)>& place) {
  // Markers are made in the order of the points, and SelectFromList uses one index for the
  // markers, the points and the scene buttons, so these lists must keep the same order. Positions
  // are set here once, which takes the points to be fixed.
  if (!markers.empty()) return;
  for (const auto& point : stops) {
    if (!point) continue;
    Image* marker = CopyMarker(tpl);
    if (!marker) return;
    markers.emplace_back(marker);
    if (SekectMapPoint* p = PointOf(marker)) p->garbageCanTransform = point->transform();
    place(marker, point->transform()->position());
  }
  if (tpl) Active(tpl->gameObject(), false);
}
}  // namespace

void CareerUIManaget::UpdateGarageStation() {
  if (CareerManager* loop = careermanager.get())
    MakePointMarkers(loop->allClearPoints, garageStationEx, garageStationUI,
                     [this](Image* m, const glm::vec3& w) { PlaceMarker(m, w); });
}

void CareerUIManaget::UpdateTianMai() {
  if (CareerManager* loop = careermanager.get())
    MakePointMarkers(loop->allLoaderClearPoints, tianMaiUIEX, tianMainUI,
                     [this](Image* m, const glm::vec3& w) { PlaceMarker(m, w); });
}

// ---------------------------------------------------------------- route copy
void CareerUIManaget::Addnavigation() {
  CarParkGameRule* rule = CarParkGameRule::single.get();
  auto* nav = rule ? dynamic_cast<TrafficNavigation*>(rule->trafficNavitation.get()) : nullptr;
  // Leaving here keeps an existing route copy; it is destroyed only once there is a route to copy
  // and a parent to hold it.
  if (!nav || nav->targetNavigationList.empty() || !trafficnavigationParent) return;
  if (trafficGroupCopy) engine::Object::Destroy(trafficGroupCopy.get());
  trafficGroupCopy.reset();
  // The HUD mini map's route group, when the scene did not name one.
  if (!trafficGroupCopied && rule->minimap)
    if (MiniMap* hud = rule->minimap->GetComponentInChildren<MiniMap>(true))
      trafficGroupCopied = hud->NavigationItemParent()->gameObject();
  // The HUD's route group is used while it is visible; otherwise the route comes from the map in
  // the vehicle's cab. If neither is there, the big map shows no route.
  GameObject* source = trafficGroupCopied && trafficGroupCopied->activeInHierarchy() ? trafficGroupCopied.get() : nullptr;
  MiniMap* from = nullptr;
  if (source) {
    from = source->GetComponentInParent<MiniMap>(true);
  } else if (GameObject* cab = rule->car ? PlaySceneMachines::Get().CabOf(rule->car.get()).map : nullptr) {
    if ((from = cab->GetComponent<MiniMap>())) source = from->NavigationItemParent()->gameObject();
  }
  if (!source) return;
  GameObject* copy = engine::Instantiate(source);
  copy->transform()->SetParent(trafficnavigationParent->transform(), false);
  // The markers were drawn at the source map's zoom and origin: brought back
  // to one unit per metre and this map's origin, the route lies on the streets.
  const float s = from && from->scale > 0.0f ? from->scale : 1.0f;
  // The difference of the two origins moves the route over. With a source offset of 4 and 10 here,
  // the shift is 6: world x 20 lies at 24 in the copy once the zoom is divided out, and lands at
  // 30, the value MapPosition gives.
  const glm::vec2 shift = from ? centeroffset - from->centeroffset : glm::vec2(0.0f);
  copy->transform()->localPosition({shift.x, shift.y, 0.0f});
  copy->transform()->localRotation(engine::Quat::identity());
  copy->transform()->localScale(glm::vec3(1.0f / s, 1.0f / s, 1.0f));
  copy->SetActive(true);
  trafficGroupCopy = copy;
}

// ---------------------------------------------------------------- selection
void CareerUIManaget::ChangeFollow(GameObject* target) {
  if (!target) return;
  if (MissionArrow* arrow = engine::FindObjectOfType<MissionArrow>()) arrow->missionTarget = target;
  // The rule gets the new target before the local Addnavigation runs, so that the copy is taken
  // after the rule has handled the change. In the reverse order the map would copy the route as it
  // was before.
  if (CarParkGameRule* rule = CarParkGameRule::single.get()) rule->Addnavigation(target);
  Addnavigation();
}

void CareerUIManaget::ToggAllItem(SekectMapPoint* point) {
  // Hiding the teleport offer also takes away the coin button at the next Update. The old
  // selectToTarget is left in place, so the visible offer, not that field, tells whether a
  // teleport is on offer.
  Active(wtachAdToTargetPoint, false);
  for (auto* list : {&stationButton, &tianMianButton})
    for (auto& b : *list) Active(b, false);
  for (auto* list : {&garageCanUI, &garageStationUI, &tianMainUI})
    for (auto& m : *list)
      if (SekectMapPoint* p = PointOf(m.get())) p->ToggleSelected(false);
  if (point) point->ToggleSelected(true);
}

// Returns the teleport spot of a point, or null for a missing manager, an index outside the list,
// an empty entry or a point without passTransform. Callers treat null as no offer.
engine::Transform* CareerUIManaget::PassTransformOf(bool landfill, int index) const {
  CareerManager* loop = careermanager.get();
  if (!loop || index < 0) return nullptr;
  if (landfill) {
    if (index >= static_cast<int>(loop->allLoaderClearPoints.size())) return nullptr;
    auto& p = loop->allLoaderClearPoints[static_cast<std::size_t>(index)];
    return p && p->passTransform ? p->passTransform.get() : nullptr;
  }
  if (index >= static_cast<int>(loop->allClearPoints.size())) return nullptr;
  auto& p = loop->allClearPoints[static_cast<std::size_t>(index)];
  return p && p->passTransform ? p->passTransform.get() : nullptr;
}

void CareerUIManaget::SelectFromList(const std::vector<Ref<Image>>& markers, int index, bool landfill) {
  if (index < 0 || index >= static_cast<int>(markers.size()) || !markers[static_cast<std::size_t>(index)]) {
    engine::Debug::LogError("CareerUIManaget: no " + std::string(landfill ? "landfill" : "unload") + " marker " +
                                std::to_string(index),
                            this);
    return;
  }
  Image* marker = markers[static_cast<std::size_t>(index)].get();
  (landfill ? tianMaiSlectedIndex : buttonSlectedIndex) = index;
  // Must come before the teleport offer below: the click handler reaches ToggAllItem, which hides
  // the offer and all point buttons.
  if (SekectMapPoint* p = PointOf(marker)) p->GarbageCanButtonClicked();
  if (map && marker->rectTransform()) map->anchoredPosition(-marker->rectTransform()->anchoredPosition());
  engine::Transform* target = PassTransformOf(landfill, index);
  // The point remains selected and followed even without a teleport spot; just the offer is
  // withheld.
  if (!target) {
    engine::Debug::LogError("CareerUIManaget: the " + std::string(landfill ? "landfill" : "unload") + " point " +
                                std::to_string(index) + " has no teleport point (passTransform)",
                            this);
    return;
  }
  Active(wtachAdToTargetPoint, true);
  selectToTarget = target;
  // The point's own button of the scene marks the choice, so that the next
  // opening offers the teleport again.
  const auto& buttons = landfill ? tianMianButton : stationButton;
  if (index < static_cast<int>(buttons.size())) Active(buttons[static_cast<std::size_t>(index)], true);
}

void CareerUIManaget::StationClicked(int index) { SelectFromList(garageStationUI, index, false); }
void CareerUIManaget::TianMaiButtonCLicked(int index) { SelectFromList(tianMainUI, index, true); }

void CareerUIManaget::MapImageClicked(Image* image) {
  if (!image) return;
  Ref<Image> ref(image);
  // Finds which marker was tapped by identity and gives its index, or -1. A can marker is in
  // neither searched list, so it is left to its own SekectMapPoint handler.
  auto find = [&](const std::vector<Ref<Image>>& list) {
    auto it = std::find(list.begin(), list.end(), ref);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
  };
  if (int i = find(garageStationUI); i >= 0) {
    buttonSlectedIndex = i;
    StationClicked(i);
  } else if (int j = find(tianMainUI); j >= 0) {
    tianMaiSlectedIndex = j;
    TianMaiButtonCLicked(j);
  }
}

// ---------------------------------------------------------------- teleport
void CareerUIManaget::VehicleToPoint() {
  CarParkGameRule* rule = CarParkGameRule::single.get();
  GameObject* car = rule ? rule->car.get() : nullptr;
  if (!selectToTarget || !car) {
    engine::Debug::LogError(std::string("CareerUIManaget: no teleport ") + (car ? "target" : "vehicle") +
                                "; the vehicle stays",
                            this);
    return;
  }
  auto* rb = car->GetComponent<engine::Rigidbody>();
  if (rb) {
    // Physics is suspended and the speed cleared before the jump, so the body does not carry its
    // motion into the new place; the speed is cleared again once physics is back.
    rb->isKinematic(true);
    rb->velocity(glm::vec3(0.0f));
  }
  GarbageAnimationControl* queue = rule->garbageAnimationControl.get();
  GameObject* load = queue && queue->copyGarbage && queue->copyGarbage->activeSelf() ? queue->copyGarbage.get() : nullptr;
  // The visible load is hung on the vehicle for the move, keeping its world pose, so it travels
  // along at the same relative place. Afterwards it is detached and ends without a parent.
  if (load) load->transform()->SetParent(car->transform(), true);
  engine::Debug::Log("stop", this);
  // Placed one unit above the target, so a spot at height 3 puts the vehicle at 4 and it settles
  // down from there instead of starting inside the ground.
  car->transform()->position(selectToTarget->position() + glm::vec3(0.0f, 1.0f, 0.0f));
  if (rb) {
    rb->isKinematic(false);
    rb->velocity(glm::vec3(0.0f));
  }
  if (load) load->transform()->SetParent(nullptr, true);
  gameObject()->SetActive(false);
}

void CareerUIManaget::UseMoneyToPoint() {
  // The target is tested before any payment, so a missing selection costs nothing.
  if (!selectToTarget) {
    engine::Debug::LogError("CareerUIManaget: no teleport target; nothing paid", this);
    return;
  }
  // The balance is checked and the price paid in one step.
  if (!Main::TryPayMoney(passMoney, true)) {
    engine::Debug::LogWarning("CareerUIManaget: " + std::to_string(passMoney) + " coins are not there; no teleport",
                              this);
    return;
  }
  VehicleToPoint();
}

// ---------------------------------------------------------------- guide
void CareerUIManaget::AddGuide() {
  const int clicked = engine::Prefs::GetInt(garbageHasClickedkey, 0);
  // The guide shows while its own count is below the stored map-open count. With 3 opens and 2
  // guides it shows and stores 3; the next call returns until the open count grows. The count
  // rises before the template is loaded, so a failed attempt also uses one up.
  if (clicked >= engine::Prefs::GetInt(careerMapHasOpenkey, 0)) return;
  engine::Prefs::SetInt(garbageHasClickedkey, clicked + 1);
  GameObject* tpl = engine::Resources::LoadTemplate("GuideTip");
  if (!tpl) {
    engine::Debug::LogError("CareerUIManaget: no guide template \"GuideTip\"", this);
    return;
  }
  GameObject* tip = engine::Instantiate(tpl);
  Image* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  const glm::vec2 from =
      imagePlayer && imagePlayer->rectTransform() ? imagePlayer->rectTransform()->anchoredPosition() : glm::vec2(0.0f);
  // Picks the visible can marker closest to the player's marker, measured in map units. Hidden
  // markers are skipped, so the guide points at a can that is on offer.
  for (const auto& m : garageCanUI) {
    if (!m || !m->gameObject()->activeInHierarchy() || !m->rectTransform()) continue;
    float d = glm::distance(from, m->rectTransform()->anchoredPosition());
    if (!nearest || d < best) {
      nearest = m.get();
      best = d;
    }
  }
  auto* show = tip->GetComponent<TipShow>();
  // With no can to point at, or no TipShow on the template, the new tip is destroyed at once so
  // that it does not stay on screen.
  if (!nearest || !show) {
    engine::Object::Destroy(tip);
    return;
  }
  Ref<SekectMapPoint> point(PointOf(nearest));
  // The tip keeps a reference and tests it on the tap, as the marker may be destroyed while the
  // tip is open. Tapping the tip then acts like tapping the marker.
  show->clickAction = [point] {
    if (SekectMapPoint* p = point.get()) p->GarbageCanButtonClicked();
  };
  show->SetPosition(nearest->transform()->position(), false);
}

// ---------------------------------------------------------------- mini-map points
void CareerUIManaget::AddPoint(MiniMapPoint* p) {
  if (!p) return;
  Ref<MiniMapPoint> ref(p);
  Prune(points);
  // A point already listed is ignored, so adding it twice does not make a second image.
  if (std::find(points.begin(), points.end(), ref) != points.end()) return;
  engine::Transform* parent = minimapParent ? minimapParent->transform() : transform();
  GameObject* g = GameObject::Create(p->gameObject()->name(), gameObject()->scene(), true);
  g->transform()->SetParent(parent, false);
  g->layer(parent->gameObject()->layer());
  auto* image = g->AddComponent<Image>();
  image->sprite = p->pointSptite;
  image->color(p->uiColor);
  // The image takes no pointer hits, so taps pass through to the markers and the map below it.
  image->raycastTarget = false;
  if (auto* rt = g->rectTransform()) {
    // Both anchors sit at the parent's centre, so the size is exactly width by height and the
    // position counts from that centre. It is set once here; a point that moves later does not
    // move its image.
    rt->anchorMin({0.5f, 0.5f});
    rt->anchorMax({0.5f, 0.5f});
    rt->sizeDelta({p->width, p->height});
    rt->anchoredPosition3D({MapPosition(p->transform()->position()), 0.0f});
  }
  g->transform()->localScale(glm::vec3(1.0f));
  p->inNewMap = image;
  points.push_back(ref);
}

void CareerUIManaget::RemovePoint(MiniMapPoint* p) {
  if (!p) return;
  Ref<MiniMapPoint> ref(p);
  // The image is destroyed just for a point in the list, and the link is cleared so that a later
  // AddPoint starts afresh. Removing an unknown point changes nothing.
  for (auto& e : points)
    if (e == ref && p->inNewMap) {
      engine::Object::Destroy(p->inNewMap->gameObject());
      p->inNewMap.reset();
    }
  points.erase(std::remove(points.begin(), points.end(), ref), points.end());
}
