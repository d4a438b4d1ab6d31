/*
 * Builds movable parts, steps and sequences in a world without a display, so that a test can state
 * its machine in a few lines. Slide makes a part, Step aims it at a percent of its range, and
 * Sequence strings steps together without starting them.
 */
#pragma once
// A headless world with small machine builders for the machine tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "machines/JointItems/JointItemKinds.h"
#include "machines/JointItems/JointItemSequenceAction.h"
#include "support/RuntimeTest.h"

struct MachinesTest : testsupport::RuntimeTest {
  // A local coordinate (z) between lo and hi, moving at speed units/s.
  static MoveLocalItem* Slide(const std::string& name, float lo, float hi, float speed, float start = 0.0f) {
    auto* g = engine::GameObject::Create(name);
    g->transform()->localPosition({0, 0, start});
    auto* it = g->AddComponent<MoveLocalItem>();
    it->itemRoot = g->transform();
    it->actionLimit = {lo, hi};
    it->actionSpeed = speed;
    // Init comes last: it needs the root and the limits, and takes the starting value from the z
    // set above.
    it->Init();
    return it;
  }

  // The percent is of the item's range: 50 on limits -1 to 3 means the value 1. A time of -1
  // leaves the item at its own speed.
  static JointItems::JointItemConfigure Step(JointItems::JointItem* item, float percent, float time = -1.0f) {
    JointItems::JointItemConfigure c;
    c.item = item;
    c.targetPercent = percent;
    c.targetTime = time;
    return c;
  }

  static JointItems::JointItemSequenceAction* Sequence(const std::string& name,
                                                       std::vector<JointItems::JointItemConfigure> steps) {
    auto* g = engine::GameObject::Create(name);
    auto* s = g->AddComponent<JointItems::JointItemSequenceAction>();
    s->sequenceAction = std::move(steps);
    return s;
  }
};
