// The types of engine_video registered by name (engine/core/Registration.h).
#include "engine/core/Registration.h"

#include "engine/video/VideoPlayer.h"

KELVOR_LIBRARY_TYPES(engine_video) {
  r.Add<engine::VideoPlayer>();
}
