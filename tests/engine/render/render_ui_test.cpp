// UI drawing: images and texts at their laid-out rectangles, masks, canvas
// group alpha, rich-text colours, fills; the GUI pass's full-screen picture;
// the missing font and the picture that does not decode.
#include "RenderFixture.h"
#include "engine/ui/UiTestSupport.h"
#include "support/TestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/platform/Files.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Screen.h"

using namespace engine;

namespace {

// Adds a root canvas that fills the screen, so one canvas unit is one pixel and a rectangle's
// numbers can be used directly as pixel ranges, counted from the bottom left.
struct UiRender : RenderTest {
  ui::Canvas* canvas = nullptr;
  void SetUp() override {
    RenderTest::SetUp();
    // A skip in the base SetUp only leaves that function. Without this check the canvas would be
    // created although no runtime was started.
    if (IsSkipped()) return;
    auto* go = GameObject::Create("Canvas", nullptr, true);
    canvas = go->AddComponent<ui::Canvas>();
    canvas->Fit();
  }
  // Without a parent the rectangle goes on the root canvas; with one, x and y are relative to the
  // parent.
  GameObject* Rect(Transform* parent, const char* name, float x, float y, float w, float h) {
    return uitest::UiFixture::MakeRect(parent ? parent : canvas->transform(), name, x, y, w, h);
  }
  ui::Image* Image(Transform* parent, const char* name, float x, float y, float w, float h, Color c) {
    auto* img = Rect(parent, name, x, y, w, h)->AddComponent<ui::Image>();
    img->color(c);
    return img;
  }
  ui::Text* Text(const char* name, float x, float y, float w, float h, std::string s, int size = 20) {
    auto* t = Rect(nullptr, name, x, y, w, h)->AddComponent<ui::Text>();
    t->fontSize = size;
    t->text(std::move(s));
    return t;
  }
  // Pixels in [x0, x1) x [y0, y1) that pass a test.
  template <class F>
  static int Count(const Texture2D& img, int x0, int y0, int x1, int y1, F f) {
    int n = 0;
    // The range is cut to the picture, so a rectangle reaching past the edge never reads an
    // outside pixel. The upper ends are exclusive, so areas that touch do not count a pixel twice.
    for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y)
      for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x)
        if (f(glm::vec3(img.GetPixel(x, y)))) ++n;
    return n;
  }
};

void Near(glm::vec3 got, glm::vec3 want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 0.05f) << what;
  EXPECT_NEAR(got.g, want.g, 0.05f) << what;
  EXPECT_NEAR(got.b, want.b, 0.05f) << what;
}

// Yellow text over black has red and green equal to the glyph's coverage, so this counts pixels
// covered by more than half and leaves out the faint edges.
bool IsYellow(glm::vec3 c) { return c.r > 0.5f && c.g > 0.5f && c.b < 0.3f; }

TEST_F(UiRender, ImageAndTextAtTheirLaidOutRectangles) {
  // Checked first, since the pixel ranges below hold only if the UI's screen has the window's
  // size.
  ASSERT_EQ(Screen::width(), kWidth);
  Image(nullptr, "Blue", 10, 10, 40, 30, Color(0, 0, 1, 1));
  auto* t = Text("Label", 70, 60, 80, 40, "Hello", 20);
  t->color(Color(1, 1, 0, 1));
  Texture2D img = Frame();
  // All 1200 pixels of the image must be filled. The next count takes in a wider area and must
  // give the same number, which shows that nothing spills over the edges.
  EXPECT_EQ(Count(img, 10, 10, 50, 40, [](glm::vec3 c) { return c.b > 0.95f && c.r < 0.05f; }), 40 * 30);
  EXPECT_EQ(Count(img, 0, 0, 60, 60, [](glm::vec3 c) { return c.b > 0.5f; }), 40 * 30) << "nothing outside";
  const int inside = Count(img, 70, 60, 150, 100, IsYellow);
  EXPECT_GT(inside, 60) << "the glyphs are drawn";
  EXPECT_EQ(Count(img, 0, 0, kWidth, kHeight, IsYellow), inside) << "and only inside the text's rectangle";
  // Upper-left alignment: ink near the top-left, none in the lower half.
  EXPECT_GT(Count(img, 70, 80, 110, 100, IsYellow), 0);
  // The rectangle spans rows 60 to 100 and a line at size 20 hangs from its top, so the lowest ten
  // rows stay empty.
  EXPECT_EQ(Count(img, 70, 60, 150, 70, IsYellow), 0);
}

