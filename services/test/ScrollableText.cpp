/*
 * Turns messages into coloured, width-limited lines of one text component. Update measures the
 * text area, and Append uses the last measurement to split a message into pieces, which go to
 * messages and to the shown text before the area is resized. A later change of width affects new
 * lines only; those already shown keep their cuts. ClearMessage, also run at Start, empties the
 * lists and the text together.
 */
#include "services/test/ScrollableText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Format.h"

namespace {
// Byte offsets of the code points of a UTF-8 text.
std::vector<size_t> CodePoints(const std::string& s) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a cut at one of these
  // offsets can't split a character's bytes.
  std::vector<size_t> at;
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) at.push_back(i);
  return at;
}
}  // namespace

void ScrollableText::FreshLimits() {
  if (!textCompoment) return;
  rectSize = textCompoment->rectTransform()->rect().size();
  // With font size 20, scale 1 and an area 310 wide the limit is 15 characters, the cast dropping
  // the half. A zero font size gives 0 instead of a division by zero.
  const float w = fontSizeScale.x * textCompoment->fontSize, h = fontSizeScale.y * textCompoment->fontSize;
  widthCharLimit = w > 0.0f ? static_cast<int>(rectSize.x / w) : 0;
  heightLineCountLimit = h > 0.0f ? static_cast<int>(rectSize.y / h) : 0;
}

std::string ScrollableText::ColorText(float r, float g, float b, float a) {
  // Clamping keeps each component to two hex digits. 0.5 gives 127.5, rounded to 128, so it prints
  // as 80.
  auto c = [](float v) { return static_cast<int>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c(r), c(g), c(b), c(a));
  return buf;
}

void ScrollableText::SetLines(int lines) {
  if (!textCompoment) return;
  const float h = fontSizeScale.y * textCompoment->fontSize * std::max(pageCount, lines);
  textCompoment->rectTransform()->SetSizeWithCurrentAnchors(1, h);
}

void ScrollableText::Append(const std::string& message, float r, float g, float b, float a) {
  nowMessage.clear();
  if (message.empty()) return;
  const std::string color = ColorText(r, g, b, a);
  size_t start = 0;
  // A message ending in a newline yields one last empty line, which has no code points and adds
  // nothing, like a blank line in the middle.
  while (start <= message.size()) {
    size_t end = message.find('\n', start);
    if (end == std::string::npos) end = message.size();
    std::string line = message.substr(start, end - start);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    const std::vector<size_t> cps = CodePoints(line);
    const size_t n = cps.size();
    // The step must be at least 1 or the loop below would not advance. With a limit of 10, a line
    // of 25 characters becomes pieces of 10, 10 and 5, the last two indented.
    const size_t limit = widthCharLimit >= 1 ? static_cast<size_t>(widthCharLimit) : std::max<size_t>(n, 1);
    for (size_t i = 0; i < n; i += limit) {
      const size_t from = cps[i];
      const size_t to = i + limit < n ? cps[i + limit] : line.size();
      std::string piece = line.substr(from, to - from);
      if (piece.empty()) continue;
      if (i > 0) piece = "    " + piece;
      nowMessage.push_back(engine::Format(colorFormat, color, piece));
    }
    start = end + 1;
  }
  if (nowMessage.empty()) return;
  messages.insert(messages.end(), nowMessage.begin(), nowMessage.end());
  SetLines(static_cast<int>(messages.size()));
  if (textCompoment) {
    std::string text = textCompoment->text();
    for (const std::string& p : nowMessage) text += "\n" + p;
    textCompoment->text(std::move(text));
  }
}

void ScrollableText::ClearMessage() {
  if (scrollbar) scrollbar->value(1.0f);
  messages.clear();
  nowMessage.clear();
  if (textCompoment) textCompoment->text("");
  SetLines(pageCount);
}

KELVOR_REGISTER(ScrollableText) {
  r.Field("pageCount", &ScrollableText::pageCount)
      .Field("textCompoment", &ScrollableText::textCompoment)
      .Field("fontSizeScale", &ScrollableText::fontSizeScale)
      .Field("scrollbar", &ScrollableText::scrollbar)
      .Field("colorFormat", &ScrollableText::colorFormat);
  r.Method("ClearMessage", &ScrollableText::ClearMessage);
}
