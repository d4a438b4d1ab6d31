#include "tools/worldgen/CityGenerator.h"
#include "tools/worldgen/MapPicture.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>

#include "core/SceneFlow/MultiSceneManage.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/mesh/PrimitiveMesh.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/ObjectData.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "roads/CityProps.h"
#include "roads/CityScene.h"
#include "roads/EasyTrafficSystem.h"
#include "roads/EnviormentControl.h"
#include "roads/NpcCar.h"
#include "roads/RoadLayers.h"
#include "roads/RoadNetworkBuilder.h"
#include "roads/TrafficCrossPathTable.h"
#include "roads/TrafficNavigation.h"
#include "tools/spline/BrevanSplinePlaneMaker.h"
#include "tools/spline/BrevanSplineRectangleMaker.h"

using engine::GameObject;
using engine::Spline;
using engine::Transform;
using Json = nlohmann::json;

namespace {

// A small deterministic random source (the same city on every platform).
struct Rng {
  uint64_t s;
  uint64_t Next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 40) / 16777216.0f; }
  int Int(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
};

glm::vec3 Flat(const glm::vec2& v, float y = 0.0f) { return {v.x, y, v.y}; }
// Right of a heading in this left-handed, y-up world.
glm::vec3 RightOf(const glm::vec3& d) { return {d.z, 0.0f, -d.x}; }
float Yaw(const glm::vec3& d) { return std::atan2(d.x, d.z) * engine::Maths::Rad2Deg; }

struct Ctx {
  const CityDescription& d;
  std::map<std::string, engine::Material*> materials;

  GameObject* Make(const std::string& name, Transform* parent, const glm::vec3& at = glm::vec3(0.0f)) {
    GameObject* g = GameObject::Create(name);
    if (parent) g->transform()->SetParent(parent, false);
    g->transform()->localPosition(at);
    return g;
  }
  engine::Material* Material(Transform* parent, const std::string& name, const glm::vec4& color) {
    GameObject* g = Make(name, parent);
    auto* m = g->AddComponent<engine::Material>();
    m->color = color;
    materials[name] = m;
    return m;
  }
  // An object that shows a mesh made from its own spline by a mesh maker.
  template <class Maker>
  Maker* Shaped(const std::string& name, Transform* parent, const std::vector<glm::vec3>& points,
                const std::string& material, int layer) {
    GameObject* g = Make(name, parent);
    g->layer(layer);
    if (layer == RoadLayers::Ground) g->tag("Ground");  // where dropped-in NPC cars land
    auto* s = g->AddComponent<Spline>();
    s->interpolation = engine::SplineInterpolation::Linear;
    s->Add(points);
    g->AddComponent<engine::MeshFilter>();
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->material = materials.at(material);
    auto* m = g->AddComponent<Maker>();
    m->GetRequireComponent();
    return m;
  }
  // A flat-shaded box with its collider (buildings and props).
  GameObject* Box(const std::string& name, Transform* parent, const glm::vec3& centre, const glm::vec3& size,
                  const std::string& material) {
    GameObject* g = Make(name, parent, centre);
    g->AddComponent<engine::MeshFilter>();
    auto* p = g->AddComponent<engine::PrimitiveMesh>();
    p->size = size;
    p->Build();
    g->AddComponent<engine::MeshRenderer>()->material = materials.at(material);
    g->AddComponent<engine::BoxCollider>()->size(size);
    return g;
  }
  BrevanSplineRectangleMaker* Slab(const std::string& name, Transform* parent, const glm::vec3& a, const glm::vec3& b,
                                   const glm::vec2& size, const std::string& material, int layer, bool caps) {
    auto* m = Shaped<BrevanSplineRectangleMaker>(name, parent, {a, b}, material, layer);
    m->rectangeSize = size;
    m->pointDirectionType = PointDirectionType::TangentDirection;
    m->hollowShapeCapFlag = caps;
    return m;
  }
  // A flat patch at height y over the rectangle centre +- half (clockwise
  // seen from above, so it faces up).
  BrevanSplinePlaneMaker* Patch(const std::string& name, Transform* parent, const glm::vec2& centre,
                                const glm::vec2& half, float y, const std::string& material) {
    std::vector<glm::vec3> pts{{centre.x - half.x, y, centre.y - half.y},
                               {centre.x - half.x, y, centre.y + half.y},
                               {centre.x + half.x, y, centre.y + half.y},
                               {centre.x + half.x, y, centre.y - half.y}};
    auto* m = Shaped<BrevanSplinePlaneMaker>(name, parent, pts, material, RoadLayers::Ground);
    m->textureUnitSize = {4, 4};
    return m;
  }
};

