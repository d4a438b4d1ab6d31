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

void* PoolAllocate(std::size_t size) {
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

void PoolFree(void* frame, std::size_t size) noexcept {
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

}  // namespace

void* Coroutine::promise_type::operator new(std::size_t size) { return PoolAllocate(size); }
void Coroutine::promise_type::operator delete(void* frame, std::size_t size) noexcept { PoolFree(frame, size); }
void* Coroutine::Extra::operator new(std::size_t size) { return PoolAllocate(size); }
void Coroutine::Extra::operator delete(void* p, std::size_t size) noexcept { PoolFree(p, size); }

std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  p.finished = true;
  p.kind = WaitKind::None;  // the frame loop reads it: no wait left
  if (p.extra && p.extra->outer) {
    promise_type* outer = p.extra->outer;
    promise_type* root = outer;
    while (root->extra && root->extra->outer) root = root->extra->outer;
    root->extra->innermost = outer;
    root->nested = outer != root;
    outer->kind = WaitKind::Frame;  // the default wait of its next step
    if (outer->extra) outer->extra->condition.reset();
    return p.extra->continuation;
  }
  return std::noop_coroutine();
}

void Coroutine::promise_type::FreeExtra(Extra* extra) noexcept { delete extra; }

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
  Extra& c = child.More();
  c.outer = &parent;
  c.continuation = awaiting;
  promise_type* root = &parent;
  while (root->extra && root->extra->outer) root = root->extra->outer;
  root->More().innermost = &child;
  root->nested = true;
  // The nested routine runs at once, until its first wait (a step starts
  // with the default wait, also for one that was resumed before by hand).
  if (child.kind == WaitKind::Until) c.condition.reset();
  child.kind = WaitKind::Frame;
  return handle_;
}

void Coroutine::await_resume() const {
  if (handle_ && handle_.promise().failed()) std::rethrow_exception(handle_.promise().extra->exception);
}

void Coroutine::resume() { Resume(handle_); }

void Coroutine::RethrowBody(promise_type& root) {
  auto e = root.extra->exception;
  root.extra->exception = nullptr;
  std::rethrow_exception(e);
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Coroutine::promise_type> h) {
  auto& p = h.promise();
  p.kind = kind;
  if (kind != WaitKind::ScaledSeconds && kind != WaitKind::RealSeconds && kind != WaitKind::Until) return;
  Coroutine::Extra& x = p.More();
  x.until = until;
  x.timeoutAt = timeoutAt;
  // The previous condition was dropped when the routine resumed.
  if (condition) {
    x.condition.reset(condition);
    condition = nullptr;
  }
}

WaitAwaiter WaitForSeconds(float seconds) {
  WaitAwaiter a;
  a.kind = WaitKind::ScaledSeconds;
  a.until = Time::timeAsDouble() + seconds;
  return a;
}
WaitAwaiter WaitForSecondsRealtime(float seconds) {
  WaitAwaiter a;
  a.kind = WaitKind::RealSeconds;
  a.until = Time::unscaledTimeAsDouble() + seconds;
  return a;
}
WaitAwaiter WaitForEndOfFrame() {
  WaitAwaiter a;
  a.kind = WaitKind::EndOfFrame;
  return a;
}
WaitAwaiter WaitForFixedUpdate() {
  WaitAwaiter a;
  a.kind = WaitKind::FixedUpdate;
  return a;
}

namespace detail {
WaitAwaiter MakeUntil(std::function<bool()> c, bool negate, std::optional<float> timeout) {
  WaitAwaiter a;
  a.kind = WaitKind::Until;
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
