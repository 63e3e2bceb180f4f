/*
 * Turns interleaved float samples into encoded packets in one stream of a muxer owned by the
 * caller. Open sets up encoder, resampler and FIFO; Add resamples into the FIFO; Encode cuts the
 * FIFO into encoder frames and EncodeFrame writes the packets. The FIFO is needed because the
 * resampler's output rarely matches the encoder's frame size. written_ counts samples and serves
 * as both timestamp and measure against the video's length.
 */
#include "video/sound_stream.h"

#include "video/video_libraries.h"

#include <algorithm>
#include <vector>

namespace vm {
namespace {

std::string AvErrorText(int err) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = "";
  VideoAv().av_strerror(err, buf, sizeof buf);
  return buf;
}

// The encoder's own rate when it takes the track's, else 48 kHz (Opus
// always, and the rate every AAC decoder plays).
int OutputRate(const AVCodec* encoder, int inputRate) {
  // No list means that the encoder names no restriction, so the track's rate stays.
  if (!encoder->supported_samplerates) return inputRate;
  for (const int* r = encoder->supported_samplerates; *r; ++r)
    if (*r == inputRate) return inputRate;
  return 48000;
}

// Planar float where the encoder takes it (AAC), else its first format.
AVSampleFormat OutputFormat(const AVCodec* encoder) {
  if (!encoder->sample_fmts) return AV_SAMPLE_FMT_FLTP;
  // Takes the first float format in the encoder's own order, planar or interleaved.
  for (const AVSampleFormat* f = encoder->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f)
    if (*f == AV_SAMPLE_FMT_FLTP || *f == AV_SAMPLE_FMT_FLT) return *f;
  return encoder->sample_fmts[0];
}

const AVCodec* FindEncoder(const char* name) {
  if (std::string(name) == "opus") {
    // libopus is FFmpeg's mature Opus encoder; its own one is experimental.
    if (const AVCodec* c = VideoAv().avcodec_find_encoder_by_name("libopus")) return c;
  }
  return VideoAv().avcodec_find_encoder_by_name(name);
}

}  // namespace

// stream_ is not freed here because it belongs to the muxer.
SoundStream::~SoundStream() {
  VideoAv().av_packet_free(&packet_);
  VideoAv().av_frame_free(&frame_);
  VideoAv().av_audio_fifo_free(fifo_);
  VideoAv().swr_free(&resampler_);
  VideoAv().avcodec_free_context(&codec_);
}

bool SoundStream::Fail(const char* what, int err, std::string& reason) {
  reason = std::string(what) + ": " + AvErrorText(err);
  return false;
}