constexpr float kSurfaceTop = 0.05f;  // road surfaces, crossings and yards
constexpr float kSlab = 0.3f;         // thickness of a road slab
constexpr float kYardHalf = 12.0f;    // half size of a dead-end yard
constexpr float kGroundTop = -0.05f;

}  // namespace

GameObject* CityGenerator::Build() {
  Ctx c{d_, {}};
  Rng rng{static_cast<uint64_t>(d_.seed)};
  GameObject* root = c.Make("City", nullptr);
  auto* item = root->AddComponent<SceneItem>();
  item->sceneName = d_.scene;

  // --- materials
  Transform* mats = c.Make("Materials", root->transform())->transform();
  c.Material(mats, "Asphalt", {0.24f, 0.24f, 0.26f, 1});
  c.Material(mats, "Crossing", {0.30f, 0.30f, 0.32f, 1});
  c.Material(mats, "Pavement", {0.72f, 0.71f, 0.68f, 1});
  c.Material(mats, "Ground", {0.36f, 0.56f, 0.30f, 1});
  c.Material(mats, "Fence", {0.55f, 0.42f, 0.28f, 1});
  c.Material(mats, "Yard", {0.45f, 0.43f, 0.40f, 1});
  const glm::vec4 palette[] = {{0.85f, 0.55f, 0.45f, 1}, {0.90f, 0.80f, 0.55f, 1}, {0.55f, 0.70f, 0.85f, 1},
                               {0.75f, 0.75f, 0.80f, 1}, {0.60f, 0.80f, 0.60f, 1}, {0.85f, 0.65f, 0.75f, 1},
                               {0.95f, 0.95f, 0.90f, 1}, {0.65f, 0.55f, 0.50f, 1}};
  for (int i = 0; i < 8; ++i) c.Material(mats, engine::Format("Building{0}", i), palette[i]);

  GameObject* sun = c.Make("Sun", root->transform(), {0, 200, 0});
  sun->transform()->localEulerAngles({50, -30, 0});
  sun->AddComponent<engine::Light>();

  // --- the road network
  Transform* crossRoot = c.Make("Crosses", root->transform())->transform();
  Transform* roadRoot = c.Make("Roads", root->transform())->transform();
  RoadNetworkBuilder net(crossRoot, roadRoot);
  std::vector<TrafficCross*> grid;
  for (int j = 0; j < d_.rows; ++j)
    for (int i = 0; i < d_.columns; ++i)
      grid.push_back(net.AddCross(engine::Format("Cross_{0}_{1}", i, j), {d_.GridX(i), 0, d_.GridZ(j)}));
  auto gridAt = [&](const glm::vec2& p) {
    for (TrafficCross* x : grid)
      if (glm::length(glm::vec2(x->transform()->position().x, x->transform()->position().z) - p) < 0.01f) return x;
    return grid.front();
  };
  struct Street {
    TrafficCross *a, *b;
    float halfA, halfB;  // half size of the surface at each end
    bool spots;
  };
  std::vector<Street> streets;
  const float half = d_.roadWidth / 2.0f;
  for (int j = 0; j < d_.rows; ++j)
    for (int i = 0; i < d_.columns; ++i) {
      TrafficCross* x = grid[static_cast<size_t>(j * d_.columns + i)];
      if (i + 1 < d_.columns) streets.push_back({x, grid[static_cast<size_t>(j * d_.columns + i + 1)], half, half, true});
      if (j + 1 < d_.rows) streets.push_back({x, grid[static_cast<size_t>((j + 1) * d_.columns + i)], half, half, true});
    }
  TrafficCross* stationFrom = gridAt(d_.station.cross);
  TrafficCross* landfillFrom = gridAt(d_.landfill.cross);
  glm::vec3 stationYardAt = Flat(d_.station.cross) + Flat(d_.station.direction) * d_.station.length;
  glm::vec3 landfillYardAt = Flat(d_.landfill.cross) + Flat(d_.landfill.direction) * d_.landfill.length;
  TrafficCross* stationYard = net.AddCross("StationYard", stationYardAt);
  TrafficCross* landfillYard = net.AddCross("LandfillYard", landfillYardAt);
  streets.push_back({stationFrom, stationYard, half, kYardHalf, false});
  streets.push_back({landfillFrom, landfillYard, half, kYardHalf, false});

  Transform* surfaces = c.Make("RoadSurfaces", root->transform())->transform();
  Transform* pavements = c.Make("Pavements", root->transform())->transform();
  Transform* spots = c.Make("CanSpots", root->transform())->transform();
  int streetIndex = 0, spotIndex = 0;
  for (const Street& s : streets) {
    glm::vec3 pa = s.a->transform()->position(), pb = s.b->transform()->position();
    glm::vec3 dir = glm::normalize(pb - pa), right = RightOf(dir);
    for (int side = 0; side < 2; ++side) {
      // Lane 0 runs a -> b, lane 1 b -> a, each right of the centre line.
      glm::vec3 from = side == 0 ? pa : pb, to = side == 0 ? pb : pa;
      glm::vec3 d = side == 0 ? dir : -dir, r = side == 0 ? right : -right;
      net.AddLane(side == 0 ? s.a : s.b, side == 0 ? s.b : s.a,
                  RoadNetworkBuilder::Straight(from + d * d_.laneEndInset + r * d_.laneOffset,
                                               to - d * d_.laneEndInset + r * d_.laneOffset, d_.pointSpacing));
      if (!s.spots) continue;
      float along = d_.canSpotsAlong[static_cast<size_t>(side) % d_.canSpotsAlong.size()];
      glm::vec3 base = from + d * along;
      GameObject* spot = c.Make(engine::Format("CanSpot_{0:D3}", spotIndex++), spots,
                                base + r * (half + d_.kerbOffset) + glm::vec3(0, d_.pavementHeight, 0));
      spot->transform()->localEulerAngles({0, Yaw(d), 0});
      GameObject* zone = c.Make("ParkZone", spot->transform());
      zone->transform()->position(base + r * d_.bayOffset);
      auto* box = zone->AddComponent<engine::BoxCollider>();
      box->isTrigger(true);
      box->center({0, 1, 0});
      box->size({3, 2, 9});
    }
    // The slab from crossing edge to crossing edge, and a pavement each side.
    glm::vec3 a = pa + dir * s.halfA, b = pb - dir * s.halfB;
    float y = kSurfaceTop - kSlab / 2.0f;
    c.Slab(engine::Format("Road_{0}", streetIndex), surfaces, a + glm::vec3(0, y, 0), b + glm::vec3(0, y, 0),
           {d_.roadWidth, kSlab}, "Asphalt", RoadLayers::Ground, false);
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 off = right * sign * (half + d_.pavementWidth / 2.0f) + glm::vec3(0, d_.pavementHeight / 2.0f, 0);
      c.Slab(engine::Format("Pavement_{0}_{1}", streetIndex, sign < 0 ? "L" : "R"), pavements, a + off, b + off,
             {d_.pavementWidth, d_.pavementHeight}, "Pavement", RoadLayers::Ground, true);
    }
    ++streetIndex;
  }
  net.Finish();

  // Crossing and yard surfaces.
  Transform* crossings = c.Make("CrossingSurfaces", root->transform())->transform();
  for (TrafficCross* x : net.crosses()) {
    glm::vec3 p = x->transform()->position();
    bool yard = x == stationYard || x == landfillYard;
    float h = yard ? kYardHalf : half;
    c.Patch("Surface_" + x->gameObject()->name(), crossings, {p.x, p.z}, {h, h}, kSurfaceTop, yard ? "Yard" : "Crossing");
  }

  // The route finder: set up, thinned, numbered and with its table, as authored.
  GameObject* navObject = c.Make("TrafficNavigation", root->transform());
  auto* nav = navObject->AddComponent<TrafficNavigation>();
  nav->roadParent = roadRoot;
  nav->crossParent = crossRoot;
  nav->GetRoadsAndCross();
  nav->RemoveStraightPoints();  // straight lanes keep only their two ends
  nav->InitTraffic();
  TrafficCrossPathTable::Build(*nav);
  nav->mapNavigationPathConfigure.straightItemPrefab = engine::Resources::LoadTemplate("Navigation/MapLine");
  nav->mapNavigationPathConfigure.dotItemPrefab = engine::Resources::LoadTemplate("Navigation/MapDot");
  item->trafficNavitaion = nav;

  // --- landmarks
  auto site = [&](const char* name, const glm::vec3& yard, const glm::vec2& dir, float ahead) {
    glm::vec3 d = Flat(dir);
    GameObject* g = c.Make(name, root->transform(), yard + d * ahead);
    g->transform()->localEulerAngles({0, Yaw(-d), 0});  // facing back along the road
    return g;
  };
  site("GarbageStationSite", stationYardAt, d_.station.direction, kYardHalf + 8.0f);
  site("LandFillSite", landfillYardAt, d_.landfill.direction, kYardHalf + 10.0f);
  glm::vec3 startAt = stationYardAt + Flat(d_.startYardOffset);
  c.Patch("StartYardSurface", crossings, {startAt.x, startAt.z}, {kYardHalf, kYardHalf + 4.0f}, kSurfaceTop, "Yard");
  GameObject* start = c.Make("StartYard", root->transform(), startAt + glm::vec3(0, 0.5f, 0));
  start->transform()->localEulerAngles({0, Yaw(stationYardAt - startAt), 0});

  // --- ground and fence
  float g = d_.fenceHalfSize + 30.0f;
  // A little below the surfaces, so that they never fight it for the picture.
  auto* ground = c.Patch("Ground", root->transform(), {0, 0}, {g, g}, kGroundTop, "Ground");
  ground->textureUnitSize = {10, 10};
  float f = d_.fenceHalfSize;
  auto* fence = c.Shaped<BrevanSplineFenceMaker>(
      "Fence", root->transform(), {{-f, 0, -f}, {-f, 0, f}, {f, 0, f}, {f, 0, -f}, {-f, 0, -f}}, "Fence", 0);
  fence->fenceHeight = d_.fenceHeight;
  fence->normalDirection = NormalDirection::Both;

  // --- buildings between the streets, grouped by city look
  Transform* buildings = c.Make("Buildings", root->transform())->transform();
  std::vector<Transform*> looks, oldLooks;
  for (int k = 0; k < d_.looks; ++k)
    looks.push_back(c.Make(engine::Format("CityLook{0}", k), buildings)->transform());
  // Levels 3 and up replace old low houses by the buildings of their look.
  for (int k = 3; k < d_.looks; ++k)
    oldLooks.push_back(c.Make(engine::Format("OldLook{0}", k), buildings)->transform());
  looks_ = {};
  float inner = d_.spacing / 2.0f - (half + d_.pavementWidth + 2.0f);  // half the free block
  for (int j = 0; j + 1 < d_.rows; ++j)
    for (int i = 0; i + 1 < d_.columns; ++i) {
      glm::vec2 centre{(d_.GridX(i) + d_.GridX(i + 1)) / 2.0f, (d_.GridZ(j) + d_.GridZ(j + 1)) / 2.0f};
      for (int q = 0; q < d_.buildingsPerBlock; ++q) {
        glm::vec2 quarter = centre + glm::vec2(q % 2 ? inner / 2 : -inner / 2, q / 2 ? inner / 2 : -inner / 2);
        float top = std::min(d_.maxSize, inner - 2.0f);
        float sx = rng.Range(std::min(d_.minSize, top), top), sz = rng.Range(std::min(d_.minSize, top), top);
        float h = rng.Range(d_.minHeight, d_.maxHeight);
        int look = q == 0 ? 0 : rng.Int(d_.looks);
        int colour = rng.Int(8);
        GameObject* b = c.Box(engine::Format("Building_{0}_{1}_{2}", i, j, q), looks[static_cast<size_t>(look)],
                              {quarter.x, h / 2, quarter.y}, {sx, h, sz}, engine::Format("Building{0}", colour));
        if (look == 0) frontBuildings_.push_back({quarter, {sx, h, sz}});
        if (look >= 3 && look - 3 < static_cast<int>(oldLooks.size())) {
          // An old house (the city model "House", 8 x 5.5 x 8 m) stretched over
          // most of the new building's footprint.
          std::string name = engine::Format("OldHouse_{0}_{1}_{2}", i, j, q);
          GameObject* old = c.Make(name, oldLooks[static_cast<size_t>(look - 3)], {quarter.x, 0, quarter.y});
          old->transform()->localScale({sx * 0.8f / 8.0f, 1.0f, sz * 0.8f / 8.0f});
          auto* col = old->AddComponent<engine::BoxCollider>();
          col->center({0, 2.75f, 0});
          col->size({8, 5.5f, 8});
          models_[name] = "House";
          old->SetActive(false);  // the scene is authored as the full city (level 5)
          looks_.hide[look].push_back(old);
          looks_.show[look].push_back(b);
        }
      }
    }
  // --- lamps on the pavements and trees in the gaps between the buildings
  Transform* props = c.Make("Props", root->transform())->transform();
  Transform* trees = c.Make("Trees", props)->transform();
  int treeIndex = 0;
  auto prop = [&](Transform* parent, const std::string& name, const char* model, const glm::vec3& at, float radius,
                  float height) {
    GameObject* g = c.Make(name, parent, at);
    auto* col = g->AddComponent<engine::CapsuleCollider>();
    col->radius(radius);
    col->height(height);
    col->center({0, height / 2, 0});
    models_[name] = model;
  };
  for (const Street& s : streets) {
    if (!s.spots) continue;
    glm::vec3 pa = s.a->transform()->position(), pb = s.b->transform()->position();
    glm::vec3 dir = glm::normalize(pb - pa), right = RightOf(dir);
    // The lamps stand in the city scene (CityScene), with their light pools.
    for (float along : {20.0f, d_.spacing - 20.0f})
      for (float sign : {-1.0f, 1.0f})
        lamps_.push_back(pa + dir * along + right * sign * (half + d_.pavementWidth - 0.5f) +
                         glm::vec3(0, d_.pavementHeight, 0));
  }
  float edge = inner - 5.0f;
  for (int j = 0; j + 1 < d_.rows; ++j)
    for (int i = 0; i + 1 < d_.columns; ++i) {
      glm::vec2 centre{(d_.GridX(i) + d_.GridX(i + 1)) / 2.0f, (d_.GridZ(j) + d_.GridZ(j + 1)) / 2.0f};
      for (glm::vec2 off : {glm::vec2(0, 0), glm::vec2(0, edge), glm::vec2(0, -edge), glm::vec2(edge, 0), glm::vec2(-edge, 0)})
        prop(trees, engine::Format("Tree_{0:D3}", treeIndex++), "Tree", {centre.x + off.x, 0, centre.y + off.y}, 0.4f,
             4.0f);
    }

  BuildTraffic(root, roadRoot);
  BuildEnvironment(root, sun);
  // The city scene with the lamps and props is asked for by the city itself.
  root->AddComponent<CitySceneAutoLoad>();
  return root;
}

