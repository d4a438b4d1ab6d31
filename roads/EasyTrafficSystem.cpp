/*
 * Places trigger points along the lanes and spawns NPC cars at them. CreatPoints does the
 * authoring: it clears the old points, collects the lanes and links each new CreatCarTrigger to
 * this system and to a control point ahead. In play, a trigger entered by the object named
 * CarMainTrigger calls CreatCar if no NPC car occupies it. CreatCar then applies the enable flag,
 * the cooldown, the chance and the cap before it makes a car, and passes on the trigger's target.
 */
#include "roads/EasyTrafficSystem.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "roads/BrevanSplineAdapter.h"
#include "roads/NpcCar.h"
#include "roads/RoadLayers.h"

using engine::GameObject;
using engine::Ref;

// ---------------------------------------------------------------- spawner

void EasyTrafficSystem::Awake() { RoadLayers::IsolateTrafficZone(); }

void EasyTrafficSystem::Start() {
  // Invoke takes the methods by name, so these strings must match the names registered with
  // r.Method below.
  if (inActiveRoadAfterInit) Invoke("SetAllRoadNoActive", 1.0f);
  Invoke("SetCanUse", 1.0f);
}

void EasyTrafficSystem::Update() {
  if (createCarLimitLeft > 0.0f) {
    createCarLimitLeft -= engine::Time::deltaTime();
    // Any value of 0 or less means ready. With 0.02 s left, a frame of 0.03 s gives -0.01, which
    // becomes -1 and ends the countdown.
    if (createCarLimitLeft <= 0.0f) createCarLimitLeft = -1.0f;
  }
}

void EasyTrafficSystem::SetAllRoadNoActive() {
  for (auto& r : roads)
    if (engine::Spline* s = r.get()) s->gameObject()->SetActive(false);
}

// Faulty templates are erased from npcPrefabLists itself, so each is logged once and later calls
// no longer meet it. The null test comes first because the other tests use the pointer.
std::vector<GameObject*> EasyTrafficSystem::UsableTemplates() {
  std::vector<GameObject*> out;
  for (auto it = npcPrefabLists.begin(); it != npcPrefabLists.end();) {
    GameObject* t = it->get();
    const char* fault = !t                                  ? "is missing"
                        : !t->GetComponent<NpcCar>()        ? "has no NpcCar"
                        : !t->GetComponent<engine::Rigidbody>() ? "has no body (Rigidbody)"
                                                            : nullptr;
    if (fault) {
      engine::Debug::LogError(engine::Format("EasyTrafficSystem: the NPC car template \"{0}\" {1}; it is skipped",
                                             t ? t->name() : std::string("?"), fault),
                              this);
      // erase returns the following entry, so the loop must not advance again here.
      it = npcPrefabLists.erase(it);
      continue;
    }
    out.push_back(t);
    ++it;
  }
  // The first call sets checkedTemplates_, which keeps an empty list from logging at every spawn
  // attempt.
  if (out.empty() && !checkedTemplates_)
    engine::Debug::LogError("EasyTrafficSystem: no NPC car template; no traffic is spawned", this);
  checkedTemplates_ = true;
  return out;
}

void EasyTrafficSystem::CreatCar(CreatCarTrigger* creatPoint) {
  if (!canUse || createCarLimitLeft > 0.0f || !creatPoint) return;
  // A failed roll returns before the cooldown is set, so the next trigger may roll again at once.
  if (!(engine::Random::value() < createProbality)) return;
  // The cooldown starts before the cap and template checks, so an attempt that they stop uses up
  // the interval too.
  createCarLimitLeft = createCarIntervalLimit;
  // Cars destroyed since the last spawn leave dead references; counted in, they would fill maxNpc
  // and block new traffic.
  npcInstanceList.erase(std::remove_if(npcInstanceList.begin(), npcInstanceList.end(),
                                       [](const Ref<GameObject>& g) { return !g; }),
                        npcInstanceList.end());
  if (static_cast<int>(npcInstanceList.size()) >= maxNpc) return;
  std::vector<GameObject*> templates = UsableTemplates();
  if (templates.empty()) return;
  // With 3 templates a draw of 0.7 gives 2.1, cut to index 2. The min keeps the index inside the
  // list should the product ever reach the size.
  int pick = std::min(static_cast<int>(engine::Random::NextDouble() * static_cast<double>(templates.size())),
                      static_cast<int>(templates.size()) - 1);
  engine::Transform* at = creatPoint->transform();
  GameObject* car = engine::Instantiate(templates[static_cast<size_t>(pick)], at->position(),
                                        engine::Quat::LookRotation(at->forward()));
  if (auto* npc = car->GetComponent<NpcCar>()) npc->target = creatPoint->target;
  npcInstanceList.push_back(Ref<GameObject>(car));
}

// ---------------------------------------------------------------- authoring

void EasyTrafficSystem::GetRoads() {
  engine::Transform* under = roadsParent ? roadsParent.get() : transform();
  // The list is rebuilt from the hierarchy, so entries from outside the parent are dropped.
  roads.clear();
  for (engine::Spline* s : under->GetComponentsInChildren<engine::Spline>(true)) roads.emplace_back(s);
}

// Removes the whole object of every trigger below the parent, including points placed by hand.
// Destruction is immediate, so the old points are gone before CreatPoints adds new ones.
void EasyTrafficSystem::ClearPoints() {
  engine::Transform* parent = carTriggerPointParent ? carTriggerPointParent.get() : transform();
  for (CreatCarTrigger* t : parent->GetComponentsInChildren<CreatCarTrigger>(true))
    engine::Object::DestroyImmediate(t->gameObject());
}

