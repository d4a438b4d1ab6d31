/*
 * Shows numbers in three ways: as sprite glyphs in prepared slots, as a text counting to a target,
 * and as a text catching up with a shared total. For glyphs, SetText leads to FillInfo, which gets
 * sprites from the font data, assigns them to slots, switches the slots and scales the row to a
 * width limit. For counting, ChangeNum records the start and target, Update advances by time or by
 * growing speed, and ResetData ends the count and runs the collected callbacks. The catching-up
 * text polls a static target in FixedUpdate and runs one coroutine at a time to reach it.
 */
#include "ui/Kit/NumberDisplays.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/MorlanMethodLibrary.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "ui/Tween/UITween.h"

using engine::Debug;

// ---------------------------------------------------------------- glyph set

ImageNumberFontData::SpriteList ImageNumberFontData::GetSourceSprite(const std::string& targetStr) const {
  SpriteList out;
  for (size_t i = 0; i < targetStr.size(); ++i) {
    char ch = targetStr[i];
    engine::ui::Sprite* s = nullptr;
    bool found = false;
    // The sets are tried in the order dot, dollar, number, so a character present in two of them
    // takes its sprite from the earlier. The position is a byte index, so the glyph strings need
    // one-byte characters to line up with their sprite lists.
    if (auto p = dotSpriteString.find(ch); p != std::string::npos) {
      s = GetSourceSprite(dotSpriteArray, static_cast<int>(p)), found = true;
    } else if (auto q = dollarSpriteString.find(ch); q != std::string::npos) {
      s = GetSourceSprite(dollarSpriteArray, static_cast<int>(q)), found = true;
    } else if (auto r = numberSpriteString.find(ch); r != std::string::npos) {
      s = GetSourceSprite(numberSpriteArray, static_cast<int>(r)), found = true;
    }
    if (!found) continue;
    // A known character whose sprite is missing still adds an empty entry. It takes up a slot in
    // the row, which FillInfo leaves switched off; an unknown character takes none.
    out.emplace_back(s);
  }
  return out;
}

engine::ui::Sprite* ImageNumberFontData::GetSourceSprite(const SpriteList& list, int targetCharIndex) {
  if (targetCharIndex < 0 || targetCharIndex >= static_cast<int>(list.size())) return nullptr;
  return list[targetCharIndex].get();
}

// GetSourceSprite pairs sprites with numberSpriteString by index, so the sorted names must follow
// the order of that string. An empty entry sorts as an empty name.
void ImageNumberFontData::SortNumberSprite() {
  std::sort(numberSpriteArray.begin(), numberSpriteArray.end(), [](const auto& a, const auto& b) {
    std::string na = a ? a->name() : "", nb = b ? b->name() : "";
    return MorlanMethod::CultureCompare(na, nb) < 0;
  });
}

// ---------------------------------------------------------------- glyph row

void ImageNumberFont::SetText(const std::string& str) {
  _text = str;
  FillInfo();
}

