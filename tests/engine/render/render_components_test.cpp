// The drawing components headless (no GL): camera maths and the main camera,
// materials by property name, scene data; the window that cannot be made;
// the shader that does not compile.
#include <cstdlib>
#include <string>

#include "RenderFixture.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/RichText.h"
#include "engine/runtime/ObjectData.h"
#include "engine/ui/Screen.h"

using namespace engine;

namespace {

// Sets up the runtime without a window or the game's scenes, on a pretend screen of 200 x 100
// pixels. The pixel numbers in the camera test all follow from that size: the centre is (100, 50).
// The resolution is global state, so TearDown resets it for the tests that run later in the same
// process.
struct Headless : ::testing::Test {
  void SetUp() override {
    RuntimeOptions o;
    o.loadBuildList = false;
    Runtime::Init(std::move(o));
    Screen::SetResolution(200, 100);
  }
  void TearDown() override {
    Runtime::Shutdown();
    Screen::Reset();
  }
  // The rotation is left alone, so these cameras look along +z. The tag is optional because the
  // main camera search goes by tag and needs cameras both with and without it.
  static Camera* Cam(const char* name, glm::vec3 pos, bool main) {
    auto* go = GameObject::Create(name);
    if (main) go->tag("MainCamera");
    go->transform()->position(pos);
    return go->AddComponent<Camera>();
  }
};

TEST_F(Headless, CameraProjectsAndUnprojectsScreenPoints) {
  // From z = -10 the point (1, 2, 0) is exactly 10 units ahead, which is the z the projection must
  // report beside the pixel (100, 50).
  auto* cam = Cam("Cam", {1, 2, -10}, true);
  // Straight ahead is the centre of the screen, at its distance.
  glm::vec3 s = cam->WorldToScreenPoint({1, 2, 0});
  EXPECT_NEAR(s.x, 100, 1e-3);
  EXPECT_NEAR(s.y, 50, 1e-3);
  EXPECT_NEAR(s.z, 10, 1e-4);
  // Right is +x on screen, up is +y.
  EXPECT_GT(cam->WorldToScreenPoint({3, 2, 0}).x, 100);
  EXPECT_GT(cam->WorldToScreenPoint({1, 4, 0}).y, 50);
  // The way back works because a screen point carries its distance in z. The ray is given only x
  // and y, so it cannot return the point itself; a dot product of 1 shows that the point lies
  // along the ray.
  for (glm::vec3 p : {glm::vec3(3, 1, 5), glm::vec3(-2, 4, 20), glm::vec3(1, 2, 0.5f)}) {
    glm::vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
    EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
    Ray r = cam->ScreenPointToRay(glm::vec2(cam->WorldToScreenPoint(p)));
    glm::vec3 toP = glm::normalize(p - r.origin);
    EXPECT_NEAR(glm::dot(toP, r.direction), 1.0f, 1e-4f);
  }
  // Orthographic: the size is half the view height, whatever the distance.
  cam->orthographic = true;
  cam->orthographicSize = 5;
  // The camera is at y = 2 and sees 5 units up, so y = 7 is the top edge of the view, pixel 100.
  // The second point is 50 units farther off and must land on the same row.
  EXPECT_NEAR(cam->WorldToScreenPoint({1, 7, 0}).y, 100, 1e-3);
  EXPECT_NEAR(cam->WorldToScreenPoint({1, 7, 50}).y, 100, 1e-3);
  // A viewport rectangle: the right half of the screen.
  cam->rect = {0.5f, 0, 0.5f, 1};
  // The rectangle is x, y, width, height in pixels: 0.5 * 200 gives a start of 100 and a width of
  // 100. The middle of that half is 100 + 50 = 150, so projection has to include the viewport's
  // offset.
  EXPECT_EQ(cam->pixelRect(), glm::ivec4(100, 0, 100, 100));
  EXPECT_NEAR(cam->WorldToScreenPoint({1, 2, 0}).x, 150, 1e-3);
}

TEST_F(Headless, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  auto* side = Cam("Side", {0, 0, 0}, false);
  EXPECT_EQ(Camera::main(), nullptr);
  auto* a = Cam("A", {0, 0, 0}, true);
  auto* b = Cam("B", {0, 0, 0}, true);
  // The lower depth puts b ahead of a in drawing order, yet a must stay the main camera: depth
  // plays no part in that choice.
  b->depth = -1;
  EXPECT_EQ(Camera::main(), a);
  a->enabled(false);
  EXPECT_EQ(Camera::main(), b);
  // The disabled camera is left out of the list, so two of the three remain.
  auto all = Camera::allCameras();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], b) << "depth order";
  EXPECT_EQ(all[1], side);
}