// ---------------------------------------------------------------- traffic

namespace {
// The control point of any lane nearest to `at` (the drop-in points).
engine::SplineControlPoint* NearestPoint(Transform* roads, const glm::vec3& at) {
  engine::SplineControlPoint* best = nullptr;
  float bestD = 1e30f;
  for (auto* cp : roads->GetComponentsInChildren<engine::SplineControlPoint>(true)) {
    float d = glm::length(cp->position() - at);
    if (d < bestD) {
      bestD = d;
      best = cp;
    }
  }
  return best;
}
}  // namespace

void CityGenerator::BuildTraffic(GameObject* root, Transform* roadRoot) {
  GameObject* traffic = GameObject::Create("Traffic");
  traffic->transform()->SetParent(root->transform(), false);
  GameObject* triggers = GameObject::Create("NpcTriggers");
  triggers->transform()->SetParent(traffic->transform(), false);
  auto* system = traffic->AddComponent<EasyTrafficSystem>();
  system->roadsParent = roadRoot;
  system->carTriggerPointParent = triggers->transform();
  roadRoot_ = roadRoot;
  for (const std::string& t : d_.npcCars)
    if (GameObject* tpl = engine::Resources::LoadTemplate(t)) system->npcPrefabLists.emplace_back(tpl);
  system->CreatPoints();
  npcTriggerRoot_ = triggers;
  // The level-2 drop-in cars: instances of the car templates (see SceneDocument).
  GameObject* drops = GameObject::Create("DropCars");
  drops->transform()->SetParent(traffic->transform(), false);
  for (int k = 0; k < 4; ++k) {
    GameObject* g = GameObject::Create(engine::Format("DropCar{0}", k));
    g->transform()->SetParent(drops->transform(), false);
    dropCars_.push_back(g);
  }
}

