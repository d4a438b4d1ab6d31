// The 3D renderer: a known scene's colours, shadow and sky; an orthographic
// camera into a render texture; viewports and culling masks; placeholders.
#include <gmock/gmock.h>

#include "RenderFixture.h"
#include "engine/render/DevOverlay.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

using namespace engine;

// Under the address sanitizer: Mesa's software rasteriser keeps allocations of
// its shader compiler until the process ends, which the leak check would
// report as ours. Only this test program is exempt; the sanitizer's other
// checks stay on. (Without the sanitizer nothing calls this.)
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
  return "detect_leaks=0";
}

namespace {

// Compares each channel on its own. A failure is reported at these lines and not at the caller's,
// so the text in what is needed to tell which sample was wrong.
void Near(glm::vec3 got, glm::vec3 want, float tol, const char* what) {
  EXPECT_NEAR(got.r, want.r, tol) << what;
  EXPECT_NEAR(got.g, want.g, tol) << what;
  EXPECT_NEAR(got.b, want.b, tol) << what;
}

// A plain average of the channels, not weighted for the eye; it is used only to compare
// brightness.
float Luma(glm::vec3 c) { return (c.r + c.g + c.b) / 3.0f; }

TEST_F(RenderTest, RedBoxOnGreyGroundLitFromTheLeftCastsItsShadowToTheRight) {
  LayerMask::SetLayerName(8, "Ground");
  auto* cam = MakeCamera({0, 2.5f, -6}, {0, 0.5f, 0});
  auto* red = MakeMaterial("Red", {0.9f, 0.1f, 0.1f, 1});
  auto* grey = MakeMaterial("Grey", {0.6f, 0.6f, 0.6f, 1});
  // The box is 1 high with its centre at 0.5, and the ground is 0.1 thick with its centre at
  // -0.05, so both meet at y = 0 and the shadow starts right at the foot of the box.
  MakeBox("Box", {0, 0.5f, 0}, glm::vec3(1.0f), red);
  MakeBox("Ground", {0, -0.05f, 0}, {40, 0.1f, 40}, grey)->layer(8);
  auto* sunGo = GameObject::Create("Sun");
  // The light moves one unit right for each unit it falls, so the box's top edge at x = 0.5 and
  // height 1 throws its shadow out to x = 1.5. The sample at x = 1.0 lies inside that: followed
  // back towards the light, it meets the box's side at height 0.5.
  sunGo->transform()->forward(glm::normalize(glm::vec3(1, -1, 0.2f)));  // travelling right and down
  sunGo->AddComponent<Light>();

  Texture2D img = Frame();
  ASSERT_EQ(img.width(), kWidth);
  glm::vec3 centre = Rgb(img, cam->WorldToScreenPoint({0, 0.5f, 0}));
  EXPECT_GT(centre.r, 0.3f);
  EXPECT_LT(centre.g, 0.15f);
  EXPECT_LT(centre.b, 0.15f);
  // Pixel rows count from the bottom: row 8 is ground in front of the box, and kHeight - 3 is near
  // the top edge, in the sky.
  glm::vec3 ground = Rgb(img, kWidth / 2, 8);
  EXPECT_NEAR(ground.r, ground.g, 0.06f);  // grey, a little blue from the sky's ambient light
  EXPECT_NEAR(ground.g, ground.b, 0.06f);
  EXPECT_GT(Luma(ground), 0.3f);
  glm::vec3 sky = Rgb(img, kWidth / 2, kHeight - 3);
  EXPECT_GT(sky.b, sky.r + 0.1f) << "the sky is blue above";
  // The shadow lies on the right of the box, the ground on its left is lit.
  glm::vec3 right = Rgb(img, cam->WorldToScreenPoint({1.0f, 0.0f, -0.3f}));
  glm::vec3 left = Rgb(img, cam->WorldToScreenPoint({-1.0f, 0.0f, -0.3f}));
  // Compared with the matching spot on the other side, not with a fixed value, so the check does
  // not hang on the exact strength of sun and ambient light.
  EXPECT_LT(Luma(right), Luma(left) - 0.15f) << "right " << Luma(right) << " left " << Luma(left);
  EXPECT_GE(Graphics::stats().drawCalls, 3);
  EXPECT_TRUE(engine::FindObjectOfType<MeshRenderer>()->isVisible());
}

TEST_F(RenderTest, OrthographicCameraDrawsIntoItsRenderTexture) {
  RenderTexture target(64, 64);
  auto* cam = MakeCamera({0, 0, -50}, {0, 0, 0});
  cam->orthographic = true;
  cam->orthographicSize = 1.0f;  // 2 units over 64 pixels
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color(0, 0, 1, 1);
  cam->targetTexture = &target;
  auto* green = MakeMaterial("Green", {0, 1, 0, 1});
  // Unlit, so the material's colour arrives unchanged and can be checked with a tight tolerance.
  // The other tests that compare exact colours do the same.
  green->lit = false;
  MakeBox("Box", {0, 0, 0}, glm::vec3(1.0f), green);
  // Steps directly instead of through Frame, because the picture of interest is in the target and
  // not on the screen.
  Runtime::Step();
  auto tex = Graphics::ReadRenderTexture(target);
  ASSERT_TRUE(tex.has_value());
  ASSERT_EQ(tex->width(), 64);
  Near(Rgb(*tex, 32, 32), {0, 1, 0}, 0.02f, "centre");
  // A unit box is 32 pixels wide whatever its distance: edges at 16 and 48.
  Near(Rgb(*tex, 18, 32), {0, 1, 0}, 0.02f, "inside the left edge");
  // The left edge is at pixel 16, so 13 is three pixels outside it and must show the clear colour.
  Near(Rgb(*tex, 13, 32), {0, 0, 1}, 0.02f, "outside the left edge");
  Near(Rgb(*tex, 50, 50), {0, 0, 1}, 0.02f, "corner");
  // The screen itself has no camera: it stays black.
  Near(glm::vec3(Graphics::ReadScreen()->GetPixel(80, 60)), {0, 0, 0}, 0.01f, "screen");
}

TEST_F(RenderTest, ViewportRectsDepthOrderAndCullingMasks) {
  auto* left = MakeCamera({0, 0, -5}, {0, 0, 0});
  left->rect = {0.0f, 0.0f, 0.5f, 1.0f};
  left->clearFlags = CameraClearFlags::SolidColor;
  left->backgroundColor = Color(1, 0, 0, 1);
  // Every layer but 9. Both cameras stand at the same place, so the box showing at x = 120 and
  // missing at x = 40, the centres of the two 80 pixel halves, can only come from this mask.
  left->cullingMask = ~(1 << 9);
  auto* right = MakeCamera({0, 0, -5}, {0, 0, 0});
  right->rect = {0.5f, 0.0f, 0.5f, 1.0f};
  right->clearFlags = CameraClearFlags::SolidColor;
  right->backgroundColor = Color(0, 0, 1, 1);
  auto* white = MakeMaterial("White", {1, 1, 1, 1});
  white->lit = false;
  MakeBox("Hidden on the left", {0, 0, 0}, glm::vec3(0.5f), white)->layer(9);
  Texture2D img = Frame();
  Near(Rgb(img, 5, 60), {1, 0, 0}, 0.02f, "left viewport");
  Near(Rgb(img, 155, 60), {0, 0, 1}, 0.02f, "right viewport");
  Near(Rgb(img, 40, 60), {1, 0, 0}, 0.02f, "left centre: layer 9 culled");
  Near(Rgb(img, 120, 60), {1, 1, 1}, 0.02f, "right centre: the box");
  // Per-layer distance: layer 9 is drawn no farther than 3 m (the box is 5 m away).
  right->layerCullDistances.assign(32, 0.0f);
  // The list is filled to 32 entries first, one per layer, since index 9 must exist before it is
  // written. The box's front face is 4.75 m away, well past the 3 m allowed.
  right->layerCullDistances[9] = 3.0f;
  img = Frame();
  Near(Rgb(img, 120, 60), {0, 0, 1}, 0.02f, "right centre: beyond its layer's distance");
  // A camera over the whole screen at a higher depth draws last.
  auto* top = MakeCamera({0, 0, -5}, {0, 0, 0});
  top->depth = 5;
  top->clearFlags = CameraClearFlags::SolidColor;
  top->backgroundColor = Color(0, 1, 0, 1);
  // With no layer to draw, this camera contributes only its clear colour. Green at a pixel of the
  // right viewport therefore shows that its clear came after the other cameras' drawing.
  top->cullingMask = 0;
  img = Frame();
  Near(Rgb(img, 120, 60), {0, 1, 0}, 0.02f, "depth 5 over all");
}

TEST_F(RenderTest, FogBlendsDistantSurfacesIntoTheFogColour) {
  auto& rs = RenderSettings::current();
  rs.fog = true;
  // Yellow has no blue and the boxes have nothing else, so the blue channel shows directly how
  // much of the surface is left under the fog.
  rs.fogColor = Color(1, 1, 0, 1);
  rs.fogStartDistance = 1;
  rs.fogEndDistance = 20;
  auto* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
  cam->clearFlags = CameraClearFlags::SolidColor;
  auto* blue = MakeMaterial("Blue", {0, 0, 1, 1});
  blue->lit = false;
  // The near box's front face is 4.5 m from the camera; on a straight ramp from 1 to 20 that is
  // 3.5 / 19, about 0.18 fog, which leaves some 0.82 blue. The far box's face is 80 m ahead, four
  // times the end distance, so nothing but fog colour may remain.
  MakeBox("Near", {-1, 0, 0}, glm::vec3(1.0f), blue);
  MakeBox("Far", {30, 0, 80}, glm::vec3(10.0f), blue);
  Texture2D img = Frame();
  glm::vec3 nearPx = Rgb(img, cam->WorldToScreenPoint({-1, 0, -0.5f}));
  glm::vec3 farPx = Rgb(img, cam->WorldToScreenPoint({30, 0, 75}));
  EXPECT_GT(nearPx.b, 0.6f);
  Near(farPx, {1, 1, 0}, 0.05f, "past the fog's end");
}

TEST_F(RenderTest, MissingMaterialAndBadMeshDrawPlaceholdersWithOneError) {
  auto* cam = MakeCamera({0, 0, -4}, {0, 0, 0});
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::black();
  auto* none = MakeBox("No material", {0, 0, 0}, glm::vec3(1.0f), nullptr);
  auto* bad = GameObject::Create("Bad mesh");
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}};
  // Index 7 points past the two vertices, so this mesh must be turned down before drawing. The box
  // above has a good mesh and lacks only its material.
  mesh->SetTriangles({0, 1, 7});
  mesh->RecalculateBounds();
  bad->AddComponent<MeshFilter>()->sharedMesh(mesh);
  bad->AddComponent<MeshRenderer>();
  LogCapture cap;
  Texture2D img = Frame();
  // Drawn a second time only to show that the error is not repeated every frame: the count of 1
  // below covers both frames and both objects.
  Frame();
  glm::vec3 c = Rgb(img, cam->WorldToScreenPoint(none->transform()->position()));
  EXPECT_GT(c.r, 0.2f);
  EXPECT_LT(c.g, 0.05f);
  EXPECT_NEAR(c.r, c.b, 0.02f) << "magenta";
  EXPECT_EQ(cap.Count(LogType::Error), 1);
  EXPECT_TRUE(cap.Contains(LogType::Error, "cannot be drawn"));
}

