// levelpilot [--level N] [--out FILE] [--data-dir DIR] [--assets DIR] [--seed N] [--idle] [--max-seconds S]
//            [--vmax M/S] [--corner M/S] [--uturn M/S] [--decel M/S2] [--trace] [--log FILE]
// levelpilot --career [--extra-cans N] [--out FILE] [options as above]
// levelpilot --prepare N --data-dir DIR
//
// Records a driving script for `kelvor --headless --script FILE`: it runs the
// game headless exactly as the executable does and plays level N as a player
// reaches it. Level 1 is a first start (the splash, the title's play button,
// the loading scene, level 1 in "ingame"); a later level starts from a data
// folder holding the progress of a player who has won every level before it
// (Progress.h): the title's play button, the garage's, the mode select's
// (Level mode) and level N's icon in the level list, each tapped once it has
// shown (and again when a tap found the screen not ready). An ad page's close
// button is tapped whenever one shows. In the level it drives the vehicle
// under control (the truck, later the loader) from step to step along the
// route finder's roads: every can, every station unload, the loader's fill
// and dump. It writes every tap and every change of the throttle
// ("Vertical"), steering ("Horizontal") and hand brake ("Jump") with the time
// of the frame that used it. Replayed by the script runner the same inputs
// reach the same frames, so the run plays out the same. With --idle the truck
// never moves (a time-out run). --prepare only writes the progress for level
// N into the data folder (what the replay of level N's script starts from).
//
// The script ends a few seconds after the result (win or fail), once the win
// panel has credited its coins; its header says the result the recording got
// ("# result: won with S stars, T s left").
//
// With --career it plays Career from a player who has won levels 1 to 4: the
// title's and the garage's play buttons, Career in the mode select and its
// play button; then the truck drives to the shown can nearest along the
// roads until it is full, into the garbage station's hall to unload, the
// loader's pick-up there is skipped with the skip button, the loader drives
// to the landfill point and dumps, and the truck, given back at the station,
// collects N more cans (2 by default) so that a load is saved. The header
// says what the run got ("# result: C cans, D dumps, coins +X, load L of
// CAP, experience E, city level V").
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/Main.h"
#include "core/Data/GDERecords.h"
#include "engine/core/Format.h"
#include "engine/prefs/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/StartupHooks.h"
#include "engine/runtime/Time.h"
#include "engine/vehicle/VehicleController.h"
#include "play/CarParkGameRule.h"
#include "play/Career/CareerStops.h"
#include "play/CareerLoop.h"
#include "play/ParkArea.h"
#include "engine/ui/Selectable.h"
#include "play/CarParkUICtrl.h"
#include "play/InGameTutorial.h"
#include "play/GarbageStation/GarbageStationManager.h"
#include "garage/ModeSelect.h"
#include "machines/LevelTruck/KelvorBehaviourControl.h"
#include "machines/LevelTruck/TrashcanControl.h"
#include "play/Level/LevelMissionSteps.h"
#include "play/Level/LoaderSteps.h"
#include "play/Level/TruckSteps.h"
#include "play/MissionNode.h"
#include "play/TrashcanCreator.h"
#include "promotion/ServerConnector.h"
#include "services/AdOverlay.h"
#include "roads/TrafficNavigation.h"
#include "roads/TrafficNavigationPath.h"
#include "roads/TrafficWorldPath.h"
#include "tools/levelpilot/Progress.h"

namespace {

// The win panel's button that takes the plain bonus when a video is offered.
const char* kTakeBonus = "CarParkUICtrl/HUD/WinPanel/DoubleReward/OneRewardButton";
// Career is played by a player who has won levels 1 to 4: the first start
// (level 1 straight from the title) is behind them, and past level 3 the
// action skips are offered.
constexpr int kCareerProgress = 5;

struct Options {
  int level = 1, prepare = 0;
  std::string out, log;
  std::filesystem::path dataDir, assets;
  uint64_t seed = 1;  // the seed the scripts are replayed with
  bool idle = false, trace = false, career = false;
  int extraCans = 2;  // career: cans collected after the return to the truck (a saved load)
  double maxSeconds = 400.0;
  float vmax = 18.0f, corner = 9.0f, uturn = 6.0f, decel = 4.0f;
};

glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.0f;
  return v;
}

// Signed angle from a to b about the up axis, degrees (positive: b is to the
// right of a).
float SignedYaw(glm::vec3 a, glm::vec3 b) {
  a = Flat(a);
  b = Flat(b);
  if (glm::length(a) < 1e-4f || glm::length(b) < 1e-4f) return 0.0f;
  const float ya = std::atan2(a.x, a.z), yb = std::atan2(b.x, b.z);
  float d = glm::degrees(yb - ya);
  while (d > 180.0f) d -= 360.0f;
  while (d < -180.0f) d += 360.0f;
  return d;
}

// The drive to one stop: a polyline on the road from the truck to the stop,
// ending with a straight run-in along the stop's heading.
struct Route {
  std::vector<glm::vec3> pts;
  size_t seg = 0;  // the segment the truck is on

