#pragma once
// The FFmpeg functions the sound tracks use, loaded from FFmpeg's libraries
// on first use rather than linked: a run without a track never loads them
// (nor the codec libraries they pull in). The functions keep FFmpeg's names
// and the exact types its headers give them.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
#include <libavutil/tx.h>
#include <libswresample/swresample.h>
}

#include <string>

// clang-format off
#define VM_AUDIO_FFMPEG_FUNCTIONS(X) \
  X(av_channel_layout_copy) \
  X(av_channel_layout_default) \
  X(av_channel_layout_uninit) \
  X(av_dict_free) \
  X(av_dict_set) \
  X(av_find_best_stream) \
  X(av_frame_alloc) \
  X(av_frame_free) \
  X(av_frame_unref) \
  X(av_freep) \
  X(av_log_set_level) \
  X(av_malloc) \
  X(av_packet_alloc) \
  X(av_packet_free) \
  X(av_packet_unref) \
  X(av_read_frame) \
  X(av_strerror) \
  X(av_tx_init) \
  X(av_tx_uninit) \
  X(avcodec_alloc_context3) \
  X(avcodec_free_context) \
  X(avcodec_open2) \
  X(avcodec_parameters_to_context) \
  X(avcodec_receive_frame) \
  X(avcodec_send_packet) \
  X(avformat_close_input) \
  X(avformat_find_stream_info) \
  X(avformat_open_input) \
  X(swr_alloc_set_opts2) \
  X(swr_convert) \
  X(swr_free) \
  X(swr_init)
// clang-format on

namespace vm {

struct AudioLibraries {
#define VM_AUDIO_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;
  VM_AUDIO_FFMPEG_FUNCTIONS(VM_AUDIO_FUNCTION_POINTER)
#undef VM_AUDIO_FUNCTION_POINTER
};

// Loads the libraries once; nullptr, with reason, when they cannot be loaded.
const AudioLibraries* LoadAudioLibraries(std::string& reason);

// The functions, once LoadAudioLibraries succeeded (a track is read only then).
const AudioLibraries& AudioAv();

}  // namespace vm