TEST_F(UiRender, RichTextColoursMasksGroupsAndFills) {
  // The colour tag overrides the text's own green for the first run only; the bold run has no
  // colour of its own and shows the green set below.
  auto* t = Text("Rich", 0, 80, 160, 40, "<color=#ff0000>RR</color><b>GG</b>", 24);
  t->color(Color(0, 1, 0, 1));
  // A mask clips its child to the left half of the child's rectangle.
  auto* mask = Rect(nullptr, "Mask", 0, 0, 40, 40);
  // The mask's own picture is hidden, so the white counted inside its 40 x 40 area must come from
  // the child. The child is 80 wide, and its right half must vanish.
  mask->AddComponent<ui::Mask>()->showMaskGraphic = false;
  mask->AddComponent<ui::Image>();
  Image(mask->transform(), "Clipped", 0, 0, 80, 40, Color(1, 1, 1, 1));
  // A canvas group at half alpha over black.
  auto* group = Rect(nullptr, "Group", 100, 0, 30, 30);
  // White at alpha 0.5 over black reads 0.5, so the group's alpha has to reach the image, whose
  // own colour is opaque.
  group->AddComponent<ui::CanvasGroup>()->alpha(0.5f);
  Image(group->transform(), "Faded", 0, 0, 30, 30, Color(1, 1, 1, 1));
  // A horizontal fill at 0.5.
  auto* fill = Image(nullptr, "Fill", 130, 40, 20, 20, Color(0, 1, 1, 1));
  fill->type = ui::ImageType::Filled;
  fill->fillMethod = ui::FillMethod::Horizontal;
  // The image spans x 130 to 150, so half of it ends at 140: the sample at 135 is filled and the
  // one at 145 is not.
  fill->fillAmount(0.5f);
  Texture2D img = Frame();
  EXPECT_GT(Count(img, 0, 80, 160, 120, [](glm::vec3 c) { return c.r > 0.6f && c.g < 0.2f; }), 20) << "red run";
  EXPECT_GT(Count(img, 0, 80, 160, 120, [](glm::vec3 c) { return c.g > 0.6f && c.r < 0.2f; }), 20) << "green run";
  EXPECT_EQ(Count(img, 0, 0, 40, 40, [](glm::vec3 c) { return c.r > 0.9f; }), 40 * 40);
  EXPECT_EQ(Count(img, 40, 0, 80, 40, [](glm::vec3 c) { return c.r > 0.1f; }), 0) << "masked away";
  glm::vec3 faded(img.GetPixel(115, 15));
  EXPECT_NEAR(faded.r, 0.5f, 0.03f);
  EXPECT_GT(img.GetPixel(135, 50).b, 0.9f);
  EXPECT_LT(img.GetPixel(145, 50).b, 0.1f) << "beyond the fill";
}

// Draws a tinted picture over the screen in the GUI pass, as the light scene change does.
struct Fader : Behaviour {
  KELVOR_TYPE(Fader, Behaviour)
 public:
  float alpha = 0.5f;
  void OnGUI() override {
    // Without a texture the call lays down a plain area in the given colour. The size is read on
    // each call, so it follows the current resolution.
    Graphics::DrawScreenTexture(nullptr, 0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()),
                                Color(1, 1, 1, alpha));
  }
};

TEST_F(UiRender, GuiPassDrawsItsScreenPictureOverTheCanvases) {
  Image(nullptr, "Under", 0, 0, 160, 120, Color(0, 0, 1, 1));
  auto* fader = GameObject::Create("changer")->AddComponent<Fader>();
  Texture2D img = Frame();
  glm::vec3 c(img.GetPixel(80, 60));
  // White at half over blue: red becomes 0.5 * 1 + 0.5 * 0 = 0.5, and blue stays at 1. Were the
  // canvas drawn after the GUI pass, red would be 0.
  EXPECT_NEAR(c.r, 0.5f, 0.03f);
  EXPECT_NEAR(c.b, 1.0f, 0.03f);
  fader->enabled(false);
  img = Frame();
  EXPECT_NEAR(img.GetPixel(80, 60).r, 0.0f, 0.02f) << "a disabled behaviour has no GUI pass";
}