// ---------------------------------------------------------------- city look

void CityGenerator::BuildEnvironment(GameObject* root, GameObject* sun) {
  GameObject* g = GameObject::Create("CityEnvironment");
  g->transform()->SetParent(root->transform(), false);
  auto* env = g->AddComponent<EnviormentControl>();
  env->hideLightsWhileNotInGame.emplace_back(sun);
  auto list = [](const std::vector<GameObject*>& from) {
    EnviormentControl::ObjectList out;
    for (GameObject* o : from) out.emplace_back(o);
    return out;
  };
  env->hideINLevel3 = list(looks_.hide[3]);
  env->showInLevel3 = list(looks_.show[3]);
  env->hideInLevel4 = list(looks_.hide[4]);
  env->showInLevel4 = list(looks_.show[4]);
  env->hideInLevel5 = list(looks_.hide[5]);
  env->showInLevel5 = list(looks_.show[5]);
  env->npcTriggerRoot = npcTriggerRoot_;

  // The fly-by cameras, off until their sequence.
  Transform* cams = GameObject::Create("UpgradeCameras")->transform();
  cams->SetParent(g->transform(), false);
  auto camera = [&](int level, const glm::vec3& at, const glm::vec3& lookAt) {
    GameObject* c = GameObject::Create(engine::Format("UpgradeCamera{0}", level));
    c->transform()->SetParent(cams, false);
    c->transform()->position(at);
    c->transform()->rotation(engine::Quat::LookRotation(lookAt - at));
    auto* cam = c->AddComponent<engine::Camera>();
    cam->farClipPlane = 1500.0f;
    c->SetActive(false);
    env->cameraList.emplace_back(c);
    return c;
  };
  // Level 1: from a view along a street up over the roofs, to show the new sky.
  camera(1, {-60, 6, -250}, {-60, 30, 0});
  GameObject* fly = GameObject::Create("FlyTo1");
  fly->transform()->SetParent(cams, false);
  fly->transform()->position({-60, 70, -330});
  env->targetTransform.emplace_back(fly->transform());
  // Level 2: along the street at z -60 where the cars drop in, at the starts
  // of its two lanes (east- and westbound).
  env->npcStartpoint.emplace_back(NearestPoint(roadRoot_, {-50, 0, -63.5f}));
  env->npcStartpoint.emplace_back(NearestPoint(roadRoot_, {50, 0, -56.5f}));
  camera(2, {-85, 12, -60}, {0, 0, -60});
  // Levels 3 to 5: from high above, at the middle of the buildings that change.
  for (int level = 3; level <= 5; ++level) {
    glm::vec3 mid(0.0f);
    for (GameObject* b : looks_.show[level]) mid += b->transform()->position();
    if (!looks_.show[level].empty()) mid /= static_cast<float>(looks_.show[level].size());
    mid.y = 0.0f;
    camera(level, mid + glm::vec3(0, 150, -190), mid);
  }
  env->durationList = {5.0f, 0.0f, 6.0f, 6.0f, 6.0f};
  env->endTimeList = {2.0f, 2.0f, 2.0f, 2.0f, 2.0f};
  env->changeEase = {engine::Ease::InOutSine};
}

