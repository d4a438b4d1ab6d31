#pragma once
// What the picture-taking tools share (drivesnap, promoshot): the hidden
// window, offscreen when there is no display, and a drawing runtime on a fixed
// clock, so that a picture is the same from run to run.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/render/Graphics.h"
#include "engine/render/Window.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/StartupHooks.h"

namespace snapshot {

// Opens the tool's hidden window of width x height; false (said on stderr,
// with the tool's name) when none opens.
inline bool OpenWindow(const char* tool, int width, int height) {
  const char* display = std::getenv("DISPLAY");
  if (!(display && *display)) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::WindowOptions wo;
  wo.width = width;
  wo.height = height;
  wo.hidden = true;
  if (engine::Window::Open(wo)) return true;
  std::cerr << tool << ": no window could be opened\n";
  return false;
}

// Starts the runtime drawing into that window on a fixed clock, without the
// build list (the tool loads what it needs); its settings store in dataDir
// (empty: in memory).
inline void StartRuntime(const std::filesystem::path& dataDir = {}) {
  engine::RuntimeOptions opt;
  opt.headless = false;
  opt.clock = std::make_unique<engine::FixedClock>();
  opt.loadBuildList = false;
  opt.dataDir = dataDir;
  engine::Runtime::Init(std::move(opt));
  engine::Graphics::Attach();
  engine::RunStartupHooks();
}

}  // namespace snapshot
