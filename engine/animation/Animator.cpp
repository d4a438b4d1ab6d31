/*
 * Keeps track of which named state is playing and for how long, and stores typed parameters beside
 * it. Play switches at once, while CrossFade records a target that Update makes current when the
 * transition time is up. The current and next states are held by name and looked up in the states
 * list when needed; an empty next name means no transition. Parameters do not drive the states
 * here: callers read them and choose what to play.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

namespace engine {

// Creates the parameter on first use and replaces its kind as well as its value. After SetFloat on
// a name that held a bool, GetBool returns false.
void Animator::set(std::string_view name, Kind kind, float value) {
  auto it = params_.find(name);
  if (it == params_.end()) it = params_.emplace(std::string(name), Param{}).first;
  it->second = Param{kind, value};
}
// Null for an unknown name or another kind, which the getters turn into false or 0.
const Animator::Param* Animator::param(std::string_view name, Kind kind) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second.kind == kind ? &it->second : nullptr;
}

void Animator::SetBool(std::string_view n, bool v) { set(n, Kind::Bool, v ? 1.0f : 0.0f); }
void Animator::SetFloat(std::string_view n, float v) { set(n, Kind::Float, v); }
// Held as a float, so whole numbers are exact up to 16777216.
void Animator::SetInteger(std::string_view n, int v) { set(n, Kind::Int, static_cast<float>(v)); }
void Animator::SetTrigger(std::string_view n) { set(n, Kind::Trigger, 1.0f); }
void Animator::ResetTrigger(std::string_view n) { set(n, Kind::Trigger, 0.0f); }
bool Animator::GetBool(std::string_view n) const {
  auto* p = param(n, Kind::Bool);
  return p && p->value != 0.0f;
}
float Animator::GetFloat(std::string_view n) const {
  auto* p = param(n, Kind::Float);
  return p ? p->value : 0.0f;
}
int Animator::GetInteger(std::string_view n) const {
  auto* p = param(n, Kind::Int);
  return p ? static_cast<int>(p->value) : 0;
}
bool Animator::GetTrigger(std::string_view n) const {
  auto* p = param(n, Kind::Trigger);
  return p && p->value != 0.0f;
}
bool Animator::ConsumeTrigger(std::string_view n) {
  if (!GetTrigger(n)) return false;
  ResetTrigger(n);
  return true;
}

// With duplicate names the first state in the list wins.
const AnimatorState* Animator::find(std::string_view name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}
bool Animator::HasState(std::string_view name) const { return find(name) != nullptr; }

void Animator::Play(std::string_view state, float normalizedTime) {
  const AnimatorState* s = find(state);
  if (!s) {
    Debug::LogWarning("Animator on " + gameObject()->name() + ": no state \"" + std::string(state) + "\"", gameObject());
    return;
  }
  current_ = s->name;
  // Drops a running cross-fade, which Update would otherwise finish by replacing the state just
  // played.
  next_.clear();
  // Half of a 2 second state starts at 1 second.
  time_ = normalizedTime * s->length;
}

void Animator::CrossFade(std::string_view state, float duration) {
  if (duration <= 0.0f) {
    Play(state);
    return;
  }
  const AnimatorState* s = find(state);
  if (!s) {
    Debug::LogWarning("Animator on " + gameObject()->name() + ": no state \"" + std::string(state) + "\"", gameObject());
    return;
  }
  next_ = s->name;
  transitionTime_ = 0.0f;
  transitionDuration_ = duration;
}

float Animator::GetCurrentStateNormalizedTime() const {
  const AnimatorState* s = find(current_);
  if (!s || s->length <= 0.0f) return 0.0f;
  const float t = time_ / s->length;
  // At 5 seconds into a 2 second state the ratio is 2.5: a looping state reports 0.5, one that
  // does not loop stays at 1.
  return s->loop ? t - std::floor(t) : std::min(t, 1.0f);
}

float Animator::transitionProgress() const {
  return IsInTransition() && transitionDuration_ > 0.0f ? std::min(1.0f, transitionTime_ / transitionDuration_) : 0.0f;
}

void Animator::Start() {
  // A state chosen by Play before Start is kept.
  if (current_.empty() && !states.empty()) current_ = states.front().name;
}

void Animator::Update() {
  const float dt = Time::deltaTime() * speed;
  time_ += dt;
  if (IsInTransition()) {
    transitionTime_ += dt;
    if (transitionTime_ >= transitionDuration_) {
      current_ = next_;
      next_.clear();
      // The overshoot carries into the new state: 0.3 seconds run of a 0.25 second transition
      // starts it at 0.05.
      time_ = transitionTime_ - transitionDuration_;
    }
  }
}

KELVOR_REGISTER_STRUCT(AnimatorState) {
  r.Field("name", &AnimatorState::name).Field("length", &AnimatorState::length).Field("loop", &AnimatorState::loop);
}
KELVOR_REGISTER(Animator) { r.Field("states", &Animator::states).Field("speed", &Animator::speed); }

}  // namespace engine
