/*
 * Keeps a site's chain of work steps going: RunNext starts a step, the continuation from Next()
 * calls the site's cycle when the step ends, and that cycle comes back to RunNext. The depth
 * counter marks an end that falls inside the step's own start, and EnterCycle then leaves the
 * cycle to Update.
 */
#include "play/GarbageStation/SiteWorkLoop.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

void SiteWorkLoop::RunMissionStep(const Sequence& sequence, const engine::GameObject& site, const char* field,
                                  Continuation next, bool skip) {
  JointItems::RunSequenceStep(sequence, site, field, std::move(next), skip);
}

void SiteWorkLoop::RunWorkStep(const Sequence& sequence, const engine::GameObject& site, const char* field,
                               Continuation next, bool skip) {
  if (!sequence) {
    engine::Debug::LogError(engine::Format("{0}: {1} is not set; the work loop stops", site.name(), field), &site);
    return;
  }
  running_ = sequence;
  sequence->BeginSequenceAction(std::move(next), skip);
}

bool SiteWorkLoop::EnterCycle() {
  if (depth_ == 0) return true;
  pending_ = true;
  return false;
}

void SiteWorkLoop::RunInCycle(const std::function<void()>& start) {
  ++depth_;
  start();
  --depth_;
}

void SiteWorkLoop::RunNext(std::vector<Step>& steps) {
  if (steps.empty()) return;
  Step step = std::move(steps.front());
  steps.erase(steps.begin());
  RunInCycle([&] {
    if (step) step(Next());
  });
}

SiteWorkLoop::Continuation SiteWorkLoop::Next() {
  engine::Ref<engine::Object> self(owner_);
  SiteWorkLoop* loop = this;
  return [self, loop] {
    if (!self) return;
    loop->running_.reset();
    loop->cycle_();
  };
}

void SiteWorkLoop::Update() {
  if (!pending_) return;
  // Cleared before the cycle runs, because the step started there may end at once and set it again
  // for the following frame.
  pending_ = false;
  cycle_();
}
