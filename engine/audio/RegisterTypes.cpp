// The types of engine_audio registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"

KELVOR_LIBRARY_TYPES(engine_audio) {
  r.Add<engine::AudioManager>();
  r.Add<engine::PlaylistController>();
  r.Add<engine::EventSounds>();
  r.Add<engine::AudioSource>();
  r.Unit(&engine::AudioOutput::Sync);  // installs the sound output's frame and start-up hooks
}
