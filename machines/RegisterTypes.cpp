// The types of kelvor_machines registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "machines/Cab/CarMachineCtrl.h"
#include "machines/Rovelk.h"
#include "machines/Cameras/CameraHelpers.h"
#include "machines/Cameras/SmoothFollow.h"
#include "machines/Driving/DrivingControls.h"
#include "machines/GarbageAnimationControl.h"
#include "machines/GarbagecanControl.h"
#include "machines/JointItems/JointItem.h"
#include "machines/JointItems/JointItemConfigure.h"
#include "machines/JointItems/JointItemKinds.h"
#include "machines/JointItems/JointItemSequenceAction.h"
#include "machines/JointItems/JointItemTargetPercentControl.h"
#include "machines/LevelTruck/KelvorBehaviourControl.h"
#include "machines/LevelTruck/KelvorCarAnimator.h"
#include "machines/LevelTruck/TrashRandom.h"
#include "machines/LevelTruck/TrashcanControl.h"
#include "machines/LevelTruck/TrashcanPickUpZone.h"
#include "machines/LevelTruck/TrashcanWorker.h"
#include "machines/PathWalking/PathWalker.h"

// The list is explicit, so a class becomes part of this library's types by its own entry here, and
// its header must be included above because the class is the template argument. Enums have no
// entry: PathWalkerUpdate, for example, is registered by a static initialiser in PathWalker.cpp.
KELVOR_LIBRARY_TYPES(kelvor_machines) {
  r.Add<GarbageAnimationControl>();
  // The registration behind this entry also carries method names. Rovelk observes
  // "FreashRovelkSurface" by that string, so renaming such a method means changing its registered
  // name and the observer call together.
  r.Add<Rovelk>();
  // The joint item types from here on live in the JointItems namespace and are written with it.
  r.Add<JointItems::JointItem>();
  r.Add<JointItems::JointItemSequenceAction>();
  r.Add<JointItems::LineItem>();
  r.Add<JointItems::RotateLocalItem>();
  r.Add<JointItems::TowardSupportItem>();
  // This type and ScaleLocalItem are named without the JointItems qualifier, unlike their
  // neighbours.
  r.Add<MoveLocalItem>();
  r.Add<ScaleLocalItem>();
  r.Add<JointItems::JointItemTargetPercentControl>();
  r.Add<JointItems::JointItemConfigure>();
  r.Add<JointItems::JointItemParallelAction>();
  r.Add<SmoothFollowData>();
  r.Add<SmoothFollow>();
  r.Add<SpecialView>();
  r.Add<SpecialCameraView>();
  r.Add<AdditionSpecialView>();
  r.Add<FaceCamera>();
  r.Add<OrthoCameraSetter>();
  r.Add<CameraCullByDistanceWithLayer>();
  r.Add<OverrideVunoCamera>();
  r.Add<CarBackCameraDeal>();
  r.Add<CarCameraButton>();
  r.Add<UseCarBackCameraTrigger>();
  r.Add<CnControlType>();
  r.Add<CnControlTypeButtons>();
  r.Add<CtrlChoose>();
  r.Add<SteeringWheel>();
  r.Add<PointerPressRelay>();
  r.Add<MobileButtonDirHandle>();
  r.Add<AccelerometerAxis>();
  r.Add<CrossPlatformAccelerometerAxis>();
  r.Add<ThrottleCtrl1>();
  r.Add<DirCtrl>();
  r.Add<DpadInputHelper>();
  r.Add<RigidbodyisKinematicChecker>();
  r.Add<AxleInfo>();
  r.Add<SimpleCarController>();
  r.Add<TwoStateButton>();
  r.Add<TruckUi>();
  r.Add<CarInsideRadio>();
  r.Add<CarMachineCtrl>();
  r.Add<GarbagecanControl>();
  // Its registered fields include mTF and targetPosition, so the running state of a walk is
  // reachable by name as well as its settings.
  r.Add<PathWalker>();
  r.Add<TrashCanPathConfigure>();
  r.Add<TrashcanWorker>();
  r.Add<ClampFrameConfigure>();
  r.Add<TrashRandom>();
  r.Add<KelvorBehaviourControl>();
  r.Add<TrashcanPickUpZone>();
  r.Add<TrashcanControl>();
  r.Add<WheelRotationAdjust>();
  r.Add<WheelsControl>();
  r.Add<KelvorCarAnimator>();
}
