#pragma once
// The ambient work loop of a site (the garbage station's clear door, the
// landfill's NPC excavator), run beside the site's action step queue on the
// site's own sequences, and the step helpers both sites share.
//
// A step that ends inside its own start (skip flag, or a part already at its
// target) does not go on at once: the next cycle runs on the next frame, so a
// loop that goes on while a vehicle stays never recurses. A restart while a
// step still runs continues from the new list when that step ends, so that
// one part is never driven twice at once (a joint item keeps one completion
// callback, so one of two runs would never end).
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "machines/JointItems/ActionSteps.h"

class SiteWorkLoop {
 public:
  using Continuation = JointItems::Continuation;
  using Step = JointItems::Step;
  using Sequence = engine::Ref<JointItems::JointItemSequenceAction>;

  // `cycle`: the site's next cycle, run when a work step ends and for a
  // deferred cycle, while `owner` lives.
  SiteWorkLoop(engine::Object* owner, std::function<void()> cycle) : owner_(owner), cycle_(std::move(cycle)) {}

  // A step of the site's operation queue. A site built without this part
  // carries on (logged), so that the unload waiting for the end of the queue
  // is not held for good.
  static void RunMissionStep(const Sequence& sequence, const engine::GameObject& site, const char* field,
                             Continuation next, bool skip);
  // A work step: "<object>: <field> is not set; the work loop stops" when the
  // part is missing.
  void RunWorkStep(const Sequence& sequence, const engine::GameObject& site, const char* field, Continuation next,
                   bool skip);

  // A step still runs, or a cycle waits for the next frame: a restart only
  // replaces the list.
  bool Busy() const { return pending_ || (running_ && running_->inSequenceActionState); }
  // The start of a cycle: false (the cycle deferred to the next frame) when
  // called from inside a step's own start.
  bool EnterCycle();
  // Takes the first step of `steps` and runs it with the loop's continuation.
  void RunNext(std::vector<Step>& steps);
  // Runs `start` (which starts a work step with Next()) inside the cycle.
  void RunInCycle(const std::function<void()>& start);
  // The continuation of a work step: the next cycle.
  Continuation Next();
  // The deferred cycle (the site's Update).
  void Update();

 private:
  engine::Object* owner_;
  std::function<void()> cycle_;
  Sequence running_;     // the work sequence whose end continues the loop, while it runs
  int depth_ = 0;        // > 0 while a step is being started
  bool pending_ = false;  // a step ended inside its start: cycle on the next frame
};
