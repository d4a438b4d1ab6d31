/*
 * Runs the career round of garbage cans: they move between a shown, a hidden and a recently
 * collected pool while load, experience and city level grow and are stored in Prefs. Set-up
 * happens once and in order: load the content, find and thin out the pools, read the saved
 * progress, then request the truck at a randomly picked station. From then on
 * RemoveCurrentGarageCan handles a collected can by paying, saving, levelling up, refilling the
 * shown pool and checking the capacity. At capacity the shown cans are hidden and navigation
 * points to the nearest unload point. The game rule, its UI and the city may be null, in which
 * case their part is skipped.
 */
#include "play/CareerLoop.h"

#include <algorithm>
#include <limits>

#include <glm/glm.hpp>

#include "core/Data/GDERecords.h"
#include "core/Main.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "play/Career/CareerBigMap.h"
#include "play/Career/CareerStops.h"
#include "play/CarParkGameRule.h"
#include "play/CarParkUICtrl.h"
#include "play/EasyPrefabNode.h"
#include "play/GarbageStation/GarbageStationManager.h"
#include "roads/EnviormentControl.h"

using engine::GameObject;
using engine::Ref;

KELVOR_REGISTER(CareerManager) {
  r.Field("showGarbageCan", &CareerManager::showGarbageCan)
      .Field("hideGarbageCan", &CareerManager::hideGarbageCan)
      .Field("lastShowGarbageCan", &CareerManager::lastShowGarbageCan)
      .Field("allClearPoints", &CareerManager::allClearPoints)
      .Field("allLoaderClearPoints", &CareerManager::allLoaderClearPoints)
      .Field("careerUI", &CareerManager::careerUI)
      .Field("autoGetAllCan", &CareerManager::autoGetAllCan)
      .Field("startShow", &CareerManager::startShow)
      .Field("minShow", &CareerManager::minShow)
      .Field("maxLastShow", &CareerManager::maxLastShow)
      .Field("maxCollectGarageNUm", &CareerManager::maxCollectGarageNUm)
      .Field("nowGarageNUm", &CareerManager::nowGarageNUm)
      .Field("allStations", &CareerManager::allStations)
      .Field("randomStationIndex", &CareerManager::randomStationIndex)
      .Field("addExpOneCan", &CareerManager::addExpOneCan)
      .Field("expNeed", &CareerManager::expNeed)
      .Field("nowClearLevel", &CareerManager::nowClearLevel)
      .Field("nowClearExp", &CareerManager::nowClearExp)
      .Field("harmfulPrefab", &CareerManager::harmfulPrefab)
      .Field("ryclePrefab", &CareerManager::ryclePrefab)
      .Field("chikenPrefab", &CareerManager::chikenPrefab)
      .Field("otherPrefab", &CareerManager::otherPrefab)
      .Field("parentPrefab", &CareerManager::parentPrefab)
      .Field("clearGarbageCanReward", &CareerManager::clearGarbageCanReward)
      .Field("clearLoaderReward", &CareerManager::clearLoaderReward)
      .Field("hasClearCanNum", &CareerManager::hasClearCanNum)
      .Field("hasClearFillNum", &CareerManager::hasClearFillNum);
  // These methods take no arguments; Test and Test2 make ToggleShowGarbageCan reachable here with
  // a fixed false or true.
  r.Method("GetAllGarbageCan", &CareerManager::GetAllGarbageCan)
      .Method("Init", &CareerManager::Init)
      .Method("InitData", &CareerManager::InitData)
      .Method("UpdateUiShow", &CareerManager::UpdateUiShow)
      .Method("ChecIsFull", &CareerManager::ChecIsFull)
      .Method("AddFillNavigation", &CareerManager::AddFillNavigation)
      .Method("Test", &CareerManager::Test)
      .Method("Test2", &CareerManager::Test2);
}

namespace {

// Drops null references and keeps the order of the rest, which lastShowGarbageCan needs because
// its front is the oldest can. Init and the refill call methods on pool entries without a null
// check, so they depend on this running first.
template <class T>
void Prune(std::vector<Ref<T>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

template <class T>
std::vector<Ref<T>> Descendants(GameObject* root) {
  std::vector<Ref<T>> out;
  for (T* c : root->GetComponentsInChildren<T>(false)) out.emplace_back(c);
  return out;
}

// The first of `list` nearest to `from` (a later one only when strictly nearer).
template <class T>
GameObject* Nearest(const std::vector<Ref<T>>& list, const glm::vec3& from) {
  // Returns null only when the list holds no live entry, because the !best test accepts the first
  // one at whatever distance. With distances 12, 7 and 7 the second entry wins.
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& p : list) {
    if (!p) continue;
    float d = glm::distance(p->transform()->position(), from);
    if (!best || d < bestDistance) {
      best = p->gameObject();
      bestDistance = d;
    }
  }
  return best;
}

// Turns on the first count slots and turns off the rest: a count of 3 activates indices 0 to 2. A
// count beyond the list lights every slot, zero or less lights none.
void ShowSlots(const std::vector<Ref<GameObject>>& slots, int count) {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i]) slots[i]->SetActive(static_cast<int>(i) < count);
}

}  // namespace

