#pragma once
// A video player component: decodes a file (H.264, VP8/VP9, MPEG-4 in MP4,
// WebM, ...) on a thread of its own and shows its frames in an ImageTexture
// at the video's frame rate, optionally looping. The main thread only takes
// a finished frame out of a small queue and copies it into the texture, so
// playing never blocks a frame.
//
//   auto* vp = go->AddComponent<engine::VideoPlayer>();
//   vp->url = "/path/clip.mp4";
//   vp->prepareCompleted = [](engine::VideoPlayer& p) { ... p.width() ... };
//   vp->Play();            // prepares first when needed
//   rawImage->texture = vp->texture();
//
// A file that cannot be opened or decoded gives errorReceived and one logged
// error line naming the file. The sound track is not played: `mute` is kept
// for callers (the promotion videos play muted).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"

namespace engine {

namespace video_detail {
struct Decoder;
}

class VideoPlayer : public Behaviour {
  KELVOR_TYPE(VideoPlayer, Behaviour)

 public:
  VideoPlayer();
  ~VideoPlayer() override;

  std::string url;  // a file path, or "file://" + path
  bool isLooping = true;
  bool playOnAwake = false;
  bool mute = true;
  float playbackSpeed = 1.0f;
  // Frames ahead that the decoder may hold (at least 1).
  int maxQueuedFrames = 4;

  std::function<void(VideoPlayer&)> prepareCompleted;
  std::function<void(VideoPlayer&)> started;
  // The end of the clip (each pass when looping).
  std::function<void(VideoPlayer&)> loopPointReached;
  std::function<void(VideoPlayer&, const std::string&)> errorReceived;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Opens the file and decodes the first frame off the main thread.
  void Prepare();
  void Play();
  void Pause();
  // Stops decoding and forgets the position; the texture keeps its last frame.
  void Stop();

  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  bool hasError() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }
  double frameRate() const { return frameRate_; }
  // Frames shown since Play (counted over loops).
  std::int64_t frame() const { return shownFrames_; }
  // The picture; made at the video's size once prepared.
  ImageTexture* texture() { return texture_.get(); }

 private:
  void TakeFrames();
  void Fail(const std::string& message);

  std::unique_ptr<ImageTexture> texture_;
  std::shared_ptr<video_detail::Decoder> decoder_;
  // The last shown picture's buffer, handed back to the decoder next frame.
  std::vector<std::uint8_t> recycle_;
  bool prepared_ = false;
  bool playing_ = false;
  bool wantPlay_ = false;
  bool started_ = false;
  int width_ = 0, height_ = 0;
  double frameRate_ = 0.0;
  double clock_ = 0.0;  // seconds of play since the first frame of this pass
  std::int64_t shownFrames_ = 0;
  std::int64_t passFrames_ = 0;
  std::string error_;
};

}  // namespace engine
