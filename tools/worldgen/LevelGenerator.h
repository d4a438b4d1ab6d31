#pragma once
// Builds the layouts of levels 1 to 40 ("Level/Level<n>") from the can spots
// of the generated city and the route finder's route lengths, and writes the
// time limits and star thresholds into the level records of the game data:
//   - level n collects 2 + floor(n / 3) cans (at most 15), taken from the
//     spots at growing route distance from the truck's start yard, visited in
//     nearest-first order;
//   - from level 10 the cans are heavier, so the load passes the truck's
//     capacity (the play scene's): the truck unloads at the garbage station
//     when the next can does not fit, and once more at the end;
//   - the last levels hand the station's garbage to the loader, which carries
//     it to the landfill;
//   - time limit = route length / 8 m/s + 20 s per can + 30 s per unload,
//     rounded up to 10 s; stars at 40 %, 25 % and 10 % of it left.
// Every number in the files is written in the C locale.
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class LevelGenerator {
 public:
  static constexpr int kLevelCount = 40;
  static constexpr int kMaxCans = 15;
  static constexpr int kFirstUnloadLevel = 10;
  static constexpr int kFirstLoaderLevel = 36;
  static constexpr float kRouteSpeed = 8.0f;  // m/s
  static constexpr int kSecondsPerCan = 20;
  static constexpr int kSecondsPerUnload = 30;
  // Career: a can at every third spot (40 of the city's 120), and the
  // experience that raises the city level from i to i + 1 (levels 0 to 5).
  static constexpr int kCareerSpotStride = 3;
  static constexpr int kCareerExpNeed[] = {100, 200, 300, 400, 500};

  // One can spot of the city.
  struct Spot {
    std::string name;     // "CanSpot_017"
    glm::vec3 position;   // where the can stands, on the pavement
    float yaw = 0.0f;     // heading of its lane, degrees
    glm::vec3 zone;       // the parking bay's centre, on the road
    glm::vec3 stop;       // where the truck stops for the can (the can step's place)
  };
  // A place the routes start or end at.
  struct Site {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
  };
  // What one level holds.
  struct Plan {
    int number = 0;
    float capacity = 0.0f;  // the truck's
    float canWeight = 0.0f;
    std::vector<int> cans;           // spot indices in visiting order
    std::vector<int> unloadBefore;   // can positions (index into cans) before which the truck unloads
    bool finalUnload = false;
    bool loader = false;
    float routeLength = 0.0f;
    int unloads = 0;
    int timeLimit = 0;
    int g1st = 0, g2st = 0, g3st = 0;
  };

  static int CanCount(int level);
  // Time limit (s) of a route, its cans and unloads, rounded up to 10 s.
  static int TimeLimit(float routeLength, int cans, int unloads);
  // Seconds left for a star: percent of the limit, rounded half up.
  static int StarThreshold(int timeLimit, int percent);

  // Reads the city "scene1" and the game data from `inputAssets`, plans the
  // levels and writes <outputAssets>/resources/Level/Level<n>.json,
  // CareerLevel.json and FreeMode.json, <outputAssets>/data/gde_data.json
  // and the props' pictures (PropTextures.h). On a fault nothing is written;
  // the reasons go to `errors`.
  static bool Generate(const std::filesystem::path& inputAssets, const std::filesystem::path& outputAssets,
                       std::vector<std::string>& errors, std::vector<Plan>* plans = nullptr);

  // The layout file of one level.
  static std::string LayoutText(const Plan& plan, const std::vector<Spot>& spots, const Site& start,
                                const Site& station, const Site& loaderStart, const Site& landfill);
  // The game data's text with the level records' Time, g3st, g2st and g1st
  // replaced; false (with the reason) when a level record is missing.
  // "Level/CareerLevel": the career cans, the unload and the landfill points.
  static std::string CareerLayoutText(const std::vector<Spot>& spots, const Site& station, const Site& landfill);
  // "Level/FreeMode": the truck at the start yard, a checkpoint on the lane
  // at every kFreeRunCheckpointStride-th can spot (FreeModeRandomPoint shows
  // 10 of them at a time), and a street can (TrashcanBarrier) at every other
  // remaining spot.
  static constexpr int kFreeRunCheckpointStride = 4;
  static std::string FreeModeLayoutText(const std::vector<Spot>& spots, const Site& start);
  static bool UpdateGameData(const std::string& text, const std::vector<Plan>& plans, std::string& out,
                             std::string& error);
  // Locale-free decimal text with at most `decimals` places, trailing zeros cut.
  static std::string Number(double v, int decimals);
};