void ImageNumberFont::FillInfo() {
  auto slotCount = static_cast<int>(elements.size());
  auto setSlot = [&](int i, bool on) {
    // Touches a slot only when its state really changes, and passes over missing slots.
    if (i < 0 || i >= slotCount || !elements[i]) return;
    if (elements[i]->activeSelf() != on) elements[i]->SetActive(on);
  };
  // A plain text, when set, replaces the glyph row: the text is written there and the slots are
  // hidden.
  if (normalText) {
    normalText->text(_text);
    for (int i = 0; i < slotCount; ++i) setSlot(i, false);
    return;
  }
  if (!fontData) {
    Debug::LogError("ImageNumberFont on " + gameObject()->name() + ": no glyph set to draw \"" + _text + "\"", this);
    return;
  }
  auto glyphs = fontData->GetSourceSprite(_text);
  int n = static_cast<int>(glyphs.size());
  // A slot is usable when it has an entry in both elements and elementImages, so the shorter list
  // sets the limit.
  int imageCount = std::min(slotCount, static_cast<int>(elementImages.size()));
  // More glyphs than slots: the row shows the glyphs nearest its filled end
  // and says so once per text.
  int skip = 0;
  if (n > imageCount) {
    if (warnedText_ != _text) {
      warnedText_ = _text;
      Debug::LogError("ImageNumberFont on " + gameObject()->name() + ": \"" + _text + "\" needs " +
                          std::to_string(n) + " glyph slots, it has " + std::to_string(imageCount),
                      this);
    }
    // With \"12345\" and 3 slots, filling from the right skips 2 and shows 345; filling from the
    // left shows 123.
    skip = fillinfoFromRight ? n - imageCount : 0;
  }
  elementImageTargetSprites.assign(glyphs.begin(), glyphs.end());

  // The row's look is worked out first and applied once, so that a redraw
  // does not switch every slot off and on again.
  std::vector<char> show(static_cast<size_t>(slotCount), 0);
  // Old sprites are cleared first, so a slot unused by the new text does not keep a glyph of the
  // previous one.
  for (int i = 0; i < slotCount; ++i)
    if (i < static_cast<int>(elementImages.size()) && elementImages[i]) elementImages[i]->sprite = nullptr;
  int shown = std::min(n, imageCount);
  for (int k = 0; k < shown; ++k) {
    int g = k + skip;
    // Filling from the right leaves the free slots in front: 2 glyphs in 5 slots land in slots 3
    // and 4.
    int slot = fillinfoFromRight ? imageCount - shown + k : k;
    engine::ui::Image* img = elementImages[slot].get();
    if (!img || !glyphs[g]) continue;
    img->sprite = glyphs[g];
    img->SetNativeSize();
    show[slot] = 1;
  }
  if (trimHead) {
    // Text positions, applied to the slots from the first: the leading zeros
    // vanish when the text fills the row or the row fills from the left; the
    // last character always stays.
    int len = static_cast<int>(_text.size());
    // For \"007\" in three slots, slots 0 and 1 are hidden and the 7 stays. For \"0\" the test i +
    // 1 < len fails at once, so the zero stays.
    for (int i = 0; i < len && _text[i] == '0' && i + 1 < len && i < slotCount; ++i) show[i] = 0;
  }
  for (int i = 0; i < slotCount; ++i) setSlot(i, show[i] != 0);
  // Must follow the switching above, because GetWidth counts active slots. A width of 300 against
  // a limit of 200 scales the whole row by 2/3, and a row that fits goes back to scale 1. Without
  // a limit the transform's scale is left alone.
  if (limitWidth > 0.0f) {
    float width = GetWidth();
    float scale = width <= limitWidth ? 1.0f : limitWidth / width;
    targetScale = glm::vec3(scale);
    transform()->localScale(targetScale);
  }
}

// Sums the minWidth of the active slots, counting a negative one as 0, and keeps the result in
// CurrentWidth. Spacing between slots is not included.
float ImageNumberFont::GetWidth() {
  float w = 0.0f;
  int count = static_cast<int>(std::min(elements.size(), layoutElements.size()));
  for (int i = 0; i < count; ++i) {
    if (!elements[i] || !elements[i]->activeSelf() || !layoutElements[i]) continue;
    w += std::max(0.0f, layoutElements[i]->minWidth);
  }
  CurrentWidth = w;
  return w;
}

void ImageNumberFont::GetItems() {
  elements.clear();
  elementImages.clear();
  int i = 0;
  for (engine::Transform* c : transform()->children()) {
    engine::GameObject* go = c->gameObject();
    go->name("Element" + std::to_string(++i));
    elements.emplace_back(go);
    engine::ui::Image* img = nullptr;
    // The image is looked up on the slot's first child, not on the slot itself. A missing one is
    // still stored as empty, to keep elementImages parallel to elements.
    if (c->childCount() > 0) img = c->GetChild(0)->gameObject()->GetComponent<engine::ui::Image>();
    elementImages.emplace_back(img);
  }
  GetLayoutElement();
}

void ImageNumberFont::GetLayoutElement() {
  layoutElements.clear();
  // One entry per slot, empty where there is no layout element, since GetWidth reads both lists
  // with one index.
  for (auto& e : elements) layoutElements.emplace_back(e ? e->GetComponent<engine::ui::LayoutElement>() : nullptr);
}

// ---------------------------------------------------------------- counting text