TEST_F(UiRender, MissingFontLogsTheFileAndDrawsBoxes) {
  LogCapture cap;
  // The error is expected from this call itself, before any text exists, so the capture has to be
  // started earlier.
  Graphics::SetFontFiles("/nonexistent/Sans.ttf", "/nonexistent/Sans-Bold.ttf");
  EXPECT_TRUE(cap.Contains(LogType::Error, "Font /nonexistent/Sans.ttf is missing"));
  Text("Label", 10, 10, 140, 40, "Hello", 20)->color(Color(1, 1, 0, 1));
  Texture2D img = Frame();
  EXPECT_GT(Count(img, 10, 10, 150, 50, IsYellow), 100) << "placeholder boxes";
  // The font choice outlives the test, so the usual files are put back for later ones. The checks
  // above are EXPECTs, which do not stop the test, so this line is still reached when one fails.
  Graphics::SetFontFiles("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                         "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
}

TEST_F(UiRender, SpritePicturesKeepTheirOrientationSimpleAndTiled) {
  // An 8x8 picture of quarters: red at the bottom left, green bottom right, blue top left, white top right.
  testsupport::TempDir dir;
  // The folder name matters: the sprite is asked for as "quad" and has to be found as
  // sprites/quad.png under the root.
  std::filesystem::create_directories(dir / "sprites");
  Texture2D pic(8, 8, TextureFormat::RGBA32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      pic.SetPixel(x, y, y < 4 ? (x < 4 ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 1, 0, 1))
                               : (x < 4 ? glm::vec4(0, 0, 1, 1) : glm::vec4(1, 1, 1, 1)));
  // Row 0 of a Texture2D is the bottom one, while PNG stores the top row first. Going through a
  // file tests that writing and reading agree on the flip.
  auto png = pic.EncodeToPNG();
  ASSERT_TRUE(Files::WriteAllBytes((dir / "sprites" / "quad.png").string(), png));
  Assets::SetRoot(dir.path());
  auto sprite = ui::Sprite::LoadFromAssets("quad");
  // The asset root is global. It is put back before the ASSERT, which would otherwise leave the
  // test early with the root still on a folder about to be deleted.
  Assets::SetRoot(KELVOR_ASSET_DIR);
  ASSERT_TRUE(sprite);
  auto* simple = Image(nullptr, "Simple", 0, 0, 40, 40, Color::white());
  simple->sprite = sprite.get();
  auto* tiled = Image(nullptr, "Tiled", 80, 0, 40, 40, Color::white());
  tiled->sprite = sprite.get();
  tiled->type = ui::ImageType::Tiled;
  // 8 pixels / 0.4 = 20 units per tile. The tiles start at x 80 and 100, and each colour quarter
  // is 10 units wide: x = 83 is red in the first tile, 96 is green, and 103 is red again in the
  // second.
  tiled->pixelsPerUnitMultiplier = 0.4f;  // one tile is 20 canvas units: 2 x 2 tiles
  Texture2D img = Frame();
  auto at = [&](int x, int y) { return glm::vec3(img.GetPixel(x, y)); };
  Near(at(5, 5), {1, 0, 0}, "simple bottom left");
  Near(at(35, 5), {0, 1, 0}, "simple bottom right");
  Near(at(5, 35), {0, 0, 1}, "simple top left");
  Near(at(35, 35), {1, 1, 1}, "simple top right");
  Near(at(83, 3), {1, 0, 0}, "first tile's bottom left");
  Near(at(103, 3), {1, 0, 0}, "second tile's bottom left");
  Near(at(96, 3), {0, 1, 0}, "first tile's bottom right");
  Near(at(116, 36), {1, 1, 1}, "last tile's top right");
}

// A world canvas has its own place in the scene, so this one is not fitted to the screen; the
// fixture's canvas stays empty. MakeCamera sets the tag by which the main camera is found.
TEST_F(UiRender, WorldSpaceCanvasIsSeenThroughTheMainCamera) {
  auto* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::black();
  auto* go = GameObject::Create("Sign", nullptr, true);
  auto* world = go->AddComponent<ui::Canvas>();
  world->renderMode = ui::RenderMode::WorldSpace;
  go->rectTransform()->sizeDelta({2, 1});  // 2 x 1 m, centred on (3, 0, 0)
  go->transform()->position({3, 0, 0});
  auto* img = Rect(go->transform(), "Panel", 0, 0, 2, 1)->AddComponent<ui::Image>();
  img->color(Color(1, 0, 1, 1));
  Texture2D shot = Frame();
  // The sign reaches from x = 2 to x = 4, so the middle of the view must be black. A canvas
  // wrongly laid over the screen could show up here.
  Near(glm::vec3(shot.GetPixel(80, 60)), {0, 0, 0}, "the middle of the view is empty");
  glm::vec3 at = cam->WorldToScreenPoint({3, 0, 0});
  Near(glm::vec3(shot.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y))), {1, 0, 1}, "the sign");
}