void CareerManager::Start() { SetUp(); }

void CareerManager::SetUp() {
  // The flag is set before the work starts, so a second call returns at once, even one made during
  // set-up.
  if (setUp_) return;
  setUp_ = true;
  if (!parentPrefab) parentPrefab = Ref<EasyPrefabNode>(GetComponent<EasyPrefabNode>());
  // Must precede GetAllGarbageCan, which finds only what is already below this object when it
  // runs.
  if (parentPrefab) parentPrefab->LoadAsset();
  GetAllGarbageCan();
  Init();
  InitData();
  // Picked after Init, which fills allStations; Station() later turns the index into the station.
  randomStationIndex = allStations.empty() ? 0 : engine::Random::Range(0, static_cast<int>(allStations.size()));
  CarParkGameRule* rule = CarParkGameRule::single.get();
  if (rule) {
    // Links both ways: this manager takes the rule's UI, and the UI is pointed back at this
    // manager unless it already is.
    careerUI = rule->uiManager;
    if (careerUI && careerUI->careermanager.get() != this) careerUI->careermanager = Ref<CareerManager>(this);
  }
  GarbageStationManager* station = Station();
  if (!station) engine::Debug::LogError("CareerManager: no garbage station in the loaded scenes", this);
  // Requested before the capacity check at the end, since CalculateMinDistance needs rule->userCar
  // and gives no target without it. With no station the start transform is null.
  if (rule)
    rule->LoadVehicleInLevel(CarType::GarbageTruck,
                             station && station->garbageStartPoint ? station->garbageStartPoint->transform() : nullptr,
                             1.0f);
  engine::Debug::Log("CareerManager: set up with load " + std::to_string(nowGarageNUm) + " of " +
                         std::to_string(maxCollectGarageNUm) + ", experience " + std::to_string(nowClearExp) +
                         ", city level " + std::to_string(nowClearLevel),
                     this);
  // A saved load at or above the truck's capacity (a full truck left behind,
  // or a smaller truck chosen since) goes to the station at once.
  ChecIsFull();
}

// Puts every can it finds into the shown pool; Init then moves the surplus out. The hidden and
// recent pools are not touched here.
void CareerManager::GetAllGarbageCan() {
  showGarbageCan = Descendants<CareerGarbageCan>(gameObject());
  allClearPoints = Descendants<CareerClearGarbage>(gameObject());
  allLoaderClearPoints = Descendants<CareerLoaderClearGarbage>(gameObject());
}

void CareerManager::Init() {
  if (autoGetAllCan) GetAllGarbageCan();
  allStations.clear();
  for (GarbageStationManager* s : engine::FindObjectsOfType<GarbageStationManager>(false)) allStations.emplace_back(s);
  Prune(showGarbageCan);
  // Random cans go to the hidden pool until startShow remain: of 30 cans with startShow 20, ten
  // are hidden. A negative startShow counts as 0.
  while (static_cast<int>(showGarbageCan.size()) > std::max(startShow, 0)) {
    int i = engine::Random::Range(0, static_cast<int>(showGarbageCan.size()));
    Ref<CareerGarbageCan> can = showGarbageCan[static_cast<std::size_t>(i)];
    showGarbageCan.erase(showGarbageCan.begin() + i);
    hideGarbageCan.push_back(can);
    can->SetHide();
  }
  for (auto& can : showGarbageCan) can->SetShow();
  // The limit is what one full refill needs. With 25 cans, 10 shown and 5 resting, exactly 10 are
  // hidden, just enough to get back to 20.
  if (static_cast<int>(showGarbageCan.size() + hideGarbageCan.size()) < startShow + kRecentCans)
    engine::Debug::LogError("CareerManager: the career content has " +
                                std::to_string(showGarbageCan.size() + hideGarbageCan.size()) + " cans, fewer than " +
                                std::to_string(startShow + kRecentCans) + "; refills will show fewer",
                            this);
}

