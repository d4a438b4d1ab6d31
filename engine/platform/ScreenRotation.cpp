/*
 * Works out the shown orientation lazily from shared static state: the permission and device
 * setters only store, and reading the orientation applies them through Follow.
 */
#include "engine/platform/ScreenRotation.h"

namespace engine {

// Refuses everything outside 1 to 4. That matters for FaceUp, whose value 5 would otherwise be
// cast to AutoRotation and shown.
bool ScreenRotation::Permitted(int o) {
  switch (o) {
    case 1: return toPortrait_;
    case 2: return toPortraitUpsideDown_ && supportsUpsideDown_;
    case 3: return toLandscapeLeft_;
    case 4: return toLandscapeRight_;
    default: return false;
  }
}

void ScreenRotation::Follow() {
  if (!autoRotating_) return;
  int d = static_cast<int>(device_);
  if (Permitted(d)) current_ = static_cast<ScreenOrientation>(d);
}

ScreenOrientation ScreenRotation::orientation() {
  Follow();
  return current_;
}

void ScreenRotation::orientation(ScreenOrientation o) {
  int v = static_cast<int>(o);
  // 5 is AutoRotation, a mode that is never stored as the current orientation.
  if (v == 5) {
    autoRotating_ = true;
    Follow();
    return;
  }
  if (v < 1 || v > 4) return;
  // Comes before the upside-down check, so even a refused turn ends auto-rotation.
  autoRotating_ = false;
  if (o == ScreenOrientation::PortraitUpsideDown && !supportsUpsideDown_) return;
  current_ = o;
}

void ScreenRotation::autorotateToPortrait(bool v) { toPortrait_ = v; }
void ScreenRotation::autorotateToPortraitUpsideDown(bool v) { toPortraitUpsideDown_ = v; }
void ScreenRotation::autorotateToLandscapeLeft(bool v) { toLandscapeLeft_ = v; }
void ScreenRotation::autorotateToLandscapeRight(bool v) { toLandscapeRight_ = v; }

void ScreenRotation::deviceOrientation(DeviceOrientation d) { device_ = d; }

// Repeats the header's initial values; change both together.
void ScreenRotation::Reset() {
  current_ = ScreenOrientation::LandscapeLeft;
  autoRotating_ = true;
  toPortrait_ = false;
  toPortraitUpsideDown_ = false;
  toLandscapeLeft_ = true;
  toLandscapeRight_ = true;
  device_ = DeviceOrientation::LandscapeLeft;
  supportsUpsideDown_ = true;
}

}  // namespace engine
