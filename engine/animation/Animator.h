#pragma once
// The least animator: named states with lengths, typed parameters, Play and
// CrossFade by state name. It moves no transforms; see README.md.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

struct AnimatorState {
  KELVOR_STRUCT(AnimatorState)
 public:
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = true;
};

class Animator : public Behaviour {
  KELVOR_TYPE(Animator, engine::Behaviour)

 public:
  std::vector<AnimatorState> states;
  float speed = 1.0f;

  // --- parameters
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetTrigger(std::string_view name) const;
  // True once for a set trigger, which it resets.
  bool ConsumeTrigger(std::string_view name);

  // --- states
  bool HasState(std::string_view name) const;
  void Play(std::string_view state, float normalizedTime = 0.0f);
  void CrossFade(std::string_view state, float transitionDuration);
  const std::string& GetCurrentStateName() const { return current_; }
  float GetCurrentStateNormalizedTime() const;
  bool IsInTransition() const { return !next_.empty(); }
  const std::string& GetNextStateName() const { return next_; }
  float transitionProgress() const;  // 0..1 while in a transition

  void Start() override;
  void Update() override;

 private:
  const AnimatorState* find(std::string_view name) const;
  enum class Kind { Bool, Float, Int, Trigger };
  struct Param {
    Kind kind = Kind::Bool;
    float value = 0.0f;
  };
  void set(std::string_view name, Kind kind, float value);
  const Param* param(std::string_view name, Kind kind) const;
  std::map<std::string, Param, std::less<>> params_;
  std::string current_, next_;
  float time_ = 0.0f;
  float transitionTime_ = 0.0f, transitionDuration_ = 0.0f;
};

}  // namespace engine
