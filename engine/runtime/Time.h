#pragma once
// Game time. The clock is pluggable: the headless clock advances a fixed
// delta each frame (deterministic, far faster than real time), the real
// clock reads the system's monotonic clock. "Real time" is unscaled time.
#include <cstdint>
#include <memory>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the previous frame (unscaled).
  virtual double NextDelta() = 0;
};

class FixedClock final : public Clock {
 public:
  explicit FixedClock(double delta = 1.0 / 60.0) : delta_(delta) {}
  double NextDelta() override { return delta_; }
  void delta(double d) { delta_ = d; }

 private:
  double delta_;
};

class RealClock final : public Clock {
 public:
  RealClock();
  double NextDelta() override;

 private:
  int64_t last_;
};

class Time {
 public:
  static float timeScale() { return timeScale_; }
  static void timeScale(float s);
  static float deltaTime() { return inFixed_ ? fixedDeltaTime_ : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static void fixedDeltaTime(float f) { fixedDeltaTime_ = f; }
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
  static double realtimeSinceStartupAsDouble() { return unscaledTime_; }
  static float fixedTime() { return static_cast<float>(fixedTime_); }
  static int frameCount() { return frameCount_; }
  static bool inFixedTimeStep() { return inFixed_; }
  // Largest scaled delta of one frame, so a stall does not run away.
  static float maximumDeltaTime() { return maximumDeltaTime_; }

 private:
  // Driven by the frame loop only.
  friend class Runtime;
  static void internalAdvance(double unscaledDelta);
  static void internalFixedStep(bool inFixed);
  static void internalAdvanceFixed();
  static void internalReset();
  static double internalFixedAccumulator;

  static float timeScale_;
  static float deltaTime_;
  static float unscaledDeltaTime_;
  static float fixedDeltaTime_;
  static float maximumDeltaTime_;
  static double time_;
  static double unscaledTime_;
  static double fixedTime_;
  static int frameCount_;
  static bool inFixed_;
};

}  // namespace engine
