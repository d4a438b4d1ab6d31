#include "engine/core/FrameHooks.h"

#include "engine/core/Guard.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct Hook {
  int id;
  FrameStage stage;
  std::function<void()> fn;
};
std::vector<Hook>& Hooks() {
  static std::vector<Hook> h;
  return h;
}
int g_next = 1;
}  // namespace

int AddFrameHook(FrameStage stage, std::function<void()> hook) {
  int id = g_next++;
  Hooks().push_back({id, stage, std::move(hook)});
  return id;
}

void RemoveFrameHook(int id) {
  std::erase_if(Hooks(), [id](const Hook& h) { return h.id == id; });
}

void RunFrameHooks(FrameStage stage) {
  // Walk a snapshot: a hook may add or remove hooks.
  std::vector<Hook> snapshot;
  for (auto& h : Hooks())
    if (h.stage == stage) snapshot.push_back(h);
  static const char* const kNames[] = {"FrameHook.BeginFrame", "FrameHook.AfterUpdate", "FrameHook.EndOfFrame"};
  const char* where = kNames[static_cast<int>(stage)];
  for (auto& h : snapshot) Guarded(where, nullptr, h.fn);
}

}  // namespace engine
