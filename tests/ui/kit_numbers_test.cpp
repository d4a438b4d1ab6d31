// Number displays: glyph rows (slots, leading zeros, width limit, texts
// longer than the row), timed and speed counts with their texts, callbacks
// and sounds, and the doubling count-up.
#include <climits>

#include "KitFixture.h"
#include "ui/Kit/NumberDisplays.h"

using engine::Runtime;

namespace {

struct Numbers : kittest::Fixture {
  ImageNumberFont* font = nullptr;

  ImageNumberFont* MakeFont(int slots) {
    auto* data = Rect("Glyphs")->AddComponent<ImageNumberFontData>();
    for (char c : std::string("0123456789")) data->numberSpriteArray.emplace_back(Spr(std::string(1, c)));
    data->dotSpriteArray.emplace_back(Spr("dot"));
    data->dollarSpriteArray.emplace_back(Spr("dollar"));
    auto* row = Rect("Row");
    for (int i = 0; i < slots; ++i) {
      auto* slot = Rect("slot", row->transform());
      slot->AddComponent<engine::ui::LayoutElement>()->minWidth = 30;
      Img("glyph", slot->transform());
    }
    font = row->AddComponent<ImageNumberFont>();
    font->fontData = data;
    font->GetItems();
    return font;
  }
  // What the row shows: one entry per slot, "-" for a hidden slot.
  std::string Shown() {
    std::string s;
    for (size_t i = 0; i < font->elements.size(); ++i) {
      if (!font->elements[i]->activeSelf()) {
        s += "-";
        continue;
      }
      std::string n = Name(font->elementImages[i].get());
      s += n == "dot" ? "." : n == "dollar" ? "$" : n;
    }
    return s;
  }
};

TEST_F(Numbers, GlyphRowsFillSlotsAndTrimLeadingZeros) {
  struct Case {
    int slots;
    bool fromRight;
    std::string text, shown;
  } cases[] = {
      {6, true, "1234", "--1234"},
      {6, true, "0", "-----0"},
      {3, true, "007", "--7"},
      {6, true, "007", "---007"},  // text positions from the first slot: right-filled zeros stay
      {6, false, "007", "--7---"},
      {6, true, "$12.5", "-$12.5"},
      {6, true, "-1,2", "----12"},  // no glyph for a minus or a comma
      {6, true, "100", "---100"},
  };
  for (const Case& c : cases) {
    MakeFont(c.slots);
    font->fillinfoFromRight = c.fromRight;
    font->SetText(c.text);
    EXPECT_EQ(Shown(), c.shown) << c.text << " in " << c.slots;
  }
  EXPECT_EQ(font->elements[0]->name(), "Element1");
}

TEST_F(Numbers, WidthLimitAndTextsLongerThanTheRow) {
  MakeFont(3);
  font->layoutElements[2]->minWidth = 60;
  font->limitWidth = 100;
  font->SetText("123");  // 30 + 30 + 60
  EXPECT_FLOAT_EQ(font->transform()->localScale().x, 100.0f / 120.0f);
  font->layoutElements[2]->minWidth = 30;
  font->SetText("12");  // 30 + 30 of the shown slots
  EXPECT_FLOAT_EQ(font->CurrentWidth, 60.0f);
  EXPECT_FLOAT_EQ(font->transform()->localScale().x, 1.0f);

  engine::LogCapture cap;
  font->SetText("98765");
  EXPECT_EQ(Shown(), "765");  // the end of the number, where the row fills from
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "needs 5 glyph slots, it has 3"));
  font->SetText("98765");
  EXPECT_EQ(cap.Messages(engine::LogType::Error).size(), 1u);  // said once per text
}

struct Counter : kittest::Fixture {
  engine::ui::Text* text = nullptr;
  TextChangeAnimation* anim = nullptr;
  void SetUp() override {
    Fixture::SetUp();
    text = Txt("Coins");
    anim = text->gameObject()->AddComponent<TextChangeAnimation>();
    Frames(1);
  }
};

