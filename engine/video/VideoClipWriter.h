#pragma once
// Writes a short video file made of generated pictures (tests, benchmarks,
// tools): H.264 when the libraries have an encoder for it, else MPEG-4 Part 2,
// in the container the file name's extension picks (".mp4", ".mkv", ...).
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct VideoClipSpec {
  int width = 64;
  int height = 48;
  int frames = 12;
  int fps = 24;
  // Colour of pixel (x, y) of frame i (top row first), as 0xRRGGBB.
  std::function<std::uint32_t(int frame, int x, int y)> pixel;
};

// False (with a logged error naming the file) when the clip cannot be written.
bool WriteVideoClip(const std::string& path, const VideoClipSpec& spec);

}  // namespace engine
