// kelvor's window flags: --screenshot draws offscreen without a display and
// writes the last frame; --headless refuses it; a window that cannot be made
// falls back to headless with one line and the run reports the missing picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/media/Texture2D.h"
#include "engine/platform/Files.h"
#include "support/TestSupport.h"

namespace {

int RunKelvor(const std::string& env, const std::string& args, const testsupport::TempDir& dir) {
  // The child draws through Mesa, whose shader compiler keeps memory until exit:
  // under the address sanitizer its leak check stays off for the child.
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 " + env + " " + KELVOR_APP + " --data-dir " +
                    (dir / "data").string() + " " + args + " > " + (dir / "out.txt").string() + " 2>&1";
  int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(AppFrontEnd, ScreenshotWithoutADisplayDrawsTheLastFrameOffscreen) {
  testsupport::TempDir dir;
  const std::string shot = (dir / "shot.png").string();
  ASSERT_EQ(RunKelvor("", "--scene Loading --frames 5 --size 320x180 --screenshot " + shot, dir), 0)
      << testsupport::ReadFile(dir / "out.txt");
  auto bytes = engine::Files::ReadAllBytes(shot);
  ASSERT_TRUE(bytes);
  engine::Texture2D img;
  ASSERT_TRUE(img.LoadImage(*bytes));
  EXPECT_EQ(img.width(), 320);
  EXPECT_EQ(img.height(), 180);
  // The loading scene's background colour (0.1, 0.12, 0.16) fills the corner.
  glm::vec4 c = img.GetPixel(5, 170);
  EXPECT_NEAR(c.r, 0.10f, 0.02f);
  EXPECT_NEAR(c.g, 0.12f, 0.02f);
  EXPECT_NEAR(c.b, 0.16f, 0.02f);
}

TEST(AppFrontEnd, ScreenshotFlagsThatCannotWork) {
  testsupport::TempDir dir;
  EXPECT_EQ(RunKelvor("", "--headless --frames 1 --screenshot x.png", dir), 2);
  EXPECT_NE(testsupport::ReadFile(dir / "out.txt").find("--headless draws nothing"), std::string::npos);
  EXPECT_EQ(RunKelvor("", "--size 12x9000 --frames 1", dir), 2);
  // A display that is not there: one line, headless, and the run says the picture is missing.
  const std::string shot = (dir / "none.png").string();
  EXPECT_EQ(RunKelvor("DISPLAY=:54321 SDL_VIDEODRIVER=x11", "--frames 2 --screenshot " + shot, dir), 1);
  const std::string out = testsupport::ReadFile(dir / "out.txt");
  EXPECT_NE(out.find("running headless"), std::string::npos) << out;
  EXPECT_NE(out.find("no screenshot was written"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(shot));
}

}  // namespace
