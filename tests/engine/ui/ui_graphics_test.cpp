// Graphics and layouts: image fill clamping, texts keeping rich-text tags,
// sprites by asset path (PNG header, JSON sidecar, missing ones logged) and
// the placement of the layout groups and fitters.
#include <cmath>
#include <limits>

#include "UiTestSupport.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Layout.h"
#include "support/TestSupport.h"

namespace {

using namespace engine::ui;
using engine::GameObject;

struct Graphics : uitest::UiFixture {};

TEST_F(Graphics, FillAmountIsClampedToZeroOne) {
  auto* img = GameObject::Create("I", nullptr, true)->AddComponent<Image>();
  struct Case {
    float in, out;
  } cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-1e30f, 0.0f}};
  // Exact comparison is fine here: values in range are stored unchanged, and the limits 0 and 1
  // have exact float forms.
  for (auto& c : cases) {
    img->fillAmount(c.in);
    EXPECT_EQ(img->fillAmount(), c.out) << c.in;
  }
  // The capture starts after the loop, so the warning it finds belongs to the NaN below and not to
  // one of the clamped values.
  engine::LogCapture cap;
  img->fillAmount(0.4f);
  // NaN compares false with both limits, so a plain min/max test would not reliably catch it. The
  // setter is expected to warn and keep the previous 0.4.
  img->fillAmount(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(img->fillAmount(), 0.4f);
  EXPECT_TRUE(cap.Contains(engine::LogType::Warning, "fill amount"));
  // Scene data goes through the same clamp.
  Build(R"({"objects": [{"id": "a", "name": "Bar", "rect": {}, "components": [{"type": "Image",
           "fields": {"type": "Filled", "fillMethod": "Horizontal", "fillAmount": 2.5, "color": "#FF800080"}}]}]})");
  auto* bar = GameObject::Find("Bar")->GetComponent<Image>();
  EXPECT_EQ(bar->fillAmount(), 1.0f);
  EXPECT_EQ(bar->type, ImageType::Filled);
  EXPECT_EQ(bar->fillMethod, FillMethod::Horizontal);
  // The hex digits are read as RRGGBBAA. In "#FF800080" green and alpha are both 0x80, which is
  // 128 of 255.
  EXPECT_NEAR(bar->color().g, 128.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(bar->color().a, 128.0f / 255.0f, 1e-6f);
}

TEST_F(Graphics, NestedCanvasGroupsMultiplyAlphaAndCombineFlags) {
  GameObject* outer = GameObject::Create("Outer", nullptr, true);
  GameObject* inner = GameObject::Create("Inner", nullptr, true);
  inner->transform()->SetParent(outer->transform(), false);
  auto* img = inner->AddComponent<Image>();
  img->color(engine::Color(1, 1, 1, 0.5f));
  auto* go = outer->AddComponent<CanvasGroup>();
  auto* gi = inner->AddComponent<CanvasGroup>();
  go->alpha(0.5f);
  gi->alpha(3.0f);  // clamped to 1
  EXPECT_EQ(gi->alpha(), 1.0f);
  gi->alpha(0.4f);
  // Group alphas multiply down the hierarchy: 0.5 * 0.4 = 0.2. The image then multiplies in its
  // own colour alpha of 0.5, giving 0.1.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.2f);
  EXPECT_FLOAT_EQ(img->effectiveAlpha(), 0.1f);
  // One parent that refuses interaction is enough to refuse it for the child. The raycast flag is
  // combined separately and stays true.
  go->interactable = false;
  EXPECT_FALSE(CanvasGroup::AllowsInteraction(inner));
  EXPECT_TRUE(CanvasGroup::AllowsRaycasts(inner));
  // Cuts Outer off for flags and alpha alike, so interaction is allowed again and only Inner's own
  // 0.4 remains.
  gi->ignoreParentGroups = true;
  EXPECT_TRUE(CanvasGroup::AllowsInteraction(inner));
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.4f);
}

