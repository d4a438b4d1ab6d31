#pragma once
// An RGBA colour of four floats (0..1 for the usual range). In data it is an
// array [r, g, b] or [r, g, b, a], an object {"r":..,"g":..,"b":..,"a":..},
// or a hex text "#RRGGBB" / "#RRGGBBAA".
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Reflection.h"

namespace engine {

struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  explicit Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  glm::vec4 vec() const { return {r, g, b, a}; }
  operator glm::vec4() const { return vec(); }

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  // Linear blend, t clamped to 0..1.
  static Color Lerp(const Color& a, const Color& b, float t);
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Parses "#RRGGBB" or "#RRGGBBAA" (the "#" optional); false when malformed.
  static bool TryParseHtml(const std::string& text, Color& out);
  // "RRGGBBAA", each channel clamped and rounded.
  std::string ToHtmlRGBA() const;

  friend bool operator==(const Color& x, const Color& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
  friend Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
  friend Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
};

template <>
struct Serializer<Color> {
  static bool Load(Color& out, const Json& v, LoadContext& ctx);
  static Json Save(const Color& c, SaveContext& ctx);
};

}  // namespace engine
