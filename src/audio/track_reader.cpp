#include "audio/track_reader.h"

#include "audio/audio_libraries.h"

#include <mutex>

namespace vm {
namespace {

std::string AvErrorText(int err) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = "";
  AudioAv().av_strerror(err, buf, sizeof buf);
  return buf;
}

// FFmpeg logs to stderr by default; the front ends report failures
// themselves with one line.
void SilenceFfmpegLog() {
  static std::once_flag once;
  std::call_once(once, [] { AudioAv().av_log_set_level(AV_LOG_QUIET); });
}

// The lowest rate whose bands still mean something (4 kHz of treble).
constexpr int kMinSampleRate = 8000;

}  // namespace

struct TrackReader::State {
  std::string path;
  AVFormatContext* demuxer = nullptr;
  AVCodecContext* codec = nullptr;
  SwrContext* toFloat = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  int rate = 0;
  int channels = 0;
  bool flushed = false;  // the end was handed to the decoder
  bool ended = false;
  bool pending = false;  // frame holds the first frame, decoded by Open

  bool librariesLoaded = false;  // nothing of FFmpeg's to free before

  ~State() {
    if (!librariesLoaded) return;
    AudioAv().swr_free(&toFloat);
    AudioAv().av_frame_free(&frame);
    AudioAv().av_packet_free(&packet);
    AudioAv().avcodec_free_context(&codec);
    AudioAv().avformat_close_input(&demuxer);
  }

  FileResult Fail(const std::string& reason) const {
    return FileResult::Fail("Cannot read audio track \"" + path + "\": " + reason);
  }

  FileResult StartConversion() {
    AVChannelLayout layout;
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
      AudioAv().av_channel_layout_default(&layout, frame->ch_layout.nb_channels);
    else if (AudioAv().av_channel_layout_copy(&layout, &frame->ch_layout) < 0)
      return Fail("out of memory");
    const int err = AudioAv().swr_alloc_set_opts2(&toFloat, &layout, AV_SAMPLE_FMT_FLT, rate, &layout,
                                        static_cast<AVSampleFormat>(frame->format), rate, 0, nullptr);
    AudioAv().av_channel_layout_uninit(&layout);
    if (err < 0 || AudioAv().swr_init(toFloat) < 0) return Fail("its samples cannot be converted");
    return {};
  }

  // The samples of the frame just decoded, interleaved as float.
  FileResult Convert(std::vector<float>& out) {
    if (frame->sample_rate != rate || frame->ch_layout.nb_channels != channels)
      return Fail("its sample rate or channels change part of the way through");
    if (!toFloat) {
      if (FileResult r = StartConversion(); !r) return r;
    }
    out.resize(static_cast<std::size_t>(frame->nb_samples) * channels);
    std::uint8_t* dst[1] = {reinterpret_cast<std::uint8_t*>(out.data())};
    const int n = AudioAv().swr_convert(toFloat, dst, frame->nb_samples, const_cast<const std::uint8_t**>(frame->extended_data),
                              frame->nb_samples);
    if (n < 0) return Fail("its samples cannot be converted");
    out.resize(static_cast<std::size_t>(n) * channels);
    return {};
  }

  // The next decoded frame into frame; got is false at the end.
  FileResult NextFrame(bool& got) {
    got = false;
    while (!ended) {
      const int err = AudioAv().avcodec_receive_frame(codec, frame);
      if (err == 0) {
        got = true;
        return {};
      }
      if (err == AVERROR_EOF) {
        ended = true;
        break;
      }
      if (err != AVERROR(EAGAIN)) return Fail("decoding failed: " + AvErrorText(err));
      if (FileResult r = Feed(); !r) return r;
    }
    return {};
  }

  // Hands the next packet of the stream (or the end) to the decoder.
  FileResult Feed() {
    while (!flushed) {
      const int err = AudioAv().av_read_frame(demuxer, packet);
      if (err == AVERROR_EOF) {
        flushed = true;
        AudioAv().avcodec_send_packet(codec, nullptr);
        return {};
      }
      if (err < 0) return Fail("reading failed: " + AvErrorText(err));
      if (packet->stream_index != stream) {
        AudioAv().av_packet_unref(packet);
        continue;
      }
      const int sent = AudioAv().avcodec_send_packet(codec, packet);
      AudioAv().av_packet_unref(packet);
      // A damaged packet here and there is skipped, as a player does; a track
      // of nothing but damage decodes to no samples and is refused below.
      if (sent < 0 && sent != AVERROR_INVALIDDATA && sent != AVERROR(EAGAIN))
        return Fail("decoding failed: " + AvErrorText(sent));
      return {};
    }
    return {};
  }
};