TEST_F(RenderTest, MeshEditsAreUploadedAgain) {
  auto* cam = MakeCamera({0, 0, -4}, {0, 0, 0});
  cam->clearFlags = CameraClearFlags::SolidColor;
  auto* white = MakeMaterial("White", {1, 1, 1, 1});
  white->lit = false;
  cam->backgroundColor = Color::black();
  auto* go = MakeBox("Box", {0, 0, 0}, glm::vec3(0.2f), white);
  // This frame has to come before the edit: it makes the renderer take up the small mesh, so that
  // the later frame tests an update and not a first upload.
  Texture2D before = Frame();
  Near(Rgb(before, 30, 60), {0, 0, 0}, 0.02f, "small box: background at the side");
  Mesh& m = go->GetComponent<MeshFilter>()->mesh();
  // The vertices are written in place through a plain reference, so MarkChanged has to report the
  // edit. The box grows from 0.2 to 4 units, and the bounds are worked out again to match its new
  // size.
  for (auto& v : m.vertices) v *= 20.0f;
  m.MarkChanged();
  m.RecalculateBounds();
  Texture2D after = Frame();
  Near(Rgb(after, 30, 60), {1, 1, 1}, 0.02f, "grown box covers the side");
}

TEST_F(RenderTest, MovingAnObjectOrItsParentMovesItsDrawing) {
  auto* cam = MakeCamera({0, 0, -4}, {0, 0, 0});
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::black();
  auto* white = MakeMaterial("White", {1, 1, 1, 1});
  white->lit = false;
  auto* parent = GameObject::Create("Parent");
  auto* box = MakeBox("Box", {0, 0, 0}, glm::vec3(0.5f), white);
  box->transform()->SetParent(parent->transform(), false);
  // Two spots 2.4 apart, so that moving the parent by -2.4 carries the box exactly from one to the
  // other.
  const glm::vec3 right{1.2f, 0, 0}, left{-1.2f, 0, 0};
  // The first frame is drawn with the box still at the origin; the later ones must then pick up a
  // change of position, not just a starting position.
  EXPECT_LT(Rgb(Frame(), cam->WorldToScreenPoint(right)).r, 0.1f);
  box->transform()->localPosition(right);
  EXPECT_GT(Rgb(Frame(), cam->WorldToScreenPoint(right)).r, 0.9f);
  // Only the parent is touched. The box keeps its local 1.2 and ends at 1.2 - 2.4 = -1.2, so its
  // drawing must follow a change made higher up the hierarchy.
  parent->transform()->position({-2.4f, 0, 0});
  Texture2D img = Frame();
  EXPECT_LT(Rgb(img, cam->WorldToScreenPoint(right)).r, 0.1f);
  EXPECT_GT(Rgb(img, cam->WorldToScreenPoint(left)).r, 0.9f);
}

