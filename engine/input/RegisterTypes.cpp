// The types of engine_input registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "engine/input/DirectionPad.h"
#include "engine/input/InputScript.h"

KELVOR_LIBRARY_TYPES(engine_input) {
  r.Add<engine::DpadAxisButton>();
  r.Add<engine::DirectionPad>();
  r.Unit(&engine::InputScript::LoadFile);  // installs the --script runner and the input frame hook
}
