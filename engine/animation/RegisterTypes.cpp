// The types of engine_animation registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "engine/animation/Animator.h"

KELVOR_LIBRARY_TYPES(engine_animation) {
  r.Add<engine::AnimatorState>();
  r.Add<engine::Animator>();
}
