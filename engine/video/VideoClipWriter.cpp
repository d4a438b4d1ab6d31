/*
 * Encodes generated pictures into a video file with FFmpeg, in one blocking call. It sets up the
 * container, encoder and stream, then for each frame fills a YUV picture from the spec's callback,
 * sends it to the encoder and writes the packets that come out. The encoder is flushed before the
 * trailer is written, so pictures it still holds reach the file.
 */
#include "engine/video/VideoClipWriter.h"

#include "engine/core/Log.h"

extern "C" {
#include <libavutil/log.h>
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace engine {

bool WriteVideoClip(const std::string& path, const VideoClipSpec& spec) {
  av_log_set_level(AV_LOG_QUIET);
  auto fail = [&](const std::string& why) {
    Debug::LogError("WriteVideoClip: " + path + ": " + why);
    return false;
  };
  // Width and height must be even because the chroma planes have half the size each way: 64x48
  // pictures carry 32x24 chroma samples.
  if (spec.width <= 0 || spec.height <= 0 || spec.frames <= 0 || spec.fps <= 0 || spec.width % 2 || spec.height % 2)
    return fail("bad size, frame count or rate");
  AVFormatContext* fmt = nullptr;
  if (avformat_alloc_output_context2(&fmt, nullptr, nullptr, path.c_str()) < 0 || !fmt) return fail("no container");
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_H264);
  if (!codec) codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  AVCodecContext* ctx = codec ? avcodec_alloc_context3(codec) : nullptr;
  AVStream* st = ctx ? avformat_new_stream(fmt, nullptr) : nullptr;
  AVFrame* frame = av_frame_alloc();
  AVPacket* pkt = av_packet_alloc();
  bool ok = false;
  auto done = [&] {
    av_packet_free(&pkt);
    av_frame_free(&frame);
    if (ctx) avcodec_free_context(&ctx);
    if (fmt) {
      if (fmt->pb) avio_closep(&fmt->pb);
      avformat_free_context(fmt);
    }
  };
  // Null when the encoder, its context or the stream is missing, so one test covers all three.
  if (!st) {
    done();
    return fail("no encoder");
  }
  ctx->width = spec.width;
  ctx->height = spec.height;
  // One tick is one frame, so the loop index serves as the timestamp: at 24 fps, frame 12 falls at
  // 0.5 s.
  ctx->time_base = AVRational{1, spec.fps};
  ctx->framerate = AVRational{spec.fps, 1};
  ctx->pix_fmt = AV_PIX_FMT_YUV420P;
  ctx->gop_size = 6;
  ctx->max_b_frames = 0;
  ctx->bit_rate = 400000;
  // Such containers keep the codec headers once, outside the packets; the flag counts only if set
  // before avcodec_open2.
  if (fmt->oformat->flags & AVFMT_GLOBALHEADER) ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (codec->id == AV_CODEC_ID_H264) av_opt_set(ctx->priv_data, "preset", "ultrafast", 0);
  if (avcodec_open2(ctx, codec, nullptr) < 0 || avcodec_parameters_from_context(st->codecpar, ctx) < 0) {
    done();
    return fail("cannot open the encoder");
  }
  st->time_base = ctx->time_base;
  st->avg_frame_rate = ctx->framerate;
  if (avio_open(&fmt->pb, path.c_str(), AVIO_FLAG_WRITE) < 0 || avformat_write_header(fmt, nullptr) < 0) {
    done();
    return fail("cannot write the file");
  }
  frame->format = ctx->pix_fmt;
  frame->width = spec.width;
  frame->height = spec.height;
  av_frame_get_buffer(frame, 0);
  auto drain = [&] {
    while (avcodec_receive_packet(ctx, pkt) == 0) {
      // avformat_write_header may have replaced the stream's time base, so the encoder's ticks are
      // converted.
      av_packet_rescale_ts(pkt, ctx->time_base, st->time_base);
      pkt->stream_index = st->index;
      av_interleaved_write_frame(fmt, pkt);
    }
  };
  for (int i = 0; i < spec.frames; ++i) {
    // The encoder may still reference the last picture's buffer; this gives the frame a buffer of
    // its own before it is overwritten.
    av_frame_make_writable(frame);
    for (int y = 0; y < spec.height; ++y)
      for (int x = 0; x < spec.width; ++x) {
        std::uint32_t c = spec.pixel ? spec.pixel(i, x, y) : 0x808080u;
        int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
        // Limited-range luma: black gives 16, white gives 56228 / 256 + 16 = 235.
        frame->data[0][y * frame->linesize[0] + x] = static_cast<uint8_t>((66 * r + 129 * g + 25 * b + 128) / 256 + 16);
        // Each 2x2 block takes its chroma from its top left pixel, without averaging.
        if ((x % 2) == 0 && (y % 2) == 0) {
          frame->data[1][(y / 2) * frame->linesize[1] + x / 2] =
              static_cast<uint8_t>((-38 * r - 74 * g + 112 * b + 128) / 256 + 128);
          frame->data[2][(y / 2) * frame->linesize[2] + x / 2] =
              static_cast<uint8_t>((112 * r - 94 * g - 18 * b + 128) / 256 + 128);
        }
      }
    frame->pts = i;
    if (avcodec_send_frame(ctx, frame) < 0) break;
    drain();
  }
  avcodec_send_frame(ctx, nullptr);
  drain();
  ok = av_write_trailer(fmt) == 0;
  done();
  return ok ? true : fail("cannot finish the file");
}

}  // namespace engine
