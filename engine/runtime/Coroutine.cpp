#include "engine/runtime/Coroutine.h"

#include "engine/runtime/Time.h"

namespace engine {

std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  p.finished = true;
  if (p.outer) {
    promise_type* root = p.outer;
    while (root->outer) root = root->outer;
    root->innermost = p.outer == root ? nullptr : p.outer;
    p.outer->wait = WaitState{};
    return p.continuation;
  }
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
  auto& root = handle_.promise();
  return root.innermost ? root.innermost->wait : root.wait;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Coroutine::promise_type> h) {
  // Field by field: most waits carry no condition, and moving an empty one
  // is the costliest part of a step.
  WaitState& w = h.promise().wait;
  w.kind = state.kind;
  w.until = state.until;
  w.timeoutAt = state.timeoutAt;
  w.frame = state.frame;
  // The previous condition was dropped when the routine resumed.
  if (state.condition) w.condition = std::move(state.condition);
}

WaitAwaiter WaitForSeconds(float seconds) {
  WaitState s;
  s.kind = WaitState::Kind::ScaledSeconds;
  s.until = Time::timeAsDouble() + seconds;
  return {s};
}
WaitAwaiter WaitForSecondsRealtime(float seconds) {
  WaitState s;
  s.kind = WaitState::Kind::RealSeconds;
  s.until = Time::unscaledTimeAsDouble() + seconds;
  return {s};
}
WaitAwaiter WaitForEndOfFrame() {
  WaitState s;
  s.kind = WaitState::Kind::EndOfFrame;
  return {s};
}
WaitAwaiter WaitForFixedUpdate() {
  WaitState s;
  s.kind = WaitState::Kind::FixedUpdate;
  return {s};
}
WaitAwaiter WaitUntil(std::function<bool()> c) {
  WaitState s;
  s.kind = WaitState::Kind::Until;
  s.condition = std::move(c);
  return {s};
}
WaitAwaiter WaitWhile(std::function<bool()> c) {
  return WaitUntil([c = std::move(c)] { return !c(); });
}
WaitAwaiter WaitUntil(std::function<bool()> c, float timeout) {
  WaitState s;
  s.kind = WaitState::Kind::Until;
  s.condition = std::move(c);
  s.timeoutAt = Time::unscaledTimeAsDouble() + timeout;
  return {s};
}

}  // namespace engine