  float Remaining(glm::vec3 p) const {
    if (pts.empty()) return 0.0f;
    float d = glm::length(Flat(pts[std::min(seg + 1, pts.size() - 1)] - p));
    for (size_t i = seg + 1; i + 1 < pts.size(); ++i) d += glm::length(Flat(pts[i + 1] - pts[i]));
    return d;
  }
  void Advance(glm::vec3 p) {
    // Move on while the truck has passed the end of its segment.
    while (seg + 1 < pts.size() - 1) {
      glm::vec3 a = pts[seg], b = pts[seg + 1];
      glm::vec3 ab = Flat(b - a);
      float len2 = glm::dot(ab, ab);
      float t = len2 > 0 ? glm::dot(Flat(p - a), ab) / len2 : 1.0f;
      if (t < 1.0f) break;
      ++seg;
    }
  }
  // The point `ahead` metres along the route from the truck's projection.
  glm::vec3 Ahead(glm::vec3 p, float ahead) const {
    if (pts.size() < 2) return pts.empty() ? p : pts.back();
    glm::vec3 a = pts[seg], b = pts[seg + 1];
    glm::vec3 ab = Flat(b - a);
    float len = glm::length(ab);
    float t = len > 0 ? std::clamp(glm::dot(Flat(p - a), ab) / (len * len), 0.0f, 1.0f) : 1.0f;
    glm::vec3 at = a + (b - a) * t;
    float left = ahead;
    size_t i = seg;
    while (true) {
      glm::vec3 next = pts[i + 1];
      float d = glm::length(Flat(next - at));
      if (d >= left) return at + (next - at) * (left / std::max(d, 1e-4f));
      left -= d;
      at = next;
      if (++i + 1 >= pts.size()) return pts.back();
    }
  }
  // The largest turn of the route within `span` metres ahead, degrees.
  float TurnAhead(glm::vec3 p, float span) const {
    float worst = 0.0f;
    glm::vec3 prev = Ahead(p, 0.0f);
    glm::vec3 dir0 = Ahead(p, 4.0f) - prev;
    for (float s = 4.0f; s <= span; s += 4.0f) {
      glm::vec3 q = Ahead(p, s + 4.0f) - Ahead(p, s);
      worst = std::max(worst, std::abs(SignedYaw(dir0, q)));
    }
    return worst;
  }
};

// A kerbside stop (a can's bay) is entered along its heading: the route's
// tail near it is dropped for a straight run-in. Other stops (a station's
// lift, the loader's zones) take the vehicle whatever its heading once it is
// in their centre, so the route runs straight to them.
// The garbage station's own frame: `b` along its forward (from the hall's
// open end at -b through the lift at 0 to the bunker, which faces the yard
// at +b), `a` to its right. Vehicles enter the hall from its open end, so the
// way in from the yard runs round the building's side and the way out backs
// out of the hall first.
struct StationFrame {
  glm::vec3 c{0.0f}, f{0, 0, 1}, r{1, 0, 0};
  bool valid = false;
  glm::vec3 W(float a, float b) const { return c + r * a + f * b; }
  float A(glm::vec3 p) const { return glm::dot(Flat(p - c), r); }
  float B(glm::vec3 p) const { return glm::dot(Flat(p - c), f); }
  // In the hall or in front of its open end.
  bool OnHallSide(glm::vec3 p) const { return valid && B(p) < 4.5f && std::abs(A(p)) < 10.0f && B(p) > -30.0f; }
};
StationFrame FrameOf(engine::Transform* t) {
  StationFrame s;
  if (!t) return s;
  s.c = Flat(t->position());
  s.f = glm::normalize(Flat(t->forward()));
  s.r = glm::vec3(s.f.z, 0.0f, -s.f.x);
  s.valid = true;
  return s;
}
constexpr float kAroundA = -13.0f;  // the side of the building the way round takes