void EasyTrafficSystem::CreatPoints() {
  // Clearing comes before the checks, so a failed check below leaves the system without trigger
  // points.
  ClearPoints();
  GetRoads();
  GameObject* point = engine::Resources::LoadTemplate("CarTriggerPoint");
  if (!point || !point->GetComponent<CreatCarTrigger>()) {
    engine::Debug::LogError("EasyTrafficSystem: the resource \"CarTriggerPoint\" is missing or has no CreatCarTrigger",
                            this);
    return;
  }
  // A step of 0 or less would never move the distance forward, and the placing loop below would
  // not end.
  if (creatPointDistance <= 0.0f) {
    engine::Debug::LogError("EasyTrafficSystem: creatPointDistance must be above 0; no trigger points", this);
    return;
  }
  engine::Transform* parent = carTriggerPointParent ? carTriggerPointParent.get() : transform();
  for (auto& r : roads) {
    engine::Spline* road = r.get();
    if (!road) continue;
    // Rebuilds the curve first, so that the checks and the distances below use the lane's current
    // control points.
    road->Refresh();
    if (road->ControlPointCount() < 2 || !road->IsInitialized()) {
      engine::Debug::LogError(engine::Format("EasyTrafficSystem: the lane \"{0}\" has fewer than two points; no "
                                             "traffic starts on it",
                                             road->gameObject()->name()),
                              road);
      continue;
    }
    // A lane 100 long with a spacing of 30 gets points at 0, 30, 60 and 90; 120 is past the end
    // and stops the loop. A distance exactly at the end gets no point.
    for (float distance = 0.0f;; distance += creatPointDistance) {
      float tf = road->DistanceToTF(distance);
      if (tf >= 1.0f) break;
      GameObject* g = engine::Instantiate(point, parent, false);
      g->name("CarTriggerPoint");
      auto* trigger = g->GetComponent<CreatCarTrigger>();
      trigger->rootSystem = Ref<EasyTrafficSystem>(this);
      trigger->GetTarget(road, tf);
      g->transform()->position(BrevanSplineAdapter::WorldPosition(road, tf));
      // TfToForward answers in spline space, so the road's transform must turn it into world
      // space, as WorldPosition has already done for the position. CreatCar later takes the car's
      // heading from this rotation.
      glm::vec3 tangent = road->transform()->TransformDirection(BrevanSplineAdapter::TfToForward(road, tf));
      g->transform()->rotation(engine::Quat::LookRotation(tangent));
    }
  }
}

KELVOR_REGISTER(EasyTrafficSystem) {
  r.Field("inActiveRoadAfterInit", &EasyTrafficSystem::inActiveRoadAfterInit)
      .Field("roadsParent", &EasyTrafficSystem::roadsParent)
      .Field("roads", &EasyTrafficSystem::roads)
      .Field("npcPrefabLists", &EasyTrafficSystem::npcPrefabLists)
      .Field("maxNpc", &EasyTrafficSystem::maxNpc)
      .Field("canUse", &EasyTrafficSystem::canUse)
      .Field("creatPointDistance", &EasyTrafficSystem::creatPointDistance)
      .Field("carTriggerPointParent", &EasyTrafficSystem::carTriggerPointParent)
      .Field("createProbality", &EasyTrafficSystem::createProbality)
      .Field("createCarIntervalLimit", &EasyTrafficSystem::createCarIntervalLimit)
      .Field("createCarLimitLeft", &EasyTrafficSystem::createCarLimitLeft);
  r.Method("SetCanUse", &EasyTrafficSystem::SetCanUse);
  r.Method("SetAllRoadNoActive", &EasyTrafficSystem::SetAllRoadNoActive);
}

// ---------------------------------------------------------------- trigger point

void CreatCarTrigger::OnTriggerEnter(engine::Collider& other) {
  GameObject* g = other.gameObject();
  if (!other.isTrigger() && g->layer() == RoadLayers::NpcCar) {
    // An object is listed once, even if several of its colliders enter.
    if (std::none_of(occupyCars.begin(), occupyCars.end(), [g](const Ref<GameObject>& o) { return o.get() == g; }))
      occupyCars.emplace_back(g);
  }
  if (g->name() == "CarMainTrigger") {
    // A car destroyed inside the zone may leave its entry behind; without this clean-up the point
    // would stay occupied for good.
    occupyCars.erase(std::remove_if(occupyCars.begin(), occupyCars.end(), [](const Ref<GameObject>& o) { return !o; }),
                     occupyCars.end());
    if (occupyCars.empty())
      if (EasyTrafficSystem* s = rootSystem.get()) s->CreatCar(this);
  }
}

void CreatCarTrigger::OnTriggerExit(engine::Collider& other) {
  GameObject* g = other.gameObject();
  // The same filter as on entering, so that other colliders leaving the zone do not touch the
  // list.
  if (other.isTrigger() || g->layer() != RoadLayers::NpcCar) return;
  occupyCars.erase(std::remove_if(occupyCars.begin(), occupyCars.end(),
                                  [g](const Ref<GameObject>& o) { return o.get() == g; }),
                   occupyCars.end());
}

void CreatCarTrigger::GetTarget(engine::Spline* road, float tf) {
  if (!road) return;
  // Takes the first control point at or beyond tf, which relies on the points coming in rising
  // order: with points at 0, 0.4 and 1, a tf of 0.3 picks the one at 0.4. If none lies that far,
  // target keeps its former value.
  for (engine::SplineControlPoint* cp : road->ControlPoints())
    if (cp->TF() >= tf) {
      target = Ref<engine::SplineControlPoint>(cp);
      return;
    }
}

KELVOR_REGISTER(CreatCarTrigger) {
  r.Field("rootSystem", &CreatCarTrigger::rootSystem).Field("target", &CreatCarTrigger::target);
}
