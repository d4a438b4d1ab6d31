/*
 * Handles trash cans on the level: collecting them, letting them settle on the ground, choosing
 * them by weight and dressing the barrier ones. For collecting, TouchTrashcanAutoStart sets isStay
 * while the tagged collider is inside, and the zone's Update then counts time as long as the truck
 * is near, idle and has room. When the time is full, the can becomes the truck's target and the
 * truck's own collecting action takes over. The loader's choice by weight depends on its table
 * being sorted, lightest first.
 */
#include "play/Level/TrashcanConnectInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "play/CarParkGameRule.h"
#include "machines/LevelTruck/KelvorBehaviourControl.h"
#include "machines/LevelTruck/TrashcanControl.h"
#include "machines/LevelTruck/KelvorCarAnimator.h"
#include "play/ParkArea.h"
#include "ui/Overlays/BlackScreen.h"

using engine::Ref;

KELVOR_REGISTER(TrashcanConnectInfo) {
  r.Field("createdWaveCountIndex", &TrashcanConnectInfo::createdWaveCountIndex)
      .Field("walkerPivot", &TrashcanConnectInfo::walkerPivot)
      .Field("trashcanConnectArrow", &TrashcanConnectInfo::trashcanConnectArrow)
      .Field("trashcanMiniMapPoint", &TrashcanConnectInfo::trashcanMiniMapPoint)
      .Field("targetTranscan", &TrashcanConnectInfo::targetTranscan)
      .Field("kelvor", &TrashcanConnectInfo::kelvor)
      .Field("showConnectProcess", &TrashcanConnectInfo::showConnectProcess)
      .Field("parkinfoCircle", &TrashcanConnectInfo::parkinfoCircle)
      .Field("currentTime", &TrashcanConnectInfo::currentTime)
      .Field("requireTime", &TrashcanConnectInfo::requireTime)
      .Field("angleOffet", &TrashcanConnectInfo::angleOffet)
      .Field("TrashcanRigidbody", &TrashcanConnectInfo::TrashcanRigidbody)
      .Field("isStay", &TrashcanConnectInfo::isStay);
  r.Method("Show", &TrashcanConnectInfo::Show);
  r.Method("Hide", &TrashcanConnectInfo::Hide);
  r.Method("RecivedKelvor", &TrashcanConnectInfo::RecivedKelvor);
}

KELVOR_REGISTER(TouchTrashcanAutoStart) { r.Field("trashcan", &TouchTrashcanAutoStart::trashcan); }

KELVOR_REGISTER(TrashcanAutoDrop) {
  r.Field("trashrigi", &TrashcanAutoDrop::trashrigi)
      .Field("grounds", &TrashcanAutoDrop::grounds)
      .Field("collider", &TrashcanAutoDrop::collider)
      .Field("isGround", &TrashcanAutoDrop::isGround);
}

KELVOR_REGISTER(TrashcanBarrier) {
  r.Field("canCap", &TrashcanBarrier::canCap)
      .Field("closeCanCapRotation", &TrashcanBarrier::closeCanCapRotation)
      .Field("openCanCapRotation", &TrashcanBarrier::openCanCapRotation)
      .Field("trashes", &TrashcanBarrier::trashes);
  r.Method("RandomTrash", &TrashcanBarrier::RandomTrash)
      .Method("SetOpenCanCapRotation", &TrashcanBarrier::SetOpenCanCapRotation)
      .Method("GetOpenCanCapRotation", &TrashcanBarrier::GetOpenCanCapRotation)
      .Method("SetCloseCanCapRotation", &TrashcanBarrier::SetCloseCanCapRotation)
      .Method("GetCloseCanCapRotation", &TrashcanBarrier::GetCloseCanCapRotation);
}

KELVOR_REGISTER(TrashcanLoader) {
  r.Field("trashcanConnectInfoPrefabList", &TrashcanLoader::trashcanConnectInfoPrefabList)
      .Field("probabilityVactor", &TrashcanLoader::probabilityVactor);
}

// -------------------------------------------------------------------- zone
void TrashcanConnectInfo::Awake() {
  engine::NotificationCenter::DefaultCenter().AddObserver(this, "RecivedKelvor");
}