Route PlanTo(engine::Transform* truck, engine::Transform* stop, bool kerbside, const StationFrame& st,
             bool stationStop) {
  Route r;
  const glm::vec3 end = stop->position();
  const glm::vec3 fwd = glm::normalize(Flat(stop->forward()));
  if (TrafficNavigation* nav = TrafficNavigation::GetInstance()) {
    TrafficNavigationPath path(truck, stop);
    path.supportInverse = false;  // the truck drives forward along its lanes
    path.cullInversePointFlag = nav->cullInversePointFlag;
    nav->UpdateNavigationPath(&path, TrafficCrossSearchOption::AllCross);
    if (path.crossPath) r.pts = path.crossPath->worldPathPoints;
  }
  if (r.pts.empty()) r.pts.push_back(truck->position());
  const glm::vec3 from = truck->position();
  // A turn round at a lane's end (a short cross step between two opposite
  // lanes) is tighter than the truck turns: it swings out first, toward the
  // outer kerb and into the crossing, so that it comes out on its new lane.
  for (size_t i = 1; i + 2 < r.pts.size(); ++i) {
    const glm::vec3 in = Flat(r.pts[i] - r.pts[i - 1]), across = Flat(r.pts[i + 1] - r.pts[i]),
                    out = Flat(r.pts[i + 2] - r.pts[i + 1]);
    const float across_len = glm::length(across);
    if (across_len > 12.0f || glm::length(in) < 1.0f || glm::length(out) < 1.0f) continue;
    if (glm::dot(glm::normalize(in), glm::normalize(out)) > -0.9f) continue;
    const glm::vec3 d = glm::normalize(in), side = across / std::max(across_len, 1e-3f);
    const glm::vec3 a = r.pts[i], b = r.pts[i + 1];
    r.pts[i] = a - side * 4.0f + d * 2.0f;
    r.pts[i + 1] = b + d * 4.0f;
    r.pts.insert(r.pts.begin() + static_cast<long>(i), a - d * 10.0f);
    i += 2;
  }
  if (st.valid) {
    // Nothing of the route finder's way runs through the station: its
    // points by the building go, the way round it comes instead.
    std::vector<glm::vec3> kept;
    for (const glm::vec3& q : r.pts)
      if (st.B(q) > 12.0f || std::abs(st.A(q)) > 14.0f || glm::length(Flat(q - st.c)) > 40.0f) kept.push_back(q);
    r.pts = kept;
    if (st.OnHallSide(from) && !stationStop) {
      // Out of the hall (backed out already) and round the building; the
      // route finder's way then starts past the yard.
      while (!r.pts.empty() && st.B(r.pts.front()) < 36.0f && std::abs(st.A(r.pts.front())) < 14.0f)
        r.pts.erase(r.pts.begin());
      r.pts.insert(r.pts.begin(), {st.W(kAroundA, -14.0f), st.W(kAroundA, 12.0f), st.W(-6.0f, 22.0f)});
    }
  }
  if (stationStop && st.valid) {
    // The route finder's way ends at the yard (its lanes turn round there):
    // it is followed up to the yard's edge.
    for (size_t i = 0; i < r.pts.size(); ++i)
      if (st.B(r.pts[i]) < 36.0f && std::abs(st.A(r.pts[i])) < 14.0f) {
        r.pts.resize(i + 1);
        break;
      }
    if (!st.OnHallSide(from)) {
      // Round the building to its open end and in.
      for (const auto& [a, b] : {std::pair{kAroundA, 12.0f}, std::pair{kAroundA, -18.0f}, std::pair{kAroundA + 2.0f, -26.0f},
                                 std::pair{kAroundA + 7.0f, -30.0f}, std::pair{-1.0f, -27.0f}, std::pair{0.0f, -19.0f}})
        r.pts.push_back(st.W(a, b));
    } else {
      // Already in front of the hall (the loader starts there): straight in.
      r.pts.clear();
      if (st.B(from) < -9.0f) r.pts.push_back(st.W(0.0f, -7.0f));
    }
    r.pts.push_back(end);
    r.pts.insert(r.pts.begin(), from);
    return r;
  }
  if (r.pts.empty()) r.pts.push_back(from);
  const glm::vec3 heading = glm::normalize(Flat(truck->forward()));
  if (kerbside && glm::dot(heading, fwd) < -0.5f && glm::length(Flat(end - from)) < 45.0f) {
    // A bay close by on the other side of the street: the route finder
    // offers no way round, so the truck turns round in the street: on, a
    // swing out to its own kerb, a half circle across both lanes and back.
    glm::vec3 side = Flat(end - from) - heading * glm::dot(Flat(end - from), heading);
    side = glm::length(side) > 0.5f ? glm::normalize(side) : glm::vec3(heading.z, 0.0f, -heading.x);
    const float gap = glm::dot(Flat(end - from), side), radius = 7.0f;
    const float ahead = std::max(glm::dot(Flat(from - end), fwd), 0.0f) + 6.0f;
    const glm::vec3 centre = from + heading * (ahead + 10.0f) + side * (gap * 0.5f);
    r.pts = {from + heading * ahead - side * (radius - gap * 0.5f) * 0.5f};
    for (int k = 0; k <= 6; ++k) {
      const float t = glm::radians(-90.0f + 30.0f * static_cast<float>(k));
      r.pts.push_back(centre + heading * (radius * std::cos(t)) + side * (radius * std::sin(t)));
    }
    r.pts.push_back(end - fwd * 12.0f);
    r.pts.push_back(end);
    r.pts.insert(r.pts.begin(), from);
    return r;
  }
  if (kerbside) {
    while (r.pts.size() > 1 && glm::dot(Flat(r.pts.back() - end), fwd) > -18.0f) r.pts.pop_back();
    r.pts.push_back(end - fwd * 14.0f);
  } else {
    while (r.pts.size() > 1 && glm::length(Flat(r.pts.back() - end)) < 8.0f) r.pts.pop_back();
  }
  r.pts.push_back(end);
  r.pts.insert(r.pts.begin(), from);
  return r;
}

