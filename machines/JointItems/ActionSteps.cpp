/*
 * Starts a sequence as one queue step, or, when the sequence is missing, logs the gap and calls
 * next inside the same call so that the waiting queue still moves on.
 */
#include "machines/JointItems/ActionSteps.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace JointItems {

void RunSequenceStep(const engine::Ref<JointItemSequenceAction>& sequence, const engine::GameObject& owner,
                     const char* field, Continuation next, bool skip) {
  if (!sequence) {
    engine::Debug::LogError(engine::Format("{0}: {1} is not set; the step is passed over", owner.name(), field),
                            &owner);
    if (next) next();
    return;
  }
  sequence->BeginSequenceAction(std::move(next), skip);
}

}  // namespace JointItems
