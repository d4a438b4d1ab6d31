/*
 * Holds the game's clock state as statics. For each frame, internalAdvance turns an unscaled delta
 * into scaled and unscaled time; fixed steps advance a time of their own, and while inFixed_ is
 * set deltaTime() answers the fixed step.
 */
#include "engine/runtime/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/runtime/Runtime.h"

namespace engine {

float Time::timeScale_ = 1.0f;
float Time::deltaTime_ = 0.0f;
float Time::unscaledDeltaTime_ = 0.0f;
float Time::fixedDeltaTime_ = 0.02f;
float Time::maximumDeltaTime_ = 0.3333333f;
double Time::time_ = 0.0;
double Time::unscaledTime_ = 0.0;
double Time::fixedTime_ = 0.0;
int Time::frameCount_ = 0;
bool Time::inFixed_ = false;
double Time::internalFixedAccumulator = 0.0;

static int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Starts at the present reading, so the first delta counts from construction.
RealClock::RealClock() : last_(NowNs()) {}
double RealClock::NextDelta() {
  int64_t now = NowNs();
  double d = static_cast<double>(now - last_) * 1e-9;
  last_ = now;
  return std::max(0.0, d);
}

void Time::timeScale(float s) {
  if (!std::isfinite(s) || s < 0.0f) return;  // the engine refuses negative or non-finite scales
  timeScale_ = s;
}

void Time::internalAdvance(double unscaled) {
  unscaledDeltaTime_ = static_cast<float>(unscaled);
  // Unscaled time takes the whole delta, while game time is capped first and scaled after: a 2 s
  // stall at timeScale 0.5 adds 2 s here but about 0.167 s to time_.
  unscaledTime_ += unscaled;
  // A game covered by a full-screen page (an ad) gets no game time.
  double scaled = Application::gameCovered() ? 0.0 : std::min<double>(unscaled, maximumDeltaTime_) * timeScale_;
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;
  ++frameCount_;
}

void Time::internalFixedStep(bool in) { inFixed_ = in; }
void Time::internalAdvanceFixed() { fixedTime_ += fixedDeltaTime_; }

void Time::internalReset() {
  timeScale_ = 1.0f;
  deltaTime_ = unscaledDeltaTime_ = 0.0f;
  fixedDeltaTime_ = 0.02f;
  time_ = unscaledTime_ = fixedTime_ = 0.0;
  frameCount_ = 0;
  inFixed_ = false;
  internalFixedAccumulator = 0.0;
}

}  // namespace engine