// ---------------------------------------------------------------- the city scene

GameObject* CityGenerator::BuildCityScene() {
  Ctx c{d_, {}};
  GameObject* root = c.Make("CityScene", nullptr);
  auto* marker = root->AddComponent<CityScene>();
  marker->citySceneObjectList.emplace_back(root);
  Transform* mats = c.Make("Materials", root->transform())->transform();
  c.Material(mats, "Door", {0.5f, 0.0f, 0.0f, 1});
  c.Material(mats, "Sign", {0.95f, 0.9f, 0.6f, 1});
  Transform* lamps = c.Make("Lamps", root->transform())->transform();
  for (size_t i = 0; i < lamps_.size(); ++i) {
    std::string name = engine::Format("Lamp_{0:D3}", static_cast<int>(i));
    GameObject* lamp = c.Make(name, lamps, lamps_[i]);
    lamp->layer(RoadLayers::CityProps);
    auto* col = lamp->AddComponent<engine::CapsuleCollider>();
    col->radius(0.15f);
    col->height(5.0f);
    col->center({0, 2.5f, 0});
    models_[name] = "Lamp";
    GameObject* pool = c.Make("LampLight", lamp->transform(), {0, 4.8f, 1.3f});
    auto* light = pool->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->color = engine::Color(1.0f, 0.86f, 0.6f, 1.0f);
    light->range = 12.0f;
    light->intensity = 1.2f;
    light->shadows = engine::LightShadows::None;
    lamp->AddComponent<LampCull>()->light = light;
  }
  // Shop doors that cycle their colour, signs that pulse over them, and now
  // and then a coloured light before the door: on the street side (-z) of the
  // corner buildings that every city level shows.
  Transform* shops = c.Make("Shops", root->transform())->transform();
  for (size_t i = 0; i < frontBuildings_.size(); ++i) {
    const auto& b = frontBuildings_[i];
    glm::vec3 face(b.centre.x, 0.0f, b.centre.y - b.size.z / 2.0f);
    GameObject* shop = c.Make(engine::Format("Shop_{0:D2}", static_cast<int>(i)), shops, face);
    GameObject* door = c.Box("Door", shop->transform(), {0, 1.3f, -0.06f}, {2.2f, 2.6f, 0.1f}, "Door");
    engine::Object::DestroyImmediate(door->GetComponent<engine::BoxCollider>());
    door->AddComponent<ColorDoor>();
    GameObject* sign = c.Box("Sign", shop->transform(), {0, 3.4f, -0.08f}, {4.0f, 0.8f, 0.12f}, "Sign");
    engine::Object::DestroyImmediate(sign->GetComponent<engine::BoxCollider>());
    sign->AddComponent<Pai>();
    if (i % 3 == 0) {
      GameObject* glow = c.Make("ShopLight", shop->transform(), {0, 2.6f, -1.5f});
      auto* light = glow->AddComponent<engine::Light>();
      light->type = engine::LightType::Point;
      light->range = 7.0f;
      light->shadows = engine::LightShadows::None;
      glow->AddComponent<LightChange>();
    }
  }
  return root;
}