void CareerManager::InitData() {
  if (Main* m = Main::Sington()) {
    if (auto car = m->GetNowCarData()) {
      // The cast drops the fraction: a start of 8 plus 1.5 per level at level 3 gives 12.5, so 12
      // cans. Without a Main or a truck record the previous capacity stays.
      float capacity = car->tankStart() + car->addTank() * static_cast<float>(car->nowLevel());
      maxCollectGarageNUm = std::max(0, static_cast<int>(capacity));
    } else {
      engine::Debug::LogError("CareerManager: no truck record for the saved truck; capacity stays " +
                                  std::to_string(maxCollectGarageNUm),
                              this);
    }
  }
  if (CarParkGameRule* rule = CarParkGameRule::single.get())
    if (CarParkUICtrl* ui = rule->uiCtrl.get()) ShowSlots(ui->maxNum, maxCollectGarageNUm);
  // Only negative values are corrected; a load above the capacity is kept for ChecIsFull to
  // handle.
  nowGarageNUm = std::max(0, engine::Prefs::GetInt(hasGetGarbageCan, 0));
  const int levels = static_cast<int>(expNeed.size());
  nowClearLevel = engine::Prefs::GetInt(nowLevel, 0);
  // A level equal to the table size is valid and means the top is reached, so five entries allow 0
  // to 5. The clamped value is not written back here.
  if (nowClearLevel < 0 || nowClearLevel > levels) {
    engine::Debug::LogError("CareerManager: saved \"" + nowLevel + "\" " + std::to_string(nowClearLevel) +
                                " is outside 0.." + std::to_string(levels) + "; clamped",
                            this);
    nowClearLevel = std::clamp(nowClearLevel, 0, levels);
  }
  nowClearExp = std::max(0, engine::Prefs::GetInt(hasExp, 0));
  // Unload points open only when there is something to unload. Landfill points start hidden
  // whatever was saved.
  ToggleAllClearPoint(nowGarageNUm > 0);
  ToggleAllLoaderClearPoint(false);
  UpdateUiShow();
  CityLook(nowClearLevel, false);
}

void CareerManager::UpdateUiShow() {
  CarParkGameRule* rule = CarParkGameRule::single.get();
  CarParkUICtrl* ui = rule ? rule->uiCtrl.get() : nullptr;
  if (ui) ShowSlots(ui->fillNum, nowGarageNUm);
  const int levels = static_cast<int>(expNeed.size());
  // Returning here also keeps the index into expNeed below in range, as the top level has no
  // entry.
  if (nowClearLevel >= levels) {
    if (ui && ui->clearLevelText) ui->clearLevelText->text("Max");
    if (ui && ui->clearProgress) ui->clearProgress->fillAmount(1.0f);
    return;
  }
  const int need = expNeed[static_cast<std::size_t>(nowClearLevel)];
  engine::Debug::Log("nowClearExp" + std::to_string(nowClearExp) + "----" + std::to_string(need), this);
  if (ui && ui->clearLevelText) ui->clearLevelText->text("Lv" + std::to_string(nowClearLevel));
  // 30 of 120 experience fills a quarter of the bar; an entry of zero or less shows it full and
  // avoids the division.
  if (ui && ui->clearProgress)
    ui->clearProgress->fillAmount(need > 0 ? static_cast<float>(nowClearExp) / static_cast<float>(need) : 1.0f);
}

void CareerManager::CheckLevelUp() {
  const int levels = static_cast<int>(expNeed.size());
  // With 95 experience, a can worth 10 and an entry of 100, the level rises and 5 is saved as the
  // remainder. At the top level experience goes on growing without effect.
  if (nowClearLevel < levels && nowClearExp >= expNeed[static_cast<std::size_t>(nowClearLevel)]) {
    nowClearExp -= expNeed[static_cast<std::size_t>(nowClearLevel)];
    engine::Prefs::SetInt(hasExp, nowClearExp);
    ++nowClearLevel;
    engine::Prefs::SetInt(nowLevel, nowClearLevel);
    CityLook(nowClearLevel, true);
  }
}

