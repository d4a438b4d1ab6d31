#pragma once
// The action step queue shared by its owners: the vehicles' machine queue
// (GarbageAnimationControl), the Level truck's sequencer
// (KelvorBehaviourControl), the garbage station and the landfill.
//
// The owner derives from its Behaviour and from ActionStepQueue. Mission code
// replaces the steps with those of one operation (ReplaceQueue), sets
// endAnimation and calls NextMission once; each step gets a continuation
// that runs the next step, and endAnimation runs whenever the queue runs
// empty (it is kept: the next user replaces it).
//
// A continuation advances the queue once at most, and only the operation it
// was handed out for: a late or second call (a sequence restarted while it
// ran, a delayed walk end, a step of an operation that was replaced) does
// nothing, and nothing runs once the owner is destroyed. NextMission itself
// may still be called from outside at any time.
//
// The skip group is allSequence with the flag inskip: CheckSkipSequence
// makes every running sequence of the group jump to its end while inskip is
// set, and the steps start their sequences with the flag. A vehicle's queue
// also reaches the skip groups of the sites it stands in (LinkSkipGroup,
// called by the station and the landfill on trigger enter).
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "machines/JointItems/ActionSteps.h"
#include "machines/JointItems/JointItemSequenceAction.h"
#include "machines/MachinePlayScene.h"

namespace JointItems {

class ActionStepQueue {
 public:
  using Continuation = JointItems::Continuation;
  using Step = JointItems::Step;
  using Sequence = engine::Ref<JointItemSequenceAction>;

  virtual ~ActionStepQueue() = default;

  std::vector<Step> missionActionList;  // the queue
  Continuation endAnimation;            // run whenever the queue runs empty; never cleared by the queue
  bool inskip = false;                  // skip mode of the group's steps
  std::vector<Sequence> allSequence;    // the skip group; filled at start

  // Runs the first step (taken out of the queue) with the queue's
  // continuation, or endAnimation when the queue is empty.
  void NextMission();
  // The steps of a new operation; the continuations handed out for the
  // steps before are void from now on.
  void ReplaceQueue(std::vector<Step> steps);
  // While inskip is set, every sequence of the group jumps to its end (one
  // that is not running ignores it).
  void CheckSkipSequence();

  // Another owner's skip group, reached by SkipLinkedGroups while the driven
  // machine is `reachedWhen`; linking the same group again replaces its kind.
  void LinkSkipGroup(ActionStepQueue& group, NowControlCarType reachedWhen);
  void UnlinkSkipGroup(const ActionStepQueue& group);
  // Sets inskip and checks the linked groups of the matching kind.
  void SkipLinkedGroups(NowControlCarType driven);
  bool IsSkipGroupLinked(const ActionStepQueue& group) const;

 protected:
  // The one-shot continuation of the present operation: NextMission while
  // the owner lives and no other operation has replaced this one.
  Continuation ContinueQueue();

 private:
  struct Link {
    engine::Ref<engine::Object> owner;  // the group's owner; the link dies with it
    ActionStepQueue* group = nullptr;
    NowControlCarType reachedWhen = NowControlCarType::none;
  };
  engine::Object* Owner() const;
  std::vector<Link> links_;
  unsigned generation_ = 0;  // counts the operations started (ReplaceQueue)
};

}  // namespace JointItems
