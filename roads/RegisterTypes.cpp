// The types of kelvor_roads registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "roads/BrevanSplineAdapter.h"
#include "roads/CityProps.h"
#include "roads/CityScene.h"
#include "roads/EasyTrafficSystem.h"
#include "roads/EnviormentControl.h"
#include "roads/MiniMap.h"
#include "roads/NpcCar.h"
#include "roads/RoadLayers.h"
#include "roads/TrafficCross.h"
#include "roads/TrafficCrossPath.h"
#include "roads/TrafficCrossPointInfo.h"
#include "roads/TrafficNavigation.h"
#include "roads/TrafficNavigationItems.h"
#include "roads/TrafficNavigationSpecialArea.h"

KELVOR_LIBRARY_TYPES(kelvor_roads) {
  // Nested types need a line of their own beside the class that uses them: TrafficCross registers
  // its arms as the field "directions", a vector of RoadDirection.
  r.Add<TrafficCross::RoadDirection>();
  r.Add<TrafficCross>();
  r.Add<TrafficCrossPointInfo>();
  r.Add<BrevanSplineAdapter>();
  r.Add<TrafficNavigationRoadAdapter>();
  r.Add<MiniMap::ScaleZoomConfiguration>();
  r.Add<MiniMap>();
  r.Add<MiniMapPoint>();
  r.Add<MiniMapKuai>();
  r.Add<MiniMapPointTrack>();
  r.Add<TrafficCrossPath>();
  r.Add<TrafficNavigation>();
  r.Add<TrafficWorldNavigationItems>();
  r.Add<TrafficMapNavigationItems>();
  r.Add<TrafficNavigationSpecialAreaRange>();
  r.Add<TrafficNavigationSpecialArea>();
  r.Add<TrafficNavigationSpecialRoads>();
  r.Add<TrafficCrossGroup>();
  r.Add<EasyTrafficSystem>();
  r.Add<CreatCarTrigger>();
  r.Add<NpcCar>();
  r.Add<NpcIntial>();
  r.Add<TrafficPointInfo>();
  r.Add<CitySkyBox>();
  r.Add<EnviormentControl>();
  r.Add<CityScene>();
  r.Add<CitySceneAutoLoad>();
  r.Add<ColorDoor>();
  r.Add<LightChange>();
  r.Add<Pai>();
  r.Add<LampCull>();
  r.Add<DelayDistroy>();
  r.Add<RandomMaterial>();
  // Taking the address of RoadLayers::Name ties this library to RoadLayers.cpp. The layer names
  // and the tag "Ground" are registered there by a static initialiser that nothing refers to, and
  // a linker may leave an object file out of a static library when no symbol of it is used.
  r.Unit(&RoadLayers::Name);
}
