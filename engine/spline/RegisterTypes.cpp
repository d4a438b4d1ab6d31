// The types of engine_spline registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "engine/spline/Spline.h"

KELVOR_LIBRARY_TYPES(engine_spline) {
  r.Add<engine::SplineControlPoint>();
  r.Add<engine::Spline>();
}
