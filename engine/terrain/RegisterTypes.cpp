// The types of engine_terrain registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "engine/terrain/Terrain.h"

KELVOR_LIBRARY_TYPES(engine_terrain) {
  r.Add<engine::TreePrototype>();
  r.Add<engine::TreeInstance>();
  r.Add<engine::SplatPrototype>();
  r.Add<engine::DetailPrototype>();
  r.Add<engine::TerrainData>();
  r.Add<engine::Terrain>();
}
