// The small camera pieces: the billboard facing the main camera, the
// orthographic camera sized to a resolution, per-layer cull distances.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "machines/Cameras/CameraHelpers.h"
#include "machines_fixture.h"

using engine::Camera;
using engine::GameObject;
using engine::Runtime;

namespace {

using CameraHelpersTest = MachinesTest;

// The facing is expected to follow the camera frame by frame while isUseFace is set, with the
// height difference counted at half. One board goes through all the cases, so each check starts
// from the facing the previous one left.
TEST_F(CameraHelpersTest, FaceCameraTurnsToTheMainCameraWithWeightedHeightAndKeepsFacingWithNoDirection) {
  auto* camObj = GameObject::Create("Main Camera");
  camObj->tag("MainCamera");
  camObj->AddComponent<Camera>();
  camObj->transform()->position({10, 20, 0});
  auto* board = GameObject::Create("Board")->AddComponent<FaceCamera>();
  board->transform()->position({0, 0, 0});
  Runtime::Step();
  // d = (10, 0.5 * 20, 0) = (10, 10, 0): 45 degrees up toward +x.
  glm::vec3 f = board->transform()->forward();
  // With the full height the direction would be (10, 20, 0), about 63 degrees up, so this check
  // fails if the weight is lost.
  EXPECT_NEAR(glm::length(f - glm::normalize(glm::vec3(10, 10, 0))), 0.0f, 1e-4f);

  // The camera on the object: no direction, the facing stays.
  camObj->transform()->position({0, 0, 0});
  // Camera and board now share a position, so the difference is a zero vector that cannot be
  // normalized. The last valid facing has to survive.
  Runtime::Step();
  EXPECT_NEAR(glm::length(board->transform()->forward() - f), 0.0f, 1e-4f);

  // Turned off: the object no longer follows.
  board->isUseFace = false;
  camObj->transform()->position({0, 0, -5});
  Runtime::Step();
  EXPECT_NEAR(glm::length(board->transform()->forward() - f), 0.0f, 1e-4f);
  board->isUseFace = true;
  Runtime::Step();
  // The camera is level with the board here, so the height weight has no part and the direction is
  // plain -z.
  EXPECT_NEAR(glm::length(board->transform()->forward() - glm::vec3(0, 0, -1)), 0.0f, 1e-4f);
}

TEST_F(CameraHelpersTest, OrthoCameraSetterSizesAndPlacesTheCamera) {
  struct Case {
    int w, h;
    float size;
    glm::vec3 pos;
  };
  // The orthographic size is half the height and the position is half the width and height at z
  // -1500. For 1920 by 1080 that gives 540 and (960, 540), which makes one world unit one pixel
  // with the origin at the lower left corner.
  for (const Case& c : {Case{1024, 768, 384, {512, 384, -1500}}, Case{1920, 1080, 540, {960, 540, -1500}}}) {
    auto* g = GameObject::Create("UiCamera");
    auto* cam = g->AddComponent<Camera>();
    auto* s = g->AddComponent<OrthoCameraSetter>();
    // The first case leaves the setter untouched, which also checks that 1024 by 768 is its
    // default.
    if (c.w != 1024) {
      s->targetWidth = c.w;
      s->targetHeight = c.h;
    }
    // The target size is set after the component was added, so the setter has to read it during
    // this frame and not at the moment it is added.
    Runtime::Step();
    EXPECT_TRUE(cam->orthographic);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 10000.0f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, c.size);
    EXPECT_NEAR(glm::length(g->transform()->position() - c.pos), 0.0f, 1e-3f);
    EXPECT_EQ(s->camera.get(), cam);
    // screenSize is static and shared by all setters. The camera of the first case is still in the
    // scene on the second pass, and the value is that of the newer setter.
    EXPECT_EQ(OrthoCameraSetter::screenSize(), glm::vec2(c.w, c.h));
  }
  // No camera on the object: one error naming it, the object is still placed.
  engine::LogCapture cap;
  auto* g = GameObject::Create("NoCam");
  g->AddComponent<OrthoCameraSetter>();
  Runtime::Step();
  EXPECT_TRUE(cap.Contains("OrthoCameraSetter: no Camera on \"NoCam\""));
  EXPECT_NEAR(glm::length(g->transform()->position() - glm::vec3(512, 384, -1500)), 0.0f, 1e-3f);
}

// Three entries stand for the kinds of input: 300 and 50 are real distances at both ends of the
// array, -1 is an unset one. Entry 5 is left alone to show the default.
TEST_F(CameraHelpersTest, CullDistancesApplyAtStartAndEditingToolsFillFromTheFarPlane) {
  auto* g = GameObject::Create("Main Camera");
  auto* cam = g->AddComponent<Camera>();
  cam->farClipPlane = 900.0f;
  auto* cull = g->AddComponent<CameraCullByDistanceWithLayer>();
  cull->cullDistance[0] = 300.0f;
  cull->cullDistance[8] = -1.0f;
  cull->cullDistance[31] = 50.0f;
  Runtime::Step();
  // The size is asserted first because the next lines index up to 31.
  ASSERT_EQ(cam->layerCullDistances.size(), 32u);
  EXPECT_FLOAT_EQ(cam->layerCullDistances[0], 300.0f);
  EXPECT_FLOAT_EQ(cam->layerCullDistances[31], 50.0f);

  // -1 at entry 8 and the untouched entry 5 take the far plane's 900, while 300 at entry 0 is a
  // chosen value and stays.
  cull->FreashData();  // only entries of 0 or less
  EXPECT_FLOAT_EQ(cull->cullDistance[0], 300.0f);
  EXPECT_FLOAT_EQ(cull->cullDistance[8], 900.0f);
  EXPECT_FLOAT_EQ(cull->cullDistance[5], 900.0f);
  EXPECT_EQ(cull->layerName[0], engine::LayerMask::LayerToName(0));
  // Unlike the call above, this one overwrites chosen distances too: 300 and 50 both become 900.
  cull->DefaultData();  // every entry
  EXPECT_FLOAT_EQ(cull->cullDistance[0], 900.0f);
  EXPECT_FLOAT_EQ(cull->cullDistance[31], 900.0f);

  engine::LogCapture cap;
  auto* bare = GameObject::Create("Bare")->AddComponent<CameraCullByDistanceWithLayer>();
  // Applying at start logs the first error during this frame and the direct call below logs the
  // second. Both must return without touching the absent camera.
  Runtime::Step();
  bare->DefaultData();
  EXPECT_TRUE(cap.Contains("CameraCullByDistanceWithLayer.ApplyConfugration: no Camera on \"Bare\""));
  EXPECT_TRUE(cap.Contains("CameraCullByDistanceWithLayer.DefaultData: no Camera on \"Bare\""));
}

}  // namespace