TEST_F(Headless, ComponentsLoadFromSceneData) {
  // References go by object id: the renderer's "material": "m" has to end up as the Material
  // component on the object with that id. The results are read by index below, so the order of the
  // objects in this text matters.
  auto objs = BuildObjects(Json::parse(R"({"objects": [
    {"id": "m", "name": "Paint", "components": [{"type": "Material", "fields": {
      "color": [0.1, 0.2, 0.3, 1], "mainTexture": "Truck/body", "transparent": true, "lit": false}}]},
    {"id": "c", "name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {
      "orthographic": true, "orthographicSize": 540, "clearFlags": "SolidColor", "cullingMask": 5,
      "layerCullDistances": [0, 200], "rect": [0, 0, 0.5, 1]}}]},
    {"id": "l", "name": "Sun", "components": [{"type": "Light", "fields": {"type": "Directional", "shadows": "Soft"}}]},
    {"id": "r", "name": "Body", "components": [{"type": "MeshFilter"},
      {"type": "MeshRenderer", "fields": {"material": "m", "castShadows": false}}]},
    {"id": "s", "name": "Look", "components": [{"type": "SceneRenderSettings", "fields": {
      "settings": {"fog": true, "fogColor": "#808080", "fogEndDistance": 250}}}]}
  ]})"), BuildOptions{});
  ASSERT_EQ(objs.size(), 5u);
  auto* m = objs[0]->GetComponent<Material>();
  EXPECT_EQ(m->mainTexture, "Truck/body");
  EXPECT_TRUE(m->transparent);
  EXPECT_FALSE(m->lit);
  // Property names are mapped onto the material's plain fields: _TintColor reads the colour loaded
  // above, and _MainTex reaches mainTextureOffset. An unknown name changes nothing visible here
  // but leaves a warning.
  EXPECT_EQ(m->GetColor("_TintColor"), Color(0.1f, 0.2f, 0.3f, 1));
  m->SetTextureOffset("_MainTex", {0.5f, 0});
  EXPECT_EQ(m->mainTextureOffset, glm::vec2(0.5f, 0));
  LogCapture cap;
  m->SetColor("_Nope", Color::red());
  EXPECT_TRUE(cap.Contains(LogType::Warning, "has no property _Nope"));
  auto* cam = objs[1]->GetComponent<Camera>();
  EXPECT_TRUE(cam->orthographic);
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
  EXPECT_EQ(cam->cullingMask, 5);
  EXPECT_EQ(cam->layerCullDistances, (std::vector<float>{0, 200}));
  EXPECT_EQ(Camera::main(), cam);
  EXPECT_EQ(Light::sun(), objs[2]->GetComponent<Light>());
  EXPECT_EQ(Light::sun()->shadows, LightShadows::Soft);
  auto* r = objs[3]->GetComponent<MeshRenderer>();
  // With a single material set, slot 3 gets the same one as slot 0.
  EXPECT_EQ(r->MaterialFor(0), m);
  EXPECT_EQ(r->MaterialFor(3), m);
  EXPECT_FALSE(r->castShadows);
  EXPECT_TRUE(RenderSettings::current().fog);
  EXPECT_FLOAT_EQ(RenderSettings::current().fogEndDistance, 250);
  EXPECT_TRUE(GameObject::Create("x")->AddComponent("SpriteRenderer") != nullptr);
}

