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
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/runtime/Time.h"

namespace engine {

class Behaviour;

// What a suspended coroutine waits for. (The fields read at every step come
// first: the frame loop touches as little of a waiting routine as it can.)
struct WaitState {
  enum class Kind { None, Frame, ScaledSeconds, RealSeconds, EndOfFrame, FixedUpdate, Until, Nested };
  Kind kind = Kind::None;
  int frame = 0;                    // Frame: resume on a later frame than this
  double until = 0.0;               // scaled or unscaled time to resume at
  double timeoutAt = -1.0;          // Until: unscaled time limit (negative: none)
  // Until: resume when true. On the heap, so that a waiting routine stays
  // small (the frame loop walks thousands of them).
  std::unique_ptr<std::function<bool()>> condition;
};

class Coroutine {
 public:
  struct promise_type {
    // Read at every step of the frame loop, so they come first (next to the
    // frame's resume address).
    promise_type* innermost = this;        // nested routine currently running (this when none)
    bool halted = false;                   // finished or stopped: one test for the frame loop
    bool finished = false;
    bool stopped = false;                  // stopped by its owner: the frame loop drops it
    uint32_t internalSlot = 0;             // the frame loop's entry of a started routine
    WaitState wait;
    promise_type* outer = nullptr;
    std::coroutine_handle<> continuation;  // a coroutine that awaits this one
    std::exception_ptr exception;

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
    void unhandled_exception() { exception = std::current_exception(); }
    void stop() { stopped = halted = true; }
  };
  using Handle = std::coroutine_handle<promise_type>;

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
    promise_type* inner = root.innermost;
    // The next wait replaces this one. Only an Until wait holds a condition.
    if (inner->wait.kind == WaitState::Kind::Until) inner->wait.condition.reset();
    inner->wait.kind = WaitState::Kind::None;
    Handle::from_promise(*inner).resume();
    if (root.exception) RethrowBody(root);
  }
  [[noreturn]] static void RethrowBody(promise_type& root);
  // The wait of the innermost running routine.
  WaitState& currentWait();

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
  WaitState::Kind kind = WaitState::Kind::None;
  int frame = 0;
  double until = 0.0;
  double timeoutAt = -1.0;
  std::function<bool()>* condition = nullptr;  // owned until await_suspend
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Coroutine::promise_type> h);
  void await_resume() const noexcept {}
};
static_assert(std::is_trivially_destructible_v<WaitAwaiter>);

// The next-frame wait is the common one: it sets its wait in place.
struct FrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const noexcept {
    WaitState& w = h.promise().wait;
    w.kind = WaitState::Kind::Frame;
    w.frame = Time::frameCount();
  }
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