TEST_F(Graphics, ColoursReadFromArraysObjectsAndHexAndRefuseTheRest) {
  // The capture must exist before Build, because the colour errors are logged while the scene is
  // loaded.
  engine::LogCapture cap;
  Build(R"({"objects": [
    {"id": "a", "name": "A", "rect": {}, "components": [{"type": "Image", "fields": {"color": [1, 0.5, 0.25]}}]},
    {"id": "b", "name": "B", "rect": {}, "components": [{"type": "Image", "fields": {"color": {"r": 0.1, "a": 0.2}}}]},
    {"id": "c", "name": "C", "rect": {}, "components": [{"type": "Image", "fields": {"color": "#GG0000"}}]},
    {"id": "d", "name": "D", "rect": {}, "components": [{"type": "Image", "fields": {"color": [1, 2]}}]}]})");
  // An array of three numbers leaves alpha at 1. In the object form below, the missing g and b
  // become 0.
  EXPECT_EQ(GameObject::Find("A")->GetComponent<Image>()->color(), engine::Color(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(GameObject::Find("B")->GetComponent<Image>()->color(), engine::Color(0.1f, 0, 0, 0.2f));
  // A refused colour leaves the image at its default white, and the object and its component are
  // still created.
  EXPECT_EQ(GameObject::Find("C")->GetComponent<Image>()->color(), engine::Color::white());
  EXPECT_EQ(GameObject::Find("D")->GetComponent<Image>()->color(), engine::Color::white());
  // One error for each bad value, C and D. The message also has to name the object, so that a
  // scene author can find it.
  EXPECT_EQ(cap.Count(engine::LogType::Error), 2);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "'C'"));
  // 0.5 * 255 is 127.5, which is rounded up to 128 and written as 80.
  EXPECT_EQ(engine::Color(1, 0.5f, 0, 1).ToHtmlRGBA(), "FF8000FF");
}

TEST_F(Graphics, TextKeepsRichTextTagsVerbatim) {
  // The tagged text mixes three kinds of tag with a multi-byte UTF-8 character, which must come
  // through the stripping unbroken.
  const std::string tagged = "<color=orange>10</color> <b>km</b> <size=20>\xE4\xB8\xAD</size>";
  Build(R"({"objects": [{"id": "t", "name": "Label", "rect": {}, "components": [{"type": "Text",
           "fields": {"text": "<color=orange>10</color>", "fontSize": 30, "alignment": "MiddleCenter"}}]}]})");
  auto* label = GameObject::Find("Label")->GetComponent<Text>();
  EXPECT_EQ(label->text(), "<color=orange>10</color>");
  EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
  label->text(tagged);
  EXPECT_EQ(label->text(), tagged);
  EXPECT_EQ(label->VisibleText(), "10 km \xE4\xB8\xAD");
  // Unknown tags are text; without rich text every tag is text.
  EXPECT_EQ(Text::StripRichText("a<x>b</b>"), "a<x>b");
  label->supportRichText = false;
  EXPECT_EQ(label->VisibleText(), tagged);
  // Measured without the tags.
  label->supportRichText = true;
  label->text("<color=orange>10</color>");
  auto* plain = GameObject::Create("P", nullptr, true)->AddComponent<Text>();
  plain->fontSize = 30;
  plain->text("10");
  // Both labels use font size 30, so equal widths mean that the tags added nothing to the
  // measurement.
  EXPECT_FLOAT_EQ(label->preferredWidth(), plain->preferredWidth());
}