engine::ui::Text* TextChangeAnimation::TheText() {
  if (!text) text = GetComponent<engine::ui::Text>();
  return text.get();
}

double TextChangeAnimation::Now() const {
  // nowTime and the later readings must come from the same clock, so ignoreTimeScale should not
  // change during a count.
  return ignoreTimeScale ? engine::Time::unscaledTimeAsDouble() : engine::Time::timeAsDouble();
}

int TextChangeAnimation::GetNume() {
  engine::ui::Text* t = TheText();
  if (!t) {
    Debug::LogError("TextChangeAnimation on " + gameObject()->name() + ": no text to read a number from", this);
    return 0;
  }
  std::string_view s = t->text();
  // A count shown with a prefix reads back after the prefix.
  if (!prefix.empty() && s.substr(0, prefix.size()) == prefix) s.remove_prefix(prefix.size());
  // Tries the whole remaining text first; the search for trailing digits below is the fallback.
  if (auto v = engine::ParseInt(s)) return *v;
  // Otherwise the number at the end of the text ("Coins 120").
  size_t end = s.size(), start = end;
  while (start > 0 && s[start - 1] >= '0' && s[start - 1] <= '9') --start;
  // A minus directly before the digits belongs to the number, so \"Total -5\" reads as -5.
  if (start > 0 && s[start - 1] == '-') --start;
  if (start < end)
    if (auto v = engine::ParseInt(s.substr(start))) return *v;
  // An empty text counts as 0 without a message.
  if (!s.empty())
    Debug::LogError("TextChangeAnimation on " + gameObject()->name() + ": \"" + std::string(t->text()) +
                        "\" holds no number; counting from 0",
                    this);
  return 0;
}

// In speed mode this is the current step size. In timed mode it is the elapsed share of
// changeTime, which is not held to 1.
float TextChangeAnimation::GetAddNum() const {
  if (isSpeedIncrease) return addNum;
  if (!(changeTime > 0.0f)) return 1.0f;
  return static_cast<float>((Now() - nowTime) / changeTime);
}

void TextChangeAnimation::ChangeNum(const std::string& prefixText, int num, Callback eve, bool isspeed, float time) {
  // Set before the count begins, because GetNume strips this prefix from the text and Show writes
  // it in front of each value.
  prefix = prefixText;
  ChangeNum(num, std::move(eve), isspeed, time);
}

void TextChangeAnimation::ChangeNum(int num, Callback eve, bool /*isspeed*/, float time) {
  // A currentNum of 0 stands for not known, as ResetData leaves it, so the start value is read
  // from the text.
  if (currentNum == 0) currentNum = GetNume();
  if (num == currentNum && !isStartChange) {
    // Already there: the count is complete at once, and its callback runs.
    Show(num);
    if (eve) eve();
    return;
  }
  // Kept until ResetData, so callbacks given during a running count all run at its end, in the
  // order they came.
  if (eve) EndEvent.push_back(std::move(eve));
  if (currentNum < num)
    upChange = true;
  else
    downChange = true;
  nowTime = Now();
  // When a count is already running, the time argument is not applied and the sound is not started
  // again.
  if (isStartChange) {
    targetNum = num;
    return;
  }
  // A time of 0 or less keeps the stored changeTime; a positive one is stored and also serves
  // later counts.
  if (time > 0.0f) changeTime = time;
  if (!soundName.empty()) engine::AudioManager::PlaySound(soundName, 1.0f);
  targetNum = num;
  startNum = currentNum;
  addNum = 0.0f;
  isStartChange = true;
}

void TextChangeAnimation::Show(int64_t value) {
  if (engine::ui::Text* t = TheText()) t->text(prefix + std::to_string(value));
}

