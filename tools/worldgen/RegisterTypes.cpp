// The types of kelvor_worldgen registered by name (engine/core/Registration.h):
// none; the generator only uses the types of the libraries below it.
#include "engine/core/Registration.h"

KELVOR_LIBRARY_TYPES(kelvor_worldgen) {}
