/*
 * Plays a local video file into a texture with two cooperating sides. A detached thread runs
 * Decoder::Run, which reads packets, converts each picture to RGBA and puts it in a bounded queue;
 * Update calls TakeFrames on the main thread, which picks the picture due by the play clock and
 * copies it into the texture. The Decoder's mutex guards the queue, the spare buffers and the
 * results, and shown buffers travel back for reuse. Play before the first picture is ready only
 * records the wish, which TakeFrames fulfils later. Callbacks run with the mutex released, so they
 * may call Play, Pause or Stop.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

extern "C" {
#include <libavutil/log.h>
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

KELVOR_REGISTER_AS(engine::VideoPlayer, "VideoPlayer") {
  r.Field("url", &engine::VideoPlayer::url)
      .Field("isLooping", &engine::VideoPlayer::isLooping)
      .Field("playOnAwake", &engine::VideoPlayer::playOnAwake)
      .Field("mute", &engine::VideoPlayer::mute)
      .Field("playbackSpeed", &engine::VideoPlayer::playbackSpeed)
      .Method("Play", &engine::VideoPlayer::Play)
      .Method("Pause", &engine::VideoPlayer::Pause)
      .Method("Stop", &engine::VideoPlayer::Stop)
      .Method("Prepare", &engine::VideoPlayer::Prepare);
}

namespace engine {
namespace video_detail {

struct Frame {
  std::vector<std::uint8_t> rgba;  // rows from the bottom, as textures keep them
  bool firstOfPass = false;
};

// The decoding thread and what it shares with the player. The player holds
// it through a shared pointer; the thread holds another, so a player that
// goes away never waits for a slow file.
struct Decoder {
  // These three are filled in before the thread starts and not changed afterwards, so Run reads
  // them without the lock.
  std::string path;
  bool loop = true;
  std::size_t maxQueued = 4;

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Frame> frames;
  // Picture buffers the player has shown, handed back for new frames, so
  // that no frame costs an allocation (or the main thread a large free).
  std::vector<std::vector<std::uint8_t>> spare;
  // Set when the first picture is queued, not when the file opens, so size and rate are known by
  // then.
  bool opened = false;
  bool ended = false;  // no more frames will come
  std::string error;
  int width = 0, height = 0;
  double fps = 0.0;
  std::atomic<bool> stop{false};
  std::thread thread;

  void Run();
  // Takes the mutex itself, so it must not be called with the mutex held.
  void SetError(std::string e) {
    std::lock_guard<std::mutex> lock(mutex);
    error = std::move(e);
    ended = true;
  }
};

namespace {
std::string AvError(int code) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {0};
  av_strerror(code, buf, sizeof(buf));
  return buf;
}
}  // namespace

void Decoder::Run() {
  AVFormatContext* fmt = nullptr;
  AVCodecContext* ctx = nullptr;
  SwsContext* sws = nullptr;
  AVPacket* pkt = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  auto cleanup = [&] {
    if (sws) sws_freeContext(sws);
    av_frame_free(&frame);
    av_packet_free(&pkt);
    if (ctx) avcodec_free_context(&ctx);
    if (fmt) avformat_close_input(&fmt);
  };
  // Local files only, also for what a file refers to (a playlist, say):
  // media from the network is downloaded by the promotion library, never
  // streamed by the player.
  AVDictionary* opts = nullptr;
  av_dict_set(&opts, "protocol_whitelist", "file", 0);
  int rc = avformat_open_input(&fmt, path.c_str(), nullptr, &opts);
  av_dict_free(&opts);
  // On failure avformat_open_input has freed the context and nulled fmt, so cleanup skips it.
  if (rc < 0) {
    SetError("cannot open: " + AvError(rc));
    cleanup();
    return;
  }
  if ((rc = avformat_find_stream_info(fmt, nullptr)) < 0) {
    SetError("no stream information: " + AvError(rc));
    cleanup();
    return;
  }
  const AVCodec* codec = nullptr;
  int stream = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (stream < 0 || !codec) {
    SetError("no video stream");
    cleanup();
    return;
  }
  AVStream* st = fmt->streams[stream];
  ctx = avcodec_alloc_context3(codec);
  if (!ctx || avcodec_parameters_to_context(ctx, st->codecpar) < 0 || (rc = avcodec_open2(ctx, codec, nullptr)) < 0) {
    SetError("cannot open the decoder: " + AvError(rc));
    cleanup();
    return;
  }
  int w = ctx->width, h = ctx->height;
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
    SetError("unusable frame size " + std::to_string(w) + "x" + std::to_string(h));
    cleanup();
    return;
  }
  // The average rate is preferred, then the stream's base rate. A missing rate, or one outside 0.5
  // to 240, becomes 30, so the play clock always has a usable value.
  AVRational rate = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
  double fpsValue = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
  if (!(fpsValue > 0.5 && fpsValue < 240.0)) fpsValue = 30.0;
  {
    std::lock_guard<std::mutex> lock(mutex);
    width = w;
    height = h;
    fps = fpsValue;
  }
  std::vector<std::uint8_t> top(static_cast<std::size_t>(w) * h * 4);
  bool firstOfPass = true;
  std::int64_t decodedThisPass = 0;

  auto emit = [&]() -> bool {
    // Each picture is scaled to the size read at opening, even if the stream changes size midway,
    // so all queued buffers fit the texture. The scaler is rebuilt only when its input changes.
    sws = sws_getCachedContext(sws, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), w, h,
                               AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws) return false;
    uint8_t* dst[4] = {top.data(), nullptr, nullptr, nullptr};
    int stride[4] = {w * 4, 0, 0, 0};
    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, stride);
    Frame f;
    {
      std::lock_guard<std::mutex> lock(mutex);
      // The lock is held just long enough to take a buffer. The row copy below runs without it,
      // which keeps the main thread's try_lock likely to succeed.
      if (!spare.empty()) {
        f.rgba = std::move(spare.back());
        spare.pop_back();
      }
    }
    f.rgba.resize(top.size());
    // Turns the picture upside down: with h = 48, decoded row 0 goes to row 47.
    for (int y = 0; y < h; ++y)
      std::memcpy(f.rgba.data() + static_cast<std::size_t>(h - 1 - y) * w * 4, top.data() + static_cast<std::size_t>(y) * w * 4,
                  static_cast<std::size_t>(w) * 4);
    f.firstOfPass = firstOfPass;
    firstOfPass = false;
    ++decodedThisPass;
    std::unique_lock<std::mutex> lock(mutex);
    // A full queue holds the decoder back: with maxQueued 4, the fifth picture waits here until
    // the player takes one.
    wake.wait(lock, [&] { return stop || frames.size() < maxQueued; });
    if (stop) return false;
    frames.push_back(std::move(f));
    opened = true;
    return true;
  };
  auto drain = [&]() -> int {  // 1 ok, 0 stop, -1 decode error
    while (true) {
      int r = avcodec_receive_frame(ctx, frame);
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return 1;
      if (r < 0) return -1;
      bool ok = emit();
      av_frame_unref(frame);
      // emit returns false both on a stop and when no scaler could be made; the flag tells them
      // apart.
      if (!ok) return stop ? 0 : -1;
    }
  };

  while (!stop) {
    rc = av_read_frame(fmt, pkt);
    if (rc < 0) {
      avcodec_send_packet(ctx, nullptr);  // flush
      int d = drain();
      if (d <= 0) {
        if (d < 0) SetError("decoding failed");
        break;
      }
      // Without this test a looping file that yields no pictures would be read again and again.
      if (decodedThisPass == 0) {
        SetError("the file holds no decodable frame");
        break;
      }
      if (!loop) break;
      if (av_seek_frame(fmt, stream, 0, AVSEEK_FLAG_BACKWARD) < 0 &&
          avformat_seek_file(fmt, -1, INT64_MIN, 0, INT64_MAX, 0) < 0) {
        SetError("cannot seek back to the start");
        break;
      }
      // After the flush packet the decoder is at its end and refuses new packets until its buffers
      // are reset.
      avcodec_flush_buffers(ctx);
      firstOfPass = true;
      decodedThisPass = 0;
      continue;
    }
    if (pkt->stream_index == stream) {
      int s = avcodec_send_packet(ctx, pkt);
      av_packet_unref(pkt);
      if (s < 0 && s != AVERROR(EAGAIN)) {
        SetError("decoding failed: " + AvError(s));
        break;
      }
      int d = drain();
      if (d < 0) {
        SetError("decoding failed");
        break;
      }
      if (d == 0) break;
    } else {
      av_packet_unref(pkt);
    }
  }
  {
    // Reached after every way out of the loop. Pictures still queued stay there for the player to
    // show.
    std::lock_guard<std::mutex> lock(mutex);
    ended = true;
  }
  cleanup();
}

}  // namespace video_detail

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() { Stop(); }

void VideoPlayer::Awake() {
  if (playOnAwake) Play();
}

void VideoPlayer::OnDestroy() { Stop(); }

// The callback comes last, when the player is already marked as stopped, so a handler may start it
// again.
void VideoPlayer::Fail(const std::string& message) {
  error_ = message;
  Debug::LogError("VideoPlayer: " + url + ": " + message);
  playing_ = false;
  wantPlay_ = false;
  if (errorReceived) errorReceived(*this, message);
}

// Does nothing while a decoder exists. The url, looping and queue settings are copied into the
// decoder here, so later changes wait for the next one.
void VideoPlayer::Prepare() {
  if (decoder_) return;
  // The libraries' own console lines are off: failures are logged here.
  av_log_set_level(AV_LOG_QUIET);
  error_.clear();
  prepared_ = false;
  started_ = false;
  clock_ = 0;
  passFrames_ = 0;
  auto d = std::make_shared<video_detail::Decoder>();
  d->path = url.rfind("file://", 0) == 0 ? url.substr(7) : url;
  if (d->path.find("://") != std::string::npos) {
    Fail("only local files are played");
    return;
  }
  d->loop = isLooping;
  // At least 1, since with a limit of 0 the decoder would wait for room that never comes.
  d->maxQueued = static_cast<std::size_t>(std::max(1, maxQueuedFrames));
  decoder_ = d;
  // The lambda's copy of the pointer keeps the Decoder alive until Run returns, even if the player
  // has let go of it.
  d->thread = std::thread([d] { d->Run(); });
  d->thread.detach();
}

void VideoPlayer::Play() {
  wantPlay_ = true;
  if (!decoder_) Prepare();
  if (prepared_) playing_ = true;
}

// The decoder stays, fills its queue and waits; clock_ is untouched, so Play resumes at the same
// position.
void VideoPlayer::Pause() {
  wantPlay_ = false;
  playing_ = false;
}

// Does not wait for the thread. A later Prepare makes a new Decoder, so pictures from the old
// thread cannot reach the new playback. Calling it twice is harmless.
void VideoPlayer::Stop() {
  playing_ = false;
  wantPlay_ = false;
  prepared_ = false;
  started_ = false;
  if (decoder_) {
    decoder_->stop = true;
    decoder_->wake.notify_all();
    decoder_.reset();
  }
}

void VideoPlayer::Update() {
  if (!decoder_) return;
  TakeFrames();
}

void VideoPlayer::TakeFrames() {
  // This copy keeps the mutex and queue alive when decoder_ is reset below or by a callback.
  auto d = decoder_;
  std::unique_lock<std::mutex> lock(d->mutex, std::try_to_lock);
  if (!lock.owns_lock()) return;  // the decoder is busy with the queue: next frame
  // Call with the lock held. With maxQueued 4 at most six spares are kept; a buffer beyond that is
  // freed.
  auto giveBack = [&d](std::vector<std::uint8_t>& buffer) {
    if (!buffer.empty() && d->spare.size() < d->maxQueued + 2) d->spare.push_back(std::move(buffer));
    buffer = {};
  };
  giveBack(recycle_);
  // An error ends playback at once, dropping pictures still queued. decoder_ is cleared before
  // Fail so that its handler can call Play and get a new decoder.
  if (!d->error.empty()) {
    std::string e = d->error;
    lock.unlock();
    decoder_.reset();
    Fail(e);
    return;
  }
  if (!prepared_) {
    if (!d->opened || d->frames.empty()) {
      if (d->ended) {
        lock.unlock();
        decoder_.reset();
        Fail("the file holds no decodable frame");
      }
      return;
    }
    width_ = d->width;
    height_ = d->height;
    frameRate_ = d->fps;
    prepared_ = true;
    // A texture of the right size is reused, so pointers from texture() survive a replay; a new
    // size replaces the object and ends the old one.
    if (!texture_ || texture_->pixels().width() != width_ || texture_->pixels().height() != height_)
      texture_ = std::make_unique<ImageTexture>(Texture2D(width_, height_, TextureFormat::RGBA32));
    // The first picture shows at once.
    video_detail::Frame first = std::move(d->frames.front());
    d->frames.pop_front();
    lock.unlock();
    d->wake.notify_all();
    std::memcpy(texture_->editPixels().rawData().data(), first.rgba.data(),
                std::min(first.rgba.size(), texture_->editPixels().rawData().size()));
    texture_->Apply();
    recycle_ = std::move(first.rgba);
    passFrames_ = 1;
    shownFrames_ = 0;
    if (prepareCompleted) prepareCompleted(*this);
    // prepareCompleted may have called Pause or Stop, so both conditions are read after it.
    if (wantPlay_ && decoder_) {
      playing_ = true;
      started_ = true;
      shownFrames_ = 1;
      if (started) started(*this);
    }
    return;
  }
  if (!playing_) return;
  // Reached when Play came only after the preparation had finished.
  if (!started_) {
    started_ = true;
    shownFrames_ = std::max<std::int64_t>(shownFrames_, 1);
    if (started) started(*this);
  }
  // Unscaled time keeps the video independent of the game's time scale. At 24 fps a clock of 0.5 s
  // makes picture 13 due; if 10 were taken, three leave the queue and the last is shown.
  clock_ += static_cast<double>(Time::unscaledDeltaTime()) * playbackSpeed;
  // The frame due now; frames that are late are skipped.
  std::int64_t due = static_cast<std::int64_t>(clock_ * frameRate_) + 1;
  video_detail::Frame show;
  bool have = false, wrapped = false;
  while (passFrames_ < due && !d->frames.empty()) {
    video_detail::Frame& f = d->frames.front();
    // The clip's very first picture was taken during preparation, so the flag here means the
    // decoder has looped.
    if (f.firstOfPass) {
      // A new pass: its clock starts again.
      wrapped = true;
      clock_ = 0;
      due = 1;
      passFrames_ = 0;
    }
    giveBack(show.rgba);  // a late frame, skipped
    show = std::move(f);
    d->frames.pop_front();
    have = true;
    ++passFrames_;
    ++shownFrames_;
    if (wrapped) break;
  }
  // True only once the last picture has had its full time: 12 pictures at 24 fps end at 0.5 s,
  // when number 13 would be due.
  bool ended = d->ended && d->frames.empty() && passFrames_ < due;
  lock.unlock();
  d->wake.notify_all();
  if (have) {
    // The copy runs after the unlock, so the decoder can queue pictures meanwhile.
    auto dst = texture_->editPixels().rawData();
    std::memcpy(dst.data(), show.rgba.data(), std::min(show.rgba.size(), dst.size()));
    texture_->Apply();
    recycle_ = std::move(show.rgba);
  }
  if (wrapped && loopPointReached) loopPointReached(*this);
  if (ended) {
    playing_ = false;
    wantPlay_ = false;
    // Cleared before the callback, so a handler that calls Play starts the clip from the
    // beginning. A wrap leaves passFrames_ equal to due, so one call never reports both a wrap and
    // the end.
    decoder_.reset();
    if (loopPointReached) loopPointReached(*this);
  }
}

}  // namespace engine
