// The truck template drawn with its model: no placeholder anywhere, the cab
// and the tank in their paint, and the arm moving with its joint item.
#include <filesystem>
#include <fstream>

#include "engine/render/RenderFixture.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Resources.h"
#include "machines/JointItems/JointItem.h"

using namespace engine;

namespace {

struct ModelRenderTest : RenderTest {
  static constexpr int kW = 320, kH = 240;
  // Steps the runtime one frame so that the camera draws into the target, then reads the target
  // back. A failed read is reported here and gives a default texture, so the caller has to check
  // the size before it trusts any pixel.
  Texture2D Shot(Camera* cam, RenderTexture& target, const char* name) {
    Runtime::Step();
    auto img = Graphics::ReadRenderTexture(target);
    EXPECT_TRUE(img.has_value());
    // KELVOR_TEST_SHOTS=<folder> keeps the picture to look at.
    if (const char* dir = std::getenv("KELVOR_TEST_SHOTS"); dir && img) {
      auto png = img->EncodeToPNG();
      std::ofstream(std::filesystem::path(dir) / (std::string(name) + ".png"), std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    return img ? std::move(*img) : Texture2D();
  }
};

TEST_F(ModelRenderTest, TheTruckTemplateShowsItsModelAndTheArmMovesWithItsJointItem) {
  LayerMask::SetLayerName(8, "Ground");
  RenderTexture target(kW, kH);
  auto* cam = MakeCamera({7.0f, 4.5f, 10.0f}, {0, 1.2f, 0.5f});
  cam->fieldOfView = 45.0f;
  cam->targetTexture = &target;
  MakeBox("Ground", {0, -0.05f, 0}, {60, 0.1f, 60}, MakeMaterial("Grey", {0.55f, 0.56f, 0.55f, 1}))->layer(8);
  auto* sun = GameObject::Create("Sun");
  sun->transform()->forward(glm::normalize(glm::vec3(-0.4f, -1.0f, -0.3f)));
  sun->AddComponent<Light>();
  LogCapture cap;
  GameObject* truck = Instantiate(Resources::LoadTemplate("Bus/car1"));
  ASSERT_TRUE(truck);

  Texture2D img = Shot(cam, target, "Truck");
  ASSERT_EQ(img.width(), kW);
  int magenta = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      glm::vec3 c = glm::vec3(img.GetPixel(x, y));
      // The comparison adds 1 or 0. A pixel of (1, 0, 1) is counted, while white (1, 1, 1) is not,
      // because its green is above 0.3.
      magenta += c.r > 0.8f && c.b > 0.8f && c.g < 0.3f;
    }
  EXPECT_EQ(magenta, 0) << "a placeholder is drawn";
  // The world point goes through the camera that took the picture, so the sampled pixel still lies
  // on the tank if the camera is placed elsewhere on this side. Channels are compared with each
  // other and not with an exact colour, which leaves room for shading.
  glm::vec3 tank = Rgb(img, cam->WorldToScreenPoint({1.2f, 1.8f, -1.0f}));
  EXPECT_GT(tank.g, tank.r + 0.1f) << "the tank's side is green";
  EXPECT_GT(tank.g, tank.b + 0.05f);
  glm::vec3 cabSide = Rgb(img, cam->WorldToScreenPoint({1.2f, 1.2f, 2.4f}));
  EXPECT_GT(cabSide.r, 0.5f) << "the cab is white";
  EXPECT_NEAR(cabSide.r, cabSide.b, 0.15f);

  // The joint item raises the arm up and back over the cab: the orange grip
  // leaves its rest place and shows up above the cab's front.
  engine::Transform* holder = truck->transform()->Find("ArmMount/ArmRoot/Holder");
  ASSERT_TRUE(holder);
  // Taken by value before the arm moves, since both pictures are sampled at this place later.
  glm::vec3 rest = holder->position();
  // Added along the world's axes and not turned with the holder. The same offset serves the raised
  // arm because the arm swings up and back, which leaves x alone.
  glm::vec3 grip(0.55f, 0.0f, 0.0f);
  glm::vec3 before = Rgb(img, cam->WorldToScreenPoint(rest + grip));
  EXPECT_GT(before.r, before.b + 0.3f) << "the orange grip is at the holder";
  auto* arm = truck->transform()->Find("ArmMount/ArmRoot")->gameObject()->GetComponent<JointItems::JointItem>();
  ASSERT_TRUE(arm);
  // The holder's position is read straight after this call with no step between, so the joint must
  // have moved by the time it returns.
  arm->SetPercentValue(100.0f, true);
  glm::vec3 up = holder->position();
  EXPECT_GT(up.y, 2.0f) << "raised";
  EXPECT_LT(up.z, rest.z - 0.5f) << "and back towards the cab";
  Texture2D raised = Shot(cam, target, "TruckArmRaised");
  glm::vec3 after = Rgb(raised, cam->WorldToScreenPoint(rest + grip));
  EXPECT_GT(glm::distance(before, after), 0.2f);
  glm::vec3 lifted = Rgb(raised, cam->WorldToScreenPoint(up + grip));
  EXPECT_GT(lifted.r, lifted.b + 0.3f) << "the grip is drawn where the joint item took it";
  EXPECT_EQ(cap.Count(LogType::Error), 0);
}

}  // namespace
