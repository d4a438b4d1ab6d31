#pragma once
// Between the files of the frame (engine/runtime): what Runtime::Step calls in
// the callback lists, the coroutine scheduler, the delayed calls and the
// destroys, and the guard the hot loops use in place.
#include "engine/core/Format.h"
#include "engine/core/Guard.h"

namespace engine {
class Clock;
}  // namespace engine

namespace engine::detail {

// RuntimeSetup.cpp: the world's clock.
Clock& FrameClock();

// UpdateLists.cpp: the callback lists of the enabled behaviours.
void RunStarts();
void RunFixedUpdates();
void RunUpdates();
void RunLateUpdates();
void CompactLists();  // drops the empty slots left by behaviours that went
void ClearLists();

// CoroutineScheduler.cpp.
enum class CoroutinePhase { Update, EndOfFrame, Fixed };
void ResumeCoroutines(CoroutinePhase phase);
void ClearCoroutines();

// Invoke.cpp.
void RunInvokes();
void ClearInvokes();

// Destroys.cpp.
void ClearDestroys();

}  // namespace engine::detail

// Runs body and logs what it throws as "<Type>.<name>: <what>", without the
// cost of a std::function (the frame's hot loops).
#define KELVOR_GUARDED(ctx, name, body)                                                                \
  try {                                                                                                \
    body;                                                                                              \
  } catch (const std::exception& e) {                                                                  \
    ::engine::LogGuarded(::engine::Format("{0}.{1}", ::engine::TypeNameOf(ctx), name), ctx, e.what()); \
  } catch (...) {                                                                                      \
    ::engine::LogGuarded(::engine::Format("{0}.{1}", ::engine::TypeNameOf(ctx), name), ctx, nullptr);  \
  }
