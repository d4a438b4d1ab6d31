// Joint sequences: runs, skip inside the call, reversing, restarts and bad steps.
#include <string>
#include <vector>

#include "machines_fixture.h"

using engine::Runtime;
using JointItems::JointItemSequenceAction;

using JointSequenceTest = MachinesTest;

namespace {
// Records begin, finish and completion of a sequence into one trace.
void Trace(JointItemSequenceAction* s, std::vector<std::string>& trace) {
  // The name is copied into each listener because they outlive this call; the trace is held by
  // reference, so it has to outlive the sequence's events.
  std::string n = s->gameObject()->name();
  s->begineEvent.AddListener([&trace, n] { trace.push_back(n + ":begin"); });
  s->finishEvent.AddListener([&trace, n] { trace.push_back(n + ":finish"); });
}
}  // namespace

TEST_F(JointSequenceTest, StepsRunInOrderAndCompleteOnce) {
  // Both parts travel one unit at 1 unit/s, which would take a second, but the steps below ask for
  // 0.5 s and that time wins over the item's own speed.
  MoveLocalItem* a = Slide("A", 0, 1, 1);
  MoveLocalItem* b = Slide("B", 0, 1, 1);
  auto* seq = Sequence("Seq", {Step(a, 100, 0.5f), Step(b, 100, 0.5f), Step(a, 0, 0.5f)});
  std::vector<std::string> trace;
  Trace(seq, trace);
  // Opened before the run starts, because the begin message is among those checked at the end.
  engine::LogCapture cap;
  seq->BeginSequenceAction([&] { trace.push_back("done"); }, false);
  EXPECT_TRUE(seq->inSequenceActionState);
  // 0.75 s falls inside the second step: A's 0.5 s are over and B has had about 0.25 of its 0.5 s,
  // so one step is active.
  Runtime::RunSeconds(0.75);
  EXPECT_FLOAT_EQ(a->GetCurrentValue(), 1.0f);
  EXPECT_GT(b->GetCurrentValue(), 0.0f);
  EXPECT_LT(b->GetCurrentValue(), 1.0f);
  EXPECT_EQ(seq->currentActionList.size(), 1u);
  EXPECT_TRUE(Runtime::RunUntil([&] { return !seq->inSequenceActionState; }, 200));
  // Three steps of 0.5 s each, one after the other. The absolute time is compared, so the clock
  // has to stand at zero when the test begins.
  EXPECT_NEAR(engine::Time::time(), 1.5f, 0.05f);
  // Extra frames give a second completion the chance to show up in the trace.
  Runtime::RunFrames(20);
  EXPECT_EQ(trace, (std::vector<std::string>{"Seq:begin", "Seq:finish", "done"}));
  EXPECT_FLOAT_EQ(a->GetCurrentValue(), 0.0f);
  EXPECT_TRUE(cap.Contains(engine::LogType::Log, "Seq --> Begin Sequence Action Old State : False Time :"));
  EXPECT_TRUE(cap.Contains(engine::LogType::Log, "Seq --> Finish Sequence  --> Time "));
  EXPECT_TRUE(cap.Contains(engine::LogType::Log, "use invo clear call back"));
}

TEST_F(JointSequenceTest, SkipCompletesTheRunInsideTheCall) {
  MoveLocalItem* a = Slide("A", 0, 1, 1);
  MoveLocalItem* b = Slide("B", 0, 1, 1);
  MoveLocalItem* side = Slide("Side", 0, 1, 1);
  // A nested sequence as the second step, and parallel work on the first.
  auto* inner = Sequence("Inner", {Step(b, 100, 2.0f)});
  // A step with a sequence and no item runs that whole sequence before the next step starts.
  JointItems::JointItemConfigure nested;
  nested.sequence = inner;
  auto* seq = Sequence("Seq", {Step(a, 100, 2.0f), nested, Step(a, 0, 2.0f)});
  JointItems::JointItemParallelAction par;
  par.parallelAction.push_back(Step(side, 100, 3.0f));
  // Parallel work is paired with steps by index, so this single entry belongs to step 0; the later
  // steps need no entry of their own.
  seq->sequenceActionSynchronization.push_back(par);

  int done = 0;
  // Started in skip mode: every step ends within the call.
  seq->BeginSequenceAction([&] { ++done; }, true);
  // No frame has run since the start, so the steps' 2 and 3 s were not waited for.
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(seq->inSequenceActionState);
  // Skip mode must not outlast the run, or the next start, which asks for a timed run, would end
  // at once too.
  EXPECT_FALSE(seq->inSkip);
  EXPECT_FLOAT_EQ(a->GetCurrentValue(), 0.0f);
  EXPECT_FLOAT_EQ(b->GetCurrentValue(), 1.0f);
  EXPECT_FLOAT_EQ(side->GetCurrentValue(), 1.0f);

  // Skip during a run: the rest runs inside the call; a second Skip and a
  // Skip on an idle sequence do nothing.
  seq->sequenceAction = {Step(a, 100, 2.0f), Step(b, 0, 2.0f)};
  // The first run left A at 0 and B at 1, so both new steps have a real way to go.
  seq->BeginSequenceAction([&] { ++done; }, false);
  Runtime::RunFrames(10);
  // Ten frames are about 0.17 s, well short of the first step's 2 s; the count of 1 is still that
  // of the earlier run.
  EXPECT_EQ(done, 1);
  seq->Skip();
  EXPECT_EQ(done, 2);
  seq->Skip();
  Runtime::RunFrames(10);
  EXPECT_EQ(done, 2);
  EXPECT_FLOAT_EQ(a->GetCurrentValue(), 1.0f);
  EXPECT_FLOAT_EQ(b->GetCurrentValue(), 0.0f);
}