// ---------------------------------------------------------------- writing

namespace {
void RoundNumbers(Json& j) {
  if (j.is_number_float()) {
    double v = std::round(j.get<double>() * 10000.0) / 10000.0;
    j = v == 0.0 ? 0.0 : v;
  } else if (j.is_array() || j.is_object()) {
    for (auto& e : j) RoundNumbers(e);
  }
}
}  // namespace

Json CityGenerator::SceneDocument(const GameObject& root) const {
  Json doc = engine::SerializeHierarchy(root);
  RoundNumbers(doc);
  Json& objects = doc["objects"];
  // The station and the landfill come from their templates, placed under
  // their sites (instances, so the templates stay the one place to edit).
  Json extra = Json::array();
  for (const auto& rec : objects) {
    std::string name = rec.value("name", "");
    const std::string* tpl = name == "GarbageStationSite" ? &d_.station.templatePath
                             : name == "LandFillSite"     ? &d_.landfill.templatePath
                                                          : nullptr;
    if (!tpl) continue;
    extra.push_back({{"id", name + "Template"}, {"template", *tpl}, {"parent", rec["id"]}, {"position", {0, 0, 0}}});
  }
  for (auto& e : extra) objects.push_back(std::move(e));
  // Trigger points and drop-in cars are instances of their templates.
  std::string environmentId, landfillId = "LandFillSiteTemplate";
  Json dropRefs = Json::array();
  int dropIndex = 0;
  for (auto& rec : objects) {
    std::string name = rec.value("name", "");
    if (name == "CityEnvironment") environmentId = rec["id"].get<std::string>();
    if (name == "CarTriggerPoint") {
      Json fields;
      for (const auto& comp : rec["components"])
        if (comp.value("type", "") == "CreatCarTrigger")
          fields = {{"rootSystem", comp["fields"]["rootSystem"]}, {"target", comp["fields"]["target"]}};
      rec = {{"id", rec["id"]},         {"template", "CarTriggerPoint"}, {"parent", rec["parent"]},
             {"position", rec["position"]}, {"rotation", rec["rotation"]},
             {"overrides", Json::array({{{"path", ""}, {"type", "CreatCarTrigger"}, {"fields", fields}}})}};
    } else if (name.size() == 8 && name.rfind("DropCar", 0) == 0 && std::isdigit(static_cast<unsigned char>(name[7])) &&
               !d_.npcCars.empty()) {
      const std::string& tpl = d_.npcCars[static_cast<size_t>(dropIndex) % d_.npcCars.size()];
      ++dropIndex;
      dropRefs.push_back({{"id", rec["id"]}, {"component", "NpcIntial"}});
      // The next car drops at the same point once this one has had 4 s to drive clear of it.
      rec = {{"id", rec["id"]},
             {"template", tpl},
             {"parent", rec["parent"]},
             {"active", false},
             {"position", rec["position"]},
             {"overrides", Json::array({{{"path", ""}, {"type", "NpcIntial"}, {"fields", {{"delayTime", 4.0}}}}})}};
    }
  }
  for (auto& rec : objects) {
    if (rec.value("id", "") != environmentId) continue;
    for (auto& comp : rec["components"])
      if (comp.value("type", "") == "EnviormentControl") {
        comp["fields"]["npcCar"] = dropRefs;
        comp["fields"]["landFillmanageANimation"] = {{"id", landfillId}, {"component", "LandFillManage"}};
      }
  }
  // Props show the city models (their node objects are made when the scene
  // loads, so the file keeps only the reference).
  for (auto& rec : objects) {
    auto it = models_.find(rec.value("name", ""));
    if (it != models_.end())
      rec["components"].push_back({{"type", "ModelInstance"}, {"fields", {{"model", it->second}}}});
  }
  return doc;
}