void TrashcanConnectInfo::RecivedKelvor(const engine::Notification& n) {
  // A sender of another type leaves the known truck in place.
  if (auto* k = dynamic_cast<KelvorBehaviourControl*>(n.sender.get())) kelvor = Ref<KelvorBehaviourControl>(k);
}

// Fallback for a zone that missed the notification, for example one created after it was posted:
// the truck is taken from the game rule.
void TrashcanConnectInfo::CheckKelvor() {
  if (kelvor) return;
  if (CarParkGameRule* rule = CarParkGameRule::single.get())
    kelvor = rule->kelvor;
}

engine::GameObject* TrashcanConnectInfo::ColliderObject() const {
  return TrashcanRigidbody ? TrashcanRigidbody->collider.get() : nullptr;
}

void TrashcanConnectInfo::Show() {
  // A can that has been emptied gets no arrow and no map point again.
  if (targetTranscan && targetTranscan->HasClear()) return;
  ToggleTrashcanConnectArrow(true);
  if (trashcanMiniMapPoint) trashcanMiniMapPoint->enabled(true);
}

void TrashcanConnectInfo::Hide() {
  ToggleTrashcanConnectArrow(false);
  if (trashcanMiniMapPoint) trashcanMiniMapPoint->enabled(false);
  if (parkinfoCircle) engine::Object::Destroy(parkinfoCircle->gameObject());
  // The reference is reset along with the destroyed ring, so a later count in Update creates a new
  // one.
  parkinfoCircle = Ref<ParkInfo>();
}

void TrashcanConnectInfo::ToggleTrashcanConnectArrow(bool showFlag) {
  if (!trashcanConnectArrow) return;
  engine::GameObject* g = trashcanConnectArrow->gameObject();
  // Update calls this every frame, so the state is compared first and SetActive runs on a change
  // alone.
  if (g->activeSelf() != showFlag) g->SetActive(showFlag);
}

void TrashcanConnectInfo::Update() {
  TrashcanControl* can = targetTranscan.get();
  if (!can) return;
  if (can->HasClear()) {
    if (parkinfoCircle) engine::Object::Destroy(parkinfoCircle->gameObject());
    // Once the can is cleared the zone stops here each frame, so the truck can no longer be sent
    // to it.
    parkinfoCircle = Ref<ParkInfo>();
    return;
  }
  CheckKelvor();
  KelvorBehaviourControl* k = kelvor.get();
  KelvorCarAnimator* car = k ? k->carTarget.get() : nullptr;
  if (!k || !car) return;
  distanceVector = car->transform()->position() - transform()->position();
  // Height is left out, so a zone above or below the truck's origin is not pushed out of range: an
  // offset of (3, 2, 4) counts as 5.
  distanceVector.y = 0.0f;
  const float dist = glm::length(distanceVector);
  // Tested each frame because the load changes as other cans are collected; the arrow shows for
  // cans that still fit.
  enableCollection = k->load.Fits(can->trashWeight);
  ToggleTrashcanConnectArrow(enableCollection);
  CarParkGameRule* rule = CarParkGameRule::single.get();
  const bool full = rule && rule->GetNowCarFullCapacity();
  // While the truck runs an action the zone neither counts nor hands its can
  // over: the sequencer's target must not change under a running collect.
  if (enableCollection && !full && isStay && !k->inActionState()) {
    if (dist < k->maxTrashcanConnectOffset) {
      currentTime += engine::Time::deltaTime();
      if (!parkinfoCircle && showConnectProcess) {
        if (engine::GameObject* t = engine::Resources::LoadTemplate("ParkInfo")) {
          // Over the can, like a parking zone's bar over its zone.
          engine::GameObject* ring = engine::Instantiate(t, transform(), false);
          if (auto* info = ring ? ring->GetComponent<ParkInfo>() : nullptr) {
            parkinfoCircle = Ref<ParkInfo>(info);
            info->SetType(ParkInfo::ParkType::ConnectInfo);
          }
        }
      }
      // The bar shows the elapsed share: 1.5 of 3 seconds gives 0.5. With no required time it is
      // full at once, and the test below passes on the same frame.
      if (parkinfoCircle) parkinfoCircle->SetBar(requireTime > 0.0f ? currentTime / requireTime : 1.0f);
      if (currentTime >= requireTime) {
        // Cleared at the handover so that the next frame does not hand the can over again; a new
        // trigger entry sets it once more.
        isStay = false;
        beforeTrashPos = can->transform()->position();
        // The target must be in place before CollectionTrash runs, and on the black-screen path
        // that call comes later from a callback.
        k->currentTargetTrashcan = Ref<TrashcanControl>(can);
        Ref<KelvorCarAnimator> truck(car);
        if (rule && rule->CheckActionCameraView(ActionFlags::CollectTrashAction)) {
          car->CollectionTrash();
        } else {
          // The callback holds a Ref to the truck's car, so nothing is called on it if it is gone
          // by then.
          BlackScreen::PlayBlack([truck] {
            if (truck) truck->CollectionTrash();
          }, 1.0f);
        }
      }
    } else {
      // Driving out of range loses the progress made, so the required time has to be spent near
      // the can in one go.
      currentTime = 0.0f;
      if (parkinfoCircle) parkinfoCircle->SetBar(0.0f);
    }
  }
  // Also hides the ring on the frame of the handover, since isStay has just been cleared above.
  if (parkinfoCircle && !(isStay && dist < k->hideTranshcanInfoDistance)) parkinfoCircle->Hide();
}

