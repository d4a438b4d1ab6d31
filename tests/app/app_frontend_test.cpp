// kelvor's window flags: --screenshot draws offscreen without a display and
// writes the last frame; --headless refuses it; --draw-last plays as headless
// does and draws only the last frames; a window that cannot be made falls back
// to headless with one line and the run reports the missing picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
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

// The run's log without its time stamps and with its data folder named alike.
std::string LogOf(const testsupport::TempDir& dir) {
  std::string log = testsupport::ReadFile(dir / "run.log");
  log = std::regex_replace(log, std::regex("^\\[[^\\]]*\\] ", std::regex::multiline), "");
  const std::string data = (dir / "data").string();
  for (size_t at = log.find(data); at != std::string::npos; at = log.find(data, at)) log.replace(at, data.size(), "DATA");
  return log;
}

TEST(AppFrontEnd, DrawLastPlaysAsHeadlessDoesAndDrawsOnlyTheEnd) {
  // The start of level 1 as a player reaches it: title, ads, the level start.
  const std::string run = std::string("--seed 1 --script ") + KELVOR_SCRIPTS + "/level1.txt --seconds 20 --log ";
  testsupport::TempDir headless, drawn;
  ASSERT_EQ(RunKelvor("", "--headless " + run + (headless / "run.log").string(), headless), 0)
      << testsupport::ReadFile(headless / "out.txt");
  const std::string shot = (drawn / "end.png").string();
  ASSERT_EQ(RunKelvor("", run + (drawn / "run.log").string() + " --draw-last 2 --screenshot " + shot, drawn),
            0)
      << testsupport::ReadFile(drawn / "out.txt");
  const std::string out = testsupport::ReadFile(drawn / "out.txt");
  EXPECT_NE(out.find("drawing the last frames only"), std::string::npos) << out;
  EXPECT_NE(out.find("Stopped after 1200 frames."), std::string::npos) << "the fixed step: 60 a second";
  const std::string a = LogOf(headless), b = LogOf(drawn);
  EXPECT_NE(a.find("level 1 starts"), std::string::npos) << a.substr(0, 2000);
  EXPECT_EQ(a, b) << "the same game as headless, frame for frame";
  auto bytes = engine::Files::ReadAllBytes(shot);
  ASSERT_TRUE(bytes);
  engine::Texture2D img;
  ASSERT_TRUE(img.LoadImage(*bytes));
  EXPECT_EQ(img.width(), 1920) << "headless's screen";
  EXPECT_EQ(img.height(), 1080);
  const glm::vec4 sky = img.GetPixel(960, 1050);  // the city under its sky, not a black screen
  EXPECT_GT(sky.r + sky.g + sky.b, 0.3f);

  // Without a picture to draw, or with no frame to draw, the flag refuses.
  testsupport::TempDir bad;
  EXPECT_EQ(RunKelvor("", "--frames 5 --draw-last 2", bad), 2);
  EXPECT_NE(testsupport::ReadFile(bad / "out.txt").find("--draw-last needs --screenshot"), std::string::npos);
  EXPECT_EQ(RunKelvor("", "--frames 5 --draw-last 0 --screenshot x.png", bad), 2);
}

}  // namespace
