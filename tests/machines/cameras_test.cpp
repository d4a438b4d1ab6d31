// The follow-camera rig: angle damping the short way, fixed-offset axes,
// snapping, wall shortening, position damping, preset switches, overrides and
// the named views.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "machines/Cameras/SmoothFollow.h"
#include "machines_fixture.h"

using engine::GameObject;
using engine::Ref;
using engine::Runtime;
using engine::Transform;

namespace {

// The rig is a chain of three objects. The outer one takes the target's position and angles, the
// anchor's local position holds offset and distance, and the camera's own local position is left
// free for shaking.
struct CamerasTest : MachinesTest {
  void SetUp() override {
    MachinesTest::SetUp();
    targetObj = GameObject::Create("Target");
    auto* rigObj = GameObject::Create("Rig");
    anchor = GameObject::Create("AnchorPoint");
    anchor->transform()->SetParent(rigObj->transform(), false);
    cam = GameObject::Create("Camera");
    cam->transform()->SetParent(anchor->transform(), false);
    // The rig is given no references to the anchor or the camera, so both are already parented
    // under it when the component is added.
    rig = rigObj->AddComponent<SmoothFollow>();
    rig->target = Ref<Transform>(targetObj->transform());
    SmoothFollowData drive;
    drive.name = "Drive";
    drive.distance = 8.0f;
    drive.positionOffset = {0, 3, 0};
    drive.angleOffset = {10, 0, 0};
    // A copy of the first preset, so it keeps the 10 degree pitch and differs in name, distance
    // and offset.
    SmoothFollowData inside = drive;
    inside.name = "Inside";
    inside.distance = 0.0f;
    inside.positionOffset = {0, 1.5f, 0.5f};
    rig->cameraList = {drive, inside};
  }
  static constexpr float kDt = 1.0f / 60.0f;
  GameObject* targetObj = nullptr;
  GameObject* anchor = nullptr;
  GameObject* cam = nullptr;
  SmoothFollow* rig = nullptr;
};

// No frame runs in this test. The false argument asks for no smoothing, so the pose must be
// complete when the call returns.
TEST_F(CamerasTest, SnapPutsRigOnTargetAndCameraAtTheOffset) {
  targetObj->transform()->position({5, 0, 7});
  targetObj->transform()->eulerAngles({0, 90, 0});
  rig->ChangeCameraByName("Drive", false);
  EXPECT_NEAR(glm::length(rig->transform()->position() - glm::vec3(5, 0, 7)), 0.0f, 1e-4f);
  glm::vec3 e = rig->transform()->eulerAngles();
  // The rig's angles are the target's plus the preset's: yaw 90 from the target, pitch 10 from
  // angleOffset.
  EXPECT_NEAR(e.x, 10.0f, 1e-3f);
  EXPECT_NEAR(e.y, 90.0f, 1e-3f);
  // The distance goes backwards along the anchor's z: offset (0, 3, 0) with distance 8 gives (0,
  // 3, -8).
  EXPECT_NEAR(glm::length(anchor->transform()->localPosition() - glm::vec3(0, 3, -8)), 0.0f, 1e-5f);
  EXPECT_EQ(rig->now().name, "Drive");
  EXPECT_EQ(rig->now().singleTarget.get(), targetObj->transform());  // filled from the rig's target
  // After a switch by name the rig works on its own copy of the preset, so changes to now() do not
  // reach cameraList, and changes to cameraList need another switch to take effect.
  EXPECT_FALSE(rig->usesListEntry());
}

TEST_F(CamerasTest, AngleDampingTakesTheShortWayAndFixedOffsetAxes) {
  rig->ChangeCameraByName("Drive", false);
  Runtime::Step();  // a frame, so that the frame time is set
  auto& p = rig->now();
  p.angleOffset = {0, 0, 0};
  // The share closed per step is damping times frame time, so dividing 0.5 by the frame time gives
  // exactly half the way. From 350 to 10 the short way is +20, and half of it lands on 360.
  // wantAngle is not wrapped back to 0.
  p.rotationVec3Damping = {1, 0.5f / engine::Time::deltaTime(), 1};
  rig->wantAngle.y = 350.0f;
  targetObj->transform()->eulerAngles({0, 10, 0});
  rig->UpdateCamera(false);
  EXPECT_NEAR(rig->wantAngle.y, 360.0f, 1e-3f);  // not 180

  // Damping 0 on y: the fixed offset alone, at 3 × dt per step.
  p.rotationVec3Damping.y = 0.0f;
  p.angleOffset.y = 45.0f;
  rig->wantAngle.y = 0.0f;
  targetObj->transform()->eulerAngles({0, 200, 0});
  rig->UpdateCamera(false);
  // The target's yaw of 200 plays no part. At a frame time of 1/60 s the first step closes 5
  // percent of 45 degrees, which is 2.25.
  EXPECT_NEAR(rig->wantAngle.y, 45.0f * 3.0f * engine::Time::deltaTime(), 1e-3f);
  // The direct calls do not advance the clock, so every step uses the same frame time. After 300
  // steps of 5 percent the remaining gap is far below the tolerance.
  for (int i = 0; i < 300; ++i) rig->UpdateCamera(false);
  EXPECT_NEAR(rig->wantAngle.y, 45.0f, 0.01f);
}

TEST_F(CamerasTest, FollowDampingAndPositionDamping) {
  rig->ChangeCameraByName("Drive", false);
  targetObj->transform()->position({0, 0, 20});
  Runtime::Step();
  // Without position damping the rig is on the target at once, the camera's
  // offset lags behind and closes in.
  EXPECT_NEAR(glm::length(rig->transform()->position() - glm::vec3(0, 0, 20)), 0.0f, 1e-4f);
  // now() returns a reference, so this changes the live preset without a switch or a snap, and the
  // anchor has to travel from 8 to 12 by damping.
  rig->now().distance = 12.0f;
  Runtime::Step();
  // The anchor sits on the negative z side, so the sign is turned to get a distance.
  const float first = -anchor->transform()->localPosition().z;
  EXPECT_GT(first, 8.0f);
  EXPECT_LT(first, 12.0f);
  Runtime::RunFrames(120);
  EXPECT_NEAR(-anchor->transform()->localPosition().z, 12.0f, 0.01f);

  // Position damping (0, 0, 2): x and y at once, z closes in.
  rig->now().usePositionDamping = true;
  rig->now().positionDamping = {0, 0, 2};
  targetObj->transform()->position({3, 1, 40});
  Runtime::Step();
  // Position damping works along the target's own axes, so the rig is measured in the target's
  // space. The target jumped from z 20 to 40, which leaves the rig 20 behind; after one frame it
  // must still be more than 15 behind.
  glm::vec3 local = targetObj->transform()->InverseTransformPoint(rig->transform()->position());
  EXPECT_NEAR(local.x, 0.0f, 1e-4f);
  EXPECT_NEAR(local.y, 0.0f, 1e-4f);
  EXPECT_LT(local.z, -15.0f);
  Runtime::RunFrames(300);
  local = targetObj->transform()->InverseTransformPoint(rig->transform()->position());
  EXPECT_NEAR(local.z, 0.0f, 0.05f);
}

TEST_F(CamerasTest, WallShortensTheDistanceUntilTheLineIsClear) {
  // The wall settings go into the list entry before the switch, because the switch copies the
  // entry.
  rig->cameraList[0].isDetectWall = true;
  rig->cameraList[0].cullLayer = engine::Physics::AllLayers;
  // A zero offset makes the line to the camera start at the target's origin, so the expected
  // distance follows from the wall's position alone.
  rig->cameraList[0].positionOffset = {0, 0, 0};
  rig->ChangeCameraByName("Drive", false);
  auto* wall = GameObject::Create("Wall");
  wall->transform()->position({0, 0, -4.5f});
  wall->AddComponent<engine::BoxCollider>()->size({10, 10, 1});
  Runtime::Step();
  // The wall is 1 thick around z -4.5, so its near face is at -4. Along a line tilted by the
  // preset's 10 degrees that is 4 / cos 10, about 4.06, still within the tolerance.
  EXPECT_NEAR(rig->now().distance, 4.0f, 0.1f);  // the ray cast against boxes is good to a few cm
  wall->SetActive(false);
  Runtime::Step();
  Runtime::Step();
  // oldDistance keeps the preset's 8 while now().distance is shortened. Without it the shortened
  // value would be all that is left and the camera could not move back out.
  EXPECT_FLOAT_EQ(rig->now().distance, rig->oldDistance);
  EXPECT_FLOAT_EQ(rig->oldDistance, 8.0f);
}

TEST_F(CamerasTest, PresetSwitchesEventsAndUnknownNames) {
  int changes = 0;
  std::string last;
  // The listener captures locals by reference, so it must not be invoked after this test body has
  // ended. It reads the name from the preset that the event passes along.
  rig->OnChangeCamera.AddListener([&](Transform*, SmoothFollowData* d) {
    ++changes;
    last = d->name;
  });
  rig->ChangeCameraByName("Drive", false);
  rig->ChangeCameraByName("Inside", true);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(last, "Inside");
  engine::LogCapture cap;
  // An unknown name is logged and otherwise ignored: no event is raised and the view in use stays.
  rig->ChangeCameraByName("NoSuchView", true);
  EXPECT_TRUE(cap.Contains("没有这个名字的摄像头."));
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(rig->now().name, "Inside");
  // A target taken at the next switch.
  auto* other = GameObject::Create("Other");
  rig->ChangeTargetAtNext(other->transform());
  rig->ChangeCameraByName("Drive", true);
  EXPECT_EQ(rig->target.get(), other->transform());
}

TEST_F(CamerasTest, OverrideOfThePresetInUseChangesTheEntry) {
  rig->ChangeCameraByName("Drive", false);
  SmoothFollowData o = rig->cameraList[0];
  o.distance = 3.0f;
  o.useLineMove = true;
  o.lineMoveSpeed = {0, 1, 0};
  auto* anchorObj = GameObject::Create("Anchor2");
  // The preset is matched by name. From here on the rig works on the list entry itself and no
  // longer on a copy, and the given transform becomes that entry's target.
  rig->OverrideCamera(o, anchorObj->transform());
  EXPECT_TRUE(rig->usesListEntry());
  EXPECT_EQ(rig->cameraList[0].singleTarget.get(), anchorObj->transform());
  Runtime::Step();
  EXPECT_GT(rig->cameraList[0].positionOffset.y, 0.0f);  // the drift changed the entry itself
  SmoothFollowData none;
  none.name = "Nope";
  rig->OverrideCamera(none);  // no such preset: nothing
  // An unmatched name must not be appended as a new preset, so the list keeps its two entries.
  EXPECT_EQ(rig->cameraList.size(), 2u);
}

// Views come from two sources: direct calls, and anchor components on child objects that register
// themselves under targetName. The first transform stored under a name is kept.
TEST_F(CamerasTest, NamedViewsFirstAnchorWins) {
  auto* truck = GameObject::Create("Truck");
  auto* views = truck->AddComponent<SpecialCameraView>();
  auto* a1 = GameObject::Create("SeatA");
  a1->transform()->SetParent(truck->transform(), false);
  auto* a2 = GameObject::Create("SeatB");
  a2->transform()->SetParent(truck->transform(), false);
  a1->AddComponent<AdditionSpecialView>()->targetName = "FirstView";
  a2->AddComponent<AdditionSpecialView>()->targetName = "FirstView";
  // Reserves a name with no transform yet. It is added before the first frame, so it takes index
  // 0, ahead of what the anchors register.
  views->AddSpecialView("Collect", nullptr);
  Runtime::Step();
  // Three registrations give two entries, because the second FirstView does not add another one.
  ASSERT_EQ(views->specialViewList.size(), 2u);
  EXPECT_EQ(views->SetSpecialView("FirstView", true)->targetTransform.get(), a1->transform());
  // With true an entry without a transform counts as not found; with false the bare entry is
  // returned. The calls that dereference the result at once use names whose transform is filled.
  EXPECT_EQ(views->SetSpecialView("Collect", true), nullptr);
  EXPECT_NE(views->SetSpecialView("Collect", false), nullptr);
  views->AddSpecialView("Collect", a2->transform());  // fills the empty entry
  EXPECT_EQ(views->SetSpecialView("Collect", true)->targetTransform.get(), a2->transform());
  EXPECT_EQ(views->specialViewList[0].ToString(), "View Name : Collect Transform : SeatB");
  EXPECT_EQ(SpecialView{}.ToString(), "View Name :Empty Name Transform : Empty Transform");
}

TEST_F(CamerasTest, ShakeRunsOnceWhenThePresetAllowsItAndPutsTheCameraBack) {
  rig->ChangeCameraByName("Drive", false);  // useShake off
  // A preset without useShake turns the request down, so isShaking stays false.
  rig->ShakeCamera(0.5f, 1.0f, 10, 90.0f, false);
  EXPECT_FALSE(rig->isShaking);

  // The flag is set in the list entry, so the switch on the next line is needed to bring it into
  // the rig's working copy.
  rig->cameraList[0].useShake = true;
  rig->ChangeCameraByName("Drive", false);
  engine::LogCapture cap;
  rig->ShakeCamera(0.5f, 1.0f, 10, 90.0f, false);
  EXPECT_TRUE(rig->isShaking);
  EXPECT_TRUE(cap.Contains("Shake"));
  Runtime::RunFrames(6);
  EXPECT_GT(glm::length(cam->transform()->localPosition()), 1e-4f);  // shaking
  // If this 5 s shake were accepted, the camera would still be shaking when the wait below ends.
  // The first one has run about 0.7 s by then, past its 0.5 s.
  rig->ShakeCamera(5.0f, 1.0f, 10, 90.0f, false);                   // ignored while one runs
  Runtime::RunSeconds(0.6);
  EXPECT_FALSE(rig->isShaking);
  // An exact comparison: the local position has to be put back, not left near zero, or repeated
  // shakes would add up to a drift.
  EXPECT_EQ(cam->transform()->localPosition(), glm::vec3(0.0f));
  // A new shake may start once the first is over.
  rig->ShakeCamera(0.2f, 1.0f, 10, 90.0f, false);
  EXPECT_TRUE(rig->isShaking);
}

}  // namespace
