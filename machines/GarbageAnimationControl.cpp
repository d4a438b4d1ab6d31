/*
 * Drives a garbage vehicle's animations: collecting a can, working the tank, dropping a loader's
 * heaps and blinking the work lights. Collecting and tank work are queues of steps; each step
 * takes a continuation and hands it to its sequence or calls it itself, which is what moves the
 * queue on. The collecting steps share currentTargetTrashcan, which must be set beforehand and is
 * let go when the clamp has closed. The loader's drop is a separate chain, in which each heap's
 * delayed call starts the next. The skip flag cuts across both and shortens whatever runs after it
 * is set.
 */
#include "machines/GarbageAnimationControl.h"

#include "core/ModeInfo.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"
#include "machines/Cab/CarMachineCtrl.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
}  // namespace

// ------------------------------------------------------------------ lifecycle

void GarbageAnimationControl::Start() {
  // Sequences that are not set are left out, so users of allSequence meet no empty entry from
  // here. The list is a snapshot: a sequence assigned after Start is not in it.
  for (const Sequence* s : {&openCapClampSequence, &closeCapClampSequence, &getGarbageSequence,
                            &giveGarbageCanSequence, &repeatedlyHitCapClampSequence, &openTankSequence,
                            &closeTankSequence, &clearGarbageSequence})
    if (*s) allSequence.push_back(*s);
}

CarMachineCtrl* GarbageAnimationControl::CarCtrl() {
  // Looked up on first use and then kept. Without a cab on this object the lookup is repeated at
  // each call and the result is null, so callers must test it.
  if (!carCtrl) carCtrl = engine::Ref<CarMachineCtrl>(GetComponent<CarMachineCtrl>());
  return carCtrl.get();
}

void GarbageAnimationControl::Update() {
  // workLight1 also serves as the blinker's memory further down, so without it nothing here runs,
  // not even passing isWorking to the cab.
  if (!workLight1) return;
  if (CarMachineCtrl* cab = CarCtrl(); cab && cab->IsWorking() != isWorking) cab->IsWorking(isWorking);
  if (!isWorking) {
    SetActive(workLight1, false);
    SetActive(workLight2, false);
    SetActive(workOftenLight, false);
    // Back to zero, so that the next working period begins with light 1.
    timer = 0.0f;
    return;
  }
  SetActive(workOftenLight, true);
  // The timer swings between 0 and workingTime, and each end swaps the lights. With workingTime
  // 0.5 and frames of 0.25, light 1 shows while the timer goes 0, 0.25, 0.5; then light 2 shows
  // while it falls back to 0, and light 1 returns.
  if (timer >= workingTime) {
    SetActive(workLight1, false);
    SetActive(workLight2, true);
  }
  if (timer <= 0.0f) {
    SetActive(workLight1, true);
    SetActive(workLight2, false);
  }
  float dt = engine::Time::deltaTime();
  // The direction is read from light 1 itself, so anything else that switches this light also
  // turns the timer round.
  timer += workLight1->activeSelf() ? dt : -dt;
}

// ------------------------------------------------------------------ queue

GarbageAnimationControl::Step GarbageAnimationControl::Bind(void (GarbageAnimationControl::*step)(Continuation)) {
  return JointItems::BindStep(this, step);
}

// Ignores its continuation and advances the queue directly.
void GarbageAnimationControl::PlaySequenceAnimation(Continuation) { NextMission(); }

void GarbageAnimationControl::AddCollectAnimation() {
  // The order matters: the can is hung on the holder before the sequence that lifts it and
  // released only after it has been given back. Closing the clamp comes last because its finish
  // makes this object forget the can, which the earlier steps still need.
  ReplaceQueue({Bind(&GarbageAnimationControl::OpenCapClampAction),
                       Bind(&GarbageAnimationControl::AdjustGarbageCanTrasform),
                       Bind(&GarbageAnimationControl::GetGarbageAction),
                       Bind(&GarbageAnimationControl::RepeatedlyHitCapClampAction),
                       Bind(&GarbageAnimationControl::ResetGarbageTransform),
                       Bind(&GarbageAnimationControl::GiveGarbageAction),
                       Bind(&GarbageAnimationControl::RecovyGarbageCanTrasform),
                       Bind(&GarbageAnimationControl::CloseCapClampAction)});
}

void GarbageAnimationControl::ClearTankGarbageAnimation() {
  ReplaceQueue({Bind(&GarbageAnimationControl::OpenTankAction),
                       Bind(&GarbageAnimationControl::ClearGarbageAction),
                       Bind(&GarbageAnimationControl::closeTankAction)});
}

void GarbageAnimationControl::OpenTankAnimation() {
  ReplaceQueue({Bind(&GarbageAnimationControl::OpenTankAction)});
}