TEST_F(RenderTest, TransparentSurfacesWorldSpritesAndPointLights) {
  auto* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::black();
  RenderSettings::current().ambientLight = Color::black();
  // A white wall behind a half-transparent red pane (unlit both).
  auto* white = MakeMaterial("White", {1, 1, 1, 1});
  white->lit = false;
  MakeBox("Wall", {0, 0, 2}, {10, 10, 0.1f}, white);
  // Half red over the white wall gives red 0.5 + 0.5 = 1 and green and blue 0 + 0.5 = 0.5. That
  // only comes out if the wall is drawn before the pane.
  auto* glass = MakeMaterial("Glass", {1, 0, 0, 0.5f});
  glass->lit = false;
  glass->transparent = true;
  MakeBox("Pane", {-1.5f, 0, 0}, {1, 1, 0.1f}, glass);
  // A world sprite, tinted blue.
  auto sprite = ui::Sprite::Create("Dot", {100, 100}, 100);
  auto* sgo = GameObject::Create("Sprite");
  sgo->transform()->position({1.5f, 0, 0});
  auto* sr = sgo->AddComponent<SpriteRenderer>();
  // The renderer is given a plain pointer, so the local sprite has to stay alive until the last
  // frame of the test. At 100 pixels and 100 pixels per unit it is 1 m wide.
  sr->sprite = sprite.get();
  sr->color = Color(0, 0, 1, 1);
  // A lit grey box under a point light only (no sun, no ambient).
  auto* grey = MakeMaterial("Grey", {0.8f, 0.8f, 0.8f, 1});
  MakeBox("Lit", {0, -1.5f, 0}, {1, 0.5f, 1}, grey);
  Texture2D img = Frame();
  Near(Rgb(img, cam->WorldToScreenPoint({-1.5f, 0, 0})), {1, 0.5f, 0.5f}, 0.03f, "red over white at half");
  Near(Rgb(img, cam->WorldToScreenPoint({1.5f, 0, 0})), {0, 0, 1}, 0.02f, "the sprite");
  // A point on the front face, kept for both frames, so the only difference between the dark and
  // the bright reading is the lamp.
  const glm::vec3 boxFront = cam->WorldToScreenPoint({0, -1.5f, -0.5f});
  EXPECT_LT(Luma(Rgb(img, boxFront)), 0.02f) << "no light at all";
  auto* lamp = GameObject::Create("Lamp");
  lamp->transform()->position({0, -1.5f, -1.5f});
  auto* l = lamp->AddComponent<Light>();
  // Has to be set: a Light left as created shines as a sun, as the shadow test uses it. The lamp
  // stands 1 m in front of the box's face, inside its range of 5.
  l->type = LightType::Point;
  l->range = 5;
  img = Frame();
  EXPECT_GT(Luma(Rgb(img, boxFront)), 0.2f) << "lit by the point light";
}

