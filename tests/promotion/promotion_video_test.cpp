// The promotion trailer player and the aspect fitter.
#include <chrono>
#include <thread>

#include "engine/platform/Files.h"
#include "engine/video/VideoClipWriter.h"
#include "promotion/PromoTestSupport.h"
#include "promotion/VantorVideoPlayer.h"

using namespace VantorSystem;
using promotest::PromoTest;

namespace {

// Writes a tiny 16 by 16 clip at 12 frames a second, creating missing folders and replacing a clip
// already there. Six frames last half a second, eighteen a second and a half.
std::string WriteClip(const std::filesystem::path& path, int frames) {
  std::filesystem::create_directories(path.parent_path());
  engine::VideoClipSpec spec;
  spec.width = 16;
  spec.height = 16;
  spec.frames = frames;
  spec.fps = 12;
  EXPECT_TRUE(engine::WriteVideoClip(path.string(), spec));
  return path.string();
}

// Loading and decoding take real time, so the tests poll a condition with a limit of 5.0 instead
// of counting frames.
bool UntilReal(const std::function<bool()>& pred) { return promotest::RunUntilReal(pred, 5.0); }

}  // namespace

using PromoVideo = PromoTest;

TEST_F(PromoVideo, CopiesPlaysOnceAndFollowsAChangedFile) {
  auto* go = engine::GameObject::Create("Trailer");
  auto* image = go->AddComponent<engine::ui::RawImage>();
  auto* available = engine::GameObject::Create("Available");
  auto* unavailable = engine::GameObject::Create("Unavailable");
  auto* states = go->AddComponent<VantorVideoPlayerStates>();
  states->availableItems.emplace_back(available);
  states->unAvailableItems.emplace_back(unavailable);
  auto* player = go->AddComponent<VantorVideoPlayer>();
  player->videoRawImage = engine::Ref<engine::ui::RawImage>(image);
  player->playerState.emplace_back(states);
  struct Fade : engine::Behaviour {
    int n = 0;
  };
  std::string origin = WriteClip(dir / "downloads" / "4_17.mp4", 6);
  player->SetVideoFilePath(origin);
  std::string inner = VantorVideoPlayer::GetInnerCacheFilePath(origin);
  // The copy is made within SetVideoFilePath itself, and the available items are shown at once,
  // before playback has started.
  EXPECT_TRUE(std::filesystem::exists(inner));
  EXPECT_EQ(player->videoFilePath, inner);  // inside the temporary cache: no prefix
  EXPECT_TRUE(available->activeSelf());
  EXPECT_FALSE(unavailable->activeSelf());
  ASSERT_TRUE(UntilReal([&] { return player->isPlaying(); }));
  // Waited for separately, since the image need not show the video texture at the moment playback
  // begins.
  ASSERT_TRUE(UntilReal([&] { return image->texture.get() == player->videoCtrl->texture(); }));
  // The same path again changes nothing.
  auto* ctrl = player->videoCtrl.get();
  auto shownBefore = ctrl->frame();
  player->SetVideoFilePath(origin);
  EXPECT_TRUE(ctrl->isPlaying());
  // Playback may have moved on in the meantime, so the frame can be higher; a restart would have
  // put it back to a lower one.
  EXPECT_GE(ctrl->frame(), shownBefore);

  // The download under the same name changes: the copy is made again and
  // playback restarts on the new file.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  WriteClip(dir / "downloads" / "4_17.mp4", 18);
  player->SetVideoFilePath(origin);
  EXPECT_EQ(std::filesystem::file_size(inner), std::filesystem::file_size(origin));
  // The new clip has to be prepared first, so directly after the call the same controller is not
  // playing yet.
  EXPECT_FALSE(ctrl->isPlaying());  // restarted: preparing again
  ASSERT_TRUE(UntilReal([&] { return ctrl->isPlaying(); }));

  // Empty text stops and shows the empty texture.
  player->SetVideoFilePath("");
  EXPECT_FALSE(ctrl->isPlaying());
  EXPECT_EQ(image->texture.get(), VantorVideoPlayer::BlackTexture());
  EXPECT_FALSE(available->activeSelf());
  EXPECT_TRUE(unavailable->activeSelf());

  // A file that does not exist is passed on with the file prefix.
  player->SetVideoFilePath("/nowhere/clip.mp4");
  EXPECT_EQ(player->videoFilePath, "file:///nowhere/clip.mp4");
  ASSERT_TRUE(UntilReal([&] { return ctrl->hasError(); }));
  EXPECT_EQ(image->texture.get(), VantorVideoPlayer::BlackTexture());
}

TEST_F(PromoVideo, FittingRules) {
  struct Case {
    AspectAdjustType type;
    glm::vec2 expect;
  } cases[] = {
      {AspectAdjustType::FitInside, {100, 50}},
      {AspectAdjustType::FitOutside, {200, 100}},
      {AspectAdjustType::FitBetweenInsideAndOutSide, {150, 75}},
      {AspectAdjustType::NoScaling, {100, 100}},
      {AspectAdjustType::FitVertically, {200, 100}},
      {AspectAdjustType::FitHorizontally, {100, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // For a 200 by 100 picture in a 100 by 100 area the scales are 0.5 across and 1 down. Inside
    // takes the smaller, outside the larger, and the rule between them the mean, 0.75, giving 150
    // by 75. NoScaling returns the area's own size, not the picture's.
    EXPECT_EQ(VantorVideoAspectAdjust::Fit(c.type, {200, 100}, {100, 100}), c.expect);
  }
  // A sprite picture fitted into its parent's area.
  auto* area = engine::GameObject::Create("Area", nullptr, true);
  auto* areaRect = static_cast<engine::RectTransform*>(area->transform());
  areaRect->sizeDelta({100, 100});
  auto* pic = engine::GameObject::Create("Picture", nullptr, true);
  auto* picRect = static_cast<engine::RectTransform*>(pic->transform());
  picRect->SetParent(areaRect, false);
  auto* img = pic->AddComponent<engine::ui::Image>();
  // Static, so that the sprite outlives the test body; the image is only given a reference made
  // from the raw pointer.
  static auto sprite = engine::ui::Sprite::Create("s", {200, 100});
  img->sprite = engine::Ref<engine::ui::Sprite>(sprite.get());
  auto* fit = area->AddComponent<VantorVideoAspectAdjust>();
  fit->limitAreaRect = engine::Ref<engine::RectTransform>(areaRect);
  fit->spriteImage = engine::Ref<engine::ui::Image>(img);
  fit->adjustType = AspectAdjustType::FitInside;
  // The fitter sits on the area but resizes the picture through spriteImage. Calling it directly
  // applies the size without running a frame.
  fit->FreshImageSize();
  EXPECT_EQ(fit->targetSize, glm::vec2(100, 50));
  EXPECT_FLOAT_EQ(picRect->rect().width, 100.0f);
  EXPECT_FLOAT_EQ(picRect->rect().height, 50.0f);
}