TrackReader::TrackReader() = default;
TrackReader::~TrackReader() = default;

int TrackReader::SampleRate() const { return state_ ? state_->rate : 0; }
int TrackReader::Channels() const { return state_ ? state_->channels : 0; }

FileResult TrackReader::Open(const std::string& path) {
  state_ = std::make_unique<State>();
  State& s = *state_;
  s.path = path;
  std::string unloaded;
  if (!LoadAudioLibraries(unloaded)) return s.Fail(unloaded);
  s.librariesLoaded = true;
  SilenceFfmpegLog();
  // The name is a file's, never a URL or one of FFmpeg's protocols
  // ("http:", "concat:", ...), and a file may not make FFmpeg open anything
  // but local files (a playlist naming a URL).
  AVDictionary* options = nullptr;
  AudioAv().av_dict_set(&options, "protocol_whitelist", "file", 0);
  int err = AudioAv().avformat_open_input(&s.demuxer, ("file:" + path).c_str(), nullptr, &options);
  AudioAv().av_dict_free(&options);
  if (err == AVERROR(ENOENT)) return s.Fail("no such file");
  if (err < 0) return s.Fail("not a sound file this program can read (" + AvErrorText(err) + ")");
  if ((err = AudioAv().avformat_find_stream_info(s.demuxer, nullptr)) < 0)
    return s.Fail("not a sound file this program can read (" + AvErrorText(err) + ")");
  const AVCodec* decoder = nullptr;
  s.stream = AudioAv().av_find_best_stream(s.demuxer, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
  if (s.stream == AVERROR_DECODER_NOT_FOUND) return s.Fail("its kind of sound cannot be decoded here");
  if (s.stream < 0) return s.Fail("it holds no sound");
  s.codec = AudioAv().avcodec_alloc_context3(decoder);
  s.packet = AudioAv().av_packet_alloc();
  s.frame = AudioAv().av_frame_alloc();
  if (!s.codec || !s.packet || !s.frame) return s.Fail("out of memory");
  if (AudioAv().avcodec_parameters_to_context(s.codec, s.demuxer->streams[s.stream]->codecpar) < 0 ||
      AudioAv().avcodec_open2(s.codec, decoder, nullptr) < 0)
    return s.Fail("its kind of sound cannot be decoded here");
  // The rate and channels are the decoder's output, which for some codecs
  // (AAC with spectral band replication) only the first frame tells.
  if (FileResult r = s.NextFrame(s.pending); !r) return r;
  if (!s.pending) return s.Fail("it holds no sound that can be decoded");
  s.rate = s.frame->sample_rate;
  s.channels = s.frame->ch_layout.nb_channels;
  if (s.channels < 1) return s.Fail("it holds no sound");
  if (s.rate < kMinSampleRate) return s.Fail("its sample rate is below " + std::to_string(kMinSampleRate) + " Hz");
  return {};
}

FileResult TrackReader::Read(std::vector<float>& out, bool& end) {
  out.clear();
  end = false;
  if (!state_ || !state_->codec) return FileResult::Fail("Cannot read an audio track that is not open");
  State& s = *state_;
  for (;;) {
    bool got = s.pending;
    s.pending = false;
    if (!got) {
      if (FileResult r = s.NextFrame(got); !r) return r;
    }
    if (!got) break;
    FileResult r = s.Convert(out);
    AudioAv().av_frame_unref(s.frame);
    if (!r) return r;
    if (!out.empty()) return {};
  }
  end = true;
  return {};
}

float MeanOfChannels(const float* frame, int channels) {
  double sum = 0;
  for (int c = 0; c < channels; ++c) sum += frame[c];
  return static_cast<float>(sum / channels);
}

FileResult ReadMonoTrack(const std::string& path, MonoTrack& out) {
  TrackReader reader;
  if (FileResult r = reader.Open(path); !r) return r;
  out.sampleRate = reader.SampleRate();
  out.samples.clear();
  const int channels = reader.Channels();
  std::vector<float> chunk;
  for (bool end = false; !end;) {
    if (FileResult r = reader.Read(chunk, end); !r) return r;
    for (std::size_t i = 0; i < chunk.size(); i += channels) out.samples.push_back(MeanOfChannels(&chunk[i], channels));
    if (out.samples.size() > kMaxTrackSamples)
      return FileResult::Fail("Cannot read audio track \"" + path + "\": it is longer than an hour at 48 kHz");
  }
  if (out.samples.empty()) return FileResult::Fail("Cannot read audio track \"" + path + "\": it holds no sound");
  return {};
}

}  // namespace vm
