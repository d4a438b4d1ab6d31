#pragma once
// The Level-mode truck's action sequencer: each action (collect a can,
// unload, open the clamp) becomes the steps of the shared action step queue
// (JointItems::ActionStepQueue) - steps that start a joint sequence, a worker
// walk, a truck move or a bit of logic, and call their continuation when
// done. Skip mode makes every running and later part jump to its end. The
// sequencer also owns the truck's load (TruckLoad) and keeps the clamp-frame
// positions per truck model (ClampFrameConfigure).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "machines/JointItems/ActionStepQueue.h"
#include "machines/JointItems/JointItemSequenceAction.h"
#include "machines/LevelTruck/TruckLoad.h"
#include "machines/MachinePlayScene.h"

class KelvorCarAnimator;
class TrashcanWorker;
class TrashcanControl;
class TrashRandom;

// The clamp frame's local position for the truck models named.
struct ClampFrameConfigure {
  KELVOR_STRUCT(ClampFrameConfigure)
  std::vector<std::string> carNames;
  glm::vec3 targetPosition{0.0f};
};

class KelvorBehaviourControl : public engine::Behaviour, public JointItems::ActionStepQueue {
  KELVOR_TYPE(KelvorBehaviourControl, engine::Behaviour)

 public:
  engine::Ref<KelvorCarAnimator> carTarget;
  engine::Ref<TrashcanWorker> Worker;
  bool workerActionFlag = false;
  bool inTrashFactoryArea = false;
  ActionFlags actionState = ActionFlags::None;
  std::function<void()> collectingTrashStateCallBack;
  std::function<void()> clearTrashStateCallBack;
  bool _isOpenCapClampState = false;
  Sequence openCapClampSequence, closeCapClampSequence, repeatedlyHitCapClampSequence;
  bool _isOpenArcShapedState = false;
  Sequence openArcShapedSequence, closeArcShapedSequence;
  bool _isOpenContainerState = false;
  Sequence openContainerSequence, closeContainerSequence;
  float hideTranshcanInfoDistance = 3.0f;
  float adjustTrashCanDuration = 0.0f;
  float maxTrashcanConnectOffset = 0.0f;
  // The truck's load; the HUD's gauges observe it.
  TruckLoad load{this};
  engine::Ref<TrashRandom> trashRandom;
  engine::Ref<TrashcanControl> currentTargetTrashcan;
  engine::Ref<TrashcanControl> currentConnectedTrashcan;
  engine::Ref<engine::GameObject> trashParent;
  engine::Ref<engine::Transform> connectedTrashcanParentTransform;
  engine::Ref<engine::Transform> clampFrameTransform;
  std::vector<ClampFrameConfigure> carClampFrameConfigureList;
  bool inSkip = false;
  engine::Ref<engine::GameObject> workingAreaTrigger;

  bool isOpenCapClampState() const { return _isOpenCapClampState; }
  void isOpenCapClampState(bool v) { _isOpenCapClampState = v; }
  bool isOpenArcShapedState() const { return _isOpenArcShapedState; }
  void isOpenArcShapedState(bool v) { _isOpenArcShapedState = v; }
  bool isOpenContainerState() const { return _isOpenContainerState; }
  void isOpenContainerState(bool v) { _isOpenContainerState = v; }
  bool inActionState() const { return actionState != ActionFlags::None; }

  // --- actions
  void CollectionTrash(std::function<void()> callBack, bool actionFlag);
  void ClearTrash(std::function<void()> callBack, bool actionFlag);
  void Skip();
  void FinishSkip();
  // Ends skip mode without the worker reset (the play scene at the arm wait).
  void ClearInSkip() { inSkip = false; }
  bool CheckNeedFlashBlackToInitWorker();
  void CheckSkipSequence();
  void Init();

  // --- steps
  void OpenCapClampAction(Continuation next);
  void CloseCapClampAction(Continuation next);
  void RepeatedlyHitCapClampAction(Continuation next);
  void OpenArcShapedAction(Continuation next);
  void CloseArcShapedAction(Continuation next);
  void OpenContainerAction(Continuation next);
  void CloseContainerAction(Continuation next);
  void AdjustTrashCanTrasform(Continuation next);
  void ToggleArcShapeAction(Continuation next);
  void ConnectTrashcan(Continuation next);
  void DisConnectTrashcan(Continuation next);
  void EndCollectionTrash(Continuation next);
  void EndClearTrash(Continuation next);

  // --- called from the truck's sequence events
  void SetTrash();
  void FreshCollitionTrashInfo(float targetDuration);
  void FreshClearTrashInfo(float targetDuration);
  void ToggleAirWorkingAreaTrigger(bool flag);

  // --- clamp frame and load models
  void AdjustClampFrameLocalPosition(const std::string& carName);
  const ClampFrameConfigure* GetClampFrameConfigure(const std::string& carName) const;
  void DestroyTrash();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Run(const Sequence& s, const char* field, Continuation next);
};
