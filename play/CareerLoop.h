#pragma once
// The career loop: an endless round of cans until the truck is full, the
// unload at a garbage station, the loader's trip to the landfill and back to
// the truck. CareerManager sits on the root of "Level/CareerLevel" and owns
// the can pools (shown, hidden, recently used), the unload and landfill
// points, the truck's capacity and load, the experience and the city level
// (saved under "HasGetGarBageCan", "HasExp", "NoeLevel") and the rewards.
// The stops themselves live in play/Career/CareerStops.h.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class CareerGarbageCan;
class CareerClearGarbage;
class CareerLoaderClearGarbage;
class CareerUIManaget;
class EasyPrefabNode;
class GarbageStationManager;

class CareerManager : public engine::Behaviour {
  KELVOR_TYPE(CareerManager, engine::Behaviour)

 public:
  // --- pools and points
  std::vector<engine::Ref<CareerGarbageCan>> showGarbageCan;      // offered
  std::vector<engine::Ref<CareerGarbageCan>> hideGarbageCan;      // resting
  std::vector<engine::Ref<CareerGarbageCan>> lastShowGarbageCan;  // collected most recently, oldest first
  std::vector<engine::Ref<CareerClearGarbage>> allClearPoints;
  std::vector<engine::Ref<CareerLoaderClearGarbage>> allLoaderClearPoints;
  engine::Ref<CareerUIManaget> careerUI;
  bool autoGetAllCan = false;
  int startShow = 20;
  int minShow = 10;
  int maxLastShow = 5;  // declared bound; the recycling uses kRecentCans
  // --- truck
  int maxCollectGarageNUm = 10;  // capacity, from the truck's record at set-up
  int nowGarageNUm = 0;          // load
  std::vector<engine::Ref<GarbageStationManager>> allStations;
  int randomStationIndex = 0;
  // --- progress
  std::string hasGetGarbageCan = "HasGetGarBageCan";
  std::string hasExp = "HasExp";
  std::string nowLevel = "NoeLevel";
  int addExpOneCan = 10;
  std::vector<int> expNeed;  // entry i raises the city level from i to i + 1
  int nowClearLevel = 0;
  int nowClearExp = 0;
  // --- garbage load templates by can type (Harmful, Recycle, Kichen, Other)
  engine::Ref<engine::GameObject> harmfulPrefab, ryclePrefab, chikenPrefab, otherPrefab;
  engine::Ref<EasyPrefabNode> parentPrefab;
  // --- rewards
  int clearGarbageCanReward = 4;
  int clearLoaderReward = 8;
  int hasClearCanNum = 0;   // cans emptied in this run
  int hasClearFillNum = 0;  // landfill dumps in this run

  static constexpr int kRecentCans = 5;

  void GetAllGarbageCan();
  void Init();
  void InitData();
  void UpdateUiShow();
  void RemoveCurrentGarageCan(CareerGarbageCan* garageCan);
  void ChecIsFull();
  engine::GameObject* CalculateMinDistance();
  void AddFillNavigation();
  void ToggleShowGarbageCan(bool flag);
  void ToggleAllClearPoint(bool flag);
  void ToggleAllLoaderClearPoint(bool flag);
  void Test() { ToggleShowGarbageCan(false); }
  void Test2() { ToggleShowGarbageCan(true); }

  // The station the truck started at (and returns to), or nullptr.
  GarbageStationManager* Station() const;
  // The garbage load template of a can type.
  engine::GameObject* LoadTemplate(int garbageType) const;
  // Raises the city level by one when the experience reaches the table's
  // entry (at most one level per can; the rest carries over).
  void CheckLevelUp();

  void Start() override;

 private:
  void CityLook(int level, bool animate);
  void SetUp();
  bool setUp_ = false;
};
