// The screen's orientation and auto-rotation against the simulated device.
#include <gtest/gtest.h>

#include "engine/platform/ScreenRotation.h"

using engine::DeviceOrientation;
using engine::ScreenOrientation;
using engine::ScreenRotation;

namespace {
// Drives ScreenRotation through simulated device reports and checks which orientation the screen
// ends up with. That state is static and shared by the whole process, so the fixture resets it
// before and after each test. A report turns the screen only while auto-rotation is on and the
// reported position is permitted.
struct Rotation : ::testing::Test {
  void SetUp() override { ScreenRotation::Reset(); }
  void TearDown() override { ScreenRotation::Reset(); }
};
}  // namespace

TEST_F(Rotation, ADesktopWindowIsLandscapeAndAutoRotatesBetweenTheLandscapes) {
  EXPECT_EQ(ScreenRotation::orientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_TRUE(ScreenRotation::autoRotating());
  EXPECT_TRUE(ScreenRotation::autorotateToLandscapeLeft());
  EXPECT_TRUE(ScreenRotation::autorotateToLandscapeRight());
  EXPECT_FALSE(ScreenRotation::autorotateToPortrait());
  ScreenRotation::deviceOrientation(DeviceOrientation::LandscapeRight);
  EXPECT_EQ(ScreenRotation::orientation(), ScreenOrientation::LandscapeRight);
  // Not permitted, or not one of the four positions: the screen stays.
  for (auto d : {DeviceOrientation::Portrait, DeviceOrientation::FaceUp, DeviceOrientation::Unknown}) {
    // The screen is already at LandscapeRight, so a refused report must keep that position and not
    // fall back to the starting LandscapeLeft.
    ScreenRotation::deviceOrientation(d);
    EXPECT_EQ(ScreenRotation::orientation(), ScreenOrientation::LandscapeRight);
  }
}

TEST_F(Rotation, AFixedOrientationHoldsWhateverTheDeviceDoesUntilAutoRotationIsAskedAgain) {
  ScreenRotation::orientation(ScreenOrientation::Portrait);
  EXPECT_FALSE(ScreenRotation::autoRotating());
  // The report does not move the fixed screen, but it is remembered: once auto-rotation is asked
  // for again below, the screen goes to LandscapeRight without a new report.
  ScreenRotation::deviceOrientation(DeviceOrientation::LandscapeRight);
  EXPECT_EQ(ScreenRotation::orientation(), ScreenOrientation::Portrait);
  ScreenRotation::orientation(static_cast<ScreenOrientation>(9));  // ignored
  EXPECT_EQ(ScreenRotation::orientation(), ScreenOrientation::Portrait);
  ScreenRotation::orientation(ScreenOrientation::AutoRotation);
  EXPECT_EQ(ScreenRotation::orientation(), ScreenOrientation::LandscapeRight);
}

TEST_F(Rotation, ADeviceWithoutUpsideDownPortraitRefusesIt) {
  ScreenRotation::orientation(ScreenOrientation::Portrait);
  ScreenRotation::supportsUpsideDown(false);
  // Support is withdrawn first, so this request is dropped and the earlier Portrait stays.
  ScreenRotation::orientation(ScreenOrientation::PortraitUpsideDown);
  EXPECT_EQ(ScreenRotation::orientation(), ScreenOrientation::Portrait);
  // Nor does auto-rotation reach it.
  ScreenRotation::autorotateToPortraitUpsideDown(true);
  // The position is now permitted and the device is held that way, which leaves the missing
  // support as the reason the screen stays at Portrait.
  ScreenRotation::deviceOrientation(DeviceOrientation::PortraitUpsideDown);
  ScreenRotation::orientation(ScreenOrientation::AutoRotation);
  EXPECT_EQ(ScreenRotation::orientation(), ScreenOrientation::Portrait);
  // Restoring support is enough to turn the screen: the remembered device position is applied at
  // once, with no further report or orientation call.
  ScreenRotation::supportsUpsideDown(true);
  EXPECT_EQ(ScreenRotation::orientation(), ScreenOrientation::PortraitUpsideDown);
}