TEST_F(Counter, TimedCountRisesToTheTargetThenCallsBackOnce) {
  text->text("100");
  int calls = 0;
  anim->ChangeNum(150, [&] { ++calls; }, false, 0.5f);
  std::vector<int> seen;
  double start = engine::Time::unscaledTimeAsDouble();
  while (engine::Time::unscaledTimeAsDouble() - start < 0.49) {
    Frames(1);
    seen.push_back(std::stoi(text->text()));
  }
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GE(seen.front(), 100);
  EXPECT_LT(seen.back(), 150);
  EXPECT_EQ(calls, 0);
  Frames(2);
  EXPECT_EQ(text->text(), "150");
  EXPECT_EQ(calls, 1);
  Frames(10);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(anim->isStartChange);
}

TEST_F(Counter, ASecondTargetRestartsFromTheSameStart) {
  text->text("100");
  anim->ChangeNum(150, nullptr, false, 0.5f);
  Runtime::RunSeconds(0.25);
  int mid = std::stoi(text->text());
  EXPECT_GT(mid, 110);
  anim->ChangeNum(200, nullptr, false, -1.0f);
  Frames(1);
  EXPECT_LT(std::stoi(text->text()), mid);  // from 100 toward 200, anew
  Runtime::RunSeconds(0.5);
  EXPECT_EQ(text->text(), "200");
}

TEST_F(Counter, SameNumberAndZeroTimeCompleteAtOnce) {
  text->text("100");
  int calls = 0;
  anim->ChangeNum(100, [&] { ++calls; }, false, 0.5f);
  EXPECT_EQ(calls, 1);  // nothing to count: the count is complete
  EXPECT_FALSE(anim->isStartChange);

  anim->changeTime = 0.0f;
  anim->ChangeNum(130, [&] { ++calls; }, false, 0.0f);
  Frames(1);
  EXPECT_EQ(text->text(), "130");
  EXPECT_EQ(calls, 2);
}

TEST_F(Counter, SpeedCountsWaitASecondThenAccelerateAndEndOnTheTarget) {
  Runtime::SetClock(std::make_unique<engine::FixedClock>(1.0 / 60.0));
  anim->isSpeedIncrease = true;
  anim->speed = 1.0f;
  text->text("500");
  anim->ChangeNum("$", 420, nullptr, false, -1.0f);
  Frames(59);
  EXPECT_EQ(text->text(), "$500");  // no step in the first second
  Frames(3);
  int after = std::stoi(text->text().substr(1));
  EXPECT_TRUE(after < 500 && after >= 497) << after;  // steps of 1 just past the first second
  bool reached = Runtime::RunUntil([&] { return !anim->isStartChange; }, 2000);
  ASSERT_TRUE(reached);
  EXPECT_EQ(text->text(), "$420");

  // A text shown with its prefix reads back as its number.
  text->text("$420");
  anim->prefix = "$";
  EXPECT_EQ(anim->GetNume(), 420);
  text->text("Coins 75");
  EXPECT_EQ(anim->GetNume(), 75);
  engine::LogCapture cap;
  text->text("none");
  EXPECT_EQ(anim->GetNume(), 0);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "holds no number"));
}

TEST_F(Counter, DoublingCountUpShowsItsStepsAndStaysInRange) {
  auto* t = Txt("Reward");
  auto* add = t->gameObject()->AddComponent<UITextAddAnimation>();
  add->showtext = t;
  Frames(1);
  EXPECT_EQ(t->text(), "0");
  UITextAddAnimation::PlayAddAnim(100);
  std::vector<std::string> shown;
  for (int i = 0; i < 200 && shown.size() < 5; ++i) {
    Frames(1);
    if (shown.empty() || shown.back() != t->text()) shown.push_back(t->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "3", "10", "25", "56"}));
  Runtime::RunSeconds(0.5);
  EXPECT_EQ(t->text(), "100");
  EXPECT_FALSE(add->isPlaying);

  // Toward the largest int: about 30 doublings, never past the target.
  UITextAddAnimation::PlayAddAnim(INT_MAX);
  int lowest = INT_MAX;
  for (int i = 0; i < 400 && t->text() != std::to_string(INT_MAX); ++i) {
    Frames(1);
    lowest = std::min(lowest, std::stoi(t->text()));
  }
  EXPECT_EQ(t->text(), std::to_string(INT_MAX));
  EXPECT_GE(lowest, 100);
}

}  // namespace
