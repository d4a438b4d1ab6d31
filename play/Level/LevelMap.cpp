/*
 * Finds, filters and draws the places a level uses, and swaps the can at a spawn point. The two
 * Get list methods clear and refill a member list from the child objects and return that same
 * list, while the random draws only read the lists as they stand, so a refill has to come before a
 * draw that should see new children. Awake publishes the map as the static Instance and OnDestroy
 * withdraws it. Separately, AutoReviseCarPark moves its object once, in Start, depending on which
 * of two named scene objects is closer.
 */
#include "play/Level/LevelMap.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Resources.h"
#include "play/Level/TrashcanConnectInfo.h"
#include "play/ParkArea.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;

KELVOR_REGISTER(TrashMakerPoint) {
  r.Field("isBusyNow", &TrashMakerPoint::isBusyNow)
      .Field("trashcanConnectInfo", &TrashMakerPoint::trashcanConnectInfo)
      .Field("trashcanBarrier", &TrashMakerPoint::trashcanBarrier);
}
KELVOR_REGISTER(LevelMap) {
  r.Field("carStartPointPrefab", &LevelMap::carStartPointPrefab)
      .Field("carStartPointsList", &LevelMap::carStartPointsList)
      .Field("trashfactoryTransform", &LevelMap::trashfactoryTransform)
      .Field("trashFactoryParkAreaPrefab", &LevelMap::trashFactoryParkAreaPrefab)
      .Field("trashFactoryParkAreaList", &LevelMap::trashFactoryParkAreaList)
      .Field("trashPointPrefab", &LevelMap::trashPointPrefab)
      .Field("trashPointList", &LevelMap::trashPointList)
      .Field("root", &LevelMap::root)
      .Field("parentKeyStr", &LevelMap::parentKeyStr);
  // The cast picks the overload without arguments; the bare name of an overloaded method would be
  // ambiguous here.
  r.Method("SearchChildrenTrashPointList", static_cast<void (LevelMap::*)()>(&LevelMap::SearchChildrenTrashPointList));
}
KELVOR_REGISTER(AutoReviseCarPark) {
  r.Field("Rubbish_ctiy", &AutoReviseCarPark::Rubbish_ctiy)
      .Field("Rubbish_country", &AutoReviseCarPark::Rubbish_country)
      .Field("ctiypos", &AutoReviseCarPark::ctiypos)
      .Field("countrypos", &AutoReviseCarPark::countrypos);
}
KELVOR_REGISTER(TrashFactoryPoint) {}
KELVOR_REGISTER(DoorTrigger) {}
KELVOR_REGISTER(AssistDrop) {}
KELVOR_REGISTER(TaskArrowControl) {}
KELVOR_REGISTER(TaskArrowListControl) { r.Field("taskArrowControls", &TaskArrowListControl::taskArrowControls); }

namespace {
// An index below n drawn as the level tools draw it: r from 0 to 100 n - 1, modulo n.
int DrawIndex(int n) { return engine::Random::Range(0, 100 * n) % n; }
// Destroys the whole game object, not just the component. Null is accepted, so callers can pass an
// empty Ref's pointer.
void DestroyIfAlive(engine::Component* c) {
  if (c) engine::Object::Destroy(c->gameObject());
}
}  // namespace

// ------------------------------------------------------------ spawn point
TrashcanConnectInfo* TrashMakerPoint::SetTrashcanConnect(GameObject* targetPrefab) {
  // A point may hold either kind of can, so both are removed. The refs are reset at once, which
  // keeps the early return below from leaving a ref to a destroyed object.
  DestroyIfAlive(trashcanBarrier.get());
  DestroyIfAlive(trashcanConnectInfo.get());
  trashcanBarrier.reset();
  trashcanConnectInfo.reset();
  // Set ahead of the checks, so the point counts as busy even when the call returns null.
  isBusyNow = true;
  if (!targetPrefab) {
    engine::Debug::LogError("TrashMakerPoint \"" + gameObject()->name() + "\": no can template to place", this);
    return nullptr;
  }
  GameObject* g = engine::Instantiate(targetPrefab, transform()->position(), transform()->rotation());
  auto* info = g ? g->GetComponent<TrashcanConnectInfo>() : nullptr;
  // Covers a failed copy as well as a copy without the component. In both cases the stored ref and
  // the result are null, so callers must test the result.
  if (!info)
    engine::Debug::LogError("TrashMakerPoint \"" + gameObject()->name() + "\": the template \"" + targetPrefab->name() +
                                "\" has no TrashcanConnectInfo",
                            this);
  trashcanConnectInfo = Ref<TrashcanConnectInfo>(info);
  return info;
}

// -------------------------------------------------------------- level map
Ref<LevelMap> LevelMap::Instance;

void LevelMap::Awake() { Instance = Ref<LevelMap>(this); }