// Money, counters and saved progress are handled before the pools, so a null can still counts and
// only its move between pools is skipped.
void CareerManager::RemoveCurrentGarageCan(CareerGarbageCan* garageCan) {
  if (auto user = Main::Sington() ? Main::Sington()->GetUserData() : nullptr)
    user->money(user->money() + clearGarbageCanReward);
  ++hasClearCanNum;
  ++nowGarageNUm;
  // Experience first, then the load (the order the keys are written in).
  nowClearExp += addExpOneCan;
  engine::Prefs::SetInt(hasExp, nowClearExp);
  engine::Prefs::SetInt(hasGetGarbageCan, nowGarageNUm);
  // Runs before UpdateUiShow so that the label and bar show the new level and the remaining
  // experience.
  CheckLevelUp();
  UpdateUiShow();
  engine::Debug::Log("CareerManager: can collected, +" + std::to_string(clearGarbageCanReward) + " coins, load " +
                         std::to_string(nowGarageNUm) + " of " + std::to_string(maxCollectGarageNUm) +
                         ", experience " + std::to_string(nowClearExp) + ", city level " +
                         std::to_string(nowClearLevel),
                     this);

  Prune(showGarbageCan);
  Prune(hideGarbageCan);
  Prune(lastShowGarbageCan);
  Ref<CareerGarbageCan> can(garageCan);
  if (can) {
    // Removing the can from both lists first prevents duplicates and makes it the newest resting
    // can. It rests before the refill below, so it cannot be offered again straight away.
    showGarbageCan.erase(std::remove(showGarbageCan.begin(), showGarbageCan.end(), can), showGarbageCan.end());
    lastShowGarbageCan.erase(std::remove(lastShowGarbageCan.begin(), lastShowGarbageCan.end(), can),
                             lastShowGarbageCan.end());
    lastShowGarbageCan.push_back(can);
  }
  // The sixth resting can pushes the oldest into the hidden pool, where the refill may draw it.
  if (static_cast<int>(lastShowGarbageCan.size()) > kRecentCans) {
    hideGarbageCan.push_back(lastShowGarbageCan.front());
    lastShowGarbageCan.erase(lastShowGarbageCan.begin());
  }
  const int n = static_cast<int>(showGarbageCan.size());
  // Refills come in batches: with the defaults nothing happens from 19 down to 11 shown cans, and
  // at 10 ten more are drawn.
  if (n <= minShow) {
    for (int k = 0; k < startShow - n; ++k) {
      // An exhausted hidden pool (a content below its limit) ends the refill.
      if (hideGarbageCan.empty()) break;
      int i = engine::Random::Range(0, static_cast<int>(hideGarbageCan.size()));
      Ref<CareerGarbageCan> next = hideGarbageCan[static_cast<std::size_t>(i)];
      hideGarbageCan.erase(hideGarbageCan.begin() + i);
      showGarbageCan.push_back(next);
      next->ResetGarbage();
      next->SetShow();
    }
  }
  // Has to follow the refill, so that cans just shown are hidden again when this one filled the
  // truck.
  ChecIsFull();
  ToggleAllClearPoint(true);
}

// A capacity of 0 always counts as full. Hidden cans stay in showGarbageCan, so
// ToggleShowGarbageCan(true) brings the same ones back.
void CareerManager::ChecIsFull() {
  if (nowGarageNUm < maxCollectGarageNUm) return;
  ToggleShowGarbageCan(false);
  if (CarParkGameRule* rule = CarParkGameRule::single.get())
    if (GameObject* target = CalculateMinDistance()) rule->Addnavigation(target);
}

GameObject* CareerManager::CalculateMinDistance() {
  CarParkGameRule* rule = CarParkGameRule::single.get();
  if (!rule || !rule->userCar) return nullptr;
  return Nearest(allClearPoints, rule->userCar->transform()->position());
}

// Landfill counterpart of CalculateMinDistance; without a user car or a live point the navigation
// is left as it was.
void CareerManager::AddFillNavigation() {
  CarParkGameRule* rule = CarParkGameRule::single.get();
  if (!rule || !rule->userCar) return;
  if (GameObject* target = Nearest(allLoaderClearPoints, rule->userCar->transform()->position()))
    rule->Addnavigation(target);
}

void CareerManager::ToggleShowGarbageCan(bool flag) {
  for (auto& can : showGarbageCan)
    if (can) flag ? can->SetShow() : can->SetHide();
}

void CareerManager::ToggleAllClearPoint(bool flag) {
  for (auto& p : allClearPoints) {
    if (!p) continue;
    if (flag) {
      p->SetShow();
      p->ResetInfo();
    } else {
      p->SetHide();
    }
  }
}

void CareerManager::ToggleAllLoaderClearPoint(bool flag) {
  for (auto& p : allLoaderClearPoints) {
    if (!p) continue;
    if (flag) {
      p->SetShow();
      p->ResetInfo();
    } else {
      p->SetHide();
    }
  }
}

GarbageStationManager* CareerManager::Station() const {
  if (allStations.empty()) return nullptr;
  // The clamp keeps an index valid if the list is now shorter: 7 with three stations gives 2. It
  // needs a non-empty list, hence the return above.
  std::size_t i = static_cast<std::size_t>(std::clamp(randomStationIndex, 0, static_cast<int>(allStations.size()) - 1));
  return allStations[i].get();
}

GameObject* CareerManager::LoadTemplate(int garbageType) const {
  switch (garbageType) {
    case 0: return harmfulPrefab.get();
    case 1: return ryclePrefab.get();
    case 2: return chikenPrefab.get();
    case 3: return otherPrefab.get();
    default: return nullptr;
  }
}

// Set-up passes false to restore the saved look directly, a level-up passes true to play the
// change.
void CareerManager::CityLook(int level, bool animate) {
  CarParkGameRule* rule = CarParkGameRule::single.get();
  EnviormentControl* city = rule ? rule->enviormentControl.get() : nullptr;
  if (!city) city = engine::FindObjectOfType<EnviormentControl>();
  if (!city) return;
  animate ? city->UpgradeAnimation(level) : city->RecovryScene(level);
}
