#pragma once
// The generators' pixel noise (garagegen, worldgen): a hash of a grid cell and
// a seed to [0, 1]. The generated pictures depend on every bit of it: changing
// it changes the committed assets (the generators' staleness tests fail).
namespace texturegen {

inline float Hash(int x, int y, int seed) {
  // Unsigned arithmetic: the products wrap by definition.
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
               static_cast<unsigned>(seed) * 982451653u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

}  // namespace texturegen
