#pragma once
// The machinery of one garbage station: a lift floor that raises the truck,
// the doors, a clear door that opens and keeps cycling while a vehicle is
// inside, and loose garbage pieces that the station respawns. Every movement
// is a joint sequence of the station's template; the station chains them in
// two step queues: the action step queue that the unload steps fill (floor
// and doors; the shared ActionStepQueue of the machines) and the ambient work
// loop of the clear door. A vehicle entering the trigger zone gets the
// station as its enterGarbageStation, the drop point, and the station's skip
// group linked to its queue (reached while the truck is driven).
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "machines/JointItems/ActionStepQueue.h"
#include "play/GarbageStation/SiteWorkLoop.h"
#include "machines/JointItems/JointItemSequenceAction.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class Collider;
}

class GarbageStationManager : public engine::Behaviour, public JointItems::ActionStepQueue {
  KELVOR_TYPE(GarbageStationManager, engine::Behaviour)

 public:

  engine::Ref<engine::GameObject> stopPoint;        // where the truck backs to after the lift (x, z)
  engine::Ref<engine::GameObject> dropPoint;        // where the loader's garbage heaps appear
  engine::Ref<engine::GameObject> closeGameobject;  // blocking object the unload steps switch
  std::vector<Step> workActionList;                 // the ambient work loop's steps
  Sequence openDoorSequence;
  Sequence closeDoorSequence;
  Sequence upFloorSequence;
  Sequence downFloorSequence;
  Sequence openClearDoorSequence;
  Sequence closeClearDoorSequence;
  Sequence clearDoorSequence;
  bool autoSkip = false;  // skip flag of the ambient clear-door sequences
  engine::Ref<engine::GameObject> garbageStartPoint;  // the truck's place when switching back to it
  engine::Ref<engine::GameObject> loaderStarPoint;    // the loader's place when switching to it
  engine::Ref<engine::GameObject> lift;               // the lift platform
  bool isWorking = false;     // a vehicle is inside the trigger zone
  bool isClose = false;       // the clear door was closed after the work ended
  std::vector<engine::Ref<engine::GameObject>> garbagePrefabs;  // fixed pieces; respawn templates
  std::vector<engine::Ref<engine::GameObject>> randomPrefabs;   // templates of random extra pieces
  std::vector<engine::Ref<engine::MeshRenderer>> destroyList;           // caught pieces for garbagePrefabs
  std::vector<engine::Ref<engine::GameObject>> randLists;       // caught pieces for randomPrefabs

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // ---- steps (each starts one sequence with the continuation)
  void OpenDoorAction(Continuation next);
  void CloseDoorAction(Continuation next);
  void UpFloorAction(Continuation next);
  void DownFloorAction(Continuation next);
  void OpenClearDoorAction(Continuation next);
  void CloseClearDoorAction(Continuation next);
  void ClearDoorAction(Continuation next);

  // ---- action step queue (NextMission, CheckSkipSequence: ActionStepQueue;
  // skip group: the doors and the floor)
  void AddEnterAnimation();  // floor up, doors open
  void AddExitAnimation();   // doors close, floor down
  void RecovyAnimationStation();  // exit animation with no end callback
  void Skip();

  // ---- ambient work loop
  void PlayOpenAnimation();
  void StartWorkANimation();
  void WorkAnimationCycle();

  // ---- garbage respawn
  void CopyGarbagePrefab();
  void CopyRandomGarbage();

 private:
  struct Pose {
    engine::Ref<engine::Transform> parent;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::Material> material;
    bool known = false;
  };
  Step Bind(void (GarbageStationManager::*step)(Continuation));
  void RunMissionStep(const Sequence& sequence, const char* field, Continuation next);
  void RunWorkStep(const Sequence& sequence, const char* field, Continuation next);
  // The world placement and the material a template had when the station
  // started: templates are live pieces, and may themselves have been caught,
  // moved and handed another template's material since.
  void TemplatePlace(const std::vector<Pose>& poses, size_t index, engine::GameObject* templ, glm::vec3& position,
                     glm::quat& rotation) const;
  static engine::Material* TemplateMaterial(const std::vector<Pose>& poses, size_t index, engine::GameObject* templ);
  static std::vector<Pose> RecordPoses(const std::vector<engine::Ref<engine::GameObject>>& templates);

  SiteWorkLoop workLoop_{this, [this] { WorkAnimationCycle(); }};
  std::vector<Pose> fixedPoses_, randomPoses_;
};

// The trigger zone that catches the station's loose garbage pieces (tag
// "GarbageAni") and hands them back to the station's pools for reuse.
class GarbageDead : public engine::Behaviour {
  KELVOR_TYPE(GarbageDead, engine::Behaviour)

 public:
  engine::Ref<GarbageStationManager> garbageStationManager;  // may be empty: pieces are destroyed
  bool isRandomGamobject = false;                            // true: randLists, false: destroyList

  void OnTriggerEnter(engine::Collider& other) override;
};
