#include "tools/worldgen/LevelGenerator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRead.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "roads/TrafficNavigation.h"
#include "roads/TrafficNavigationPath.h"
#include "roads/TrafficWorldPath.h"
#include "tools/worldgen/PropTextures.h"

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Transform;

namespace {

constexpr const char* kCity = "scene1";
// The truck's load limit when neither the play scene nor the game data says.
constexpr float kDefaultCapacity = 50.0f;
// The can step's can stands this far to the right of where the truck stops.
constexpr float kCanToStop = 3.0f;

std::string ReadText(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return f ? s.str() : std::string();
}

bool WriteAtomically(const fs::path& out, const std::string& text, std::vector<std::string>& errors) {
  std::error_code ec;
  fs::create_directories(out.parent_path(), ec);
  fs::path tmp = out;
  tmp += ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f << text;
    if (!f) {
      errors.push_back(out.string() + ": cannot be written");
      return false;
    }
  }
  fs::rename(tmp, out, ec);
  if (ec) {
    errors.push_back(out.string() + ": cannot be written (" + ec.message() + ")");
    return false;
  }
  return true;
}

// Route lengths between the level's places, asked of the route finder once
// per ordered pair (the lanes are one-way, so a -> b and b -> a differ).
class Routes {
 public:
  Routes(TrafficNavigation& nav, std::vector<Transform*> nodes) : nav_(nav), nodes_(std::move(nodes)) {}

  float Length(int a, int b, std::vector<std::string>& errors) {
    if (a == b) return 0.0f;
    auto key = std::make_pair(a, b);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    float len = 0.0f;
    TrafficNavigationPath* n = nav_.AddNavigation(nodes_[a], nodes_[b], NavigationOption::None);
    if (!n || !n->crossPath) {
      errors.push_back("no route from '" + nodes_[a]->gameObject()->name() + "' to '" +
                       nodes_[b]->gameObject()->name() + "'");
    } else {
      len = n->crossPath->GetWorldPathLength(false);
    }
    if (n) nav_.DeleteNavigation(n);
    cache_[key] = len;
    return len;
  }

 private:
  TrafficNavigation& nav_;
  std::vector<Transform*> nodes_;
  std::map<std::pair<int, int>, float> cache_;
};

LevelGenerator::Site SiteOf(const Transform* t) {
  return {t->position(), t->eulerAngles().y};
}

// The plan of level n: its cans, the visiting order with the unloads, and
// the route and time numbers. Route node ids: spots 0..N-1, then the start,
// the station and the landfill.
LevelGenerator::Plan PlanWindow(int n, int from, int stride, const std::vector<int>& byDistance, float capacity,
                                Routes& routes, int start, int station, int landfill,
                                std::vector<std::string>& errors) {
  LevelGenerator::Plan p;
  p.number = n;
  p.capacity = capacity;
  const int k = LevelGenerator::CanCount(n);
  const int spots = static_cast<int>(byDistance.size());
  // Below the unload levels the cans of the longest of them just fill the
  // truck; from there on four cans fill it, so the load passes the capacity.
  const int maxEarly = LevelGenerator::CanCount(LevelGenerator::kFirstUnloadLevel - 1);
  p.canWeight = n < LevelGenerator::kFirstUnloadLevel ? capacity / static_cast<float>(maxEarly) : capacity / 4.0f;
  p.loader = n >= LevelGenerator::kFirstLoaderLevel;
  std::vector<int> left;
  for (int j = 0; j < k && from + j * stride < spots; ++j) left.push_back(byDistance[static_cast<size_t>(from + j * stride)]);
  int at = start;
  float load = 0.0f;
  while (!left.empty()) {
    if (n >= LevelGenerator::kFirstUnloadLevel && load + p.canWeight > capacity + 1e-4f) {
      p.routeLength += routes.Length(at, station, errors);
      p.unloadBefore.push_back(static_cast<int>(p.cans.size()));
      ++p.unloads;
      at = station;
      load = 0.0f;
    }
    size_t best = 0;
    float bestLen = routes.Length(at, left[0], errors);
    for (size_t i = 1; i < left.size(); ++i) {
      float len = routes.Length(at, left[i], errors);
      if (len < bestLen - 1e-3f) bestLen = len, best = i;
    }
    p.routeLength += bestLen;
    at = left[best];
    p.cans.push_back(at);
    left.erase(left.begin() + static_cast<long>(best));
    load += p.canWeight;
  }
  if (n >= LevelGenerator::kFirstUnloadLevel) {
    p.routeLength += routes.Length(at, station, errors);
    p.finalUnload = true;
    ++p.unloads;
  }
  if (p.loader) {
    p.routeLength += routes.Length(station, landfill, errors);
    ++p.unloads;  // the loader's dump at the landfill
  }
  p.timeLimit = LevelGenerator::TimeLimit(p.routeLength, static_cast<int>(p.cans.size()), p.unloads);
  p.g3st = LevelGenerator::StarThreshold(p.timeLimit, 40);
  p.g2st = LevelGenerator::StarThreshold(p.timeLimit, 25);
  p.g1st = LevelGenerator::StarThreshold(p.timeLimit, 10);
  return p;
}

