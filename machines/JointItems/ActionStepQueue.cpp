/*
 * Runs queued steps one after another, where each step decides when the next begins by calling the
 * continuation it was given. ReplaceQueue raises generation_, which voids continuations from the
 * operation before. Skipping works beside the queue: it makes sequences jump to their ends, and
 * their completions then advance the steps.
 */
#include "machines/JointItems/ActionStepQueue.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"

namespace JointItems {

engine::Object* ActionStepQueue::Owner() const {
  return dynamic_cast<engine::Object*>(const_cast<ActionStepQueue*>(this));
}

ActionStepQueue::Continuation ActionStepQueue::ContinueQueue() {
  engine::Ref<engine::Object> self(Owner());
  ActionStepQueue* queue = this;
  const unsigned generation = generation_;
  // Shared by all copies of the returned function, so calling two copies still advances the queue
  // once.
  auto fired = std::make_shared<bool>(false);
  return [self, queue, generation, fired] {
    // self is tested before queue is touched, since the raw pointer dangles once the owner is
    // gone.
    if (*fired || !self || queue->generation_ != generation) return;
    *fired = true;
    queue->NextMission();
  };
}

void ActionStepQueue::ReplaceQueue(std::vector<Step> steps) {
  ++generation_;
  missionActionList = std::move(steps);
}

void ActionStepQueue::NextMission() {
  if (!missionActionList.empty()) {
    // Taken out before it runs, because a step may finish inside the call and enter NextMission
    // again, or replace the list.
    Step step = std::move(missionActionList.front());
    missionActionList.erase(missionActionList.begin());
    if (step) step(ContinueQueue());
    return;
  }
  if (endAnimation) {
    Continuation end = endAnimation;  // a copy: the callback may replace it
    end();
  }
}

void ActionStepQueue::CheckSkipSequence() {
  if (!inskip) return;
  auto list = allSequence;  // a skipped run may change the owner's lists
  for (auto& s : list)
    if (s) s->Skip();
}

void ActionStepQueue::LinkSkipGroup(ActionStepQueue& group, NowControlCarType reachedWhen) {
  if (&group == this) return;
  std::erase_if(links_, [&](const Link& l) { return !l.owner || l.group == &group; });
  links_.push_back({engine::Ref<engine::Object>(group.Owner()), &group, reachedWhen});
}

void ActionStepQueue::UnlinkSkipGroup(const ActionStepQueue& group) {
  std::erase_if(links_, [&](const Link& l) { return !l.owner || l.group == &group; });
}

bool ActionStepQueue::IsSkipGroupLinked(const ActionStepQueue& group) const {
  return std::any_of(links_.begin(), links_.end(), [&](const Link& l) { return l.owner && l.group == &group; });
}

void ActionStepQueue::SkipLinkedGroups(NowControlCarType driven) {
  auto links = links_;  // a skipped run may link or unlink
  for (auto& l : links) {
    // The owner test must come first; group is only valid while its owner lives.
    if (!l.owner || l.reachedWhen != driven) continue;
    l.group->inskip = true;
    l.group->CheckSkipSequence();
  }
}

}  // namespace JointItems
