#pragma once
// The screen (or window) in pixels. Headless runs use a virtual screen of
// 1920x1080 that tests may resize; a windowed front end sets the real size.
// Its orientation is engine/platform/ScreenRotation.h.
namespace engine {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float dpi() { return dpi_; }
  // Sizes below 1 are refused (kept at 1) so that nothing divides by zero.
  static void SetResolution(int width, int height);
  static void dpi(float value) { dpi_ = value > 0.0f ? value : 96.0f; }
  // Bumped whenever the size changes (canvases re-fit then).
  static unsigned version() { return version_; }
  // Back to the headless default 1920x1080.
  static void Reset();

 private:
  static int width_;
  static int height_;
  static float dpi_;
  static unsigned version_;
};

}  // namespace engine
