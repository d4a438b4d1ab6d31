/*
 * Declares a runner for actions that take many frames: a Step is handed a continuation, and the
 * queue in missionActionList goes on when that continuation is called. The action, adjust and
 * connect methods all take such a continuation, so each fits into the queue once bound to its
 * object, and NextMission is where the inline End methods lead. Other code looks in from outside:
 * the collect step writes currentTargetTrashcan after parking and asks inActionState() whether the
 * truck is still at work.
 */
#pragma once
// The Level-mode truck's action sequencer: each action (collect a can,
// unload, open the clamp) becomes an action step queue - steps that start a
// joint sequence, a worker walk, a truck move or a bit of logic, and call
// their continuation when done. Skip mode makes every running and later part
// jump to its end. Also the Level-mode can (TrashcanControl), the clamp-frame
// records and the truck's load models (TrashRandom).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "machines/JointItems/JointItemSequenceAction.h"
#include "play/CarParkGameRule.h"

// Ref members and pointers here need only the names. TrashcanControl is defined at the end of this
// header; a source file that reaches into one of the others has to include its header too.
class KelvorCarAnimator;
class TrashcanWorker;
class TrashcanConnectInfo;
class MissionInfo;
class TrashcanControl;

// The names form a list so that several trucks can share one targetPosition; lookups are made with
// a single truck's name.
struct ClampFrameConfigure {
  KELVOR_STRUCT(ClampFrameConfigure)
  std::vector<std::string> carNames;
  glm::vec3 targetPosition{0.0f};
};

class TrashRandom : public engine::Behaviour {
  KELVOR_TYPE(TrashRandom, engine::Behaviour)

 public:
  int randomIndex = 0;
  std::vector<engine::Ref<engine::GameObject>> trashTypes;
  std::vector<engine::Ref<engine::GameObject>> instanceTrash;

  void SetTrashType(int targetIndex);
  void DestoryTrash();
  void AddTrashTypes();
};

class KelvorBehaviourControl : public engine::Behaviour {
  KELVOR_TYPE(KelvorBehaviourControl, engine::Behaviour)

 public:
  using Step = std::function<void(std::function<void()>)>;

  engine::Ref<KelvorCarAnimator> carTarget;
  engine::Ref<TrashcanWorker> Worker;
  bool workerActionFlag = false;
  bool inTrashFactoryArea = false;
  // None means idle, and inActionState() tests nothing else. CollectionTrashNode::Update relies on
  // this: while the value is not None it leaves the win message to the running action, so a value
  // left standing after an action would hold that message back.
  ActionFlags actionState = ActionFlags::None;
  // Kept as fields because an action ends long after the call that began it has returned. An empty
  // std::function throws when called, so test these before use.
  std::function<void()> collectingTrashStateCallBack;
  std::function<void()> clearTrashStateCallBack;
  // Replacing or clearing this vector destroys the functions in it. A step that can start another
  // queue must therefore be copied or moved out before it is called, or it would be destroyed
  // while still running.
  std::vector<Step> missionActionList;
  bool _isOpenCapClampState = false;
  engine::Ref<JointItems::JointItemSequenceAction> openCapClampSequence, closeCapClampSequence,
      repeatedlyHitCapClampSequence;
  bool _isOpenArcShapedState = false;
  engine::Ref<JointItems::JointItemSequenceAction> openArcShapedSequence, closeArcShapedSequence;
  bool _isOpenContainerState = false;
  engine::Ref<JointItems::JointItemSequenceAction> openContainerSequence, closeContainerSequence;
  float hideTranshcanInfoDistance = 3.0f;
  float adjustTrashCanDuration = 0.0f;
  float maxTrashcanConnectOffset = 0.0f;
  engine::Ref<MissionInfo> currentMissionInfo;
  engine::Ref<TrashRandom> trashRandom;
  // Set from outside by the collect step, before it posts its parking message, so a handler of
  // that message already finds the new can here. The connected can is held apart from it, since a
  // target is chosen before it is attached.
  engine::Ref<TrashcanControl> currentTargetTrashcan;
  engine::Ref<TrashcanControl> currentConnectedTrashcan;
  engine::Ref<engine::GameObject> trashParent;
  engine::Ref<engine::Transform> connectedTrashcanParentTransform;
  std::vector<engine::Ref<JointItems::JointItemSequenceAction>> allSequence;
  engine::Ref<engine::Transform> clampFrameTransform;
  std::vector<ClampFrameConfigure> carClampFrameConfigureList;
  bool inSkip = false;
  engine::Ref<engine::GameObject> workingAreaTrigger;