void LevelMap::OnDestroy() {
  // If a new map's Awake ran before the old map is destroyed, Instance already names the new one
  // and must stay.
  if (Instance.get() == this) Instance.reset();
}

std::vector<Ref<TrashMakerPoint>>& LevelMap::GetTrashPointList() {
  // The result is a reference to this member, so the next call invalidates iterators a caller
  // still holds. Copy the list to keep it.
  trashPointList.clear();
  for (TrashMakerPoint* p : GetComponentsInChildren<TrashMakerPoint>(false)) trashPointList.emplace_back(p);
  return trashPointList;
}

std::vector<Ref<ParkArea>>& LevelMap::GetTrashFactoryParkAreaList() {
  trashFactoryParkAreaList.clear();
  for (ParkArea* p : GetComponentsInChildren<ParkArea>(false)) trashFactoryParkAreaList.emplace_back(p);
  return trashFactoryParkAreaList;
}

std::vector<Ref<TrashMakerPoint>> LevelMap::GetAvailableTrashMakerPointList(
    float maxDistance, const std::vector<Ref<TrashMakerPoint>>* targetList, const Transform* targetTransform) {
  std::vector<Ref<TrashMakerPoint>> out;
  if (!targetList || targetList->empty() || !targetTransform) return out;
  const glm::vec3 t = targetTransform->position();
  for (const auto& p : *targetList) {
    if (!p) continue;
    const glm::vec3 q = p->transform()->position();
    // Height is left out and the limit itself counts as inside: a point offset by x 3, y 50, z 4
    // lies at distance 5 and passes with maxDistance 5.
    if (glm::length(glm::vec2(q.x - t.x, q.z - t.z)) <= maxDistance) out.push_back(p);
  }
  return out;
}

void LevelMap::SearchChildrenTrashPointList() {
  if (Transform* r = root.get()) SearchChildrenTrashPointList(r, trashPointList);
}

// Walks the tree depth first and appends to result without clearing it, so points come out in
// child order after whatever the caller already had.
void LevelMap::SearchChildrenTrashPointList(Transform* target, std::vector<Ref<TrashMakerPoint>>& result) {
  if (!target) return;
  for (int i = 0; i < target->childCount(); ++i) {
    Transform* child = target->GetChild(i);
    if (auto* point = child->gameObject()->GetComponent<TrashMakerPoint>()) {
      // The name tested is that of the direct parent, not of the point. A point under a parent
      // without parentKeyStr in its name is left out.
      if (target->gameObject()->name().find(parentKeyStr) != std::string::npos) result.emplace_back(point);
      continue;  // nothing below a spawn point
    }
    SearchChildrenTrashPointList(child, result);
  }
}

std::vector<Ref<ParkArea>> LevelMap::RandomTrashFactoryParkArea(int count) const {
  // Besides answering the trivial cases, this keeps count positive, so the loop below stops before
  // the copy is empty and DrawIndex never divides by zero.
  if (count <= 0 || trashFactoryParkAreaList.empty()) return {};
  // Deleting random entries from a copy, rather than picking them, keeps the list order and rules
  // out drawing one entry twice. Five zones with count 2 take three deletions, at indexes below 5,
  // 4 and 3; a count of five or more returns them all.
  std::vector<Ref<ParkArea>> copy = trashFactoryParkAreaList;
  while (static_cast<int>(copy.size()) > count) copy.erase(copy.begin() + DrawIndex(static_cast<int>(copy.size())));
  return copy;
}

Transform* LevelMap::RandomCarStartPoint() const {
  // DrawIndex takes a remainder by the list size, which must not be zero.
  if (carStartPointsList.empty()) return nullptr;
  return carStartPointsList[DrawIndex(static_cast<int>(carStartPointsList.size()))].get();
}

// ------------------------------------------------------ two fixed places
void AutoReviseCarPark::Start() {
  GameObject* city = GameObject::Find("Rubbish_Ctiy");
  GameObject* country = GameObject::Find("Rubbish_Country");
  if (!city || !country) {
    // If both are missing, the message names only the city object.
    engine::Debug::LogError("AutoReviseCarPark \"" + gameObject()->name() + "\": no \"" +
                                (city ? "Rubbish_Country" : "Rubbish_Ctiy") + "\" in the scene; the object stays",
                            this);
    return;
  }
  Rubbish_ctiy = Ref<Transform>(city->transform());
  Rubbish_country = Ref<Transform>(country->transform());
  const glm::vec3 p = transform()->position();
  // Measured in all three axes, before the object is moved. At 100 from the city and 250 from the
  // country, 250 > 100 selects ctiypos; equal distances select countrypos.
  const bool nearerCity = glm::length(p - country->transform()->position()) > glm::length(p - city->transform()->position());
  transform()->position(nearerCity ? ctiypos : countrypos);
  engine::Debug::Log("修正位置完毕", this);
}