TEST(RichText, TagsGiveColourBoldAndSizeAndUnknownTagsStayText) {
  // The visible characters are a, b, c, d at indexes 0 to 3, followed by the three characters of
  // the unknown tag. Colour and bold nest, so c has both, and d is back to white once the colour
  // tag is closed. Orange has 165 of 255 in green, which is 0.647.
  auto chars = render::ParseRichText("a<color=orange>b<b>c</b></color><size=30>d</size><x>", true, Color::white(),
                                     false, false, 14);
  std::string text;
  for (auto& c : chars) text += static_cast<char>(c.codepoint);
  EXPECT_EQ(text, "abcd<x>");
  EXPECT_EQ(chars[0].color, Color::white());
  EXPECT_NEAR(chars[1].color.g, 0.647f, 0.01f);
  EXPECT_TRUE(chars[2].bold);
  EXPECT_FALSE(chars[1].bold);
  EXPECT_EQ(chars[3].size, 30);
  EXPECT_EQ(chars[3].color, Color::white());
  // Off, the tags are drawn as written; UTF-8 decodes, a broken byte reads U+FFFD.
  EXPECT_EQ(render::ParseRichText("<b>x</b>", false, Color::white(), false, false, 14).size(), 8u);
  // The first three bytes make one character: 0x4000 + 0x0E00 + 0x2D = 0x4E2D. The byte 0xFF can
  // never occur in UTF-8, so it becomes one replacement character.
  auto utf = render::ParseRichText("\xe4\xb8\xad\xff", true, Color::white(), false, false, 14);
  ASSERT_EQ(utf.size(), 2u);
  EXPECT_EQ(utf[0].codepoint, 0x4E2Du);
  EXPECT_EQ(utf[1].codepoint, 0xFFFDu);
}

TEST(WindowFailure, NoVideoSystemFailsWithOneLine) {
  const char* old = std::getenv("SDL_VIDEODRIVER");
  // Copied before setenv, because the pointer from getenv may no longer be valid after the
  // variable is changed. A variable that was not set is removed again at the end, not left as an
  // empty string.
  std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  LogCapture cap;
  WindowOptions o;
  o.hidden = true;
  EXPECT_FALSE(Window::Open(o));
  EXPECT_FALSE(Window::isOpen());
  EXPECT_EQ(cap.Count(LogType::Error), 1);
  EXPECT_TRUE(cap.Contains(LogType::Error, "running headless"));
  if (old) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_VIDEODRIVER");
}

TEST_F(RenderTest, ShaderThatDoesNotCompileOrLinkLogsItsInfoLog) {
  LogCapture cap;
  render::GlProgram p;
  // The undeclared name is used as a marker: finding it in the log shows that the driver's own
  // message was passed on.
  EXPECT_FALSE(p.Build("broken", "void main() { gl_Position = nonsense; }", "out vec4 c; void main() { c = vec4(1); }", ""));
  EXPECT_FALSE(p.valid());
  EXPECT_TRUE(cap.Contains(LogType::Error, "Shader \"broken\" (vertex) does not compile: "));
  EXPECT_TRUE(cap.Contains(LogType::Error, "nonsense"));
  // Cleared so that the link check below cannot be met by a message from the first build. The same
  // program object is used for both builds.
  cap.Clear();
  // Both stages compile, but the fragment stage has no main.
  EXPECT_FALSE(p.Build("unlinked", "void main() { gl_Position = vec4(0); }",
                       "out vec4 c; void notMain() { c = vec4(1); }", ""));
  EXPECT_TRUE(cap.Contains(LogType::Error, "Shader \"unlinked\" does not link"));
}

}  // namespace
