#pragma once
// The FFmpeg functions the video files use, loaded from FFmpeg's libraries on
// first use rather than linked: a run that writes no video never loads them
// (nor the codec libraries they pull in). The functions keep FFmpeg's names
// and the exact types its headers give them.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <string>

// clang-format off
#define VM_VIDEO_FFMPEG_FUNCTIONS(X) \
  X(av_audio_fifo_alloc) \
  X(av_audio_fifo_free) \
  X(av_audio_fifo_read) \
  X(av_audio_fifo_size) \
  X(av_audio_fifo_write) \
  X(av_channel_layout_copy) \
  X(av_channel_layout_default) \
  X(av_channel_layout_uninit) \
  X(av_dict_free) \
  X(av_dict_set) \
  X(av_frame_alloc) \
  X(av_frame_free) \
  X(av_frame_get_buffer) \
  X(av_frame_make_writable) \
  X(av_frame_unref) \
  X(av_freep) \
  X(av_interleaved_write_frame) \
  X(av_log_set_level) \
  X(av_opt_set) \
  X(av_packet_alloc) \
  X(av_packet_free) \
  X(av_packet_rescale_ts) \
  X(av_samples_alloc_array_and_samples) \
  X(av_samples_set_silence) \
  X(av_strerror) \
  X(av_write_trailer) \
  X(avcodec_alloc_context3) \
  X(avcodec_find_encoder_by_name) \
  X(avcodec_free_context) \
  X(avcodec_open2) \
  X(avcodec_parameters_from_context) \
  X(avcodec_receive_packet) \
  X(avcodec_send_frame) \
  X(avformat_alloc_output_context2) \
  X(avformat_free_context) \
  X(avformat_new_stream) \
  X(avformat_write_header) \
  X(avio_closep) \
  X(avio_open) \
  X(swr_alloc_set_opts2) \
  X(swr_convert) \
  X(swr_free) \
  X(swr_get_out_samples) \
  X(swr_init) \
  X(sws_freeContext) \
  X(sws_getContext) \
  X(sws_scale)
// clang-format on

namespace vm {

struct VideoLibraries {
#define VM_VIDEO_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;
  VM_VIDEO_FFMPEG_FUNCTIONS(VM_VIDEO_FUNCTION_POINTER)
#undef VM_VIDEO_FUNCTION_POINTER
};

// Loads the libraries once; nullptr, with reason, when they cannot be loaded.
const VideoLibraries* LoadVideoLibraries(std::string& reason);

// The functions, once LoadVideoLibraries succeeded (a video is opened only then).
const VideoLibraries& VideoAv();

}  // namespace vm
