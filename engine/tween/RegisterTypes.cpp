// The types of engine_tween registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "engine/tween/Curve.h"

KELVOR_LIBRARY_TYPES(engine_tween) {
  r.Add<engine::Keyframe>();
  r.Add<engine::AnimationCurve>();
  r.Add<engine::GradientColorKey>();
  r.Add<engine::GradientAlphaKey>();
  r.Add<engine::Gradient>();
}