void GarbageAnimationControl::CloseTankAnimation() {
  // Closes the tank (the counterpart of OpenTankAnimation), not the clamp.
  ReplaceQueue({Bind(&GarbageAnimationControl::closeTankAction)});
  engine::Debug::LogError("close garbage");
}

void GarbageAnimationControl::Skip() {
  // Set before anything is skipped, so steps that run from here on see it. No function here clears
  // it.
  inskip = true;
  CheckSkipSequence();
  // Then the sites the current vehicle stands in, for the driven machine.
  MachinePlayScene* scene = MachinePlayScene::Current();
  if (!scene) return;
  // The driven machine may be another object than this one, so its linked groups are skipped
  // through its own queue.
  if (GarbageAnimationControl* current = scene->CurrentMachineQueue())
    current->SkipLinkedGroups(scene->CurrentControlType());
}

// ------------------------------------------------------------------ steps

void GarbageAnimationControl::RunSequence(const Sequence& sequence, const char* field, Continuation next) {
  // A vehicle built without this machine part still ends the operation.
  JointItems::RunSequenceStep(sequence, *gameObject(), field, std::move(next), inskip);
}

void GarbageAnimationControl::OpenCapClampAction(Continuation next) {
  RunSequence(openCapClampSequence, "openCapClampSequence", std::move(next));
}

void GarbageAnimationControl::AdjustGarbageCanTrasform(Continuation next) {
  if (currentTargetTrashcan) {
    if (connectParent) {
      engine::Transform* can = currentTargetTrashcan->transform();
      glm::vec3 holder = connectParent->transform()->position();
      glm::vec3 p = can->position();
      // Centres the can on the holder but keeps its height: a holder at (2, 1.5, 7) and a can at
      // (2.3, 0, 6.8) give (2, 0, 7).
      can->position(glm::vec3(holder.x, p.y, holder.z));
      can->SetParent(connectParent->transform(), true);
    } else {
      engine::Debug::LogError(engine::Format("{0}: connectParent is not set; the can stays where it is",
                                             gameObject()->name()),
                              gameObject());
    }
  }
  // Reached without a can or a holder too; otherwise the queue would stop at this step.
  if (next) next();
}

void GarbageAnimationControl::GetGarbageAction(Continuation next) {
  RunSequence(getGarbageSequence, "getGarbageSequence", std::move(next));
}

void GarbageAnimationControl::RepeatedlyHitCapClampAction(Continuation next) {
  if (currentTargetTrashcan && currentTargetTrashcan->topCollider) currentTargetTrashcan->topCollider->SetActive(false);
  RunSequence(repeatedlyHitCapClampSequence, "repeatedlyHitCapClampSequence", std::move(next));
}

void GarbageAnimationControl::ResetGarbageTransform(Continuation next) {
  if (currentTargetTrashcan) {
    // When skipping, the garbage is simply hidden instead of being sent towards the tank.
    if (inskip)
      currentTargetTrashcan->ToggleGarbage(false);
    else
      currentTargetTrashcan->ResetGarbageTransform(garbageTank ? garbageTank->transform() : nullptr);
  }
  if (next) next();
}

void GarbageAnimationControl::GiveGarbageAction(Continuation next) {
  RunSequence(giveGarbageCanSequence, "giveGarbageCanSequence", std::move(next));
}

void GarbageAnimationControl::RecovyGarbageCanTrasform(Continuation next) {
  // Undoes the parenting of AdjustGarbageCanTrasform, so the can no longer follows the holder when
  // the clamp closes.
  if (currentTargetTrashcan) currentTargetTrashcan->transform()->SetParent(nullptr, true);
  if (next) next();
}

void GarbageAnimationControl::CloseCapClampAction(Continuation next) {
  if (currentTargetTrashcan && closeCapClampSequence) {
    // The listener stays on the sequence after it has fired, so the previous one is removed first;
    // otherwise each collection would add another call. clampHookOn_ remembers which sequence
    // holds it, in case the field has since been changed.
    if (clampHookOn_) clampHookOn_->finishEvent.RemoveListener(clampHookId_);
    engine::Ref<GarbageAnimationControl> self(this);
    // Added before the sequence is run, so that even an immediate finish is caught. The checked
    // reference covers this object being destroyed before the event fires.
    clampHookId_ = closeCapClampSequence->finishEvent.AddListener([self] {
      if (self) self->CloseClampAction();
    });
    clampHookOn_ = closeCapClampSequence;
  }
  RunSequence(closeCapClampSequence, "closeCapClampSequence", std::move(next));
}

void GarbageAnimationControl::OpenTankAction(Continuation next) {
  RunSequence(openTankSequence, "openTankSequence", std::move(next));
}

