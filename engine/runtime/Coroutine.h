#pragma once
// C++20 coroutines started on a Behaviour and stopped with it:
//
//   engine::Coroutine Blink() {
//     co_await engine::WaitForSeconds(1);
//     co_await engine::WaitForSecondsRealtime(0.5f);
//     co_await engine::NextFrame();
//     co_await engine::WaitUntil([&] { return ready; });
//   }
//   StartCoroutine(Blink());
//
// Awaiting another Coroutine runs it nested and resumes when it ends.
#include <coroutine>
#include <cstring>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/runtime/Time.h"

namespace engine {

class Behaviour;

// What a suspended coroutine waits for.
enum class WaitKind : uint8_t { None, Frame, ScaledSeconds, RealSeconds, EndOfFrame, FixedUpdate, Until, Nested };

class Coroutine {
 public:
  struct promise_type;
  // What a routine needs only now and then (a timed or conditional wait, a
  // nested routine, a failure), allocated on first use: the frame loop walks
  // thousands of routines a frame, and a small promise keeps each routine's
  // hot state (resume address, promise, its own first variables) within one
  // cache line.
  struct Extra {
    promise_type* innermost;               // of a root: the nested routine running now (the root when none)
    promise_type* outer = nullptr;         // of a nested routine: the routine that awaits it
    std::coroutine_handle<> continuation;  // that routine's handle
    std::exception_ptr exception;
    double until = 0.0;                    // scaled or real seconds: the time to resume at
    double timeoutAt = -1.0;               // Until: unscaled time limit (negative: none)
    // Until: resume when true. (Taken over from the awaiter when it suspends.)
    std::unique_ptr<std::function<bool()>> condition;
    explicit Extra(promise_type* self) : innermost(self) {}
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
  };

  struct promise_type {
    // Read at every step of the frame loop (next to the frame's resume address).
    Extra* extra = nullptr;
    // These four are read as one word: a routine that waits one frame, has
    // not ended and runs no nested routine is FrameReadyWord().
    // A step starts with the next-frame wait, the default: the awaitables of
    // other waits store theirs, so a routine that waits one frame again (the
    // common step) does not write its promise.
    WaitKind kind = WaitKind::Frame;  // what this routine waits for (None: ended)
    bool finished = false;
    bool stopped = false;            // stopped by its owner: the frame loop drops it
    bool nested = false;             // of a root: a nested routine runs in its place
    uint32_t internalSlot = 0;       // the frame loop's entry of a started routine

    promise_type() = default;
    promise_type(const promise_type&) = delete;
    // Out of line: freeing the block inline would make every step of every
    // routine save and restore registers for the rare end that has one.
    ~promise_type() {
      if (extra) FreeExtra(extra);
    }
    [[gnu::noinline]] static void FreeExtra(Extra* extra) noexcept;
    Extra& More() {
      if (!extra) extra = new Extra(this);
      return *extra;
    }
    // Of a root: the routine that runs when it is resumed.
    promise_type* innermost() { return extra ? extra->innermost : this; }
    bool failed() const { return extra && extra->exception; }
    bool halted() const { return finished || stopped; }
    uint32_t stateWord() const {
      uint32_t w;
      std::memcpy(&w, &kind, sizeof w);
      return w;
    }

    // Frames come from the scheduler's pool (Coroutine.cpp): routines started
    // one after another lie side by side in memory, in the order the frame
    // loop walks them.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Coroutine get_return_object() {
      return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { More().exception = std::current_exception(); }
    void stop() { stopped = true; }
  };
  using Handle = std::coroutine_handle<promise_type>;
  // The state word of a routine ready for its next-frame step.
  static uint32_t FrameReadyWord() {
    const uint8_t bytes[4] = {static_cast<uint8_t>(WaitKind::Frame), 0, 0, 0};
    uint32_t w;
    std::memcpy(&w, bytes, sizeof w);
    return w;
  }

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Coroutine& operator=(Coroutine&& o) noexcept;
  Coroutine(const Coroutine&) = delete;
  ~Coroutine();

