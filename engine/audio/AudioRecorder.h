#pragma once
// Headless there is no sound output: what would be heard is written to this
// recorder instead (what played, when, how loud), for tests and for the log
// of a scripted run. The recorder keeps the latest `capacity` records of
// the current run (a new Runtime::Init starts an empty list).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class AudioRecordKind : int { Play = 0, Stop = 1, Pause = 2, UnPause = 3, End = 4, Fade = 5 };

struct AudioRecord {
  AudioRecordKind kind = AudioRecordKind::Play;
  std::string source;    // name of the source's object
  std::string clip;      // clip name, empty without a clip
  std::string group;     // sound group that played it, empty otherwise
  std::string playlist;  // playlist that played it, empty otherwise
  bool music = false;    // under the music switch (playlists)
  float volume = 0.0f;   // the source's volume (all factors applied except mute)
  float pitch = 1.0f;
  bool muted = false;
  bool loop = false;
  float spatialBlend = 0.0f;
  glm::vec3 position{0.0f};
  int eventKind = 0;  // the event-sound kind that asked for it (47 UI show, 48 UI hide), 0 otherwise
  double time = 0.0;  // unscaled seconds since start
  int frame = 0;
  float audibleVolume() const { return muted ? 0.0f : volume; }
};

class AudioRecorder {
 public:
  static void Record(AudioRecord r);
  static const std::vector<AudioRecord>& Entries();
  // Records of one kind (and one group or playlist when given).
  static std::vector<AudioRecord> Find(AudioRecordKind kind, std::string_view groupOrPlaylist = {});
  static int Count(AudioRecordKind kind, std::string_view groupOrPlaylist = {});
  static void Clear();
  static size_t capacity;
  // Also write each record as a debug log line (off unless the environment
  // sets KELVOR_AUDIO_LOG=1).
  static bool logRecords;
};

}  // namespace engine