// Level n takes a window of k spots of the list sorted by route distance from
// the start; the window moves outwards from the nearest (level 1) to the
// farthest (level 40). Every level must be longer than the one before, so the
// levels are planned from the last one down: level 40 takes the longest of
// the far windows, and each level before it its nominal window, or, when that
// is not shorter than the next level, the nearest window inwards that is.
LevelGenerator::Plan PlanLevel(int n, int nextLimit, const std::vector<int>& byDistance, float capacity,
                               Routes& routes, int start, int station, int landfill, std::vector<std::string>& errors) {
  const int k = LevelGenerator::CanCount(n);
  const int spots = static_cast<int>(byDistance.size());
  const int last = std::max(0, spots - k);
  const int nominal = (n - 1) * last / (LevelGenerator::kLevelCount - 1);
  auto plan = [&](int from) { return PlanWindow(n, from, 1, byDistance, capacity, routes, start, station, landfill, errors); };
  LevelGenerator::Plan best = plan(nominal);
  if (nextLimit <= 0) {  // the last level: the longest far window
    for (int from = std::max(0, last - LevelGenerator::kMaxCans); from <= last && errors.empty(); ++from) {
      LevelGenerator::Plan p = plan(from);
      if (p.timeLimit > best.timeLimit) best = std::move(p);
    }
    return best;
  }
  for (int from = nominal - 1; from >= 0 && best.timeLimit >= nextLimit && errors.empty(); --from) {
    LevelGenerator::Plan p = plan(from);
    if (p.timeLimit < best.timeLimit) best = std::move(p);
  }
  return best;
}

std::string Vec(const glm::vec3& v) {
  return "[" + LevelGenerator::Number(v.x, 3) + ", " + LevelGenerator::Number(v.y, 3) + ", " +
         LevelGenerator::Number(v.z, 3) + "]";
}

std::string Triple(const std::string& name, const std::string& type, const std::string& value) {
  return "{\"Name\": " + nlohmann::json(name).dump() + ", \"type\": " + nlohmann::json(type).dump() +
         ", \"value\": " + nlohmann::json(value).dump() + "}";
}

std::string Record(const std::string& name, const std::string& prefab, const glm::vec3& position, float yaw,
                   const std::vector<std::string>& exData) {
  std::string s = "        {\"name\": \"" + name + "\", \"depth\": 0, \"position\": " + Vec(position) +
                  ", \"angle\": " + Vec({0.0f, yaw, 0.0f}) + ", \"prefab\": {\"asset\": \"" + prefab +
                  "\"},\n         \"exData\": [";
  for (size_t i = 0; i < exData.size(); ++i) s += (i ? ", " : "") + exData[i];
  return s + "]}";
}

}  // namespace

int LevelGenerator::CanCount(int level) { return std::min(kMaxCans, 2 + level / 3); }

int LevelGenerator::TimeLimit(float routeLength, int cans, int unloads) {
  const double seconds = routeLength / kRouteSpeed + kSecondsPerCan * cans + kSecondsPerUnload * unloads;
  return static_cast<int>(std::ceil(seconds / 10.0 - 1e-9)) * 10;
}

int LevelGenerator::StarThreshold(int timeLimit, int percent) { return (timeLimit * percent + 50) / 100; }

std::string LevelGenerator::Number(double v, int decimals) {
  double scale = std::pow(10.0, decimals);
  double r = std::round(v * scale) / scale;
  if (r == 0.0) r = 0.0;  // no "-0"
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, decimals);
  std::string s(buf, res.ptr);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