// Moves linearly from startNum to targetNum by elapsed time, so the result does not depend on the
// frame rate.
void TextChangeAnimation::TimedStep() {
  // A change time of 0 (or less) lands at once.
  double t = changeTime > 0.0f ? (Now() - nowTime) / changeTime : 1.0;
  if (!std::isfinite(t)) t = 1.0;
  bool end = t >= 1.0;
  if (end) {
    currentNum = targetNum;
  } else {
    // The difference is taken in double, since two ints can lie further apart than an int holds.
    // Truncation goes toward the start value: from 10 to 0 at t = 0.25, -2.5 becomes -2 and 8 is
    // shown.
    double moved = std::trunc(t * (static_cast<double>(targetNum) - startNum));
    currentNum = static_cast<int>(std::clamp(startNum + moved, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
  }
  Show(currentNum);
  // Comes after Show, because ResetData clears both currentNum and the prefix.
  if (end) ResetData();
}

void TextChangeAnimation::SpeedStep() {
  float dt = ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  // addNum is the step per frame and grows each frame, so the count accelerates. At speed 8 and
  // 0.25 s per frame the steps are 2, 4 and 6, giving 2, 6 and 12 from 0. While addNum is below 1,
  // the number stands still.
  addNum += speed * dt;
  if (!std::isfinite(addNum)) addNum = 0.0f;
  // The cap keeps the conversion within the int64 range; the sums below are also done in 64 bits,
  // so they cannot overflow before being limited to int.
  int64_t step = static_cast<int64_t>(std::trunc(std::min(addNum, 4.0e9f)));
  bool end;
  if (upChange) {
    int64_t v = static_cast<int64_t>(currentNum) + step;
    end = v >= targetNum;
    currentNum = static_cast<int>(std::min<int64_t>(v, INT_MAX));
  } else {
    int64_t v = static_cast<int64_t>(currentNum) - step;
    end = v <= targetNum;
    currentNum = static_cast<int>(std::max<int64_t>(v, INT_MIN));
  }
  if (end) {
    // The last step may pass the target, so the target itself is shown, not currentNum.
    Show(targetNum);
    ResetData();
  } else {
    Show(currentNum);
  }
}

void TextChangeAnimation::ResetData() {
  // The state is cleared before the callbacks run, so that a callback may
  // start the next count; each collected callback runs once.
  std::vector<Callback> callbacks;
  callbacks.swap(EndEvent);
  addNum = 0.0f;
  // Makes the next ChangeNum read its start value from the text again.
  currentNum = 0;
  prefix.clear();
  isEnd = false;
  upChange = downChange = false;
  isStartChange = false;
  // Stops every playing instance of this sound name, including ones started elsewhere.
  if (!soundName.empty()) engine::AudioManager::StopAllOfSound(soundName);
  for (auto& cb : callbacks)
    if (cb) cb();
}

void TextChangeAnimation::Start() { TheText(); }

void TextChangeAnimation::Update() {
  if (!isStartChange) return;
  // The mode is read from the field on each Update, and both modes end through ResetData.
  if (isSpeedIncrease)
    SpeedStep();
  else
    TimedStep();
}

// ---------------------------------------------------------------- doubling count-up

int UITextAddAnimation::targetnum = 0;

void UITextAddAnimation::Show(int value) {
  if (showtext) showtext->text(std::to_string(value));
}

void UITextAddAnimation::Start() {
  Show(0);
  // The target is shared, so each instance that starts sets it back to 0. PlayAddAnim therefore
  // has to be called after Start for its number to be counted.
  targetnum = 0;
}

void UITextAddAnimation::FixedUpdate() {
  // Looks for a new target only on frames whose number divides by 5; isPlaying then keeps a second
  // coroutine from starting beside the first.
  if (engine::Time::frameCount() % 5 != 0) return;
  if (nowNum == targetnum || isPlaying) return;
  isPlaying = true;
  fixednum = 1;
  if (textanim) textanim->Show();
  StartCoroutine(CountUp());
}

engine::Coroutine UITextAddAnimation::CountUp() {
  int soundCount = 0;
  // The target is read again on each turn, so a PlayAddAnim call during the count moves its end. A
  // target below nowNum skips the loop and is shown at once.
  while (nowNum < targetnum) {
    co_await engine::WaitForSeconds(0.05f);
    // The step doubles (plus one); it is held within the int range and each
    // shown value within the target.
    fixednum = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(fixednum) * 2 + 1, INT_MAX));
    // Starting from 0 with a target of 40, the steps 3, 7, 15 and 31 show 3, 10, 25 and then 40,
    // as 56 is held to the target.
    nowNum = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(nowNum) + fixednum, targetnum));
    Show(nowNum);
    // Plays on every 11th step. Counting from 0, ten steps reach 4082, so a target up to that
    // number ends without the sound.
    if (++soundCount > 10) {
      soundCount = 0;
      engine::AudioManager::PlaySound("reward");
    }
  }
  nowNum = targetnum;
  Show(nowNum);
  // Cleared last, which lets FixedUpdate start the next count.
  isPlaying = false;
}

