#pragma once
// Number displays: a number drawn with sprite glyphs in prepared slots
// (ImageNumberFont), a text that counts to a new number in a set time or at
// an accelerating speed (TextChangeAnimation), and a text that counts up in
// doubling steps toward one target shared by every instance
// (UITextAddAnimation).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/runtime/Coroutine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"

class UITween;

// One glyph of a glyph set (stored settings only).
struct ImageNumberFontChar {
  KELVOR_STRUCT(ImageNumberFontChar)
 public:
  engine::Ref<engine::ui::Sprite> source;
  int minWidth = 0;
  int minHeight = 0;
};

// The glyphs of a number font: the i-th character of a glyph string is drawn
// with the i-th sprite of its list.
class ImageNumberFontData : public engine::Behaviour {
  KELVOR_TYPE(ImageNumberFontData, engine::Behaviour)

 public:
  using SpriteList = std::vector<engine::Ref<engine::ui::Sprite>>;
  std::vector<ImageNumberFontChar> temp;
  bool refreshSpriteArray = true;
  SpriteList numberSpriteArray;
  glm::vec2 numberSpriteWidthAndHeight{0.0f};
  std::string numberSpriteString = "0123456789";
  SpriteList dotSpriteArray;
  glm::vec2 dotSpriteWidthAndHeight{0.0f};
  std::string dotSpriteString = ".";
  SpriteList dollarSpriteArray;
  std::string dollarSpriteString = "$";
  glm::vec2 dollarSpriteWidthAndHeight{0.0f};

  // The glyphs of a text, in order; characters without a glyph are passed over.
  SpriteList GetSourceSprite(const std::string& targetStr) const;
  // The list's sprite at the index, none outside the list.
  static engine::ui::Sprite* GetSourceSprite(const SpriteList& list, int targetCharIndex);
  // Editing tool: numberSpriteArray by sprite name.
  void SortNumberSprite();
};

class ImageNumberFont : public engine::Behaviour {
  KELVOR_TYPE(ImageNumberFont, engine::Behaviour)

 public:
  engine::Ref<ImageNumberFontData> fontData;
  std::string _text;
  engine::Ref<engine::ui::Text> normalText;
  float limitWidth = 0.0f;  // 0: no limit
  float CurrentWidth = 0.0f;
  glm::vec3 targetScale{1.0f};
  std::vector<engine::Ref<engine::ui::Sprite>> elementImageTargetSprites;
  std::vector<engine::Ref<engine::GameObject>> elements;
  std::vector<engine::Ref<engine::ui::LayoutElement>> layoutElements;
  std::vector<engine::Ref<engine::ui::Image>> elementImages;
  bool trimHead = true;
  bool fillinfoFromRight = true;

  void SetText(const std::string& str);
  void FillInfo();
  float GetWidth();
  // Editing tool: the slots from the direct children.
  void GetItems();
  void GetLayoutElement();

 private:
  std::string warnedText_;
};

class TextChangeAnimation : public engine::Behaviour {
  KELVOR_TYPE(TextChangeAnimation, engine::Behaviour)

 public:
  using Callback = std::function<void()>;
  engine::Ref<engine::ui::Text> text;
  float changeTime = 1.0f;
  float speed = 1.0f;
  bool ignoreTimeScale = true;
  bool isSpeedIncrease = false;
  std::string soundName;
  // The callbacks collected for the end of the running count, in order.
  std::vector<Callback> EndEvent;
  bool isStartChange = false;
  int targetNum = 0;
  int currentNum = 0;
  int startNum = 0;
  bool upChange = false;
  bool downChange = false;
  float addNum = 0.0f;
  std::string prefix;
  bool isEnd = false;
  double nowTime = 0.0;

  void ChangeNum(int num, Callback eve, bool isspeed, float time);
  void ChangeNum(const std::string& prefixText, int num, Callback eve, bool isspeed, float time);
  // The number the text shows now (after the prefix, when the text carries it).
  int GetNume();
  float GetAddNum() const;
  float GetTargetNum() const { return static_cast<float>(targetNum - startNum); }
  void ResetData();
  void TestChange() { ChangeNum(1000, nullptr, false, -1.0f); }

  void Start() override;
  void Update() override;

 private:
  double Now() const;
  void Show(int64_t value);
  void TimedStep();
  void SpeedStep();
  engine::ui::Text* TheText();
};

class UITextAddAnimation : public engine::Behaviour {
  KELVOR_TYPE(UITextAddAnimation, engine::Behaviour)

 public:
  engine::Ref<UITween> textanim;
  engine::Ref<engine::ui::Text> showtext;
  int nowNum = 0;
  bool isPlaying = false;
  static int targetnum;
  int fixednum = 1;

  static void PlayAddAnim(int addnum) { targetnum = addnum; }

  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Coroutine CountUp();
  void Show(int value);
};
