// The types of kelvor_play registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "play/CarParkGameRule.h"
#include "play/GarbagecanControl.h"
#include "play/ModeInfo.h"

KELVOR_LIBRARY_TYPES(kelvor_play) {
  r.Add<CarParkGameRule>();
  r.Add<ModeInfo>();
  r.Add<GarbagecanControl>();
}
