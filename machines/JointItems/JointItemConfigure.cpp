/*
 * Runs a single step of a joint sequence and the parallel work tied to it. A step drives either a
 * nested sequence or one joint item, and the callback given to it is how its sequence learns that
 * it may go on. A step that cannot move is logged and reported as done inside the same call, so a
 * caller must be ready for the callback before BeginAction returns. Parallel work gets no
 * callback, so nothing waits for it.
 */
#include "machines/JointItems/JointItemConfigure.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "machines/JointItems/JointItem.h"
#include "machines/JointItems/JointItemSequenceAction.h"

namespace JointItems {

namespace {
// "Joint sequence \"Open\": step 2 (Arm)" (or "parallel step"), naming the owner of the step.
std::string Place(const engine::Component* owner, int index, const std::string& stepName) {
  // A null owner is allowed: the cast then gives null and the name becomes "?", so index -1 with
  // an unnamed step reads: Joint item "?": parallel step (empty).
  std::string kind = dynamic_cast<const JointItemSequenceAction*>(owner) ? "Joint sequence" : "Joint item";
  std::string ownerName = owner ? owner->gameObject()->name() : std::string("?");
  std::string step = index >= 0 ? engine::Format("step {0}", index) : std::string("parallel step");
  return engine::Format("{0} \"{1}\": {2} ({3})", kind, ownerName, step, stepName.empty() ? "empty" : stepName);
}
}  // namespace

std::string JointItemConfigure::name() const {
  if (sequence) return sequence->gameObject()->name();
  if (item) return item->gameObject()->name();
  return {};
}

void JointItemConfigure::BeginAction(std::function<void(engine::GameObject*)> callback,
                                     const engine::Component* owner, int index) {
  // Copied before callback is captured or moved away below, because FinishSequence calls this copy
  // later.
  sequenceCallBack = callback;
  // With both a sequence and an item set, only the sequence is started.
  if (sequence) {
    auto seq = sequence;
    sequence->BeginSequenceAction(
        [callback, seq] {
          if (callback && seq) callback(seq->gameObject());
        },
        false);
    return;
  }
  if (!item) {
    // A step with nothing to move would hold its sequence for good.
    engine::Debug::LogError(Place(owner, index, name()) + " has neither an item nor a sequence; it ends at once");
    if (callback) callback(owner ? owner->gameObject() : nullptr);
    return;
  }
  JointItem* it = item.get();
  std::string problem = it->SetupProblem();
  if (!problem.empty()) {
    engine::Debug::LogError(Place(owner, index, name()) + " " + problem + "; it ends at once");
    if (callback) callback(it->gameObject());
    return;
  }
  // The speed has to be set before the move starts. The default targetTime of -1, or a value that
  // Approximately takes for zero, leaves actionSpeed as it is.
  if (targetTime > 0.0f && !engine::Maths::Approximately(targetTime, 0.0f)) it->RecaculateActionSpeed(targetPercent, targetTime);
  it->BeginAction(targetPercent, std::move(callback), Place(owner, index, name()));
}

void JointItemConfigure::Skip() {
  if (item) item->Skip();
  if (sequence) sequence->Skip();
}

void JointItemConfigure::Init() {
  if (item) item->Init();
  if (sequence) sequence->Init();
}

void JointItemConfigure::FinishSequence() {
  if (sequenceCallBack && sequence) sequenceCallBack(sequence->gameObject());
}

// ------------------------------------------------------------------ parallel work

void JointItemParallelAction::BeginAction(const engine::Component* owner) {
  if (sequenceAction) {
    // Without this reset, a run still going would make BeginSequenceAction treat the call as a
    // second start and return without beginning again at step 0.
    sequenceAction->inSequenceActionState = false;
    sequenceAction->BeginSequenceAction();
  }
  for (auto& c : parallelAction) c.BeginAction(nullptr, owner, -1);
  // Fires once the parallel moves are started, not when they end.
  actionEvent.Invoke();
}

void JointItemParallelAction::Skip() {
  if (sequenceAction) sequenceAction->Skip();
  for (auto& c : parallelAction) c.Skip();
}

void JointItemParallelAction::Init() {
  if (sequenceAction) sequenceAction->Init();
  for (auto& c : parallelAction) c.Init();
}

}  // namespace JointItems

KELVOR_REGISTER_NAMED(JointItems::JointItemConfigure, "JointItemConfigure", kelvor_register_configure) {
  using JointItems::JointItemConfigure;
  // sequenceCallBack is not registered, as it is run-time state that BeginAction sets anew.
  r.Field("item", &JointItemConfigure::item)
      .Field("targetPercent", &JointItemConfigure::targetPercent)
      .Field("targetTime", &JointItemConfigure::targetTime)
      .Field("sequence", &JointItemConfigure::sequence);
}

KELVOR_REGISTER_NAMED(JointItems::JointItemParallelAction, "JointItemParallelAction", kelvor_register_parallel) {
  using JointItems::JointItemParallelAction;
  r.Field("sequenceAction", &JointItemParallelAction::sequenceAction)
      .Field("parallelAction", &JointItemParallelAction::parallelAction)
      .Field("actionEvent", &JointItemParallelAction::actionEvent);
}
