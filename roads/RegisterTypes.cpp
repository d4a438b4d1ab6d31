// The types of kelvor_roads registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "roads/BrevanSplineAdapter.h"
#include "roads/TrafficCross.h"
#include "roads/TrafficCrossPointInfo.h"

KELVOR_LIBRARY_TYPES(kelvor_roads) {
  r.Add<TrafficCross::RoadDirection>();
  r.Add<TrafficCross>();
  r.Add<TrafficCrossPointInfo>();
  r.Add<BrevanSplineAdapter>();
  r.Add<TrafficNavigationRoadAdapter>();
}
