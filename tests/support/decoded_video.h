#pragma once
// Reads a video file back with libavformat and libavcodec: every frame as
// top-down rows of r, g, b, for comparing what was written with what was
// meant.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vm::test {

struct RgbFrame {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};

struct DecodedVideo {
  std::string codec;  // the decoder's name; empty when the file could not be read
  std::vector<RgbFrame> frames;
};

inline DecodedVideo DecodeVideo(const std::string& path) {
  DecodedVideo video;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return video;
  const AVCodec* decoder = nullptr;
  const int stream = avformat_find_stream_info(format, nullptr) < 0
                         ? -1
                         : av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  AVCodecContext* codec = stream < 0 ? nullptr : avcodec_alloc_context3(decoder);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  SwsContext* toRgb = nullptr;
  auto take = [&] {
    while (avcodec_receive_frame(codec, frame) == 0) {
      RgbFrame out{frame->width, frame->height, {}};
      out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
      toRgb = sws_getCachedContext(toRgb, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                   frame->width, frame->height, AV_PIX_FMT_RGB24, SWS_POINT | SWS_ACCURATE_RND, nullptr,
                                   nullptr, nullptr);
      std::uint8_t* dst[1] = {out.rgb.data()};
      const int dstStride[1] = {3 * out.width};
      sws_scale(toRgb, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
      video.frames.push_back(std::move(out));
    }
  };
  if (codec && avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) >= 0 &&
      avcodec_open2(codec, decoder, nullptr) >= 0) {
    video.codec = decoder->name;
    while (av_read_frame(format, packet) >= 0) {
      if (packet->stream_index == stream && avcodec_send_packet(codec, packet) >= 0) take();
      av_packet_unref(packet);
    }
    avcodec_send_packet(codec, nullptr);
    take();
  }
  sws_freeContext(toRgb);
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
  return video;
}

// The peak signal-to-noise ratio of the top-left width x height pixels of a
// against b (b may be larger: a codec's padding is left out); infinite when
// they are equal.
constexpr double kExactPsnr = std::numeric_limits<double>::infinity();

inline double Psnr(const RgbFrame& a, const RgbFrame& b) {
  double squares = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < 3 * a.width; ++x) {
      const double d =
          double(a.rgb[std::size_t(y) * 3 * a.width + x]) - double(b.rgb[std::size_t(y) * 3 * b.width + x]);
      squares += d * d;
    }
  if (squares == 0) return std::numeric_limits<double>::infinity();
  return 10 * std::log10(255.0 * 255.0 * 3.0 * a.width * a.height / squares);
}

}  // namespace vm::test