TEST_F(Graphics, BestFitShrinksLongTextIntoItsRectangle) {
  auto* t = GameObject::Create("T", nullptr, true)->AddComponent<Text>();
  t->rectTransform()->sizeDelta({200, 40});
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 8;
  t->resizeTextMaxSize = 40;
  t->text("OK");
  // 40 / 1.15 is 34.78 and is rounded down, since size 35 would need 40.25 of height. The short
  // text leaves the width out of play, and the maximum of 40 is not reached.
  EXPECT_EQ(t->fontSizeUsed(), 34);  // limited by the line height 40 / 1.15
  t->text("A much longer caption that has to wrap over several lines");
  // The long caption has to wrap within 200, so several lines share the height of 40 and the size
  // drops well below 34, but not under the minimum of 8.
  int used = t->fontSizeUsed();
  EXPECT_LT(used, 20);
  EXPECT_GE(used, 8);
  // Measures again at the chosen size and width, to check the fit itself and not just the range of
  // the size.
  glm::vec2 m = t->Measure(used, 200);
  EXPECT_LE(m.y, 40.0f);
  // Without best fit the minimum and maximum no longer matter and the plain fontSize is used.
  t->resizeTextForBestFit = false;
  EXPECT_EQ(t->fontSizeUsed(), t->fontSize);
}

// Runs the UI fixture on a temporary asset folder holding one valid image, one sidecar without an
// image and two broken entries.
struct Sprites : uitest::UiFixture {
  testsupport::TempDir dir;
  // The folder is a member and thus exists before this hook runs. The hook points the runtime's
  // asset root at it and writes the files the tests load.
  void Customize(engine::RuntimeOptions& o) override {
    o.assetRoot = dir.path();
    std::filesystem::create_directories(dir.path() / "sprites/Icons");
    // Just the header of a 64x32 PNG: signature, IHDR length, type, size.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x20\x08\x06\0\0\0", 29);
    // The string holds NUL bytes, so it is built with an explicit length of 29: 8 signature, 4
    // length, 4 type, 8 size and 5 further header bytes. Without the length it would end at the
    // first NUL.
    testsupport::WriteFile(dir.path() / "sprites/Icons/coin.png", png);
    testsupport::WriteFile(dir.path() / "sprites/Panel.json",
                           R"({"width": 200, "height": 100, "border": [10, 12, 10, 12], "pixelsPerUnit": 200})");
    // Has the right extension but no PNG signature, so the content and not the name must decide.
    testsupport::WriteFile(dir.path() / "sprites/Broken.png", "hello, not a picture");
    // A valid sidecar that gives neither width nor height, and there is no image to take them
    // from.
    testsupport::WriteFile(dir.path() / "sprites/NoSize.json", R"({"pivot": [0, 0]})");
  }
};