TEST_F(RenderTest, RawImageShowsACamerasRenderTexture) {
  RenderTexture target(32, 32);
  auto* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color(0, 1, 0, 1);
  cam->targetTexture = &target;
  auto* canvas = GameObject::Create("Canvas", nullptr, true);
  canvas->AddComponent<ui::Canvas>()->Fit();
  auto* raw = GameObject::Create("Map", nullptr, true);
  raw->transform()->SetParent(canvas->transform(), false);
  raw->rectTransform()->sizeDelta({40, 40});
  // The same texture is the camera's target and the image's source, so within one frame the camera
  // must draw before the canvas does.
  raw->AddComponent<ui::RawImage>()->texture = &target;
  Texture2D img = Frame();
  // The image is 40 x 40 in the middle of a 160 x 120 screen and covers x 60 to 100 and y 40 to
  // 80. The camera draws only into its target, so the rest of the screen stays black.
  Near(Rgb(img, 80, 60), {0, 1, 0}, 0.02f, "the camera's picture in the middle");
  Near(Rgb(img, 10, 10), {0, 0, 0}, 0.02f, "nothing else");
}

#ifndef NDEBUG
TEST_F(RenderTest, DeveloperOverlayDrawsOverTheFrameWhenShown) {
  auto* cam = MakeCamera({0, 0, -4}, {0, 0, 0});
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::black();
  ASSERT_TRUE(DevOverlay::Install());
  // Counts pixels that are not black in the upper left quarter, as rows run upwards from the
  // bottom. The sum is formed before the comparison, so each pixel adds 0 or 1.
  auto lit = [](const Texture2D& t) {
    int n = 0;
    for (int y = kHeight / 2; y < kHeight; ++y)
      for (int x = 0; x < kWidth / 2; ++x) n += t.GetPixel(x, y).r + t.GetPixel(x, y).g + t.GetPixel(x, y).b > 0.1f;
    return n;
  };
  EXPECT_EQ(lit(Frame()), 0);
  DevOverlay::visible(true);
  // The first frame after switching on is drawn but not counted; the count comes from the one
  // after it.
  Frame();
  EXPECT_GT(lit(Frame()), 200);
  // Taken down inside the test body, while the window and its GL context still exist; TearDown
  // closes them afterwards.
  DevOverlay::Uninstall();
}
#endif

}  // namespace
