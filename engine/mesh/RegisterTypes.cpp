// The types of engine_mesh registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/PrimitiveMesh.h"

KELVOR_LIBRARY_TYPES(engine_mesh) {
  r.Add<engine::MeshFilter>();
  r.Add<engine::PrimitiveMesh>();
}
