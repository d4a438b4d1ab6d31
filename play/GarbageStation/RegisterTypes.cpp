// The types of kelvor_station registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "play/GarbageStation/GarbageStationManager.h"
#include "play/GarbageStation/LandFillManage.h"

KELVOR_LIBRARY_TYPES(kelvor_station) {
  r.Add<LandFillManage>();
  r.Add<GarbageStationManager>();
  r.Add<GarbageDead>();
}