// Reversing has to fill the parallel list up to the number of steps first. One entry for three
// steps goes from [par] to [par, empty, empty] and then to [empty, empty, par]. Reversed at its
// own length, it would stay at index 0 and run beside C instead of A.
TEST_F(JointSequenceTest, ReverseKeepsParallelWorkWithItsStep) {
  MoveLocalItem* a = Slide("A", 0, 1, 1);
  MoveLocalItem* b = Slide("B", 0, 1, 1);
  MoveLocalItem* c = Slide("C", 0, 1, 1);
  auto* seq = Sequence("Seq", {Step(a, 100), Step(b, 100), Step(c, 100)});
  JointItems::JointItemParallelAction par;
  par.parallelAction.push_back(Step(a, 50));
  seq->sequenceActionSynchronization.push_back(par);
  seq->ReverseSequence();
  // Asserted rather than expected, since the lines below index up to entry 2.
  ASSERT_EQ(seq->sequenceActionSynchronization.size(), 3u);
  EXPECT_TRUE(seq->sequenceActionSynchronization[0].parallelAction.empty());
  EXPECT_TRUE(seq->sequenceActionSynchronization[1].parallelAction.empty());
  EXPECT_EQ(seq->sequenceActionSynchronization[2].parallelAction.size(), 1u);
  EXPECT_EQ(seq->sequenceAction[0].item.get(), c);
  EXPECT_EQ(seq->sequenceAction[2].item.get(), a);
}

TEST_F(JointSequenceTest, StartWhileRunningIsHeardAtTheEndOfTheRun) {
  MoveLocalItem* a = Slide("A", 0, 1, 1);
  auto* seq = Sequence("Seq", {Step(a, 100, 1.0f)});
  int first = 0, second = 0;
  seq->BeginSequenceAction([&] { ++first; }, false);
  Runtime::RunFrames(10);
  seq->BeginSequenceAction([&] { ++second; }, false);  // the run goes on
  EXPECT_TRUE(Runtime::RunUntil([&] { return first > 0; }, 200));
  // A restart at the second call, ten frames in, would end near 1.17 s and miss this tolerance.
  EXPECT_NEAR(engine::Time::time(), 1.0f, 0.05f);  // the first run's end
  // The wait above stops on the first callback alone, so a count of 1 here means both were called
  // in the same frame.
  EXPECT_EQ(second, 1);
  Runtime::RunFrames(10);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(JointSequenceTest, BadStepsAreLoggedAndTheRunEnds) {
  struct Case {
    const char* what;
    const char* error;
  };
  // Each case breaks the middle step of a three-step sequence.
  const Case cases[] = {
      {"no part", "Joint sequence \"Broken\": step 1 (Bad) has no part to move (itemRoot is missing)"},
      {"equal limits", "Joint sequence \"Broken\": step 1 (Bad) has equal or reversed limits (1 to 1)"},
      {"reversed limits", "Joint sequence \"Broken\": step 1 (Bad) has equal or reversed limits (2 to 1)"},
      {"zero speed", "Joint sequence \"Broken\": step 1 (Bad) has a speed of 0; it jumps to its target"},
      {"empty step", "Joint sequence \"Broken\": step 1 (empty) has neither an item nor a sequence"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MoveLocalItem* a = Slide("A", 0, 1, 1);
    MoveLocalItem* bad = Slide("Bad", 0, 1, 1);
    // A std::string makes the comparisons below go by content and not by pointer.
    std::string what = c.what;
    // The item is broken after Slide has initialised it with good values, so the fault is met when
    // the sequence runs.
    if (what == "no part") bad->itemRoot.reset();
    if (what == "equal limits") bad->actionLimit = {1, 1};
    if (what == "reversed limits") bad->actionLimit = {2, 1};
    if (what == "zero speed") bad->actionSpeed = 0;
    // No time is passed, so in the zero speed case the item's speed of 0 stays in force.
    JointItems::JointItemConfigure middle = Step(bad, 100);
    if (what == "empty step") middle = JointItems::JointItemConfigure{};
    // The names "Broken" and "Bad" and the middle position, index 1, are part of the expected
    // messages; change them together.
    auto* seq = Sequence("Broken", {Step(a, 100, 0.1f), middle, Step(a, 0, 0.1f)});
    // A fresh capture for each case, so an error logged by an earlier one cannot satisfy this
    // check.
    engine::LogCapture cap;
    int done = 0;
    seq->BeginSequenceAction([&] { ++done; }, false);
    // The good steps take 0.1 s each, so 120 frames, about 2 s, leave ample room; a run held up by
    // the bad step fails here.
    EXPECT_TRUE(Runtime::RunUntil([&] { return done > 0; }, 120));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, c.error));
    if (what == "zero speed") {
      EXPECT_FLOAT_EQ(bad->GetCurrentValue(), 1.0f);  // jumped to its target
    }
  }

  // A sequence without steps ends at once instead of holding its caller.
  auto* empty = Sequence("Nothing", {});
  engine::LogCapture cap;
  int done = 0;
  empty->BeginSequenceAction([&] { ++done; }, false);
  // Checked without running a frame: the callback has to come from inside the call.
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(empty->inSequenceActionState);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Joint sequence \"Nothing\" has no steps"));
}
