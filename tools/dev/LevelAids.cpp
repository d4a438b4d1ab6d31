/*
 * Builds and edits level content, with state kept in the components' own lists. The level builder
 * treats its lists as candidates for removal: what it takes out of a list survives in the scene,
 * and what is still listed at the end is destroyed. The parking tool works on the position set
 * picked by currentType: poses are recorded into it first, copies are then stamped from it, and
 * clearing removes those copies but keeps the recorded poses.
 */
#include "tools/dev/LevelAids.h"

#include <chrono>
#include <ctime>

#include "core/MorlanMethodLibrary.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/WallClock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Canvas.h"

void LevelCreator::CreartLevel() {
  // Both lists go through ClearNullItem before they are counted, because the entries picked below
  // are used without a null test.
  MorlanMethod::ClearNullItem(missionlist);
  MorlanMethod::ClearNullItem(finallist);
  if (static_cast<int>(missionlist.size()) <= number || finallist.empty() || number < 0) {
    engine::Debug::LogError(engine::Format("LevelCreator {0}: {1} mission objects and {2} final objects are too few for {3}",
                                           gameObject()->name(), static_cast<int>(missionlist.size()),
                                           static_cast<int>(finallist.size()), number),
                            gameObject());
    return;
  }
  // Taking an entry off the list is what keeps its object. With 10 entries and number 4, four
  // objects stay in the scene and six are destroyed below. The size test above leaves at least one
  // entry for the start. Range's upper bound has to be exclusive here, as the result is used as an
  // index.
  for (int i = 0; i < number; ++i)
    missionlist.erase(missionlist.begin() + engine::Random::Range(0, static_cast<int>(missionlist.size())));
  // The start is one of the objects about to be destroyed, so its pose has to be copied to
  // startpoint before the DestroyImmediate calls.
  engine::GameObject* start = missionlist[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(missionlist.size())))].get();
  if (startpoint) startpoint->SetPositionAndRotation(start->transform()->position(), start->transform()->rotation());
  finallist.erase(finallist.begin() + engine::Random::Range(0, static_cast<int>(finallist.size())));
  // Runs after the rotation is set, so the lift of 2.5 follows the start pose's own up axis.
  if (startpoint) startpoint->Translate(glm::vec3(0.0f, 2.5f, 0.0f), engine::Space::Self);
  for (auto& g : missionlist) engine::Object::DestroyImmediate(g.get());
  for (auto& g : finallist) engine::Object::DestroyImmediate(g.get());
  // With both lists empty, another call is refused until they are filled again.
  missionlist.clear();
  finallist.clear();
}

AutoCreatePosition* CreateCarParkPosition::set() {
  if (currentType < 0 || currentType >= static_cast<int>(autoGenerate.size())) {
    engine::Debug::LogError(engine::Format("CreateCarParkPosition: no position set {0}", currentType), gameObject());
    return nullptr;
  }
  // Points into autoGenerate, so it is valid until that vector is resized. Callers have to test
  // for null.
  return &autoGenerate[static_cast<size_t>(currentType)];
}

void CreateCarParkPosition::RecoverPos() {
  AutoCreatePosition* s = set();
  if (!s) return;
  for (size_t i = 0; i < CurrentRecoverPos.size(); ++i) {
    if (s->positionInfo.size() < i + 1) s->positionInfo.resize(i + 1, glm::vec3(0.0f));
    if (s->rotationInfo.size() < i + 1) s->rotationInfo.resize(i + 1, glm::quat(1, 0, 0, 0));
    // An empty entry keeps the pose recorded earlier in its slot, or zero position and identity
    // rotation if the slot is new.
    if (!CurrentRecoverPos[i]) continue;
    s->positionInfo[i] = CurrentRecoverPos[i]->localPosition();
    s->rotationInfo[i] = CurrentRecoverPos[i]->localRotation();
  }
}

void CreateCarParkPosition::CreatePos() {
  AutoCreatePosition* s = set();
  if (!s) return;
  if (s->positionInfo.empty()) {
    engine::Debug::LogError("请先记录点!", gameObject());
    return;
  }
  // Only the upper bound needs testing, since set() has already refused a negative currentType.
  if (currentType >= static_cast<int>(createObjectes.size()) || !createObjectes[static_cast<size_t>(currentType)]) {
    engine::Debug::LogError(engine::Format("CreateCarParkPosition: no template {0}", currentType), gameObject());
    return;
  }
  for (size_t i = 0; i < SelectPos.size() && i < s->positionInfo.size() && i < s->rotationInfo.size(); ++i) {
    if (!SelectPos[i]) continue;
    engine::GameObject* copy = engine::Instantiate(createObjectes[static_cast<size_t>(currentType)].get());
    copy->transform()->SetParent(transform(), true);
    // The recorded pose is local, so it is written after SetParent and places the copy relative to
    // this object.
    copy->transform()->localPosition(s->positionInfo[i]);
    copy->transform()->localRotation(s->rotationInfo[i]);
    // ClearPos finds the copies through this list. Calling CreatePos again adds further copies to
    // it.
    s->CreatePosition.emplace_back(copy);
  }
}

