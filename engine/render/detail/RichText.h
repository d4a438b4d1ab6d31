#pragma once
// The rich-text tags the UI texts keep: <color=name|#RRGGBB[AA]>, <b>, <i>,
// <size=N>, and <material>/<quad> (skipped). Unknown or unbalanced tags are
// drawn as written, as the text measuring does.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Color.h"

namespace engine::render {

struct StyledChar {
  uint32_t codepoint = 0;
  Color color;
  bool bold = false;
  bool italic = false;
  float size = 14.0f;  // font size in canvas units
};

// Decodes UTF-8 (a malformed byte reads as U+FFFD) and applies the tags.
std::vector<StyledChar> ParseRichText(const std::string& text, bool richText, const Color& color, bool bold,
                                      bool italic, float size);

}  // namespace engine::render
