#pragma once
// The game's sounds, synthesised in code and written with libsndfile: sound
// effects as mono 16-bit WAV (positioned by the sound output), music loops
// as stereo Ogg Vorbis. File names follow the sound groups and playlists of
// assets/audio/groups.json (sfx/<group>.wav, music/<playlist>.ogg) plus the
// vehicles' own clips (engine loops, horn, indicator, brake, reversing beep).
#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

struct SoundFile {
  std::string path;  // under the audio folder, e.g. "sfx/Buy.wav"
  bool music = false;
  bool loops = false;  // made to repeat without a click
};

// Every file the generator writes.
std::vector<SoundFile> Catalogue();

// Writes every sound into `audioDir` (creating sfx/ and music/). Answers
// false with `error` naming the file that could not be written.
bool Generate(const std::filesystem::path& audioDir, std::string& error);

}  // namespace soundgen