void CreateCarParkPosition::ClearPos() {
  AutoCreatePosition* s = set();
  if (!s) return;
  for (auto& g : s->CreatePosition)
    if (g) engine::Object::DestroyImmediate(g.get());
  s->CreatePosition.clear();
}

void RoadPoint::Start() { MorlanMethod::DestroyObject(gameObject()); }

void RoadPoint::OnTriggerEnter(engine::Collider& other) {
  if (next) return;
  auto* point = other.gameObject()->GetComponent<RoadPoint>();
  if (!point || point == this) return;
  // Takes over the other point's link and removes that point: if this one touches B and B leads to
  // C, this one now leads to C. A point that already has a link returns above and absorbs nothing.
  next = point->next;
  MorlanMethod::DestroyObject(point->gameObject());
}

// The daily bonus keeps local days since the epoch (engine/runtime/WallClock.h).
int DailyBonusExample::LocalDay(int daysBack) { return static_cast<int>(engine::WallClock::Today()) - daysBack; }

void DailyBonusExample::OnOpen() {
  // The panel is a rectangle of a canvas: it opens on the scene's first one.
  engine::GameObject* tpl = engine::Resources::LoadTemplate("DailyBonusCanvas");
  if (!tpl) return;
  auto* canvas = engine::FindObjectOfType<engine::ui::Canvas>();
  engine::Instantiate(tpl, canvas ? canvas->transform() : nullptr);
}

void DailyBonusExample::OneDayLater() {
  engine::Prefs::SetInt("HasGotReward", 0);
  // The day is stored before d is raised. On day 20000 with d at 0, the first call stores 20000
  // and the second 19999, one day further back per call.
  engine::Prefs::SetInt("NowDay", LocalDay(d));
  ++d;
  engine::Debug::Log("OneDayLater");
}

void BatchScene::Start() {
  const size_t n = gameObject()->GetComponentsInChildren<engine::MeshRenderer>(false).size();
  engine::Debug::Log(engine::Format("BatchScene {0}: {1} renderers drawn in shared batches", gameObject()->name(),
                                    static_cast<int>(n)));
}

KELVOR_REGISTER(LevelCreator) {
  r.Field("missionlist", &LevelCreator::missionlist)
      .Field("finallist", &LevelCreator::finallist)
      .Field("startpoint", &LevelCreator::startpoint)
      .Field("number", &LevelCreator::number);
  r.Method("CreartLevel", &LevelCreator::CreartLevel);
}
KELVOR_REGISTER_STRUCT(AutoCreatePosition) {
  r.Field("createObject", &AutoCreatePosition::createObject)
      .Field("positionInfo", &AutoCreatePosition::positionInfo)
      .Field("rotationInfo", &AutoCreatePosition::rotationInfo)
      .Field("CreatePosition", &AutoCreatePosition::CreatePosition);
}
KELVOR_REGISTER(CreateCarParkPosition) {
  r.Field("currentType", &CreateCarParkPosition::currentType)
      .Field("createObjectes", &CreateCarParkPosition::createObjectes)
      .Field("autoGenerate", &CreateCarParkPosition::autoGenerate)
      .Field("CurrentRecoverPos", &CreateCarParkPosition::CurrentRecoverPos)
      .Field("isRandom", &CreateCarParkPosition::isRandom);
  r.Method("RecoverPos", &CreateCarParkPosition::RecoverPos)
      .Method("CreatePos", &CreateCarParkPosition::CreatePos)
      .Method("ClearPos", &CreateCarParkPosition::ClearPos);
}
KELVOR_REGISTER(RoadPoint) { r.Field("next", &RoadPoint::next); }
KELVOR_REGISTER(DailyBonusExample) {
  r.Field("d", &DailyBonusExample::d);
  r.Method("OnOpen", &DailyBonusExample::OnOpen).Method("OneDayLater", &DailyBonusExample::OneDayLater);
}
KELVOR_REGISTER(MultiplePrefabsManager) {}
KELVOR_REGISTER(ParseProjectSetting) {}
KELVOR_REGISTER(BatchScene) { r.Method("ClearPre", &BatchScene::ClearPre); }