std::string LevelGenerator::LayoutText(const Plan& p, const std::vector<Spot>& spots, const Site& start,
                                       const Site& station, const Site& loaderStart, const Site& landfill) {
  const std::string level = "Level" + std::to_string(p.number);
  std::vector<std::string> records;
  auto nodeName = [](const std::string& n) { return Triple("nodeName", "System.String", n); };
  records.push_back(Record("InitKelvor", "Level/Steps/InitKelvor", start.position, start.yaw,
                           {nodeName("Start"), Triple("initCarType", "CarType", "GarbageTruck"),
                            Triple("offsetY", "System.Single", "0")}));
  int unload = 0;
  auto addUnload = [&] {
    ++unload;
    records.push_back(Record("ClearGarbage", "Level/Steps/ClearGarbage", station.position, station.yaw,
                             {nodeName("Unload" + std::to_string(unload))}));
  };
  for (size_t i = 0; i < p.cans.size(); ++i) {
    if (std::find(p.unloadBefore.begin(), p.unloadBefore.end(), static_cast<int>(i)) != p.unloadBefore.end())
      addUnload();
    const Spot& s = spots[static_cast<size_t>(p.cans[i])];
    // The step stands where the truck stops, facing along the lane, with the
    // can 3 m to its right: on the spot.
    records.push_back(Record("CollectionTrash", "Level/Steps/CollectionTrash", s.stop, s.yaw,
                             {nodeName("Can" + std::to_string(i + 1)), Triple("canSpot", "System.String", s.name),
                              Triple("canWeight", "System.Single", Number(p.canWeight, 3))}));
  }
  if (p.finalUnload) addUnload();
  if (p.loader) {
    records.push_back(Record("InitKelvor", "Level/Steps/InitKelvor", loaderStart.position, loaderStart.yaw,
                             {nodeName("Loader"), Triple("initCarType", "CarType", "Loader"),
                              Triple("offsetY", "System.Single", "0.5")}));
    records.push_back(Record("LoaderCollectGarbage", "Level/Steps/LoaderCollectGarbage", station.position,
                             station.yaw, {nodeName("LoaderFill")}));
    records.push_back(Record("LoaderClearGarbage", "Level/Steps/LoaderClearGarbage", landfill.position, landfill.yaw,
                             {nodeName("LoaderDump")}));
  }
  // A level that ends with its last collect is won by the truck's action at
  // its end; one that ends at the station or the landfill by a closing view
  // of the place the work ended at, then a success step.
  if (p.finalUnload || p.loader) {
    const Site& end = p.loader ? landfill : station;
    records.push_back(
        Record("FinishAnimation", "Level/Steps/FinishAnimation", end.position, end.yaw, {nodeName("Closing")}));
    records.push_back(Record("Success", "Level/Steps/Success", station.position, station.yaw, {nodeName("Win")}));
  }
  std::string out;
  out += "// " + level + ", generated by `make world` (tools/worldgen) from the can spots of \"scene1\"; do not edit.\n";
  // (The route length itself is not written: a last decimal could differ
  // between compilers; the limit rounded to 10 s does not.)
  out += "// " + std::to_string(p.cans.size()) + " cans of " + Number(p.canWeight, 3) + ", " +
         std::to_string(p.unloads) + " unloads, time limit " + std::to_string(p.timeLimit) + " s, stars at " +
         std::to_string(p.g1st) + "/" + std::to_string(p.g2st) + "/" + std::to_string(p.g3st) + " s left.\n";
  out += "{\n  \"objects\": [\n    {\"id\": \"root\", \"name\": \"" + level + "\", \"components\": [\n";
  out += "      {\"type\": \"EasyPrefabNode\", \"fields\": {\"assetName\": \"" + level + "\", \"nodeList\": [\n";
  for (size_t i = 0; i < records.size(); ++i) out += records[i] + (i + 1 < records.size() ? ",\n" : "\n");
  out += "      ]}},\n      {\"type\": \"TrashcanCreator\"}\n    ]}\n  ]\n}\n";
  return out;
}

