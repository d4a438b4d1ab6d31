#pragma once
// The test scenes' log console: appends coloured lines to a text, cutting
// long lines to the width of the text area (in characters of the font) and
// growing the area as lines come, never below pageCount lines.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class ScrollableText : public engine::Behaviour {
  KELVOR_TYPE(ScrollableText, engine::Behaviour)

 public:
  std::vector<std::string> messages;
  std::vector<std::string> nowMessage;
  int pageCount = 10;
  engine::Ref<engine::ui::Text> textCompoment;
  int heightLineCountLimit = 2;
  // Characters a line; below 1 (before the first frame, or a text area
  // narrower than one character) lines are not cut.
  int widthCharLimit = 0;
  glm::vec2 fontSizeScale{1.0f, 1.0f};
  glm::vec2 rectSize{0.0f};
  engine::Ref<engine::ui::Scrollbar> scrollbar;
  std::string colorFormat = "<color={0}>{1}</color>";

  void Append(const std::string& message) { Append(message, 1, 1, 1, 1); }
  void Append(const std::string& message, float r, float g, float b, float a);
  void ClearMessage();
  // "#RRGGBBAA" of a colour, each component rounded half to even.
  static std::string ColorText(float r, float g, float b, float a);
  void FreshLimits();

  void Start() override { ClearMessage(); }
  void Update() override { FreshLimits(); }

 private:
  void SetLines(int lines);
};
