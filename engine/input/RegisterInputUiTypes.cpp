// engine_input_ui registers no class; its registration function keeps the
// file that installs the pointer source of the UI event system.
#include "engine/core/Registration.h"

#include "engine/input/InputPointerSource.h"

KELVOR_LIBRARY_TYPES(engine_input_ui) { r.Unit(&engine::InputPointerSource::Install); }