// Where the vehicle drives for a step, and whether the stop is kerbside; no
// place for steps that need no driving (placing a vehicle, the win).
struct Stop {
  engine::Transform* place = nullptr;
  bool kerbside = false, station = false;
};
Stop StopOf(MissionNode* m) {
  auto endOr = [m](const engine::Ref<engine::GameObject>& end) {
    return end ? end->transform() : m->transform();
  };
  if (dynamic_cast<CollectionTrashNode*>(m)) return {m->transform(), true};
  if (auto* c = dynamic_cast<ClearGarbageNode*>(m)) return {endOr(c->endPosition1), false, true};
  if (auto* c = dynamic_cast<LoaderCollectGarbageNode*>(m)) return {endOr(c->endPosition1), false, true};
  if (auto* c = dynamic_cast<LoaderClearGarbageNode*>(m)) return {endOr(c->endPosition1), false};
  if (auto* c = dynamic_cast<LoaderStopNode*>(m)) return {endOr(c->endPosition1), false};
  return {};
}

class Recorder {
 public:
  explicit Recorder(std::string prefix) : text_(std::move(prefix)) {}
  void Set(const char* axis, float value, double at) {
    // The value as the script runner reads it back from its text, so that
    // the replay holds the very same float.
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", value);
    value = static_cast<float>(engine::ParseDouble(number).value_or(0.0));
    float& last = axis[0] == 'V' ? v_ : axis[0] == 'H' ? h_ : j_;
    if (last == value) return;
    last = value;
    engine::Input::HoldAxis(axis, value);
    char line[96];
    std::snprintf(line, sizeof line, "%.4f axis %s %s\n", at, axis, number);
    text_ += line;
  }
  void Line(const std::string& s) { text_ += s + "\n"; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  float v_ = 0.0f, h_ = 0.0f, j_ = 0.0f;
};

// The hierarchy path of an object, as the script's taps name it.
std::string PathOf(engine::GameObject* g) {
  std::string path = g->name();
  for (engine::Transform* t = g->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
  return path;
}

float Quantise(float v, float step) { return std::round(v / step) * step; }

}  // namespace

int main(int argc, char** argv) {
  Options o;
  bool maxSecondsGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (a == "--out") o.out = value();
    else if (a == "--level") o.level = std::atoi(value().c_str());
    else if (a == "--prepare") o.prepare = std::atoi(value().c_str());
    else if (a == "--data-dir") o.dataDir = value();
    else if (a == "--assets") o.assets = value();
    else if (a == "--seed") o.seed = std::strtoull(value().c_str(), nullptr, 10);
    else if (a == "--idle") o.idle = true;
    else if (a == "--career") o.career = true;
    else if (a == "--extra-cans") o.extraCans = std::atoi(value().c_str());
    else if (a == "--trace") o.trace = true;
    else if (a == "--log") o.log = value();
    else if (a == "--max-seconds") {
      o.maxSeconds = std::atof(value().c_str());
      maxSecondsGiven = true;
    }
    else if (a == "--vmax") o.vmax = static_cast<float>(std::atof(value().c_str()));
    else if (a == "--corner") o.corner = static_cast<float>(std::atof(value().c_str()));
    else if (a == "--uturn") o.uturn = static_cast<float>(std::atof(value().c_str()));
    else if (a == "--decel") o.decel = static_cast<float>(std::atof(value().c_str()));
    else {
      std::cerr << "levelpilot: unknown option " << a << "\n";
      return 2;
    }
  }
  engine::Debug::SetConsole(false);
  if (!o.log.empty()) engine::Debug::SetLogFile(o.log);
  if (o.prepare > 0) {
    if (o.dataDir.empty()) {
      std::cerr << "levelpilot: --prepare needs --data-dir\n";
      return 2;
    }
    return levelpilot::WriteProgress(o.dataDir, o.prepare) ? 0 : 1;
  }
  if (o.level < 1) {
    std::cerr << "levelpilot: --level counts from 1\n";
    return 2;
  }
  if (o.out.empty()) o.out = o.career ? "career.txt" : "level" + std::to_string(o.level) + ".txt";
  if (o.career && !maxSecondsGiven) o.maxSeconds = 900.0;
  const bool ownData = o.dataDir.empty();
  if (ownData) {
    o.dataDir = std::filesystem::temp_directory_path() / ("levelpilot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(o.dataDir);
  }
  // Career starts from a player past level 1 (the first start behind them).
  if (!levelpilot::WriteProgress(o.dataDir, o.career ? kCareerProgress : o.level)) return 1;
  engine::RuntimeOptions opt;
  opt.headless = true;
  opt.dataDir = o.dataDir;
  opt.seed = o.seed;
  if (!o.assets.empty()) opt.assetRoot = o.assets;
  engine::Runtime::Init(std::move(opt));
  VantorSystem::ServerConnector::LoadServerSettings("");
  engine::RunStartupHooks();
  Recorder rec("");
  engine::SceneManager::LoadScene(0);

  const double dt = 1.0 / 60.0;
  const std::string levelIcon = "Canvas/LevelPanel/Pager/Viewport/Content/Level_" + std::to_string(o.level - 1);
  const void* routeFor = nullptr;
  engine::Transform* routeFrom = nullptr;
  Route route;
  double resultAt = -1.0, tappedAt = -1.0, closedAt = -10.0, menuTapAt = -10.0;
  std::string result, shownPath;
  double shownAt = 0.0;
  long frame = 0;
  engine::Ref<AdOverlay> adPage;
  engine::Ref<Tip> hintShown, tappedHint;
  bool stopped = false, started = false;
  // Stuck on something: a while of backing up with the wheel turned the other way.
  double slowSince = -1.0, reverseUntil = -1.0, realignUntil = -1.0, backOutUntil = -1.0, stoppedAt = 0.0;
  StationFrame station;
  float reverseSteer = 0.0f;
  // Career: the loop's manager, the can driven to, the skip of the loader's
  // pick-up and what the run got.
  engine::Ref<CareerManager> career;
  engine::Ref<CareerGarbageCan> canTarget;
  double skipShownAt = -1.0;
  bool pickUpSkipped = false, wasBusy = false;
  int startMoney = -1;
  auto tap = [&](const std::string& path, double at) {
    char line[256];
    std::snprintf(line, sizeof line, "%.4f tap %s", at, path.c_str());
    engine::InputScript::LoadText(std::string(line) + "\n", "levelpilot");
    rec.Line(line);
    std::cerr << "levelpilot: " << line << "\n";
  };
  // A menu button is tapped once it has shown for a second; tapped again
  // when the screen has not moved on two seconds later.
  auto menuTap = [&](const std::string& path, double now, double at) {
    engine::GameObject* g = engine::GameObject::Find(path);
    if (!g || !g->activeInHierarchy()) return false;
    if (shownPath != path) {
      shownPath = path;
      shownAt = now;
    }
    if (now - shownAt >= 1.0 && now - menuTapAt >= 2.0 && engine::InputScript::pendingCount() == 0) {
      tap(path, at);
      menuTapAt = now;
    }
    return true;
  };
  while (engine::Time::unscaledTimeAsDouble() < o.maxSeconds) {
    const double now = engine::Time::unscaledTimeAsDouble();
    const double at = now + dt * 0.5;
    CarParkGameRule* rule = CarParkGameRule::single.get();
    if (o.career && rule && !career && frame % 15 == 0)
      career = engine::Ref<CareerManager>(engine::FindObjectOfType<CareerManager>());
    CareerManager* cm = career.get();
    if (cm && startMoney < 0)
      if (Main* hub = Main::Sington()) startMoney = hub->GetUserData()->money();
    if (cm && resultAt < 0 && cm->hasClearFillNum >= 1 && rule->nowControlType == NowControlCarType::garbagetruck &&
        cm->hasClearCanNum >= cm->maxCollectGarageNUm + o.extraCans && rule->userCar && rule->userCar->canControl) {
      // Round the loop and some cans into the next load: done.
      resultAt = now;
      result = "career";
    }
    if (!o.career && rule && resultAt < 0 && (rule->hasWin || rule->isFail)) {
      resultAt = now;
      result = rule->hasWin ? "won" : "failed";
    }
    // An ad page is closed once its close button shows.
    // (looked up four times a second: a search of every object each frame
    // would slow the drive down several times)
    if (++frame % 15 == 1) adPage = engine::Ref<AdOverlay>(engine::FindObjectOfType<AdOverlay>());
    AdOverlay* ad = adPage.get();
    // A hint freezes the game until a tap after its first second: tap it away.
    if (frame % 15 == 1) hintShown = engine::Ref<Tip>(engine::FindObjectOfType<Tip>());
    if (Tip* hint = hintShown.get(); hint && hint->readOver && hint != tappedHint.get()) {
      char line[64];
      std::snprintf(line, sizeof line, "%.4f tapat 960 540", at);
      engine::InputScript::LoadText(std::string(line) + "\n", "levelpilot");
      rec.Line(line);
      tappedHint = engine::Ref<Tip>(hint);  // one tap per hint
    }
    engine::GameObject* close = ad && ad->closeButton ? ad->closeButton.get() : nullptr;
    const bool adShown = ad && ad->panel && ad->panel->activeInHierarchy();
    if (close && close->activeInHierarchy() && now - closedAt > 0.5 && engine::InputScript::pendingCount() == 0) {
      tap(PathOf(close), at);
      closedAt = now;
    }
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    const std::string sceneName = scene ? scene->name() : std::string();
    if (resultAt >= 0) {
      rec.Set("Vertical", 0.0f, at);
      rec.Set("Horizontal", 0.0f, at);
      // The win panel's ad offer: take the plain bonus.
      CarParkUICtrl* ui = rule ? rule->uiCtrl.get() : nullptr;
      engine::GameObject* offer = ui ? ui->winDoubleRewardPanel.get() : nullptr;
      if (!(close && close->activeInHierarchy()) && tappedAt < 0 && offer && offer->activeInHierarchy() &&
          now - closedAt > 0.5 && !adShown && engine::InputScript::pendingCount() == 0) {
        tap(kTakeBonus, at);
        tappedAt = now;
      }
      const bool offerOpen = offer && offer->activeInHierarchy() && tappedAt < 0;
      if (o.career && now - resultAt > 3.0) break;
      if (!o.career && now - resultAt > 5.0 && (tappedAt < 0 || now - tappedAt > 2.0) && (!offerOpen || now - resultAt > 20.0))
        break;
    } else if (rule && rule->car && rule->userCar && (o.career ? cm != nullptr : rule->levelTrashcanCreator != nullptr)) {
      if (!started) {
        started = true;
        GarbageStationManager* gs = cm ? cm->Station() : nullptr;
        if (!gs) gs = engine::FindObjectOfType<GarbageStationManager>();
        if (gs) station = FrameOf(gs->transform());
      }
      engine::Transform* truck = rule->car->transform();
      auto* k = dynamic_cast<KelvorBehaviourControl*>(rule->kelvor.get());
      const void* next = nullptr;
      std::string nextName;
      Stop stop;
      if (cm) {
        // Career: the loader drives to the landfill; the truck to the
        // station once full, else to the shown can nearest along the roads
        // (kept until it is taken or another stop took the truck).
        auto shown = [](ParkArea* zone) { return zone && zone->gameObject()->activeInHierarchy(); };
        auto endOf = [](const engine::Ref<engine::GameObject>& end, engine::Component* c) {
          return end ? end->transform() : c->transform();
        };
        if (rule->nowControlType == NowControlCarType::loader) {
          bool atLandfill = false;
          for (auto& p : cm->allLoaderClearPoints) {
            if (p && p->doonce) atLandfill = true;
            if (p && shown(p->parkArea.get()) && !p->stopUpdate && !next) {
              next = p.get();
              nextName = p->gameObject()->name();
              stop = {endOf(p->endPosition1, p.get()), false};
            }
          }
          // The loader's pick-up at the station: skipped once its skip shows.
          CarParkUICtrl* ui = rule->uiCtrl.get();
          engine::GameObject* skip = ui && ui->skipButton ? ui->skipButton->gameObject() : nullptr;
          if (!pickUpSkipped && !atLandfill && skip && skip->activeInHierarchy() && !adShown) {
            if (skipShownAt < 0) skipShownAt = now;
            if (now - skipShownAt >= 1.0 && engine::InputScript::pendingCount() == 0) {
              tap(PathOf(skip), at);
              pickUpSkipped = true;
            }
          }
        } else if (cm->nowGarageNUm >= cm->maxCollectGarageNUm) {
          for (auto& p : cm->allClearPoints)
            if (p && shown(p->parkArea.get()) && !p->stopUpdate) {
              next = p.get();
              nextName = p->gameObject()->name();
              stop = {endOf(p->endPosition1, p.get()), false, true};
              break;
            }
        } else {
          if (canTarget && (!shown(canTarget->parkArea.get()) || canTarget->doonce || wasBusy)) canTarget = nullptr;
          if (!canTarget && rule->userCar->canControl) {
            float best = 0.0f;
            for (auto& c : cm->showGarbageCan) {
              if (!c || !shown(c->parkArea.get()) || c->doonce) continue;
              const float d = PlanTo(truck, c->transform(), true, station, false).Remaining(truck->position());
              if (!canTarget || d < best) {
                canTarget = c;
                best = d;
              }
            }
            routeFor = nullptr;  // planned afresh from here
          }
          if (CareerGarbageCan* c = canTarget.get()) {
            next = c;
            nextName = c->gameObject()->name();
            stop = {c->transform(), true};
          }
        }
      } else {
        // The next step: the first one not done yet.
        MissionNode* step = nullptr;
        for (auto& m : rule->levelTrashcanCreator->missionList)
          if (m && !m->isCompleteted()) {
            step = m.get();
            break;
          }
        if (step) {
          next = step;
          nextName = step->gameObject()->name();
          stop = StopOf(step);
        }
      }
      // (in Career an action with its skip button shown is waited for too:
      // the loader keeps its wheel while the garbage is dropped into it)
      CarParkUICtrl* hud = rule->uiCtrl.get();
      const bool skipShown = cm && hud && hud->skipButton && hud->skipButton->gameObject()->activeInHierarchy();
      const bool busy = (k && k->inActionState()) || !rule->userCar->canControl || skipShown;
      if (busy && cm) {
        // After a stop the route is planned again from where it left the vehicle.
        wasBusy = true;
        routeFor = nullptr;
      } else if (wasBusy && !busy) {
        wasBusy = false;
      }
      if (o.idle || adShown || busy || !stop.place) {
        rec.Set("Vertical", 0.0f, at);
        rec.Set("Horizontal", 0.0f, at);
        rec.Set("Jump", o.idle || adShown ? 0.0f : 1.0f, at);
        slowSince = -1.0;
      } else {
        if (next != routeFor || truck != routeFrom) {
          route = PlanTo(truck, stop.place, stop.kerbside, station, stop.station);
          routeFor = next;
          routeFrom = truck;
          stopped = false;
          slowSince = reverseUntil = realignUntil = backOutUntil = -1.0;
          // Leaving the station: back out of the hall first.
          if (station.OnHallSide(truck->position()) && !stop.station) backOutUntil = now + 20.0;
          std::cerr << engine::Format("levelpilot: {0:f1} s: {1} to {2} ({3} points)\n", now, rule->car->name(),
                                      nextName, route.pts.size());
          if (o.trace)
            for (const glm::vec3& q : route.pts) std::cerr << engine::Format("  ({0:f1}, {1:f1})\n", q.x, q.z);
        }
        const glm::vec3 p = truck->position();
        route.Advance(p);
        if (o.trace && static_cast<long>(now * 60.0) % 60 == 0)
          std::cerr << engine::Format("  {0:f0} s: at ({1:f1}, {2:f1}) segment {3}\n", now, p.x, p.z, route.seg);
        auto* body = rule->car->GetComponent<engine::Rigidbody>();
        const glm::vec3 vel = body ? body->velocity() : glm::vec3(0.0f);
        const float speed = glm::dot(Flat(vel), glm::normalize(Flat(truck->forward())));
        const float remaining = route.Remaining(p);
        const float lookahead = 5.0f + 0.6f * std::max(speed, 0.0f);
        const glm::vec3 aim = route.Ahead(p, lookahead);
        const float alpha = glm::radians(SignedYaw(truck->forward(), aim - p));
        const float wheelbase = 4.2f;
        const float delta = glm::degrees(std::atan2(2.0f * wheelbase * std::sin(alpha), lookahead));
        const float steerMax = rule->userCar->maxSteerAngle;
        float steer = std::clamp(delta / steerMax, -1.0f, 1.0f);
        float vt = o.vmax;
        const float turn = route.TurnAhead(p, 30.0f);
        if (turn > 25.0f) vt = std::min(vt, turn > 120.0f ? o.uturn : o.corner);
        vt = std::min(vt, std::sqrt(2.0f * o.decel * std::max(remaining - 0.3f, 0.0f)));
        float throttle = std::clamp((vt - speed) * 0.5f, -1.0f, 1.0f);
        float brake = 0.0f;
        const glm::vec3 sf = glm::normalize(Flat(stop.place->forward()));
        const glm::vec3 sd = Flat(p - stop.place->position());
        const float along = glm::dot(sd, sf), aside = sd.x * sf.z - sd.z * sf.x;
        const float off = SignedYaw(sf, truck->forward());
        if (backOutUntil > now) {
          // Straight back out of the hall along the station's axis, then the
          // way round the building.
          const float b = station.B(p);
          const glm::vec3 carrot = station.W(0.0f, b - 7.0f);
          const glm::vec3 rear = -Flat(truck->forward());
          const float a = glm::radians(SignedYaw(rear, carrot - p));
          steer = -std::clamp(glm::degrees(std::atan2(2.0f * wheelbase * std::sin(a), 7.0f)) / steerMax, -1.0f, 1.0f);
          throttle = std::clamp((-3.0f - speed) * 0.5f, -1.0f, 1.0f);
          if (b < -24.0f) backOutUntil = now;
          if (backOutUntil <= now) route = PlanTo(truck, stop.place, stop.kerbside, station, stop.station);
        } else if (realignUntil > now) {
          // Back up along the stop's line (the rear aims at a point on it
          // behind the truck), then drive in again straight.
          const glm::vec3 carrot = stop.place->position() + sf * (along - 7.0f);
          const glm::vec3 rear = -Flat(truck->forward());
          const float a = glm::radians(SignedYaw(rear, carrot - p));
          steer = -std::clamp(glm::degrees(std::atan2(2.0f * wheelbase * std::sin(a), 7.0f)) / steerMax, -1.0f, 1.0f);
          throttle = std::clamp((-3.0f - speed) * 0.5f, -1.0f, 1.0f);
          if (along < -18.0f) realignUntil = now;
          if (realignUntil <= now) {
            route.pts = {p, stop.place->position() - sf * 6.0f, stop.place->position()};
            route.seg = 0;
          }
        } else if (remaining < 0.8f || stopped) {
          if (!stopped) {
            stoppedAt = now;
            std::cerr << engine::Format("levelpilot: {0:f1} s: stopped {1:f2} m along, {2:f2} m aside, {3:f1} deg off\n",
                                        now, along, aside, off);
          }
          stopped = true;
          throttle = 0.0f;
          brake = 1.0f;
          steer = 0.0f;
          // A kerbside bay takes the truck only square in it: askew or beside
          // it (a tight turn just before the bay), try again from behind.
          if (stop.kerbside && (std::abs(off) > 8.0f || std::abs(aside) > 0.9f) && now - stoppedAt > 1.0) {
            std::cerr << engine::Format("levelpilot: {0:f1} s: not square in the bay, backing up\n", now);
            stopped = false;
            realignUntil = now + 12.0;
          }
        } else if (now < reverseUntil) {
          throttle = -0.6f;
          steer = reverseSteer;
        } else if (std::abs(speed) < 0.3f && throttle > 0.3f) {
          if (slowSince < 0) slowSince = now;
          if (now - slowSince > 3.0) {
            // Pinned against something: back off with the wheel the other way.
            reverseUntil = now + 2.5;
            reverseSteer = steer > 0 ? -1.0f : 1.0f;
            slowSince = -1.0;
            std::cerr << engine::Format("levelpilot: {0:f1} s: stuck at ({1:f1}, {2:f1}), backing off\n", now, p.x, p.z);
          }
        } else {
          slowSince = -1.0;
        }
        rec.Set("Vertical", Quantise(throttle, 0.1f), at);
        rec.Set("Horizontal", Quantise(steer, 0.05f), at);
        rec.Set("Jump", brake, at);
      }
    } else if (!started) {
      // The way to the level: the title, then (on a later start) the garage,
      // the mode select and the level list.
      if (sceneName == "Cover") {
        menuTap("Canvas/PlayButton", now, at);
      } else if (sceneName == "Garage") {
        LevelAndScenePanelControl* panel = LevelAndScenePanelControl::instance();
        ModeSelect* modes = o.career ? engine::FindObjectOfType<ModeSelect>() : nullptr;
        // (the mode select's career field is the button's selection mark)
        engine::Transform* careerMark = modes && modes->careerButton ? modes->careerButton->transform() : nullptr;
        if (modes && modes->gameObject()->activeInHierarchy() && modes->selectedType != ModeSelect::ModeType::Career &&
            careerMark && careerMark->parent())
          menuTap(PathOf(careerMark->parent()->gameObject()), now, at);
        else if (panel && panel->isShow) menuTap(levelIcon, now, at);
        else if (!menuTap("Canvas/ModeselectPanel(Clone)/Panel/PlayButtonRoot/PlayButton", now, at))
          menuTap("Canvas/PlayButton", now, at);
      }
    }
    engine::Runtime::Step();
  }
  const double end = engine::Time::unscaledTimeAsDouble();
  char line[64];
  std::snprintf(line, sizeof line, "%.4f log levelpilot: end", end);
  rec.Line(line);
  CarParkGameRule* rule = CarParkGameRule::single.get();
  std::string summary = result.empty() ? "no result" : result;
  if (rule && result == "won")
    summary += engine::Format(" with {0} stars, {1:f1} s left", rule->StarsFor(rule->time), rule->time);
  if (CareerManager* cm = career.get(); cm && o.career) {
    const int money = Main::Sington() ? Main::Sington()->GetUserData()->money() : 0;
    summary = engine::Format("{0} cans, {1} dumps, coins +{2}, load {3} of {4}, experience {5}, city level {6}{7}",
                             cm->hasClearCanNum, cm->hasClearFillNum, money - startMoney, cm->nowGarageNUm,
                             cm->maxCollectGarageNUm, engine::Prefs::GetInt(cm->hasExp, 0),
                             engine::Prefs::GetInt(cm->nowLevel, 0), result.empty() ? " (not round the loop)" : "");
  }
  std::cerr << "levelpilot: " << (o.career ? std::string("career") : "level " + std::to_string(o.level)) << ": "
            << summary << " at " << resultAt << " s"
            << (rule && !o.career ? engine::Format(", {0} coins credited", rule->creditedReward) : std::string())
            << "\n";
  engine::Runtime::SendApplicationQuit();
  engine::Runtime::Shutdown();
  if (ownData) std::filesystem::remove_all(o.dataDir);
  std::string header = engine::Format("# Level {0} as a player reaches it: ", o.level);
  if (o.career)
    header = engine::Format(
        "# Career as a player reaches it: a later start after levels 1 to 4 won (levelpilot --prepare {0}), the title's "
        "and the garage's play buttons, Career and its play button in the mode select, then the truck to the "
        "nearest shown can until full, the unload at the garbage station (its watch seen through), the loader's "
        "pick-up skipped, the loader's dump at the landfill, back to the truck and {1} cans into the next load.\n"
        "# Recorded by tools/levelpilot --career (re-record it when the career content, the vehicles, the menus or "
        "the city change).\n# result: {2}\n",
        kCareerProgress, o.extraCans, summary);
  else {
    header += o.level == 1 ? "the first start, the title's play button, then "
                           : "a later start after every level before it won (levelpilot --prepare), the title's, the "
                             "garage's and the mode select's play buttons and the level's icon, then ";
    header += o.idle ? "the truck stands still until the clock runs out.\n" : "the drive from step to step.\n";
    header += engine::Format("# Recorded by tools/levelpilot --level {0}{1} (re-record it when the level, the vehicles, "
                             "the menus or the city change).\n# result: {2}\n",
                             o.level, o.idle ? " --idle" : "", summary);
  }
  std::ofstream f(o.out);
  f << header << rec.text();
  std::cerr << "levelpilot: wrote " << o.out << "\n";
  return result.empty() ? 1 : 0;
}
