// The types of engine_vehicle registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleController.h"

KELVOR_LIBRARY_TYPES(engine_vehicle) {
  r.Add<engine::VehicleWheel>();
  r.Add<engine::VehicleController>();
}