std::string LevelGenerator::CareerLayoutText(const std::vector<Spot>& spots, const Site& station, const Site& landfill) {
  static const char* kTypes[] = {"Harmful", "Recycle", "Kichen", "Other"};
  std::vector<std::string> records;
  int cans = 0;
  for (size_t i = 0; i < spots.size(); i += kCareerSpotStride) {
    const Spot& s = spots[i];
    records.push_back(Record("CareerCan", "Level/Career/CareerCan", s.stop, s.yaw,
                             {Triple("garbageCanType", "GarbageCanType", kTypes[cans % 4])}));
    ++cans;
  }
  records.push_back(Record("CareerUnload", "Level/Career/CareerUnload", station.position, station.yaw, {}));
  records.push_back(Record("CareerLandfill", "Level/Career/CareerLandfill", landfill.position, landfill.yaw, {}));
  std::string exp;
  for (size_t i = 0; i < std::size(kCareerExpNeed); ++i) exp += (i ? ", " : "") + std::to_string(kCareerExpNeed[i]);
  std::string out;
  out += "// CareerLevel, generated by `make world` (tools/worldgen) from the can spots of \"scene1\"; do not edit.\n";
  out += "// " + std::to_string(cans) + " cans (one can spot in " + std::to_string(kCareerSpotStride) +
         "), the unload point at the station, the landfill point.\n";
  out += "{\n  \"objects\": [\n    {\"id\": \"root\", \"name\": \"CareerLevel\", \"components\": [\n";
  out += "      {\"type\": \"EasyPrefabNode\", \"fields\": {\"assetName\": \"CareerLevel\", \"nodeList\": [\n";
  for (size_t i = 0; i < records.size(); ++i) out += records[i] + (i + 1 < records.size() ? ",\n" : "\n");
  out += "      ]}},\n";
  out += "      {\"type\": \"CareerManager\", \"fields\": {\"expNeed\": [" + exp + "],\n";
  out += "        \"harmfulPrefab\": {\"asset\": \"Level/Career/Loads/Harmful\"}, \"ryclePrefab\": {\"asset\": \"Level/Career/Loads/Recycle\"},\n";
  out += "        \"chikenPrefab\": {\"asset\": \"Level/Career/Loads/Kichen\"}, \"otherPrefab\": {\"asset\": \"Level/Career/Loads/Other\"}}}\n";
  out += "    ]}\n  ]\n}\n";
  return out;
}

std::string LevelGenerator::FreeModeLayoutText(const std::vector<Spot>& spots, const Site& start) {
  std::string points, checkpoints, cans;
  int nPoints = 0, nCans = 0;
  auto place = [](const std::string& id, const char* tmpl, const char* parent, const glm::vec3& p, float yaw) {
    return "    {\"id\": \"" + id + "\", \"template\": \"" + tmpl + "\", \"parent\": \"" + parent +
           "\", \"position\": " + Vec(p) + ", \"rotation\": " + Vec({0.0f, yaw, 0.0f}) + "}";
  };
  for (size_t i = 0; i < spots.size(); ++i) {
    const Spot& s = spots[i];
    if (i % kFreeRunCheckpointStride == 0) {
      // On the lane where a collecting truck would stop: driven through.
      const std::string id = "cp" + std::to_string(++nPoints);
      points += (points.empty() ? "\"" : ", \"") + id + "\"";
      checkpoints += ",\n" + place(id, "Props/Checkpoint", "checkpoints", s.stop, s.yaw);
    } else if (i % 2 == 1) {
      cans += ",\n" + place("can" + std::to_string(++nCans), "Props/TrashcanBarrier", "streetCans", s.position, s.yaw);
    }
  }
  std::string out;
  out += "// FreeMode, generated by `make world` (tools/worldgen) from the can spots of \"scene1\"; do not edit.\n";
  out += "// Free Run: the truck at the start yard, " + std::to_string(nPoints) + " checkpoints (10 shown at a time), " +
         std::to_string(nCans) + " street cans.\n";
  out += "{\n  \"objects\": [\n    {\"id\": \"root\", \"name\": \"FreeMode\", \"components\": [\n";
  out += "      {\"type\": \"EasyPrefabNode\", \"fields\": {\"assetName\": \"FreeMode\", \"AutoCreat\": true, \"nodeList\": [\n";
  out += Record("InitKelvor", "Level/Steps/InitKelvor", start.position, start.yaw,
                {Triple("nodeName", "System.String", "Start"), Triple("initCarType", "CarType", "GarbageTruck"),
                 Triple("offsetY", "System.Single", "0")}) +
         "\n";
  out += "      ]}},\n      {\"type\": \"TrashcanCreator\"}\n    ]},\n";
  out += "    {\"id\": \"checkpoints\", \"name\": \"Checkpoints\", \"parent\": \"root\", \"components\": [\n";
  out += "      {\"type\": \"FreeModeRandomPoint\", \"fields\": {\"totalPoints\": 10, \"changePointsNumber\": 3,\n";
  out += "        \"points\": [" + points + "]}}\n    ]},\n";
  out += "    {\"id\": \"streetCans\", \"name\": \"StreetCans\", \"parent\": \"root\"}";
  out += checkpoints + cans + "\n  ]\n}\n";
  return out;
}