  bool isOpenCapClampState() const { return _isOpenCapClampState; }
  // These setters only store the flag and move no joint. Flag and pose agree only when the caller
  // also runs the matching sequence.
  void isOpenCapClampState(bool v) { _isOpenCapClampState = v; }
  bool isOpenArcShapedState() const { return _isOpenArcShapedState; }
  void isOpenArcShapedState(bool v) { _isOpenArcShapedState = v; }
  bool isOpenContainerState() const { return _isOpenContainerState; }
  void isOpenContainerState(bool v) { _isOpenContainerState = v; }
  bool inActionState() const { return actionState != ActionFlags::None; }

  void CollectionTrash(std::function<void()> callBack, bool actionFlag);
  void ClearTrash(std::function<void()> callBack, bool actionFlag);
  void NextMission();
  void Skip();
  void FinishSkip();
  // Ends skip mode without the worker reset (the controller at the arm wait).
  void ClearInSkip() { inSkip = false; }
  bool CheckNeedFlashBlackToInitWorker();
  void CheckSkipSequence();
  void Init();

  // Each action below owes its caller one call of next: without it the queue stands still.
  void OpenCapClampAction(std::function<void()> next);
  void CloseCapClampAction(std::function<void()> next);
  void RepeatedlyHitCapClampAction(std::function<void()> next);
  void OpenArcShapedAction(std::function<void()> next);
  void CloseArcShapedAction(std::function<void()> next);
  void OpenContainerAction(std::function<void()> next);
  void CloseContainerAction(std::function<void()> next);
  void AdjustTrashCanTrasform(std::function<void()> next);
  void ToggleArcShapeAction(std::function<void()> next);
  void ConnectTrashcan(std::function<void()> next);
  void DisConnectTrashcan(std::function<void()> next);
  void EndCollectionTrash(std::function<void()> next);
  void EndClearTrash(std::function<void()> next);
  // Nothing is settled here before the queue moves on, unlike EndConnectTrashcan, which has a body
  // of its own.
  void EndAdjustTrashCanTrasform() { NextMission(); }
  void EndConnectTrashcan();
  void EndDisConnectTrashcan() { NextMission(); }

  void SetTrash();
  void FreshCollitionTrashInfo(float targetDuration);
  void FreshClearTrashInfo(float targetDuration);
  void AdjustClampFrameLocalPosition(const std::string& carName);
  const ClampFrameConfigure* GetClampFrameConfigure(const std::string& carName) const;
  void ToggleAirWorkingAreaTrigger(bool flag);
  void DestroyTrash();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Run(engine::Ref<JointItems::JointItemSequenceAction>& s, std::function<void()> next);
  // Counts started queues: a continuation of an earlier queue (a late tween,
  // a delayed walk end) must not advance the queue that replaced it.
  int generation_ = 0;
};

// A Level-mode can: connected to the truck's arm, emptied, disconnected.
class TrashcanControl : public engine::Behaviour {
  KELVOR_TYPE(TrashcanControl, engine::Behaviour)

 public:
  // A collect step can replace this through its canWeight setting, provided that is above zero: 25
  // gives 25, while 0 keeps the 10 set here. The change has to come before the level adds up its
  // weights.
  float trashWeight = 10.0f;
  engine::Ref<engine::Transform> arrowPosition;
  engine::Ref<engine::Transform> canBody;
  engine::Ref<engine::Transform> canCap;
  engine::Ref<engine::Transform> canCapHingeJointTempParent;
  glm::vec3 canCapHingeJointTempParentTargetRotaiton{0.0f};
  engine::Ref<engine::Transform> trashcanTriggerTransform;
  engine::Ref<TrashcanConnectInfo> trashcanConnectInfo;
  std::vector<engine::Ref<engine::GameObject>> trashes;
  engine::Ref<engine::GameObject> currentTrash;
  // Go through HasClear(bool) to change this, since that setter has its own body. The collect step
  // reads it to recognise a can emptied before its turn.
  bool _hasClearFlag = false;
  // Connecting and disconnecting receive a callback, but the Finish methods take no argument, so
  // the callback has to be kept here between the two calls.
  std::function<void()> connectTrashcanCallBack, disconnectTrashcanCallBack;

  bool HasClear() const { return _hasClearFlag; }
  void HasClear(bool v);
  void RandomTrash();
  void AdjustCanCapHingeJoint();
  void SetTrashParent(engine::Transform* p);
  void ConnectTrashcan(engine::Transform* targetParent, std::function<void()> callback);
  void DisconnectTrashcan(std::function<void()> callback);
  void FinishConnectTrashcan();
  void FinishDisconnectTrashcan();

  void Start() override;
};