void GarbageAnimationControl::closeTankAction(Continuation next) {
  RunSequence(closeTankSequence, "closeTankSequence", std::move(next));
}

void GarbageAnimationControl::ClearGarbageAction(Continuation next) {
  RunSequence(clearGarbageSequence, "clearGarbageSequence", std::move(next));
}

// ------------------------------------------------------------------ other operations

void GarbageAnimationControl::CloseClampAction() {
  // The can is forgotten at the end, so a repeated call, by the event or by name, does nothing.
  if (!currentTargetTrashcan) return;
  ModeInfo* mode = ModeInfo::GetSington();
  // In level mode the garbage belongs to the can and is only hidden; otherwise, also when there is
  // no ModeInfo, the can's copy is destroyed.
  if (mode && mode->IsInLevelMode()) {
    if (currentTargetTrashcan->garbageShowInLevel) currentTargetTrashcan->garbageShowInLevel->SetActive(false);
  } else if (auto copy = currentTargetTrashcan->copyGarbage) {
    copy->SetActive(false);
    engine::Object::Destroy(copy.get());
  }
  currentTargetTrashcan.reset();
}

void GarbageAnimationControl::PlayLoaderAnimation(Continuation endAction) {
  SetActive(topCollider, false);
  copyDropGroups.clear();
  copyAllDropGroups.clear();
  engine::Transform* parent = garbageGroup ? garbageGroup->transform()->parent() : nullptr;
  for (auto& t : dropGroups) {
    if (!t) continue;
    engine::Transform* tt = t->transform();
    engine::GameObject* copy = engine::Instantiate(t.get(), tt->position(), tt->rotation(), parent);
    if (!copy) continue;
    // Instantiate is given only position and rotation, so the scale is carried over separately.
    copy->transform()->localScale(tt->localScale());
    copy->SetActive(false);
    // Two lists with different lives: this one shrinks as heaps are dropped, while
    // copyAllDropGroups keeps every copy for CloseDropGarbage.
    copyDropGroups.emplace_back(copy);
    copyAllDropGroups.emplace_back(copy);
  }
  // An empty endAction leaves the one from an earlier call in force.
  if (endAction) dropEndAction = std::move(endAction);
  if (copyDropGroups.empty())
    engine::Debug::LogError(engine::Format("{0}: the loader has no garbage heaps to drop (dropGroups)",
                                           gameObject()->name()),
                            gameObject());
  PlayAnimation();
}

void GarbageAnimationControl::PlayAnimation() {
  // Drop copies destroyed meanwhile are passed over.
  engine::RemoveDead(copyDropGroups);
  // Tested again before each heap, so a skip during the drop leaves the remaining heaps hidden and
  // goes straight to the end action.
  if (inskip || copyDropGroups.empty()) {
    // Skip mode, or nothing (left) to drop: the drop is over.
    if (dropEndAction) {
      // Called through a copy, because the action may start a new drop and so replace
      // dropEndAction while it is still running.
      Continuation end = dropEndAction;
      end();
    }
    return;
  }
  engine::Ref<engine::GameObject> copy = copyDropGroups.front();
  // Read before the erase: it tells whether another heap follows this one. With three heaps and
  // dropTime 2, they appear at 0, 2 and 4, and the end action runs at 6.
  bool more = copyDropGroups.size() > 1;
  copyDropGroups.erase(copyDropGroups.begin());
  engine::Ref<GarbageAnimationControl> self(this);
  Continuation follow;
  if (more) {
    follow = [self] {
      if (self) self->PlayAnimation();
    };
  } else {
    follow = [self] {
      if (self && self->dropEndAction) {
        Continuation end = self->dropEndAction;
        end();
      }
    };
  }
  DoMoveBackAction(copy->transform(), std::move(follow));
}

void GarbageAnimationControl::DoMoveBackAction(engine::Transform* target, Continuation endAction) {
  if (target) {
    if (stationDropPoint)
      target->position(stationDropPoint->transform()->position());
    else
      engine::Debug::LogError(engine::Format("{0}: no garbage station drop point; the heap stays at the loader",
                                             gameObject()->name()),
                              gameObject());
    target->gameObject()->SetActive(true);
  }
  // The wait happens even without a target or a drop point, so the chain still reaches its end
  // action.
  if (endAction) engine::Tweens::DelayedCall(dropTime, std::move(endAction), false).SetTarget(this);
}

void GarbageAnimationControl::CloseDropGarbage(bool isdestroy) {
  for (auto& c : copyAllDropGroups) {
    if (!c) continue;
    if (isdestroy)
      engine::Object::Destroy(c.get());
    else
      c->SetActive(false);
  }
  // Emptied in both cases, so copies that were only hidden are out of reach of a later call.
  copyAllDropGroups.clear();
}