bool LevelGenerator::UpdateGameData(const std::string& text, const std::vector<Plan>& plans, std::string& out,
                                    std::string& error) {
  std::map<std::string, const Plan*> byKey;
  for (const Plan& p : plans) byKey["level" + std::to_string(p.number)] = &p;
  std::istringstream in(text);
  std::string line;
  out.clear();
  while (std::getline(in, line)) {
    // A level record stands on its own line: {"_key": "level<n>", ...}[,]
    size_t open = line.find("{\"_key\": \"level");
    if (open != std::string::npos) {
      size_t close = line.rfind('}');
      std::string body = line.substr(open, close - open + 1);
      auto rec = nlohmann::ordered_json::parse(body, nullptr, false);
      if (rec.is_object() && rec.contains("_key") && rec["_key"].is_string()) {
        auto it = byKey.find(rec["_key"].get<std::string>());
        if (it != byKey.end()) {
          const Plan& p = *it->second;
          rec["Time"] = static_cast<double>(p.timeLimit);
          rec["g3st"] = static_cast<double>(p.g3st);
          rec["g2st"] = static_cast<double>(p.g2st);
          rec["g1st"] = static_cast<double>(p.g1st);
          std::string made = "{";
          bool first = true;
          for (auto& [k, v] : rec.items()) {
            made += (first ? "" : ", ") + nlohmann::json(k).dump() + ": " + v.dump();
            first = false;
          }
          made += "}";
          line = line.substr(0, open) + made + line.substr(close + 1);
          byKey.erase(it);
        }
      }
    }
    out += line + "\n";
  }
  if (!byKey.empty()) {
    error = "the game data has no level record \"" + byKey.begin()->first + "\"";
    return false;
  }
  return true;
}

