// The types of kelvor_services registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "services/SDKComponent.h"

KELVOR_LIBRARY_TYPES(kelvor_services) {
  r.Add<SDKComponent>();
}