void TouchTrashcanAutoStart::OnTriggerEnter(engine::Collider& other) {
  // The tag picks out the collider that counts; others passing through the zone leave isStay as it
  // was.
  if (trashcan && other.CompareTag("TrashTrigger")) trashcan->isStay = true;
}
void TouchTrashcanAutoStart::OnTriggerExit(engine::Collider& other) {
  if (trashcan && other.CompareTag("TrashTrigger")) trashcan->isStay = false;
}

// --------------------------------------------------------------- can body
void TrashcanAutoDrop::Start() {
  // A body assigned beforehand is kept; otherwise the one on this object is used.
  if (!trashrigi) trashrigi = Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void TrashcanAutoDrop::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* g = collision.gameObject();
  if (!g || !trashrigi || trashrigi->isKinematic()) return;
  // The first touch of the ground freezes the can where it is, so later bumps no longer move it.
  // The ground is not entered in the grounds list here.
  if (g->layer() == engine::LayerMask::NameToLayer("Ground")) trashrigi->isKinematic(true);
}

void TrashcanAutoDrop::AddGround(engine::GameObject* obj) {
  Ref<engine::GameObject> r(obj);
  // Each ground is listed once however often it is reported, so a single RemoveGround is enough to
  // take it out.
  if (std::find(grounds.begin(), grounds.end(), r) == grounds.end()) grounds.push_back(r);
  if (trashrigi) trashrigi->isKinematic(true);
}

void TrashcanAutoDrop::RemoveGround(engine::GameObject* obj) {
  Ref<engine::GameObject> r(obj);
  grounds.erase(std::remove(grounds.begin(), grounds.end(), r), grounds.end());
  // Physics gets the can back when no listed ground is left: with two grounds, removing one keeps
  // it frozen and removing the second lets it fall.
  if (grounds.empty() && trashrigi) trashrigi->isKinematic(false);
}

// ---------------------------------------------------------------- can table
float TrashcanLoader::Weight(const Ref<TrashcanConnectInfo>& t) {
  // An empty entry or one without a can weighs 0, so it sorts to the front and counts as fitting.
  return t && t->targetTranscan ? t->targetTranscan->trashWeight : 0.0f;
}

void TrashcanLoader::SortList() {
  // By the whole weight: cans of 3.2 and 3.7 are not the same weight, and the
  // heaviest can decides whether the truck has room for another.
  std::sort(trashcanConnectInfoPrefabList.begin(), trashcanConnectInfoPrefabList.end(),
            [](const auto& a, const auto& b) { return Weight(a) < Weight(b); });
  // The bands are ordered by their lower bound, so the lowest band belongs to the lightest can.
  // Entries pair up by index alone.
  std::sort(probabilityVactor.begin(), probabilityVactor.end(),
            [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x; });
}

void TrashcanLoader::CheckSortList() {
  // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
  // list.
  for (size_t i = 0; i + 1 < trashcanConnectInfoPrefabList.size(); ++i)
    if (Weight(trashcanConnectInfoPrefabList[i]) > Weight(trashcanConnectInfoPrefabList[i + 1])) {
      SortList();
      return;
    }
}

