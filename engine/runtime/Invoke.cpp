// Delayed calls by method name: Invoke, InvokeRepeating, CancelInvoke.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/detail/FrameParts.h"

namespace engine {

namespace {

struct InvokeEntry {
  Ref<Behaviour> owner;
  std::string method;
  double at = 0;
  // Zero or less marks a one-shot call, which RunDue cancels as it fires.
  float repeat = -1;
  // Cancelling only sets this flag, so a method called by RunDue can cancel calls without shifting
  // the indices being walked.
  bool cancelled = false;
};

std::vector<InvokeEntry>& Invokes() {
  static auto* v = new std::vector<InvokeEntry>();
  return *v;
}

}  // namespace

void Behaviour::Invoke(std::string_view method, float delay) {
  Invokes().push_back({Ref<Behaviour>(this), std::string(method), Time::timeAsDouble() + delay, -1.0f, false});
}
void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
  // RunDue would take such a rate for a one-shot call.
  if (rate <= 0.0f) {
    Debug::LogError("InvokeRepeating: the repeat rate must be positive");
    return;
  }
  Invokes().push_back({Ref<Behaviour>(this), std::string(method), Time::timeAsDouble() + delay, rate, false});
}
void Behaviour::CancelInvoke() {
  for (auto& i : Invokes())
    if (i.owner.get() == this) i.cancelled = true;
}
void Behaviour::CancelInvoke(std::string_view method) {
  for (auto& i : Invokes())
    if (i.owner.get() == this && i.method == method) i.cancelled = true;
}
bool Behaviour::IsInvoking() const {
  for (auto& i : Invokes())
    if (!i.cancelled && i.owner.get() == this) return true;
  return false;
}
bool Behaviour::IsInvoking(std::string_view method) const {
  for (auto& i : Invokes())
    if (!i.cancelled && i.owner.get() == this && i.method == method) return true;
  return false;
}

namespace {
void RunDue() {
  auto& invokes = Invokes();
  double now = Time::timeAsDouble();
  // Calls queued by the methods run below wait for the next pass, even with no delay.
  size_t n = invokes.size();
  for (size_t i = 0; i < n; ++i) {
    if (invokes[i].cancelled || invokes[i].at > now) continue;
    Behaviour* owner = invokes[i].owner.get();
    if (!owner) {
      invokes[i].cancelled = true;
      continue;
    }
    // Copied, since the called method may queue another call and make the vector reallocate. The
    // entry is also updated before the call, so a CancelInvoke made inside the method holds.
    std::string method = invokes[i].method;
    // Steps from the planned time, not from now, and runs once per pass: due at 1.0 with a rate of
    // 0.5 and now at 2.2, it runs once and moves to 1.5, still due in the next pass.
    if (invokes[i].repeat > 0)
      invokes[i].at += invokes[i].repeat;
    else
      invokes[i].cancelled = true;
    if (!CallMethod(owner, method))
      Debug::LogError(Format("Trying to Invoke method: {0}.{1} couldn't be called.", TypeNameOf(owner), method));
  }
  std::erase_if(invokes, [](const InvokeEntry& e) { return e.cancelled || !e.owner; });
}
}  // namespace

namespace detail {
void RunInvokes() { RunDue(); }
void ClearInvokes() { Invokes().clear(); }
}  // namespace detail

}  // namespace engine