bool LevelGenerator::Generate(const fs::path& inputAssets, const fs::path& outputAssets,
                              std::vector<std::string>& errors, std::vector<Plan>* plansOut) {
  const fs::path dataPath = inputAssets / "data" / "gde_data.json";
  const std::string data = ReadText(dataPath);
  if (data.empty()) {
    errors.push_back(dataPath.string() + ": cannot be read");
    return false;
  }
  // The truck's capacity is the play scene's (its mission values on the HUD).
  float capacity = kDefaultCapacity;
  const fs::path playScene = inputAssets / "scenes" / "ingame.json";
  bool found = false;
  if (auto doc = engine::ParseJsonOrLog(ReadText(playScene), playScene.string()); doc && doc->contains("objects"))
    for (auto& o : (*doc)["objects"])
      if (o.contains("components"))
        for (auto& c : o["components"])
          if (c.value("type", "") == "MissionInfo" && c.contains("fields") &&
              c["fields"].contains("kelvorFullCapacityValue") && c["fields"]["kelvorFullCapacityValue"].is_number()) {
            capacity = c["fields"]["kelvorFullCapacityValue"].get<float>();
            found = true;
          }
  if (!found || !(capacity > 0.0f)) {
    errors.push_back(playScene.string() + ": no MissionInfo with a kelvorFullCapacityValue above 0 (the truck's capacity)");
    return false;
  }

  std::vector<Spot> spots;
  std::vector<Plan> plans;
  Site start, station, loaderStart, landfill;
  {
    engine::RuntimeOptions o;
    o.assetRoot = inputAssets;
    engine::Runtime::Init(std::move(o));
    engine::SceneManager::LoadScene(kCity, engine::LoadSceneMode::Additive);
    engine::Runtime::Step();
    engine::Runtime::Step();
    TrafficNavigation* nav = TrafficNavigation::GetInstance();
    GameObject* spotRoot = GameObject::Find("City/CanSpots");
    GameObject* yard = GameObject::Find("City/StartYard");
    GameObject* stationSite = GameObject::Find("City/GarbageStationSite");
    GameObject* landfillSite = GameObject::Find("City/LandFillSite");
    Transform* loaderPoint = stationSite ? stationSite->transform()->Find("GarbageStation/LoaderStartPoint") : nullptr;
    if (!nav) errors.push_back("the city \"scene1\" has no route finder");
    for (auto [obj, path] : {std::pair{spotRoot, "City/CanSpots"}, std::pair{yard, "City/StartYard"},
                             std::pair{stationSite, "City/GarbageStationSite"},
                             std::pair{landfillSite, "City/LandFillSite"}})
      if (!obj) errors.push_back(std::string("the city \"scene1\" has no object \"") + path + "\"");
    if (stationSite && !loaderPoint)
      errors.push_back("the city \"scene1\" has no object \"City/GarbageStationSite/GarbageStation/LoaderStartPoint\"");
    if (errors.empty()) {
      std::vector<Transform*> nodes;
      Transform* st = spotRoot->transform();
      for (int i = 0; i < st->childCount(); ++i) {
        Transform* t = st->GetChild(i);
        Transform* zone = t->Find("ParkZone");
        if (!zone) {
          errors.push_back("the can spot \"" + t->gameObject()->name() + "\" has no \"ParkZone\"");
          continue;
        }
        // The truck stops 3 m from the can towards the bay, on the lane beside the kerb.
        glm::vec3 toBay = zone->position() - t->position();
        toBay.y = 0.0f;
        const glm::vec3 stop = t->position() + glm::normalize(toBay) * kCanToStop;
        spots.push_back({t->gameObject()->name(), t->position(), t->eulerAngles().y, zone->position(), stop});
        nodes.push_back(zone);
      }
      if (static_cast<int>(spots.size()) < kMaxCans)
        errors.push_back("the city \"scene1\" has " + std::to_string(spots.size()) + " can spots; levels need " +
                         std::to_string(kMaxCans));
      start = SiteOf(yard->transform());
      station = SiteOf(stationSite->transform());
      loaderStart = SiteOf(loaderPoint);
      landfill = SiteOf(landfillSite->transform());
      const int startId = static_cast<int>(nodes.size());
      nodes.push_back(yard->transform());
      nodes.push_back(stationSite->transform());
      nodes.push_back(landfillSite->transform());
      if (errors.empty()) {
        // The truck keeps to its lanes: routes follow the one-way lanes.
        nav->supportInverse = false;
        Routes routes(*nav, nodes);
        std::vector<float> fromStart(spots.size());
        std::vector<int> byDistance(spots.size());
        for (size_t i = 0; i < spots.size(); ++i) {
          fromStart[i] = routes.Length(startId, static_cast<int>(i), errors);
          byDistance[i] = static_cast<int>(i);
        }
        // Nearest first; equal lengths (to the centimetre) keep the spot order.
        std::stable_sort(byDistance.begin(), byDistance.end(), [&](int a, int b) {
          return std::lround(fromStart[a] * 100.0f) < std::lround(fromStart[b] * 100.0f);
        });
        plans.resize(kLevelCount);
        for (int n = kLevelCount; n >= 1 && errors.empty(); --n)
          plans[n - 1] = PlanLevel(n, n == kLevelCount ? 0 : plans[n].timeLimit, byDistance, capacity, routes, startId,
                                   startId + 1, startId + 2, errors);
        for (int n = 2; n <= kLevelCount && errors.empty(); ++n)
          if (plans[n - 1].timeLimit <= plans[n - 2].timeLimit)
            errors.push_back("level " + std::to_string(n) + " is not longer than level " + std::to_string(n - 1) +
                             " (" + std::to_string(plans[n - 1].timeLimit) + " s): the city has too few can spots");
      }
    }
    engine::Runtime::Shutdown();
  }
  if (!errors.empty()) return false;

  std::string gameData, why;
  if (!UpdateGameData(data, plans, gameData, why)) {
    errors.push_back(dataPath.string() + ": " + why);
    return false;
  }
  for (const Plan& p : plans)
    if (!WriteAtomically(outputAssets / "resources" / "Level" / ("Level" + std::to_string(p.number) + ".json"),
                         LayoutText(p, spots, start, station, loaderStart, landfill), errors))
      return false;
  if (!WriteAtomically(outputAssets / "resources" / "Level" / "CareerLevel.json",
                       CareerLayoutText(spots, station, landfill), errors))
    return false;
  if (!WriteAtomically(outputAssets / "resources" / "Level" / "FreeMode.json", FreeModeLayoutText(spots, start), errors))
    return false;
  if (!proptextures::Write(outputAssets, errors)) return false;
  if (!WriteAtomically(outputAssets / "data" / "gde_data.json", gameData, errors)) return false;
  if (plansOut) *plansOut = std::move(plans);
  return true;
}
