#include "tools/worldgen/PropTextures.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>

#include <glm/glm.hpp>

#include "engine/media/Texture2D.h"
#include "tools/texturegen/Hash.h"

namespace proptextures {
namespace {

namespace fs = std::filesystem;
constexpr int kSize = 128;
constexpr float kPi = 3.14159265f;

using texturegen::Hash;

// Smooth value noise over a grid of `cells` per side (tiles across the edges).
float Smooth(float u, float v, int cells, int seed) {
  const float x = u * cells, y = v * cells;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  auto at = [&](int i, int j) { return Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

using Shade = std::function<float(float u, float v)>;  // grey level 0..1 at (u, v), v up

// A can body: vertical ribs, a rim band at the top and a foot band, and the
// kind's label band across the middle.
Shade CanBody(const Shade& label) {
  return [label](float u, float v) {
    float g = 0.86f + 0.08f * std::cos(u * 2 * kPi * 12);  // ribs
    if (v > 0.9f || v < 0.06f) g = 0.7f;                    // rim and foot
    if (v > 0.42f && v < 0.68f) g = label(u, (v - 0.42f) / 0.26f);
    g -= 0.05f * Smooth(u, v, 16, 5);                       // wear
    return g;
  };
}

Shade Label(int kind) {
  switch (kind) {
    case 0:  // harmful: diagonal hazard stripes
      return [](float u, float v) { return std::fmod(u * 16 + v * 2 + 8, 2.0f) < 1.0f ? 1.0f : 0.35f; };
    case 1:  // recycle: chevrons pointing round the can
      return [](float u, float v) {
        const float c = std::fmod(u * 12 + std::abs(v - 0.5f) * 1.6f, 1.0f);
        return c < 0.45f ? 1.0f : 0.6f;
      };
    case 2:  // kitchen: a row of dots
      return [](float u, float v) {
        const float cu = std::fmod(u * 10, 1.0f) - 0.5f, cv = v - 0.5f;
        return cu * cu + cv * cv * 0.16f < 0.09f ? 0.45f : 1.0f;
      };
    default:  // other: a plain band with a thin frame
      return [](float, float v) { return v < 0.12f || v > 0.88f ? 0.55f : 0.98f; };
  }
}

// Garbage: crumpled paper, glossy plastic blotches, scratched scrap metal.
float Paper(float u, float v) {
  const float folds = std::abs(Smooth(u, v, 6, 11) - 0.5f) * 2;
  return 0.8f + 0.2f * folds - 0.12f * Smooth(u, v, 24, 12) + (Hash(static_cast<int>(u * kSize), static_cast<int>(v * kSize), 13) - 0.5f) * 0.05f;
}
float Plastic(float u, float v) {
  const float n = Smooth(u, v, 5, 21);
  const float spec = std::pow(std::max(0.0f, Smooth(u, v, 9, 22) - 0.55f) / 0.45f, 2.0f);
  return 0.55f + 0.3f * n + 0.4f * spec;
}
float Scrap(float u, float v) {
  float g = 0.5f + 0.25f * Smooth(u, v, 8, 31);
  // Scratches: thin lines of random slope.
  for (int i = 0; i < 14; ++i) {
    const float a = Hash(i, 1, 33) * kPi, c = Hash(i, 2, 33), s = std::sin(a), k = std::cos(a);
    const float d = std::abs((u - 0.5f) * s - (v - 0.5f) * k - (c - 0.5f));
    if (d < 0.004f) g += 0.3f;
  }
  g -= 0.2f * std::max(0.0f, Smooth(u, v, 4, 34) - 0.6f) / 0.4f;  // rust patches
  return g;
}

struct Item {
  const char* name;
  Shade shade;
};

std::vector<Item> Items() {
  return {{"TrashCan_Harmful", CanBody(Label(0))}, {"TrashCan_Recycle", CanBody(Label(1))},
          {"TrashCan_Kichen", CanBody(Label(2))},  {"TrashCan_Other", CanBody(Label(3))},
          {"Garbage_Paper", Paper},                {"Garbage_Plastic", Plastic},
          {"Garbage_Scrap", Scrap}};
}

}  // namespace

std::vector<std::string> Files() {
  std::vector<std::string> out;
  for (const Item& i : Items()) out.push_back(std::string("textures/") + i.name + ".png");
  return out;
}

bool Write(const fs::path& outputAssets, std::vector<std::string>& errors) {
  for (const Item& item : Items()) {
    engine::Texture2D t(kSize, kSize, engine::TextureFormat::RGBA32);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float g = std::clamp(item.shade((x + 0.5f) / kSize, (y + 0.5f) / kSize), 0.0f, 1.0f);
        t.SetPixel(x, y, glm::vec4(g, g, g, 1.0f));
      }
    const std::vector<std::uint8_t> bytes = t.EncodeToPNG();
    const fs::path file = outputAssets / "textures" / (std::string(item.name) + ".png");
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f || bytes.empty()) {
      errors.push_back(file.string() + ": cannot be written");
      return false;
    }
  }
  return true;
}

}  // namespace proptextures