// Needs the list sorted by weight, since the loop stops at the first can that is too heavy.
// Weights 2, 4 and 6 with a limit of 5 give index 1; a limit of 1 gives -1.
int TrashcanLoader::GetMaxTrashcanPrefabIndex(float maxWeight) const {
  int last = -1;
  for (size_t i = 0; i < trashcanConnectInfoPrefabList.size(); ++i) {
    if (Weight(trashcanConnectInfoPrefabList[i]) > maxWeight) break;
    last = static_cast<int>(i);
  }
  return last;
}

TrashcanConnectInfo* TrashcanLoader::GetRandomTrashcanPrefab(float maxWeight) {
  if (trashcanConnectInfoPrefabList.empty()) return nullptr;
  const int maxIndex = GetMaxTrashcanPrefabIndex(maxWeight);
  if (maxIndex < 0) return nullptr;
  const float r = engine::Random::value();
  int chosen = 0;
  // Each entry is a closed band of the random value, and the index of the band is the index of the
  // can. A value on a shared edge goes to the later band: 0.7 with bands 0.3 to 0.7 and 0.7 to 1
  // picks the second. A value outside all bands leaves index 0.
  for (size_t i = 0; i < probabilityVactor.size(); ++i)
    if (probabilityVactor[i].x <= r && r <= probabilityVactor[i].y) chosen = static_cast<int>(i);
  // A draw that is too heavy becomes the heaviest can that fits: index 2 with a highest fitting
  // index of 1 gives 1. It also keeps the index inside the list when there are more bands than
  // cans.
  chosen = std::min(chosen, maxIndex);
  return trashcanConnectInfoPrefabList[chosen].get();
}

float TrashcanLoader::GetMaximunTrashWeight() {
  // For an empty table the two limits are 0 and the largest float, so they exclude no ordinary
  // weight.
  if (trashcanConnectInfoPrefabList.empty()) return std::numeric_limits<float>::max();
  CheckSortList();
  return Weight(trashcanConnectInfoPrefabList.back());
}

float TrashcanLoader::GetMinimumTrashWeight() {
  if (trashcanConnectInfoPrefabList.empty()) return 0.0f;
  // Sorting comes first, because the lightest can is simply read from the front.
  CheckSortList();
  return Weight(trashcanConnectInfoPrefabList.front());
}

// ------------------------------------------------------------ barrier can
void TrashcanBarrier::RandomTrash() {
  engine::RemoveDead(trashes);
  if (trashes.empty()) return;
  const int index = engine::Random::Range(0, static_cast<int>(trashes.size()));
  // Copied out of the list, because the erase below would invalidate a reference into it.
  Ref<engine::GameObject> kept = trashes[static_cast<size_t>(index)];
  kept->SetActive(true);
  trashes.erase(trashes.begin() + index);
  SetOpenCanCapRotation();
  for (auto& t : trashes)
    if (t && t != kept) engine::Object::Destroy(t.get());
  trashes.clear();
}

namespace {
// Brings each angle into one turn from 0: 725 becomes 5. fmod keeps the sign of its input, so -30
// stays -30 and needs the added 360 to become 330.
glm::vec3 Degrees360(glm::vec3 e) {
  for (int i = 0; i < 3; ++i) {
    e[i] = std::fmod(e[i], 360.0f);
    if (e[i] < 0.0f) e[i] += 360.0f;
  }
  return e;
}
}  // namespace

void TrashcanBarrier::SetOpenCanCapRotation() {
  if (engine::Transform* c = canCap.get()) c->localEulerAngles(openCanCapRotation);
}
// Reads the lid's present rotation into the stored open angles; SetOpenCanCapRotation applies them
// to the lid.
void TrashcanBarrier::GetOpenCanCapRotation() {
  if (engine::Transform* c = canCap.get()) openCanCapRotation = Degrees360(c->localEulerAngles());
}
void TrashcanBarrier::SetCloseCanCapRotation() {
  if (engine::Transform* c = canCap.get()) c->localEulerAngles(closeCanCapRotation);
}
void TrashcanBarrier::GetCloseCanCapRotation() {
  if (engine::Transform* c = canCap.get()) closeCanCapRotation = Degrees360(c->localEulerAngles());
}
