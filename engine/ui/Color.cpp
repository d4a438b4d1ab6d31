/*
 * Converts colours between four floats, hex text and JSON, and blends them. The JSON loader
 * accepts an array, an object or a string, handing strings to the hex parser; the saver writes one
 * form, an array of four numbers. Both parsers build their result aside and assign it at the end,
 * so a failed parse leaves the caller's colour as it was.
 */
#include "engine/ui/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Color::TryParseHtml(const std::string& text, Color& out) {
  std::string s = text;
  if (!s.empty() && s[0] == '#') s.erase(0, 1);
  if (s.size() != 6 && s.size() != 8) return false;
  float ch[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < s.size() / 2; ++i) {
    int v = 0;
    for (int k = 0; k < 2; ++k) {
      char c = s[i * 2 + k];
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else return false;
      v = v * 16 + d;
    }
    // "FF8000" gives 255, 128 and 0, so 1.0, about 0.502 and 0; alpha keeps the preset 1.
    ch[i] = static_cast<float>(v) / 255.0f;
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

std::string Color::ToHtmlRGBA() const {
  // Clamping first keeps the value within two hex digits: 0.5 becomes 127.5, rounds to 128 and
  // prints as 80.
  auto b8 = [](float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", b8(r), b8(g), b8(b), b8(a));
  return buf;
}

bool Serializer<Color>::Load(Color& out, const Json& v, LoadContext&) {
  auto num = [](const Json& j, float& f) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(d)) return false;
    f = static_cast<float>(d);
    return true;
  };
  if (v.is_array()) {
    if (v.size() != 3 && v.size() != 4) return false;
    Color c;
    float* ch[4] = {&c.r, &c.g, &c.b, &c.a};
    for (size_t i = 0; i < v.size(); ++i)
      if (!num(v[i], *ch[i])) return false;
    out = c;
    return true;
  }
  if (v.is_object()) {
    Color c;
    for (auto it = v.begin(); it != v.end(); ++it) {
      float* dst = it.key() == "r" ? &c.r : it.key() == "g" ? &c.g : it.key() == "b" ? &c.b
                 : it.key() == "a" ? &c.a : nullptr;
      // An unknown key fails the load, while a missing one keeps its default: 0, or 1 for alpha.
      if (!dst || !num(it.value(), *dst)) return false;
    }
    out = c;
    return true;
  }
  if (v.is_string()) return Color::TryParseHtml(v.get<std::string>(), out);
  return false;
}

Json Serializer<Color>::Save(const Color& c, SaveContext&) { return Json::array({c.r, c.g, c.b, c.a}); }

}  // namespace engine
