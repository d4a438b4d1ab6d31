/*
 * Ties a list of path records to one active walk. The WalkTo methods look a record up by flag and
 * hand it to SetWalkPath, which keeps a copy as the state that height and IK updates read each
 * frame. Init has to precede a collect and ResetInit to follow it, as inited blocks a change of
 * can in between.
 */
#pragma once
// The Level-mode truck's worker: keeps its named paths, walks them with or
// without the can (through its PathWalker), keeps character and can on the
// ground, fades the character's IK goals by path and parks the character
// between collects.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/spline/Spline.h"
#include "machines/PathWalking/PathWalker.h"

class KelvorBehaviourControl;
class TrashcanControl;
class SetGroundPosition;
class AnimatorIKControl;

// A new value also needs an entry in the table in the cpp, since the registered names are matched
// against IK target names.
enum class TrashCanPathFlag : int {
  ConnectTrashcanPath = 0,
  ArcShapePath = 1,
  DisConnectTrashcanPath = 2,
  BackwardTrashcanPath = 3,
  ResetTrashcanPath = 4,
  DriveForwardPath = 5,
  None = 6
};

// One worker path.
struct TrashCanPathConfigure {
  KELVOR_STRUCT(TrashCanPathConfigure)
  TrashCanPathFlag pathName = TrashCanPathFlag::None;
  bool forwardFlag = true;
  // True hangs the can under trashcanTargetPostiion and keeps it on the ground during the walk;
  // false releases it to the top level.
  bool withTrashCan = false;
  // Turns on the goals named after this path while walking; endIk does the same once the walk has
  // ended.
  bool processIk = false;
  bool endIk = false;
  float ikWeightSpeed = 2.0f;
  bool initPos = false;
  engine::Ref<engine::Spline> path;
  // Seconds between the end of the walk and its callback, ignored during a skip.
  float delayFinish = 0.5f;

  engine::SplineControlPoint* startPoint() const;
  engine::SplineControlPoint* endPoint() const;
};

class TrashcanWorker : public engine::Behaviour {
  KELVOR_TYPE(TrashcanWorker, engine::Behaviour)

 public:
  engine::Ref<KelvorBehaviourControl> kelvor;
  engine::Ref<TrashcanControl> trashcan;
  engine::Ref<SetGroundPosition> trashcanSetGroundPosition;
  std::function<void()> walkCallBack;
  engine::Ref<PathWalker> splineWalker;
  std::vector<TrashCanPathConfigure> pathList;
  float rotaionSpeed = 90.0f;
  float heightMoveSpeed = 0.0f;
  // The character's animated object; its walking flag is `walkingState`.
  engine::Ref<engine::Transform> worker;
  std::string WalkingParametersName = "Walking";
  bool walkingState = false;
  engine::Ref<AnimatorIKControl> workerIKControl;
  engine::Ref<SetGroundPosition> workSetGroundPosition;
  engine::Ref<engine::Transform> humanTargetPivot;
  // Used for walks with the can; humanTrasncanPivotlocalPosition is the one for walks without it.
  glm::vec3 humanPivotlocalPosition{0.0f};
  glm::vec3 humanTrasncanPivotlocalPosition{0.0f};
  engine::Ref<engine::Transform> trashcanTargetPostiion;
  glm::vec3 groundPosition{0.0f};
  // Index into pathList of the path last started (-1: none, or a path given
  // directly, kept in targetPathValue_).
  bool hasTargetPath = false;
  engine::Ref<engine::Transform> trashcanResetPivot;
  bool inited = false;

  // Points at the member copy, so the next SetWalkPath overwrites what it shows.
  const TrashCanPathConfigure* targetPath() const { return hasTargetPath ? &targetPathValue_ : nullptr; }

  void Init(TrashcanControl* can);
  void WalkToConnectPoint(std::function<void()> cb) { SetWalkPath(TrashCanPathFlag::ConnectTrashcanPath, cb); }
  void WalkToArcShapePoint(std::function<void()> cb) { SetWalkPath(TrashCanPathFlag::ArcShapePath, cb); }
  void WalkToDisConnectTrashcanPath(std::function<void()> cb) {
    SetWalkPath(TrashCanPathFlag::DisConnectTrashcanPath, cb);
  }
  void WalkToBackwardTrashcanPath(std::function<void()> cb) { SetWalkPath(TrashCanPathFlag::BackwardTrashcanPath, cb); }
  void WalkToResetTrashcanPath(std::function<void()> cb) { SetWalkPath(TrashCanPathFlag::ResetTrashcanPath, cb); }
  void WalkToDriveForwardPath(std::function<void()> cb) { SetWalkPath(TrashCanPathFlag::DriveForwardPath, cb); }
  void SetWalkPath(TrashCanPathFlag flag, std::function<void()> callback);
  void SetWalkPath(const TrashCanPathConfigure* path, std::function<void()> callback);
  const TrashCanPathConfigure* GetWalkPath(TrashCanPathFlag flag) const;
  void ResetInit();
  bool NeedFlashBlackToResetInit() const;
  void FinishWalk();
  void ToggleWalkAnimationState(bool flag);
  void UpdateHeight();
  void UpdateIKWeight();
  void SetToGroundPosition(SetGroundPosition* g);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Meaningful only while hasTargetPath is true.
  TrashCanPathConfigure targetPathValue_;
};
