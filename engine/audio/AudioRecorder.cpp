/*
 * Keeps a bounded, in-memory history of audio events in the order they arrive. Both writers and
 * readers reach the one shared list through the same accessor, which first empties it if the
 * runtime clock has gone back. Recording can also log the event, whether or not it is stored.
 */
#include "engine/audio/AudioRecorder.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

namespace engine {

size_t AudioRecorder::capacity = 10000;
// KELVOR_AUDIO_LOG=1 logs every record (handy in scripted headless runs).
bool AudioRecorder::logRecords = [] {
  // Unset, empty and exactly "0" leave logging off; any other value turns it on.
  const char* v = std::getenv("KELVOR_AUDIO_LOG");
  return v && *v && std::string_view(v) != "0";
}();

namespace {
struct RecState {
  std::vector<AudioRecord> records;
  int lastFrame = 0;
  double lastTime = 0.0;
};
// The records of the current run: a new run of the runtime (its clock goes
// back) starts an empty list.
std::vector<AudioRecord>& Records() {
  static auto* s = new RecState();
  // The check runs on each access: if the last one saw frame 500 and this one sees frame 3, the
  // old run's records go.
  if (Time::frameCount() < s->lastFrame || Time::unscaledTimeAsDouble() < s->lastTime) s->records.clear();
  s->lastFrame = Time::frameCount();
  s->lastTime = Time::unscaledTimeAsDouble();
  return s->records;
}
const char* KindName(AudioRecordKind k) {
  switch (k) {
    case AudioRecordKind::Play: return "play";
    case AudioRecordKind::Stop: return "stop";
    case AudioRecordKind::Pause: return "pause";
    case AudioRecordKind::UnPause: return "unpause";
    case AudioRecordKind::End: return "end";
    case AudioRecordKind::Fade: return "fade";
  }
  return "?";
}
}  // namespace

void AudioRecorder::Record(AudioRecord r) {
  auto& v = Records();
  if (logRecords)
    Debug::Log(Format("Audio {0} \"{1}\" clip \"{2}\" group \"{3}\" playlist \"{4}\" volume {5} pitch {6}{7}",
                      KindName(r.kind), r.source, r.clip, r.group, r.playlist, r.volume, r.pitch,
                      r.muted ? " muted" : ""));
  // Must precede the trim, which with capacity 0 would erase one element more than the list holds.
  if (capacity == 0) return;
  // Makes room for one more. With 5 records and capacity lowered to 3, it erases the oldest 3 and
  // the push below brings the size to 3.
  if (v.size() >= capacity) v.erase(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() - capacity + 1));
  v.push_back(std::move(r));
}

// The reference is to the live list, so a later Record, Clear or new run changes what it shows.
const std::vector<AudioRecord>& AudioRecorder::Entries() { return Records(); }

// Returns copies, which later recording does not affect. An empty name matches every record of the
// kind.
std::vector<AudioRecord> AudioRecorder::Find(AudioRecordKind kind, std::string_view name) {
  std::vector<AudioRecord> out;
  for (auto& r : Records())
    if (r.kind == kind && (name.empty() || r.group == name || r.playlist == name)) out.push_back(r);
  return out;
}

int AudioRecorder::Count(AudioRecordKind kind, std::string_view name) {
  return static_cast<int>(Find(kind, name).size());
}

void AudioRecorder::Clear() { Records().clear(); }

}  // namespace engine
