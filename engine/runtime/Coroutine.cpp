#include "engine/runtime/Coroutine.h"

#include "engine/runtime/Time.h"

namespace engine {

std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  p.finished = p.halted = true;
  if (p.outer) {
    promise_type* root = p.outer;
    while (root->outer) root = root->outer;
    root->innermost = p.outer;
    p.outer->wait = WaitState{};
    return p.continuation;
  }
  p.wait.kind = WaitState::Kind::None;  // the frame loop reads it: no wait left
  return std::noop_coroutine();
}

Coroutine& Coroutine::operator=(Coroutine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Coroutine::~Coroutine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Coroutine::await_suspend(std::coroutine_handle<promise_type> awaiting) {
  auto& child = handle_.promise();
  auto& parent = awaiting.promise();
  child.outer = &parent;
  child.continuation = awaiting;
  promise_type* root = &parent;
  while (root->outer) root = root->outer;
  root->innermost = &child;
  // The nested routine runs at once, until its first wait.
  return handle_;
}

void Coroutine::await_resume() const {
  if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

void Coroutine::resume() { Resume(handle_); }

void Coroutine::RethrowBody(promise_type& root) {
  auto e = root.exception;
  root.exception = nullptr;
  std::rethrow_exception(e);
}

WaitState& Coroutine::currentWait() {
  return handle_.promise().innermost->wait;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Coroutine::promise_type> h) {
  WaitState& w = h.promise().wait;
  w.kind = kind;
  w.until = until;
  w.timeoutAt = timeoutAt;
  w.frame = frame;
  // The previous condition was dropped when the routine resumed.
  if (condition) {
    w.condition = std::move(*condition);
    delete condition;
    condition = nullptr;
  }
}

WaitAwaiter WaitForSeconds(float seconds) {
  WaitAwaiter a;
  a.kind = WaitState::Kind::ScaledSeconds;
  a.until = Time::timeAsDouble() + seconds;
  return a;
}
WaitAwaiter WaitForSecondsRealtime(float seconds) {
  WaitAwaiter a;
  a.kind = WaitState::Kind::RealSeconds;
  a.until = Time::unscaledTimeAsDouble() + seconds;
  return a;
}
WaitAwaiter WaitForEndOfFrame() {
  WaitAwaiter a;
  a.kind = WaitState::Kind::EndOfFrame;
  return a;
}
WaitAwaiter WaitForFixedUpdate() {
  WaitAwaiter a;
  a.kind = WaitState::Kind::FixedUpdate;
  return a;
}

namespace detail {
WaitAwaiter MakeUntil(std::function<bool()> c, bool negate, std::optional<float> timeout) {
  WaitAwaiter a;
  a.kind = WaitState::Kind::Until;
  if (negate) c = [c = std::move(c)] { return !c(); };
  a.condition = new std::function<bool()>(std::move(c));
  if (timeout) a.timeoutAt = Time::unscaledTimeAsDouble() + *timeout;
  return a;
}
}  // namespace detail

WaitAwaiter WaitUntil(const std::function<bool()>& c) { return detail::MakeUntil(c, false, std::nullopt); }
WaitAwaiter WaitUntil(const std::function<bool()>& c, float timeout) { return detail::MakeUntil(c, false, timeout); }
WaitAwaiter WaitWhile(const std::function<bool()>& c) { return detail::MakeUntil(c, true, std::nullopt); }

}  // namespace engine
