// The colour picker's conversions, field rules, markers and screen-pick rounding.
#include "DevTestRuntime.h"
#include "tools/dev/ColorSlot.h"

namespace {

using ColorPickerTest = DevToolTest;

TEST_F(ColorPickerTest, ConversionsMatchTheirTable) {
  auto* slot = Make("Picker")->AddComponent<ColorSlot>();
  struct Case {
    int r, g, b, h, s, v;
  };
  // Values are cut, not rounded: 255, 0, 128 has a hue of 360 - 60 * 128 / 255 = 329.88 and reads
  // 329. Grey has no hue or saturation and gives 0 for both.
  for (const Case& c : {Case{255, 128, 0, 30, 100, 100}, Case{128, 128, 128, 0, 0, 50}, Case{0, 0, 255, 240, 100, 100},
                        Case{255, 0, 128, 329, 100, 100}, Case{0, 0, 0, 0, 0, 0}}) {
    slot->ColorValue(ColorSlot::RGB2Color32(c.r, c.g, c.b));
    EXPECT_EQ(slot->h(), c.h) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(slot->s(), c.s) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(slot->v(), c.v) << c.r << "," << c.g << "," << c.b;
  }
  EXPECT_EQ(slot->HSB2Color32(120.0f, 0.5f, 1.0f), Color32(127, 255, 127, 255));  // 127.5 truncated
  EXPECT_EQ(ColorSlot::RGB2Color32(256 + 7, 0, 0), Color32(7, 0, 0, 255));         // low 8 bits
  // h = 1 at full s and v gives 255, 4, 0, from which the hue reads back 0.
  slot->ColorValue(ColorSlot::RGB2Color32(255, 0, 0));
  // Green becomes 255 / 60 = 4.25, cut to 4, and 60 * 4 / 255 = 0.94 is cut to 0 on the way back.
  slot->h(1);
  EXPECT_EQ(slot->ColorValue(), Color32(255, 4, 0, 255));
  EXPECT_EQ(slot->h(), 0);
}

TEST_F(ColorPickerTest, FieldsCapEveryValueAtTheChannelMaximum) {
  auto* slot = Make("Picker")->AddComponent<ColorSlot>();
  struct Case {
    const char* text;
    int expected;
  };
  // Numbers are held to 0 to 255 and empty text counts as 0, but text that is no number gives the
  // fallback, here 42. A null field gives its fallback too.
  for (const Case& c : {Case{"300", 255}, Case{"-5", 0}, Case{"abc", 42}, Case{"", 0}, Case{"0", 0}, Case{"17", 17}})
    EXPECT_EQ(slot->GetIntValue(std::string(c.text), 42), c.expected) << c.text;
  EXPECT_EQ(slot->GetIntValue(static_cast<const engine::ui::InputField*>(nullptr), 9), 9);

  // Typing 200 into the blue field keeps red and green and recomputes h, s, v.
  auto* blue = Make("Blue")->AddComponent<engine::ui::InputField>();
  auto* hue = Make("Hue")->AddComponent<engine::ui::InputField>();
  slot->bInputField = blue;
  slot->hInputField = hue;
  slot->ColorValue(ColorSlot::RGB2Color32(255, 128, 0));
  // Setting the text raises no change event, so the SetB call below is what applies it. The new
  // hue is 360 - 60 * 72 / 127 = 325.98, cut to 325.
  blue->SetTextWithoutNotify("200");
  slot->SetB(blue);
  EXPECT_EQ(slot->ColorValue(), Color32(255, 128, 200, 255));
  EXPECT_EQ(slot->h(), 325);
  EXPECT_EQ(hue->text(), "325");  // the fields follow
}

TEST_F(ColorPickerTest, MarkersFollowTheValuesAndTexturesAreBuilt) {
  auto* slot = Make("Picker")->AddComponent<ColorSlot>();
  slot->hArrowBeginPositon = {0, 0, 0};
  slot->hArrowEndPosition = {0, 359, 0};
  slot->svDotBeginPositon = {0, 0, 0};
  slot->svDotEndPosition = {200, 100, 0};
  // Saturation moves the dot along x from 0 to 200 and brightness along y from 0 to 100. Grey 128
  // has saturation 0 and brightness 50.2, cut to 50, which puts the dot at (0, 50).
  slot->SetColorValue(ColorSlot::RGB2Color32(128, 128, 128), true, true);
  EXPECT_EQ(slot->dotPosition(), glm::vec2(0, 50));
  slot->s(100);  // full saturation: (127, 0, 0), whose brightness reads back 49
  EXPECT_EQ(slot->dotPosition(), glm::vec2(200, 49));
  Steps(1);  // Start builds the strip
  ASSERT_TRUE(slot->slotTexture && slot->colorTexture);
  EXPECT_EQ(slot->slotTexture->width(), 6);
  EXPECT_EQ(slot->slotTexture->height(), 360);
  EXPECT_EQ(slot->colorTexture->width(), 256);
  // The last column and row of the colour square hold the current hue at full saturation and
  // brightness.
  EXPECT_EQ(ColorSlot::ToColor32(slot->colorTexture->GetPixel(255, 255)), slot->HSB2Color32(static_cast<float>(slot->h()), 1.0f, 1.0f));
}

TEST_F(ColorPickerTest, ShownColoursRoundHalvesToEvenAndKeepTheirText) {
  auto* text = Make("Label", nullptr, true)->AddComponent<engine::ui::Text>();
  // Green is 0.5 * 255 = 127.5, midway between two integers, and goes to the even 128, whereas
  // HSB2Color32 cuts the same value to 127.
  text->color(engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
  auto* show = Make("Show")->AddComponent<ColorShow>();
  show->targetText = text;
  Steps(1);
  EXPECT_EQ(show->targetColor, Color32(255, 128, 0, 255));
  EXPECT_EQ(show->currentMax.value, "255, 128, 0, 255");
}

}  // namespace