Json CityGenerator::CitySceneDocument(const GameObject& root) const {
  Json doc = engine::SerializeHierarchy(root);
  RoundNumbers(doc);
  for (auto& rec : doc["objects"]) {
    auto it = models_.find(rec.value("name", ""));
    if (it != models_.end())
      rec["components"].push_back({{"type", "ModelInstance"}, {"fields", {{"model", it->second}}}});
  }
  return doc;
}

std::string CityGenerator::SceneText(const Json& doc) {
  std::string out =
      "// Generated by tools/worldgen from assets/world/city.json (make world): do not edit by hand.\n"
      "{\"objects\": [\n";
  const Json& objects = doc["objects"];
  for (size_t i = 0; i < objects.size(); ++i) {
    out += objects[i].dump();
    out += i + 1 < objects.size() ? ",\n" : "\n";
  }
  out += "]}\n";
  return out;
}

bool CityGenerator::Generate(const std::string& descriptionPath, const std::filesystem::path& assetDir,
                             std::vector<std::string>& errors) {
  auto description = ReadCityDescription(descriptionPath, errors);
  if (!description) return false;
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  engine::Runtime::Init(std::move(o));
  for (const CityLandmark* lm : {&description->station, &description->landfill})
    if (!engine::Resources::LoadTemplate(lm->templatePath))
      errors.push_back(descriptionPath + ": landmarks: the template \"" + lm->templatePath + "\" does not exist");
  for (const std::string& car : description->npcCars) {
    GameObject* t = engine::Resources::LoadTemplate(car);
    if (!t || !t->GetComponent<NpcCar>() || !t->GetComponent<NpcIntial>())
      errors.push_back(descriptionPath + ": traffic.cars: the template \"" + car +
                       "\" does not exist or is not an NPC car (NpcCar and NpcIntial)");
  }
  if (!engine::Resources::LoadTemplate("CarTriggerPoint"))
    errors.push_back(descriptionPath + ": traffic: the template \"CarTriggerPoint\" does not exist");
  std::string text, cityText;
  std::vector<std::pair<std::string, std::string>> pictures;  // path below the assets, bytes
  if (errors.empty()) {
    engine::Application::isPlaying(false);  // authoring: destroys happen at once, preparation recomputes
    CityGenerator gen(*description);
    GameObject* root = gen.Build();
    GameObject* city = gen.BuildCityScene();
    text = SceneText(gen.SceneDocument(*root));
    cityText = SceneText(gen.CitySceneDocument(*city));
    std::vector<std::uint8_t> png = MapPicture::Png(*root, description->fenceHalfSize + 30.0f);
    pictures.push_back({std::string("sprites/") + MapPicture::kSprite + ".png", std::string(png.begin(), png.end())});
    for (auto& [sprite, bytes] : MapPicture::Icons())
      pictures.push_back({"sprites/" + sprite + ".png", std::string(bytes.begin(), bytes.end())});
  }
  engine::Runtime::Shutdown();
  if (!errors.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(assetDir / "scenes", ec);
  std::filesystem::create_directories((assetDir / "sprites" / MapPicture::kSprite).parent_path(), ec);
  std::vector<std::pair<std::string, const std::string*>> files{{"scenes/" + description->scene + ".json", &text},
                                                               {"scenes/CityScene.json", &cityText}};
  for (const auto& [path, bytes] : pictures) files.push_back({path, &bytes});
  for (const auto& [name, body] : files) {
    std::filesystem::path out = assetDir / name;
    std::filesystem::path tmp = out;
    tmp += ".tmp";
    {
      std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
      f << *body;
      if (!f) {
        errors.push_back(out.string() + ": cannot be written");
        return false;
      }
    }
    std::filesystem::rename(tmp, out, ec);
    if (ec) {
      errors.push_back(out.string() + ": cannot be written (" + ec.message() + ")");
      return false;
    }
  }
  return true;
}