  bool done() const { return !handle_ || handle_.promise().finished; }
  Handle handle() const { return handle_; }

  // Awaiting a coroutine runs it as a nested step of the awaiting one.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting);
  void await_resume() const;

  // Runs until the next wait (or the end). Rethrows the body's exception.
  void resume();
  // The same for the routine of a handle (the frame loop keeps handles).
  static void Resume(Handle h) {
    if (!h || h.promise().finished) return;
    auto& root = h.promise();
    promise_type* inner = root.innermost();
    // The next wait replaces this one (the next frame unless the step says
    // otherwise). Only an Until wait holds a condition.
    if (inner->kind == WaitKind::Until) inner->extra->condition.reset();
    inner->kind = WaitKind::Frame;
    Handle::from_promise(*inner).resume();
    if (root.failed()) RethrowBody(root);
  }
  [[noreturn]] static void RethrowBody(promise_type& root);

 private:
  Handle handle_;
};

// The awaitable waits. Each sets the wait of the awaiting coroutine.
//
// The awaiter is trivially destructible on purpose: this compiler (GCC 12)
// can destroy a co_await temporary twice when its routine is destroyed while
// it waits. The condition therefore lives on the heap and the routine takes
// it over when it suspends. For the same reason a condition passed inline
// must capture only trivially destructible values (this, pointers, numbers,
// references): WaitUntil checks that at compile time.
struct WaitAwaiter {
  WaitKind kind = WaitKind::None;
  double until = 0.0;
  double timeoutAt = -1.0;
  std::function<bool()>* condition = nullptr;  // owned until await_suspend
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Coroutine::promise_type> h);
  void await_resume() const noexcept {}
};
static_assert(std::is_trivially_destructible_v<WaitAwaiter>);

// The next-frame wait is the common one and the default wait of a step: it
// only suspends.
struct FrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Coroutine::promise_type>) const noexcept {}
  void await_resume() const noexcept {}
};

inline FrameAwaiter NextFrame() { return {}; }   // resumes on the next frame
WaitAwaiter WaitForSeconds(float seconds);       // scaled time
WaitAwaiter WaitForSecondsRealtime(float seconds);
WaitAwaiter WaitForEndOfFrame();
WaitAwaiter WaitForFixedUpdate();
namespace detail {
WaitAwaiter MakeUntil(std::function<bool()> condition, bool negate, std::optional<float> timeoutSeconds);
template <class F>
void CheckCondition() {
  static_assert(std::is_invocable_r_v<bool, F&>, "a wait condition is called with no argument and answers bool");
  static_assert(std::is_trivially_destructible_v<F>,
                "capture only this, pointers, numbers or references in a wait condition written inline "
                "(keep a std::function in a named variable instead)");
}
}  // namespace detail

// Until condition() is true (checked once a frame after Update).
template <class F>
WaitAwaiter WaitUntil(F condition) {
  detail::CheckCondition<F>();
  return detail::MakeUntil(std::move(condition), false, std::nullopt);
}
// Until condition or the time-out (real seconds), whichever comes first.
template <class F>
WaitAwaiter WaitUntil(F condition, float timeoutSeconds) {
  detail::CheckCondition<F>();
  return detail::MakeUntil(std::move(condition), false, timeoutSeconds);
}
template <class F>
WaitAwaiter WaitWhile(F condition) {
  detail::CheckCondition<F>();
  return detail::MakeUntil(std::move(condition), true, std::nullopt);
}
// A condition kept in a named std::function.
WaitAwaiter WaitUntil(const std::function<bool()>& condition);
WaitAwaiter WaitUntil(const std::function<bool()>& condition, float timeoutSeconds);
WaitAwaiter WaitWhile(const std::function<bool()>& condition);

}  // namespace engine
