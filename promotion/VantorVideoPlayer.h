#pragma once
// The trailer of a promoted game on a raw image: VantorVideoPlayer plays one
// downloaded video (copied into the app's own cache first), looping, with a
// loading fade, a mute switch and state objects that follow whether a video
// is set; VantorVideoAspectAdjust fits the picture's rectangle into a limit
// area by one of six rules.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/video/VideoPlayer.h"

namespace VantorSystem {

class VantorVideoPlayerStates : public engine::Behaviour {
  KELVOR_TYPE(VantorVideoPlayerStates, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::Behaviour>> availableBehaviours;
  std::vector<engine::Ref<engine::Behaviour>> unAvailableBehaviours;
  std::vector<engine::Ref<engine::GameObject>> availableItems;
  std::vector<engine::Ref<engine::GameObject>> unAvailableItems;

  void SetTargetState(bool available);
};

class VantorVideoPlayer : public engine::Behaviour {
  KELVOR_TYPE(VantorVideoPlayer, engine::Behaviour)

 public:
  std::string preVideoFilePath;
  std::string videoFilePath;
  // A component with a "StartTween" method (the loading fade), optional.
  engine::Ref<engine::Behaviour> loadFaceAnimation;
  engine::Ref<engine::ui::RawImage> videoRawImage;
  engine::Ref<engine::VideoPlayer> videoCtrl;
  std::vector<engine::Ref<VantorVideoPlayerStates>> playerState;
  engine::Ref<engine::Object> empty_VideoTexture;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void SetVideoFilePath(const std::string& path);
  bool mute() const { return _mute; }
  void mute(bool value);
  void FreshMuteState() { SetMute(videoCtrl.get(), _mute); }
  bool isPlaying() const { return videoCtrl && videoCtrl->isPlaying(); }
  void PlayVideo();
  void FreshState();
  void SetTexture(engine::Object* texture);
  void SetTargetState(bool available);

  static void SetMute(engine::VideoPlayer* video, bool flag);
  static bool GetMute(engine::VideoPlayer* video);
  // The copy inside "<temporary cache>/cacheVantor/"; the origin when it does
  // not exist. A copy whose origin has changed (size or write time) is
  // made again.
  static std::string CheckCopyVideoFile(const std::string& originPath);
  static std::string GetInnerCacheFilePath(const std::string& originPath);
  // The engine's plain black texture.
  static engine::Object* BlackTexture();

 private:
  bool _mute = false;
  // Size and write time of the file last handed to the video component, so
  // that a changed copy under the same name restarts playback.
  std::uint64_t preStamp_ = 0;
};

enum class AspectAdjustType : int {
  NoScaling = 0,
  FitVertically = 1,
  FitHorizontally = 2,
  FitInside = 3,
  FitOutside = 4,
  FitBetweenInsideAndOutSide = 5,
};

class VantorVideoAspectAdjust : public engine::Behaviour {
  KELVOR_TYPE(VantorVideoAspectAdjust, engine::Behaviour)

 public:
  AspectAdjustType adjustType = AspectAdjustType::FitInside;
  glm::vec2 limitAreaSize{0.0f};
  glm::vec2 videoSourceSize{0.0f};
  glm::vec3 sizeScale{1.0f};
  glm::vec2 targetSize{0.0f};
  engine::Ref<engine::RectTransform> limitAreaRect;
  engine::Ref<engine::VideoPlayer> videoPlayer;
  engine::Ref<engine::ui::RawImage> videoImage;
  engine::Ref<engine::ui::Image> spriteImage;

  void Update() override { FreshImageSize(); }
  void FreshImageSize();
  engine::RectTransform* adjustTargetRect();
  // Width and height of the source picture; false when there is none.
  bool sourceSize(glm::vec2& size) const;
  // The fitted size of a source in a limit area by a rule.
  static glm::vec2 Fit(AspectAdjustType type, glm::vec2 source, glm::vec2 limit, glm::vec3* scale = nullptr);

 private:
  engine::Ref<engine::RectTransform> _adjustTargetRect;
};

}  // namespace VantorSystem
