// The types of kelvor_machines registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "machines/GarbageAnimationControl.h"
#include "machines/JointItems/JointItem.h"
#include "machines/JointItems/JointItemConfigure.h"
#include "machines/JointItems/JointItemKinds.h"
#include "machines/JointItems/JointItemSequenceAction.h"
#include "machines/JointItems/JointItemTargetPercentControl.h"

KELVOR_LIBRARY_TYPES(kelvor_machines) {
  r.Add<GarbageAnimationControl>();
  r.Add<JointItems::JointItem>();
  r.Add<JointItems::JointItemSequenceAction>();
  r.Add<JointItems::LineItem>();
  r.Add<JointItems::RotateLocalItem>();
  r.Add<JointItems::TowardSupportItem>();
  r.Add<MoveLocalItem>();
  r.Add<ScaleLocalItem>();
  r.Add<JointItems::JointItemTargetPercentControl>();
  r.Add<JointItems::JointItemConfigure>();
  r.Add<JointItems::JointItemParallelAction>();
}
