/*
 * Drives a list of steps one at a time, with the size of currentActionList serving as the index of
 * the running step. Each step reports to SequenceActionFinish, which records it and starts the
 * next one or ends the run through FinishRun. Steps may report inside their own start, so these
 * methods can nest deeply within one call, above all in skip mode. Events and callbacks may also
 * destroy the sequence, which is why a Ref to itself is tested after such calls.
 */
#include "machines/JointItems/JointItemSequenceAction.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "machines/JointItems/JointItem.h"

namespace JointItems {

void JointItemSequenceAction::BeginSequenceAction() { BeginSequenceAction(nullptr, false); }

void JointItemSequenceAction::BeginSequenceAction(std::function<void()> callback, bool skipFlag) {
  engine::Debug::Log(engine::Format("{0} --> Begin Sequence Action Old State : {1} Time :{2}", gameObject()->name(),
                                    inSequenceActionState, engine::Time::realtimeSinceStartupAsDouble()));
  if (inSequenceActionState) {
    // The running run goes on; this caller hears of its end instead of never.
    if (callback) waitingCallBacks_.push_back(std::move(callback));
    if (skipFlag) Skip();
    return;
  }
  inSkip = skipFlag;
  begineEvent.Invoke();
  currentActionList.clear();
  sequenceActionCallBack = std::move(callback);
  // Must be set before the first step starts: that step may end inside ExecuteIndexAction, and
  // SequenceActionFinish ignores reports while this is false.
  inSequenceActionState = true;
  if (!sequenceAction.empty()) {
    ExecuteIndexAction(0);
  } else {
    // A run with no steps would never end and hold its caller for good.
    engine::Debug::LogError(
        engine::Format("Joint sequence \"{0}\" has no steps; it ends at once", gameObject()->name()), gameObject());
    FinishRun();
  }
}

// If the step ends inside BeginAction, the following steps are started from there, before the
// parallel work of this index. An index past the end of either list is passed over, so the
// parallel list may be shorter than the step list.
void JointItemSequenceAction::ExecuteIndexAction(int index) {
  engine::Ref<JointItemSequenceAction> self(this);
  if (index >= 0 && index < static_cast<int>(sequenceAction.size())) {
    sequenceAction[index].BeginAction(
        [self](engine::GameObject* o) {
          if (self) self->SequenceActionFinish(o);
        },
        this, index);
    if (!self) return;
  }
  if (index >= 0 && index < static_cast<int>(sequenceActionSynchronization.size())) {
    sequenceActionSynchronization[index].BeginAction(this);
    if (!self) return;
  }
  // Does nothing outside skip mode. It comes last so that both the step and its parallel work have
  // been started before they are told to jump to their ends.
  SkipExcuteIndexAction(index);
}

void JointItemSequenceAction::SequenceActionFinish(engine::GameObject* object) {
  if (sequenceAction.empty()) return;
  // A report that arrives when no run is going (a step left over from an
  // abandoned run) must not end a run twice.
  if (!inSequenceActionState) return;
  // With three steps, the second report makes the size 2 and starts step 2; the third makes it 3,
  // which ends the run. An entry is added even for a null object, since only the count matters
  // here.
  currentActionList.emplace_back(object);
  size_t n = currentActionList.size();
  if (n < sequenceAction.size()) {
    ExecuteIndexAction(static_cast<int>(n));
    return;
  }
  FinishRun();
}

void JointItemSequenceAction::FinishRun() {
  engine::Ref<JointItemSequenceAction> self(this);
  inSequenceActionState = false;
  inSkip = false;
  finishEvent.Invoke();
  if (!self) return;
  engine::Debug::Log(engine::Format("{0} --> Finish Sequence  --> Time {1}", gameObject()->name(),
                                    engine::Time::realtimeSinceStartupAsDouble()));
  // The callbacks are moved out before any is called, so one that starts a new run can store its
  // own without it being lost or called now. No member is used after the first call, as it may
  // destroy this object.
  std::function<void()> cb = std::move(sequenceActionCallBack);
  sequenceActionCallBack = nullptr;
  auto waiting = std::move(waitingCallBacks_);
  waitingCallBacks_.clear();
  JointItem::InvokeAndClearCallBack(std::move(cb), nullptr);
  for (auto& w : waiting)
    if (w) w();
}

void JointItemSequenceAction::SkipExcuteIndexAction(int index) {
  if (!inSkip) return;
  engine::Ref<JointItemSequenceAction> self(this);
  // In skip mode this call can run through all the later steps and finish the run before it
  // returns, hence the test of self below.
  if (index >= 0 && index < static_cast<int>(sequenceAction.size())) sequenceAction[index].Skip();
  if (!self) return;
  if (index >= 0 && index < static_cast<int>(sequenceActionSynchronization.size()))
    sequenceActionSynchronization[index].Skip();
}

void JointItemSequenceAction::Skip() {
  // The inSkip test stops a second Skip from jumping the same step again while the first is still
  // unwinding.
  if (!inSequenceActionState || inSkip) return;
  inSkip = true;
  SkipExcuteIndexAction(static_cast<int>(currentActionList.size()));
}

void JointItemSequenceAction::Init() {
  // Drops a run in progress without its finish event; a late report from its step is then ignored.
  inSequenceActionState = false;
  for (auto& s : sequenceAction) s.Init();
  for (auto& p : sequenceActionSynchronization) p.Init();
}

void JointItemSequenceAction::ReverseSequence() {
  // Padding keeps each step paired with its parallel work. Steps A, B, C with work for A alone
  // become C, B, A, and the work moves to the last place with A. Target percents are not changed.
  if (sequenceActionSynchronization.size() < sequenceAction.size())
    sequenceActionSynchronization.resize(sequenceAction.size());
  std::reverse(sequenceAction.begin(), sequenceAction.end());
  std::reverse(sequenceActionSynchronization.begin(), sequenceActionSynchronization.end());
}

}  // namespace JointItems

KELVOR_REGISTER_AS(JointItems::JointItemSequenceAction, "JointItemSequenceAction") {
  using JointItems::JointItemSequenceAction;
  r.Field("begineEvent", &JointItemSequenceAction::begineEvent)
      .Field("finishEvent", &JointItemSequenceAction::finishEvent)
      .Field("sequenceAction", &JointItemSequenceAction::sequenceAction)
      .Field("sequenceActionSynchronization", &JointItemSequenceAction::sequenceActionSynchronization);
  // The cast picks the overload without arguments.
  r.Method("BeginSequenceAction", static_cast<void (JointItemSequenceAction::*)()>(
                                      &JointItemSequenceAction::BeginSequenceAction));
  r.Method("Skip", &JointItemSequenceAction::Skip);
  r.Method("Init", &JointItemSequenceAction::Init);
  r.Method("ReverseSequence", &JointItemSequenceAction::ReverseSequence);
}