bool SoundStream::Open(AVFormatContext* muxer, const char* encoderName, int inputRate, int inputChannels,
                       std::string& reason) {
  muxer_ = muxer;
  const AVCodec* encoder = FindEncoder(encoderName);
  if (!encoder) {
    reason = std::string("FFmpeg has no ") + encoderName + " encoder here";
    return false;
  }
  codec_ = VideoAv().avcodec_alloc_context3(encoder);
  stream_ = VideoAv().avformat_new_stream(muxer, nullptr);
  frame_ = VideoAv().av_frame_alloc();
  packet_ = VideoAv().av_packet_alloc();
  if (!codec_ || !stream_ || !frame_ || !packet_) {
    reason = "out of memory";
    return false;
  }
  // Mono stays mono; anything wider is mixed down to stereo by the resampler, so 6 channels become
  // 2.
  const int outChannels = std::min(inputChannels, 2);
  VideoAv().av_channel_layout_default(&codec_->ch_layout, outChannels);
  codec_->sample_rate = OutputRate(encoder, inputRate);
  codec_->sample_fmt = OutputFormat(encoder);
  codec_->bit_rate = outChannels == 2 ? 192000 : 96000;
  // One tick is one sample, which lets Encode use written_ directly as the timestamp.
  codec_->time_base = AVRational{1, codec_->sample_rate};
  // Such containers keep the codec's setup data in their header; the flag only works if set before
  // avcodec_open2.
  if (muxer->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  int err = VideoAv().avcodec_open2(codec_, encoder, nullptr);
  if (err < 0) return Fail("cannot start the sound encoder", err, reason);
  // Copied after opening, since the encoder fills in its setup data and frame size there.
  if ((err = VideoAv().avcodec_parameters_from_context(stream_->codecpar, codec_)) < 0)
    return Fail("cannot start the sound", err, reason);
  stream_->time_base = codec_->time_base;
  // A frame size of 0 means that the encoder takes any length; 1024 is then used as the chunk.
  frameSize_ = codec_->frame_size > 0 ? codec_->frame_size : 1024;

  AVChannelLayout inLayout;
  VideoAv().av_channel_layout_default(&inLayout, inputChannels);
  err = VideoAv().swr_alloc_set_opts2(&resampler_, &codec_->ch_layout, codec_->sample_fmt, codec_->sample_rate, &inLayout,
                            AV_SAMPLE_FMT_FLT, inputRate, 0, nullptr);
  VideoAv().av_channel_layout_uninit(&inLayout);
  if (err < 0 || (err = VideoAv().swr_init(resampler_)) < 0) return Fail("cannot resample the sound", err, reason);
  fifo_ = VideoAv().av_audio_fifo_alloc(codec_->sample_fmt, outChannels, frameSize_);
  if (!fifo_) {
    reason = "out of memory";
    return false;
  }
  frame_->format = codec_->sample_fmt;
  frame_->sample_rate = codec_->sample_rate;
  if ((err = VideoAv().av_channel_layout_copy(&frame_->ch_layout, &codec_->ch_layout)) < 0)
    return Fail("out of memory", err, reason);
  return true;
}

bool SoundStream::Add(const float* interleaved, int count, std::string& reason) {
  // An upper bound that includes samples the resampler kept from earlier calls, so one conversion
  // fits.
  const int room = VideoAv().swr_get_out_samples(resampler_, count);
  if (room < 0) return Fail("cannot resample the sound", room, reason);
  std::uint8_t** planes = nullptr;
  // At least one sample is requested, as FFmpeg refuses an allocation of none.
  int err = VideoAv().av_samples_alloc_array_and_samples(&planes, nullptr, codec_->ch_layout.nb_channels, std::max(room, 1),
                                               codec_->sample_fmt, 0);
  if (err < 0) return Fail("out of memory", err, reason);
  const std::uint8_t* in[1] = {reinterpret_cast<const std::uint8_t*>(interleaved)};
  // A null input flushes the resampler's tail; Encode does this once at the end.
  const int made = VideoAv().swr_convert(resampler_, planes, room, interleaved ? in : nullptr, count);
  err = made < 0 ? made : VideoAv().av_audio_fifo_write(fifo_, reinterpret_cast<void**>(planes), made);
  // All planes share one block that starts at planes[0], so the block goes first and then the
  // pointer array.
  VideoAv().av_freep(&planes[0]);
  VideoAv().av_freep(&planes);
  if (err < 0) return Fail("cannot resample the sound", err, reason);
  return true;
}

// One frame may yield no packet or several, so packets are read until the encoder wants more input
// (EAGAIN) or is drained (EOF). A null frame starts the draining.
bool SoundStream::EncodeFrame(const AVFrame* frame, std::string& reason) {
  int err = VideoAv().avcodec_send_frame(codec_, frame);
  if (err < 0) return Fail("encoding the sound failed", err, reason);
  for (;;) {
    err = VideoAv().avcodec_receive_packet(codec_, packet_);
    if (err == AVERROR(EAGAIN) || err == AVERROR_EOF) return true;
    if (err < 0) return Fail("encoding the sound failed", err, reason);
    // The muxer may have changed the stream's time base when it wrote the header.
    VideoAv().av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    if ((err = VideoAv().av_interleaved_write_frame(muxer_, packet_)) < 0) return Fail("writing failed", err, reason);
  }
}

bool SoundStream::Encode(long long frames, int fps, bool last, std::string& reason) {
  if (last && !Add(nullptr, 0, reason)) return false;  // what the resampler still holds
  // The video's length in samples: 1 frame at 30 fps and 48000 Hz allows 1600. Multiplying first
  // keeps the rounding to a single step.
  const long long limit = frames * codec_->sample_rate / fps;
  const bool smallLast =
      (codec_->codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE)) != 0;
  for (;;) {
    const long long due = std::min<long long>(VideoAv().av_audio_fifo_size(fifo_), limit - written_);
    // With 1600 due and frames of 1024, one frame goes out and 576 samples wait for the next call;
    // only the last call sends a short rest. Samples past the limit stay in the FIFO.
    if (due <= 0 || (due < frameSize_ && !last)) break;
    const int take = static_cast<int>(std::min<long long>(due, frameSize_));
    // A rest of 576 is sent as 576 if the encoder allows a small last frame, else as a full 1024.
    frame_->nb_samples = take < frameSize_ && !smallLast ? frameSize_ : take;
    int err = VideoAv().av_frame_get_buffer(frame_, 0);
    if (err < 0) return Fail("out of memory", err, reason);
    // An encoder that needs whole frames gets the last one filled up with silence.
    VideoAv().av_samples_set_silence(frame_->extended_data, 0, frame_->nb_samples, codec_->ch_layout.nb_channels,
                           codec_->sample_fmt);
    if ((err = VideoAv().av_audio_fifo_read(fifo_, reinterpret_cast<void**>(frame_->extended_data), take)) < take)
      return Fail("cannot read the sound", err < 0 ? err : AVERROR_BUG, reason);
    frame_->pts = written_;
    // Counts real samples only, without the silence that pads a last frame.
    written_ += take;
    const bool ok = EncodeFrame(frame_, reason);
    // The encoder may still hold the buffer, so each frame gets a new one. Unref also resets the
    // fields, hence format, rate and layout are set again.
    VideoAv().av_frame_unref(frame_);
    frame_->format = codec_->sample_fmt;
    frame_->sample_rate = codec_->sample_rate;
    VideoAv().av_channel_layout_copy(&frame_->ch_layout, &codec_->ch_layout);
    if (!ok) return false;
  }
  return !last || EncodeFrame(nullptr, reason);
}

}  // namespace vm