TEST_F(Sprites, SizeComesFromThePngHeaderOrTheSidecar) {
  // Sprite paths are relative to the sprites folder and have no extension.
  auto* coin = engine::Resources::Load<Sprite>("Icons/coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->size(), glm::vec2(64, 32));
  EXPECT_TRUE(coin->hasImage());
  EXPECT_EQ(coin->path(), "Icons/coin");
  auto* panel = engine::Resources::Load<Sprite>("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->size(), glm::vec2(200, 100));
  EXPECT_EQ(panel->border(), glm::vec4(10, 12, 10, 12));
  // Panel has only its JSON file, so it knows its size and border but has no picture to draw.
  EXPECT_FALSE(panel->hasImage());
  // Compares pointers: a second load must return the same object and not an equal copy.
  EXPECT_EQ(engine::Resources::Load<Sprite>("Icons/coin"), coin);  // cached

  Canvas* c = MakeCanvas("C");
  auto* img = MakeImage(c->transform(), "I", 0, 0, 10, 10)->GetComponent<Image>();
  img->sprite = coin;
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform()->sizeDelta(), glm::vec2(64, 32));
  img->overrideSprite = panel;  // 200 px per unit against the canvas's 100: half size
  img->SetNativeSize();
  // Native size is pixels * 100 / pixelsPerUnit, so 200 x 100 pixels at 200 per unit become 100 x
  // 50. The preferred width follows the override sprite as well.
  EXPECT_EQ(img->rectTransform()->sizeDelta(), glm::vec2(100, 50));
  EXPECT_EQ(img->preferredWidth(), 100.0f);
}

TEST_F(Sprites, MissingOrBadSpriteIsOneClearError) {
  struct Case {
    const char* path;
    const char* message;
  } cases[] = {
      {"Icons/nope", "Sprite \"Icons/nope\" not found"},
      {"Broken", "Sprite \"Broken\": assets/sprites/Broken.png is not a PNG image"},
      {"NoSize", "no size"},
      {"../escape", "escape"},
  };
  for (auto& tc : cases) {
    // A new capture for each case, so the count of one error cannot include those of the case
    // before.
    engine::LogCapture cap;
    EXPECT_EQ(engine::Resources::Load<Sprite>(tc.path), nullptr) << tc.path;
    EXPECT_EQ(cap.Count(engine::LogType::Error), 1) << tc.path;
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, tc.message)) << tc.path;
  }
  engine::LogCapture cap;
  Build(R"({"objects": [{"id": "i", "name": "Icon", "rect": {}, "components": [{"type": "Image",
           "fields": {"sprite": "Icons/missing", "overrideSprite": {"asset": "Icons/coin"}}}]}]})");
  // Only the missing sprite is reported. The override, given in the {"asset": ...} form, loads
  // without an error.
  EXPECT_EQ(cap.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Icons/missing"));
  auto* img = GameObject::Find("Icon")->GetComponent<Image>();
  // A failed reference stays null while the component is still built, and activeSprite() answers
  // the override.
  EXPECT_FALSE(img->sprite);
  EXPECT_EQ(img->activeSprite(), engine::Resources::Load<Sprite>("Icons/coin"));
}

// Layout results are read in screen space: the canvas maps 1:1 to pixels.
struct Layouts : uitest::UiFixture {
  Canvas* canvas = nullptr;
  void SetUp() override {
    UiFixture::SetUp();
    canvas = MakeCanvas("C");
  }
  static engine::Rect R(GameObject* g) { return g->rectTransform()->worldRect(); }
  // A negative prefH, the default, adds no LayoutElement, so the child has no preferred height of
  // its own. Zero counts as a real height and adds one.
  static GameObject* Child(GameObject* parent, const std::string& name, float w, float h, float prefH = -1) {
    GameObject* g = MakeRect(parent->transform(), name, 0, 0, w, h);
    if (prefH >= 0) g->AddComponent<LayoutElement>()->preferredHeight = prefH;
    return g;
  }
};

// Copies the rectangle once, so an argument with a call in it is evaluated a single time. The
// do/while wrapper makes the macro act as one statement, and as a macro it reports failures at the
// line of the caller.
#define EXPECT_RECT(r, X, Y, W, H)          \
  do {                                      \
    engine::Rect rr = (r);                  \
    EXPECT_NEAR(rr.x, X, 1e-3f);            \
    EXPECT_NEAR(rr.y, Y, 1e-3f);            \
    EXPECT_NEAR(rr.width, W, 1e-3f);        \
    EXPECT_NEAR(rr.height, H, 1e-3f);       \
  } while (0)