void GarbageAnimationControl::ToggleCopyGarbage(bool flag) {
  // At most one load copy exists: the old one goes first, whatever the flag, and false therefore
  // just removes it.
  if (copyGarbage) engine::Object::Destroy(copyGarbage.get());
  copyGarbage.reset();
  if (!flag) return;
  if (!garbageGroup) {
    engine::Debug::LogError(engine::Format("{0}: garbageGroup is not set; no load to copy", gameObject()->name()),
                            gameObject());
    return;
  }
  engine::Transform* g = garbageGroup->transform();
  engine::GameObject* copy = engine::Instantiate(garbageGroup.get(), g->position(), g->rotation(), g->parent());
  if (!copy) return;
  // Unlike the dropped heaps, the load copy gets scale 1 whatever the scale of its source.
  copy->transform()->localScale(glm::vec3(1.0f));
  copy->SetActive(true);
  copyGarbage = copy;
}

void GarbageAnimationControl::ToogleCopyGarbageActive(bool flag) {
  if (copyGarbage) copyGarbage->SetActive(flag);
}

void GarbageAnimationControl::ToggleGarbageRigidbodyParent(bool isnull) {
  if (!copyGarbage) return;
  // False puts the copy back beside garbageGroup, where it was created; without a garbageGroup it
  // ends up with no parent either way.
  if (isnull)
    copyGarbage->transform()->SetParent(nullptr, true);
  else
    copyGarbage->transform()->SetParent(garbageGroup ? garbageGroup->transform()->parent() : nullptr, true);
}

KELVOR_REGISTER(GarbageAnimationControl) {
  // The text names are separate from the members: renaming a member leaves its registered name as
  // it is, and whatever looks it up by name depends on the string.
  r.Field("openCapClampSequence", &GarbageAnimationControl::openCapClampSequence)
      .Field("closeCapClampSequence", &GarbageAnimationControl::closeCapClampSequence)
      .Field("getGarbageSequence", &GarbageAnimationControl::getGarbageSequence)
      .Field("giveGarbageCanSequence", &GarbageAnimationControl::giveGarbageCanSequence)
      .Field("repeatedlyHitCapClampSequence", &GarbageAnimationControl::repeatedlyHitCapClampSequence)
      .Field("openTankSequence", &GarbageAnimationControl::openTankSequence)
      .Field("closeTankSequence", &GarbageAnimationControl::closeTankSequence)
      .Field("clearGarbageSequence", &GarbageAnimationControl::clearGarbageSequence)
      .Field("connectParent", &GarbageAnimationControl::connectParent)
      .Field("garbageTank", &GarbageAnimationControl::garbageTank)
      .Field("garbageGroup", &GarbageAnimationControl::garbageGroup)
      .Field("dropGroups", &GarbageAnimationControl::dropGroups)
      .Field("isWorking", &GarbageAnimationControl::isWorking)
      .Field("workOftenLight", &GarbageAnimationControl::workOftenLight)
      .Field("workLight1", &GarbageAnimationControl::workLight1)
      .Field("workLight2", &GarbageAnimationControl::workLight2)
      .Field("workingTime", &GarbageAnimationControl::workingTime)
      .Field("topCollider", &GarbageAnimationControl::topCollider)
      .Field("dropTime", &GarbageAnimationControl::dropTime);
  r.Method("NextMission", &GarbageAnimationControl::NextMission);  // from ActionStepQueue
  // Steps that take a continuation are not registered; by name, they are reached through the
  // operations that queue them.
  r.Method("AddCollectAnimation", &GarbageAnimationControl::AddCollectAnimation);
  r.Method("ClearTankGarbageAnimation", &GarbageAnimationControl::ClearTankGarbageAnimation);
  r.Method("OpenTankAnimation", &GarbageAnimationControl::OpenTankAnimation);
  r.Method("CloseTankAnimation", &GarbageAnimationControl::CloseTankAnimation);
  r.Method("Skip", &GarbageAnimationControl::Skip);
  r.Method("CheckSkipSequence", &GarbageAnimationControl::CheckSkipSequence);
  r.Method("CloseClampAction", &GarbageAnimationControl::CloseClampAction);
  r.Method("CloseDropGarbage", &GarbageAnimationControl::CloseDropGarbage);
  r.Method("ToggleCopyGarbage", &GarbageAnimationControl::ToggleCopyGarbage);
  r.Method("ToogleCopyGarbageActive", &GarbageAnimationControl::ToogleCopyGarbageActive);
  r.Method("ToggleGarbageRigidbodyParent", &GarbageAnimationControl::ToggleGarbageRigidbodyParent);
  r.Method("ToggleLightBool", &GarbageAnimationControl::ToggleLightBool);
  r.Method("ToogleLight", &GarbageAnimationControl::ToogleLight);
}
