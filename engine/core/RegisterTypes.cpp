// The types of engine_core registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

KELVOR_LIBRARY_TYPES(engine_core) {
  r.Add<engine::Component>();
  r.Add<engine::Behaviour>();
  r.Add<engine::Transform>();
  r.Add<engine::RectTransform>();
}