TEST_F(Layouts, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
  GameObject* panel = MakeRect(canvas->transform(), "Panel", 0, 0, 300, 500);
  auto* v = panel->AddComponent<VerticalLayoutGroup>();
  v->padding.left = 10;
  v->padding.right = 10;
  v->padding.top = 20;
  v->spacing = 5;
  // The children need 210 of the 500 height. With forced expansion the remaining 290 would be
  // shared among them and the heights below would not hold.
  v->childForceExpandHeight = false;
  GameObject* a = Child(panel, "a", 1, 1, 50);
  GameObject* b = Child(panel, "b", 1, 1, 60);
  GameObject* skip = Child(panel, "skip", 30, 30);
  skip->AddComponent<LayoutElement>()->ignoreLayout = true;
  GameObject* c = Child(panel, "c", 1, 1, 70);
  GameObject* off = Child(panel, "off", 1, 1, 500);
  off->SetActive(false);
  LayoutRebuilder::ForceRebuildLayoutImmediate(panel->rectTransform());
  // Rectangles are measured from the bottom, so a child's y is the panel height minus all that
  // lies above its lower edge. For a that is 20 + 50 = 70, for b 70 + 5 + 60 = 135, for c 135 + 5
  // + 70 = 210.
  EXPECT_RECT(R(a), 10, 500 - 70, 280, 50);
  EXPECT_RECT(R(b), 10, 500 - 135, 280, 60);
  EXPECT_RECT(R(c), 10, 500 - 210, 280, 70);
  EXPECT_RECT(R(skip), 0, 0, 30, 30);  // left where it was
  // Neither the ignored child nor the inactive one, with its 500, counts here, and they add no
  // spacing either.
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(panel->rectTransform()), 20 + 50 + 5 + 60 + 5 + 70);

  // A fitter sizes the panel to that height (its bottom edge is anchored).
  auto* fit = panel->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  engine::Runtime::Step();  // layouts also run once a frame
  EXPECT_RECT(R(panel), 0, 0, 300, 210);
  // The panel's top is now at 210, so a moves down with it to 210 - 70 = 140 and keeps its size.
  EXPECT_RECT(R(a), 10, 210 - 70, 280, 50);
}

TEST_F(Layouts, FramePassKeepsChildrenMovedByCodeUntilTheLayoutChanges) {
  GameObject* panel = MakeRect(canvas->transform(), "Panel", 0, 0, 300, 500);
  auto* v = panel->AddComponent<VerticalLayoutGroup>();
  v->childForceExpandHeight = false;
  GameObject* a = Child(panel, "a", 1, 1, 50);
  // The first frame places the child, which gives the layout a state to compare with in later
  // frames.
  engine::Runtime::Step();
  EXPECT_RECT(R(a), 0, 450, 300, 50);
  // A tween-like move of the child survives the following frames...
  a->rectTransform()->anchoredPosition(a->rectTransform()->anchoredPosition() + glm::vec2(7, 0));
  engine::Runtime::RunFrames(3);
  EXPECT_RECT(R(a), 7, 450, 300, 50);
  // ...until the layout's inputs change: a new child, a new hint.
  GameObject* b = Child(panel, "b", 1, 1, 20);
  // Adding b makes the group lay out again, which also puts a back from x = 7 to 0.
  engine::Runtime::Step();
  EXPECT_RECT(R(a), 0, 450, 300, 50);
  EXPECT_RECT(R(b), 0, 430, 300, 20);
  b->GetComponent<LayoutElement>()->preferredHeight = 40;
  v->padding.top = 10;
  engine::Runtime::Step();
  // The new top padding pushes a down to 500 - 10 - 50 = 440, and b with its new height ends at
  // 440 - 40 = 400.
  EXPECT_RECT(R(a), 0, 440, 300, 50);
  EXPECT_RECT(R(b), 0, 400, 300, 40);
  b->SetActive(false);
  // The move falls in the same frame as the switching off of b. That change triggers a new layout,
  // which overwrites the move.
  a->rectTransform()->anchoredPosition(a->rectTransform()->anchoredPosition() + glm::vec2(0, -99));
  engine::Runtime::Step();
  EXPECT_RECT(R(a), 0, 440, 300, 50);
}