// A world-space canvas is sized in canvas units and scaled down to metres: its
// texts are laid out and rasterised in canvas units, so the glyphs keep their
// shapes (laid out in metres every glyph was a pixel wide, drawn a metre wide).
TEST_F(UiRender, WorldSpaceTextKeepsItsGlyphs) {
  auto* cam = MakeCamera({0, 0, -2.5f}, {0, 0, 0});
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::black();
  auto* go = GameObject::Create("Sign", nullptr, true);
  go->AddComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
  go->rectTransform()->sizeDelta({200, 100});  // 2 x 1 m at a scale of 0.01
  go->transform()->localScale(glm::vec3(0.01f));
  go->transform()->position({0, 0, 0});
  auto* t = uitest::UiFixture::MakeRect(go->transform(), "Label", 0, 0, 200, 100)->AddComponent<ui::Text>();
  t->fontSize = 60;
  t->alignment = ui::TextAnchor::MiddleCenter;
  t->color(Color(1, 1, 0, 1));
  t->text("I I I");
  Texture2D shot = Frame();
  // The opposite corners of the 2 x 1 m sign are projected to get its pixel box. The minimum and
  // maximum below keep the ranges in order whichever corner comes out smaller.
  const glm::vec3 lo = cam->WorldToScreenPoint({-1, -0.5f, 0}), hi = cam->WorldToScreenPoint({1, 0.5f, 0});
  const int x0 = static_cast<int>(std::min(lo.x, hi.x)), x1 = static_cast<int>(std::max(lo.x, hi.x));
  const int y0 = static_cast<int>(std::min(lo.y, hi.y)), y1 = static_cast<int>(std::max(lo.y, hi.y));
  ASSERT_GT(x1 - x0, 60) << "the sign fills a good part of the view";
  // Along the middle row: three strokes, so yellow and black alternate six times.
  const int row = (y0 + y1) / 2;
  int changes = 0;
  // Starts as not yellow, so each bar adds one change going in and one coming out: 3 * 2 = 6. Bars
  // run together would give fewer.
  bool was = false;
  for (int x = x0; x < x1; ++x) {
    const bool yellow = IsYellow(glm::vec3(shot.GetPixel(x, row)));
    if (yellow != was) ++changes;
    was = yellow;
  }
  EXPECT_EQ(changes, 6) << "three separate strokes across the middle row";
  const int ink = Count(shot, x0, y0, x1, y1, IsYellow);
  EXPECT_GT(ink, 20);
  // Glyphs stretched into blocks would fill much of the sign, so the ink must stay under a quarter
  // of its area.
  EXPECT_LT(ink, (x1 - x0) * (y1 - y0) / 4) << "thin strokes, not boxes";
}

TEST_F(UiRender, TextureThatDoesNotDecodeDrawsMagentaWithOneError) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir / "textures");
  testsupport::WriteFile(dir / "textures" / "broken.png", "not a picture at all");
  // Unlike in the sprite test, the root stays here until both frames are drawn: the material holds
  // only the texture's name, and the file is needed when the box is drawn.
  Assets::SetRoot(dir.path());
  auto* cam = MakeCamera({0, 0, -3}, {0, 0, 0});
  cam->clearFlags = CameraClearFlags::SolidColor;
  // White, so the tint leaves the placeholder's magenta as it is.
  auto* m = MakeMaterial("Broken", {1, 1, 1, 1});
  m->lit = false;
  m->mainTexture = "broken";
  MakeBox("Box", {0, 0, 0}, glm::vec3(1.0f), m);
  LogCapture cap;
  Texture2D shot = Frame();
  // The second frame shows that the failure is remembered: the broken file must not be reported
  // again each time the box is drawn.
  Frame();
  Assets::SetRoot(KELVOR_ASSET_DIR);
  glm::vec3 c(shot.GetPixel(80, 60));
  EXPECT_GT(c.r, 0.9f);
  EXPECT_LT(c.g, 0.1f);
  EXPECT_GT(c.b, 0.9f);
  EXPECT_EQ(cap.Count(LogType::Error), 1);
  EXPECT_TRUE(cap.Contains(LogType::Error, "broken.png does not decode"));
}

}  // namespace

// Stands outside the unnamed namespace, whose names can still be used in the rest of the same
// source file.
KELVOR_REGISTER(Fader) {}