// ---------------------------------------------------------------- registration

KELVOR_REGISTER_STRUCT(ImageNumberFontChar) {
  r.Field("source", &ImageNumberFontChar::source)
      .Field("minWidth", &ImageNumberFontChar::minWidth)
      .Field("minHeight", &ImageNumberFontChar::minHeight);
}

KELVOR_REGISTER(ImageNumberFontData) {
  using T = ImageNumberFontData;
  r.Field("temp", &T::temp)
      .Field("refreshSpriteArray", &T::refreshSpriteArray)
      .Field("numberSpriteArray", &T::numberSpriteArray)
      .Field("numberSpriteWidthAndHeight", &T::numberSpriteWidthAndHeight)
      .Field("numberSpriteString", &T::numberSpriteString)
      .Field("dotSpriteArray", &T::dotSpriteArray)
      .Field("dotSpriteWidthAndHeight", &T::dotSpriteWidthAndHeight)
      .Field("dotSpriteString", &T::dotSpriteString)
      .Field("dollarSpriteArray", &T::dollarSpriteArray)
      .Field("dollarSpriteString", &T::dollarSpriteString)
      .Field("dollarSpriteWidthAndHeight", &T::dollarSpriteWidthAndHeight);
  r.Method("SortNumberSprite", &T::SortNumberSprite);
}

KELVOR_REGISTER(ImageNumberFont) {
  using T = ImageNumberFont;
  r.Field("fontData", &T::fontData)
      .Field("_text", &T::_text)
      .Field("normalText", &T::normalText)
      .Field("limitWidth", &T::limitWidth)
      .Field("CurrentWidth", &T::CurrentWidth)
      .Field("targetScale", &T::targetScale)
      .Field("elementImageTargetSprites", &T::elementImageTargetSprites)
      .Field("elements", &T::elements)
      .Field("layoutElements", &T::layoutElements)
      .Field("elementImages", &T::elementImages)
      .Field("trimHead", &T::trimHead)
      .Field("fillinfoFromRight", &T::fillinfoFromRight);
  r.Method("SetText", &T::SetText)
      .Method("FillInfo", &T::FillInfo)
      .Method("GetItems", &T::GetItems)
      .Method("GetLayoutElement", &T::GetLayoutElement);
}

KELVOR_REGISTER(TextChangeAnimation) {
  using T = TextChangeAnimation;
  r.Field("text", &T::text)
      .Field("changeTime", &T::changeTime)
      .Field("speed", &T::speed)
      .Field("ignoreTimeScale", &T::ignoreTimeScale)
      .Field("isSpeedIncrease", &T::isSpeedIncrease)
      .Field("soundName", &T::soundName)
      .Field("isStartChange", &T::isStartChange)
      .Field("targetNum", &T::targetNum)
      .Field("currentNum", &T::currentNum)
      .Field("startNum", &T::startNum)
      .Field("upChange", &T::upChange)
      .Field("downChange", &T::downChange)
      .Field("addNum", &T::addNum)
      .Field("prefix", &T::prefix)
      .Field("isEnd", &T::isEnd);
  r.Method("TestChange", &T::TestChange).Method("ResetData", &T::ResetData);
  // Takes just the number: there is no callback, and the time of -1 keeps the stored changeTime.
  // Returns false when the argument is absent or not an int.
  r.MethodFn("ChangeNum", [](T& t, const engine::MethodArg* a) {
    auto n = a ? a->As<int>() : std::nullopt;
    if (!n) return false;
    t.ChangeNum(*n, nullptr, false, -1.0f);
    return true;
  });
}

KELVOR_REGISTER(UITextAddAnimation) {
  using T = UITextAddAnimation;
  r.Field("textanim", &T::textanim)
      .Field("showtext", &T::showtext)
      .Field("nowNum", &T::nowNum)
      .Field("isPlaying", &T::isPlaying)
      .Field("fixednum", &T::fixednum);
}