TEST_F(Layouts, HorizontalGroupAlignsFixedChildrenInTheMiddle) {
  GameObject* row = MakeRect(canvas->transform(), "Row", 0, 0, 300, 100);
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 10;
  h->childAlignment = TextAnchor::MiddleCenter;
  // With size control off the children keep their own 40 and 60, and the group only positions
  // them.
  h->childControlWidth = h->childControlHeight = false;
  h->childForceExpandWidth = h->childForceExpandHeight = false;
  GameObject* a = Child(row, "a", 40, 40);
  GameObject* b = Child(row, "b", 60, 60);
  LayoutRebuilder::ForceRebuildLayoutImmediate(row->rectTransform());
  // The row needs 40 + 10 + 60 = 110, so it starts at (300 - 110) / 2 = 95, and b follows at 95 +
  // 40 + 10 = 145. Each child is centred vertically by its own height: (100 - 40) / 2 = 30 and
  // (100 - 60) / 2 = 20.
  EXPECT_RECT(R(a), 95, 30, 40, 40);
  EXPECT_RECT(R(b), 145, 20, 60, 60);
  // Reversing puts b first, so it takes the start at 95. The total width and the centring are
  // unchanged.
  h->reverseArrangement = true;
  LayoutRebuilder::ForceRebuildLayoutImmediate(row->rectTransform());
  EXPECT_RECT(R(b), 95, 20, 60, 60);
}

TEST_F(Layouts, HorizontalGroupSharesSurplusByFlexibleWidth) {
  GameObject* row = MakeRect(canvas->transform(), "Row", 0, 0, 400, 50);
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  h->childForceExpandWidth = false;
  GameObject* a = Child(row, "a", 1, 1);
  auto* ea = a->AddComponent<LayoutElement>();
  ea->preferredWidth = 100;
  ea->flexibleWidth = 1;
  GameObject* b = Child(row, "b", 1, 1);
  auto* eb = b->AddComponent<LayoutElement>();
  // b has no preferred width, so its minimum of 50 stands in for it when the surplus is worked
  // out.
  eb->minWidth = 50;
  eb->flexibleWidth = 3;
  LayoutRebuilder::ForceRebuildLayoutImmediate(row->rectTransform());
  // Preferred 100 + 50, surplus 250 shared 1:3.
  EXPECT_RECT(R(a), 0, 0, 162.5f, 50);
  // a gets 100 + 250 / 4 = 162.5 and b gets 50 + 750 / 4 = 237.5, which together fill the 400
  // exactly.
  EXPECT_RECT(R(b), 162.5f, 0, 237.5f, 50);
}

TEST_F(Layouts, GridPlacesCellsRowByRow) {
  GameObject* grid = MakeRect(canvas->transform(), "Grid", 0, 0, 300, 400);
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 5};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 2;
  std::vector<GameObject*> cells;
  // Five cells in two columns make three rows, the last one half empty. The children's own size of
  // 1 x 1 is replaced by cellSize.
  for (int i = 0; i < 5; ++i) cells.push_back(Child(grid, "c" + std::to_string(i), 1, 1));
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid->rectTransform());
  EXPECT_RECT(R(cells[0]), 0, 350, 100, 50);
  EXPECT_RECT(R(cells[1]), 110, 350, 100, 50);
  // Cell 4 is in the third row: two rows of 50 + 5 lie above it, so its lower edge is 110 + 50 =
  // 160 below the top.
  EXPECT_RECT(R(cells[4]), 0, 400 - 160, 100, 50);
  // Three rows of 55 less the spacing after the last one make 160. The width is 2 * 100 + 10 =
  // 210.
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(grid->rectTransform()), 3 * 55 - 5);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(grid->rectTransform()), 210);
  // Centred, from the lower right corner.
  g->childAlignment = TextAnchor::MiddleCenter;
  // Filling now starts in the right column and the bottom row, so cell 0 moves one column step of
  // 110 to the right and sits on the bottom edge of the centred block.
  g->startCorner = GridLayoutGroup::Corner::LowerRight;
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid->rectTransform());
  // Block of 210 x 160 centred: x from 45, top from 120; cell 0 at the lower right.
  EXPECT_RECT(R(cells[0]), 45 + 110, 400 - 120 - 160, 100, 50);
  // A constraint count below one counts as one.
  g->constraintCount = 0;
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid->rectTransform());
  // With a single column the width is one cell and no spacing.
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(grid->rectTransform()), 100);
}

}  // namespace
