/*
 * Turns a marked-up string into a flat list of styled characters, which the text drawing in
 * UiRenderer.cpp lays out. One cursor moves through the bytes: at a '<' the parser tries to read a
 * tag that changes the current style, otherwise it decodes one character and stamps it with the
 * style in force. Colour and size nest as stacks, bold and italic as counters. A recognised tag
 * adds no character, so list positions do not match byte positions.
 */
#include "engine/render/detail/RichText.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Format.h"

namespace engine::render {

namespace {
// n is the number of continuation bytes, and 0x3F >> n strips the marker bits from the lead byte.
// For E2 82 AC n is 2, the lead leaves 2, and the loop gives 130, then 8364 (U+20AC). Each path
// moves i forward, so the caller's loop ends.
uint32_t NextUtf8(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (n == 0) {
    ++i;
    return c;
  }
  // A stray continuation byte or a sequence cut off by the end of the string costs one byte;
  // decoding resumes at the next.
  if (n < 0 || i + static_cast<size_t>(n) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = c & (0x3F >> n);
  for (int k = 1; k <= n; ++k) {
    unsigned char d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (d & 0x3F);
  }
  i += static_cast<size_t>(n) + 1;
  return cp;
}

bool NamedColor(std::string_view n, Color& out) {
  struct Named {
    const char* name;
    unsigned rgb;
  };
  static const Named kNames[] = {
      {"aqua", 0x00ffff},      {"black", 0x000000},   {"blue", 0x0000ff},  {"brown", 0xa52a2a},
      {"cyan", 0x00ffff},      {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
      {"grey", 0x808080},      {"gray", 0x808080},    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
      {"magenta", 0xff00ff},   {"maroon", 0x800000},  {"navy", 0x000080},  {"olive", 0x808000},
      {"orange", 0xffa500},    {"purple", 0x800080},  {"red", 0xff0000},   {"silver", 0xc0c0c0},
      {"teal", 0x008080},      {"white", 0xffffff},   {"yellow", 0xffff00}};
  for (const Named& c : kNames)
    if (n == c.name) {
      out = Color(((c.rgb >> 16) & 255) / 255.0f, ((c.rgb >> 8) & 255) / 255.0f, (c.rgb & 255) / 255.0f, 1.0f);
      return true;
    }
  return false;
}

std::string Unquote(std::string v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return v;
}
}  // namespace

std::vector<StyledChar> ParseRichText(const std::string& text, bool richText, const Color& color, bool bold,
                                      bool italic, float size) {
  std::vector<StyledChar> out;
  out.reserve(text.size());
  // The first entry is the caller's style and is not popped, so back() stays valid however many
  // closing tags come.
  std::vector<Color> colors{color};
  std::vector<float> sizes{size};
  int boldDepth = bold ? 1 : 0, italicDepth = italic ? 1 : 0;
  size_t i = 0;
  while (i < text.size()) {
    if (richText && text[i] == '<') {
      size_t close = text.find('>', i + 1);
      if (close != std::string::npos) {
        std::string tag = text.substr(i + 1, close - i - 1);
        bool end = !tag.empty() && tag[0] == '/';
        if (end) tag = tag.substr(1);
        std::string name = tag, value;
        if (size_t eq = tag.find('='); eq != std::string::npos) {
          name = tag.substr(0, eq);
          value = Unquote(tag.substr(eq + 1));
        }
        bool known = true;
        if (name == "b") {
          boldDepth += end ? (boldDepth > 0 ? -1 : 0) : 1;
        } else if (name == "i") {
          italicDepth += end ? (italicDepth > 0 ? -1 : 0) : 1;
        } else if (name == "color") {
          if (end) {
            if (colors.size() > 1) colors.pop_back();
          } else {
            Color c;
            // An unreadable value repeats the colour in force, so that the matching closing tag
            // has its own entry to pop.
            if (!Color::TryParseHtml(value, c) && !NamedColor(value, c)) c = colors.back();
            colors.push_back(c);
          }
        } else if (name == "size") {
          if (end) {
            if (sizes.size() > 1) sizes.pop_back();
          } else {
            auto v = ParseDouble(value);
            sizes.push_back(v && *v > 0 ? static_cast<float>(*v) : sizes.back());
          }
        } else if (name == "material" || name == "quad") {
        } else {
          // An unknown tag gives out just its '<' and scanning resumes right behind it, so a known
          // tag further on is still found.
          known = false;
        }
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    StyledChar c;
    c.codepoint = NextUtf8(text, i);
    c.color = colors.back();
    c.bold = boldDepth > 0;
    c.italic = italicDepth > 0;
    c.size = sizes.back();
    out.push_back(c);
  }
  return out;
}

}  // namespace engine::render
