#include "engine/runtime/Coroutine.h"

#include <mutex>
#include <new>

#include "engine/runtime/Time.h"

namespace engine {

namespace {

// Under the address sanitizer every frame is its own heap block, so that a
// use after the end of a routine is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Frames in size classes of a cache line, up to 2 KB, carved in order from
// large slabs and reused through a free list per class (the slabs are kept
// for the program's life). Larger frames come from the heap.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;
constexpr std::size_t kSlabBytes = 256 * 1024;

struct FreeFrame {
  FreeFrame* next;
};
struct FramePool {
  std::mutex mutex;
  FreeFrame* free[kClasses] = {};
  char* next = nullptr;
  char* end = nullptr;
};
FramePool& Pool() {
  static FramePool* pool = new FramePool();
  return *pool;
}

}  // namespace

void* Coroutine::promise_type::operator new(std::size_t size) {
  const std::size_t cls = (size + kGrain - 1) / kGrain;
  if (!kPooled || cls == 0 || cls > kClasses) return ::operator new(size);
  FramePool& p = Pool();
  std::lock_guard lock(p.mutex);
  if (FreeFrame* f = p.free[cls - 1]) {
    p.free[cls - 1] = f->next;
    return f;
  }
  const std::size_t bytes = cls * kGrain;
  if (static_cast<std::size_t>(p.end - p.next) < bytes) {
    p.next = static_cast<char*>(::operator new(kSlabBytes, std::align_val_t(kGrain)));
    p.end = p.next + kSlabBytes;
  }
  void* frame = p.next;
  p.next += bytes;
  return frame;
}

void Coroutine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t cls = (size + kGrain - 1) / kGrain;
  if (!kPooled || cls == 0 || cls > kClasses) {
    ::operator delete(frame);
    return;
  }
  FramePool& p = Pool();
  std::lock_guard lock(p.mutex);
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = p.free[cls - 1];
  p.free[cls - 1] = f;
}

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
    w.condition.reset(condition);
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
