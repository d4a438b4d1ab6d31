/*
 * Keeps one process-wide screen size; the version rises only when the clamped size differs, and
 * Reset raises it too instead of restarting it.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine {

int Screen::width_ = 1920;
int Screen::height_ = 1080;
float Screen::dpi_ = 96.0f;
unsigned Screen::version_ = 1;

void Screen::SetResolution(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  ++version_;
}

void Screen::Reset() {
  SetResolution(1920, 1080);
  dpi_ = 96.0f;
}

}  // namespace engine
