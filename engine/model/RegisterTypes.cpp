// The types of engine_model registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "engine/model/Model.h"
#include "engine/model/ModelInstance.h"

KELVOR_LIBRARY_TYPES(engine_model) {
  r.Add<engine::ModelInstance>();
  r.Unit(&engine::Model::LoadAsset);  // installs the model loader and the mesh path resolver
}
