/*
 * Keeps one list of callbacks per frame stage and runs a stage's list on request, in the order of
 * adding. Ids come from one counter shared by the stages, so removal needs the id alone.
 */
#include "engine/core/FrameHooks.h"

#include <algorithm>
#include <vector>

#include "engine/core/Guard.h"

namespace engine {
namespace {
struct Hook {
  int id;
  std::function<void(float)> fn;
};
std::vector<Hook>& Hooks(FrameStage stage) {
  // The array is never deleted, so no static destructor can take it away before its last user.
  static std::vector<Hook>* h = new std::vector<Hook>[kFrameStageCount];  // hooks may be removed at exit
  return h[static_cast<int>(stage)];
}
int g_next = 1;
}  // namespace

int AddFrameHook(FrameStage stage, std::function<void(float)> hook) {
  int id = g_next++;
  Hooks(stage).push_back({id, std::move(hook)});
  return id;
}

int AddFrameHook(FrameStage stage, std::function<void()> hook) {
  return AddFrameHook(stage, std::function<void(float)>([fn = std::move(hook)](float) { fn(); }));
}

void RemoveFrameHook(int id) {
  for (int s = 0; s < kFrameStageCount; ++s)
    std::erase_if(Hooks(static_cast<FrameStage>(s)), [id](const Hook& h) { return h.id == id; });
}

bool HasFrameHooks(FrameStage stage) { return !Hooks(stage).empty(); }

void RunFrameHooks(FrameStage stage, float dt) {
  auto& hooks = Hooks(stage);
  if (hooks.empty()) return;
  // Walk a snapshot: a hook may add or remove hooks.
  std::vector<Hook> snapshot = hooks;
  static const char* const kNames[] = {"FrameHook.BeginFrame",     "FrameHook.FixedStep", "FrameHook.Physics",
                                       "FrameHook.PhysicsPreStep", "FrameHook.AfterUpdate", "FrameHook.Render",
                                       "FrameHook.EndOfFrame"};
  // Names are picked by the stage's number, so their order must follow the enum; this checks only
  // the count.
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == kFrameStageCount);
  const char* where = kNames[static_cast<int>(stage)];
  // A hook removed during the run still gets this call, and one added waits for the next run.
  for (auto& h : snapshot) Guarded(where, nullptr, [&] { h.fn(dt); });
}

}  // namespace engine
