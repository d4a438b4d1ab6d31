#pragma once
// The city's look by city level (0 to 5), one per world scene.
//
//   level 0   the old sky with fog
//   level 1   a new sky, no fog
//   level 2   NPC traffic (the spawn trigger root switched on)
//   level 3-5 each swaps a set of old objects for new buildings
//
// Entry points for the modes (Career calls the first two):
//   RecovryScene(level)      applies a level's look at once (idempotent).
//   UpgradeAnimation(level)  plays the fly-by sequence that shows the change
//                            to `level` (1..5; other values do nothing). A
//                            sequence asked for while one plays waits for it.
// On scene load the look follows the mode: Level mode shows the full city
// (level 5), Free Run the saved career level ("NoeLevel"); Career restores
// its own level. Additive loads (the city scene, props) are not scene changes.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/spline/Spline.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Color.h"

class NpcIntial;

// The sky of levels 1 and above: the colours of the sky gradient.
struct CitySkyBox {
  KELVOR_STRUCT(CitySkyBox)

  engine::Color skyTopColor{0.16f, 0.42f, 0.86f, 1.0f};
  engine::Color skyHorizonColor{0.62f, 0.80f, 0.98f, 1.0f};
  engine::Color skyBottomColor{0.42f, 0.44f, 0.46f, 1.0f};
};

class EnviormentControl : public engine::Behaviour {
  KELVOR_TYPE(EnviormentControl, engine::Behaviour)

 public:
  using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

  ObjectList hideLightsWhileNotInGame;
  ObjectList hideINLevel3, showInLevel3;
  ObjectList hideInLevel4, showInLevel4;
  ObjectList hideInLevel5, showInLevel5;
  engine::Ref<engine::GameObject> mainCamera;
  ObjectList cameraList;  // fly-by camera of level n at n - 1
  std::vector<engine::Ref<engine::Transform>> targetTransform;
  std::vector<float> durationList;
  std::vector<float> endTimeList;
  std::vector<engine::Ease> changeEase;
  CitySkyBox rendingNewSkyBox;
  std::vector<engine::Ref<engine::SplineControlPoint>> npcStartpoint;
  std::vector<engine::Ref<NpcIntial>> npcCar;
  engine::Ref<engine::Behaviour> landFillmanageANimation;  // the city's landfill (a LandFillManage)
  engine::Ref<engine::GameObject> npcTriggerRoot;
  int lastIndex = -1;
  float buildingAnimationTime = 2.0f;
  float watchTime = 1.0f;

  // --- entry points
  void RecovryScene(int level);
  void UpgradeAnimation(int targetLevel);
  // The driving camera's object: the engine's main camera, found on first use.
  engine::GameObject* MainCameraRe();
  // True while an upgrade sequence plays.
  bool isUpgrading() const { return playing_ > 0; }
  // Sequences asked for and not yet started.
  size_t queuedUpgrades() const { return queue_.size(); }

  // The scene-change handler: the lights follow "ingame", the look the mode.
  void OnSceneChanged(const std::string& activeSceneName, int buildIndex);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The parts of the sequences.
  void StartSequence(int level);
  void Level1();
  void Level2();
  void Level3To5(int level);
  void DropIn(size_t car, size_t point, std::function<void()> after);
  void EndSequence(int level, engine::GameObject* camera);
  void ToggleHud(bool show);
  void ApplyNewSky();
  // Sets every object of the list active or inactive (missing entries are logged once).
  void SetList(const ObjectList& list, bool active, const char* name);
  engine::GameObject* Camera(int level, bool on);
  float Entry(const std::vector<float>& list, int index, const char* name);

  std::deque<int> queue_;
  int playing_ = 0;
  int loadedListener_ = -1;
  std::vector<std::string> reported_;
};
