/*
 * Writes canvases and sound into an MP4, WebM or GIF file through FFmpeg. Open checks the
 * settings, builds muxer, encoder and optional sound stream, and writes the header; AddFrame and
 * AddSound then copy their input and encode it, either directly or as jobs of a SerialWorker.
 * Finish drains the worker, flushes both encoders, writes the trailer and commits the file.
 * Everything lives in State, which the worker's jobs use by reference, so the caller's thread
 * leaves the encoding members alone until the worker is drained.
 */
#include "video/video_encoder.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "canvas/canvas.h"
#include "platform/quoted_text.h"
#include "video/serial_worker.h"
#include "video/sound_stream.h"
#include "video/video_libraries.h"

namespace vm {
namespace {

std::string AvErrorText(int err) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = "";
  VideoAv().av_strerror(err, buf, sizeof buf);
  return buf;
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Lowered(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// FFmpeg's libraries log to stderr by default; the front ends report
// failures themselves, and a render's stderr holds its own lines only.
void SilenceFfmpegLog() {
  // The level is global to FFmpeg, so once per process is enough. The libraries must be loaded
  // before this is called.
  static std::once_flag once;
  std::call_once(once, [] { VideoAv().av_log_set_level(AV_LOG_QUIET); });
}

// The names by which FFmpeg finds the container and the encoder, and the pixel format that encoder
// is fed.
struct Codec {
  const char* muxer;
  const char* encoder;
  AVPixelFormat pixels;
};

Codec CodecOf(VideoFormat format) {
  switch (format) {
    case VideoFormat::Mp4:
      return {"mp4", "libx264", AV_PIX_FMT_YUV420P};
    case VideoFormat::WebM:
      return {"webm", "libvpx-vp9", AV_PIX_FMT_YUV420P};
    case VideoFormat::Gif:
      break;
  }
  // GIF leaves the switch to reach this, which also gives the function a result for a value
  // outside the enum.
  return {"gif", "gif", AV_PIX_FMT_PAL8};
}

constexpr int kX264Threads = 8;

// The codec's quality settings: near-transparent H.264 and VP9 at a moderate
// speed; GIF is lossless for the palettes it is given.
void SetQuality(VideoFormat format, AVCodecContext* codec) {
  if (format == VideoFormat::Mp4) {
    // libx264's own threads. Its output depends on how many it has, so the
    // number is fixed rather than the machine's: a module's video has the same
    // bytes everywhere.
    codec->thread_count = kX264Threads;
    // These are the encoder's private options; they are read by avcodec_open2, so SetQuality has
    // to run before it.
    VideoAv().av_opt_set(codec->priv_data, "preset", "medium", 0);
    VideoAv().av_opt_set(codec->priv_data, "crf", "16", 0);
  } else if (format == VideoFormat::WebM) {
    codec->bit_rate = 0;  // constant quality
    VideoAv().av_opt_set(codec->priv_data, "crf", "20", 0);
    VideoAv().av_opt_set(codec->priv_data, "deadline", "good", 0);
    VideoAv().av_opt_set(codec->priv_data, "cpu-used", "4", 0);
    VideoAv().av_opt_set(codec->priv_data, "row-mt", "1", 0);
  }
}

// 4:2:0 stores one colour sample for each 2 x 2 block, so both sides must be even: 101 becomes
// 102, 100 stays.
int EvenUp(int n) { return n + (n & 1); }

// Palette entries as FFmpeg's PAL8 frames hold them: opaque 0xAARRGGBB.
std::uint32_t PaletteEntry(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // For example 255, 128, 0 gives 0xFFFF8000.
  return 0xFF000000u | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
}

}  // namespace

// Goes by the extension alone, in either case: "clip.MP4" is Mp4, and a path without a known
// extension gives nullopt.
std::optional<VideoFormat> VideoFormatOf(const std::string& path) {
  const std::string ext = Lowered(std::filesystem::path(path).extension().string());
  if (ext == ".mp4") return VideoFormat::Mp4;
  if (ext == ".webm") return VideoFormat::WebM;
  if (ext == ".gif") return VideoFormat::Gif;
  return std::nullopt;
}

bool IsVideoScale(int scale) { return scale == 1 || scale == 2 || scale == 4; }

// One video from Open to Finish. It owns the FFmpeg objects except stream, which the muxer frees.
struct VideoEncoder::State {
  std::string path;
  SafeFileWriter file;  // the muxer writes its temporary file by name
  VideoFormat format = VideoFormat::Mp4;
  int scale = 1;
  int width = 0, height = 0;            // the canvas
  int frameWidth = 0, frameHeight = 0;  // scaled and, for 4:2:0, padded to even
  AVFormatContext* muxer = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* toFrame = nullptr;  // RGB to the codec's pixels (MP4, WebM) or to 3-3-2 colour (GIF)
  std::vector<std::uint8_t> rgb;  // the scaled frame, top-down rows of r, g, b
  std::vector<std::uint8_t> rgb332;
  // Advanced where the encoding happens, possibly on the worker's thread, while added is counted
  // by the caller. The two differ while frames are queued.
  int frames = 0;  // encoded
  int added = 0;   // handed in
  int fps = 30;
  int soundChannels = 0;
  std::unique_ptr<SoundStream> sound;
  // The encoding thread (none: frames are encoded as they are added); it
  // uses everything above once the video is open, and ends before it is freed.
  std::unique_ptr<SerialWorker> encoder;

  bool librariesLoaded = false;  // nothing of FFmpeg's to free before

  // The worker is ended first, because its running job uses the members below, and the sound goes
  // before the muxer it writes to. Without the libraries loaded there is no FFmpeg function to
  // call.
  ~State() {
    encoder.reset();
    sound.reset();
    if (!librariesLoaded) return;
    VideoAv().sws_freeContext(toFrame);
    VideoAv().av_packet_free(&packet);
    VideoAv().av_frame_free(&frame);
    VideoAv().avcodec_free_context(&codec);
    if (muxer) {
      // Freeing the muxer does not close its file. After a successful Finish pb is already null
      // and this does nothing.
      VideoAv().avio_closep(&muxer->pb);
      VideoAv().avformat_free_context(muxer);
    }
  }

  FileResult Fail(const std::string& reason) const {
    return FileResult::Fail("Cannot write " + QuotedFileName(path) + ": " + reason);
  }
  FileResult Fail(const char* what, int err) const { return Fail(std::string(what) + ": " + AvErrorText(err)); }

  // Canvas buffer 0 as top-down rows of r, g, b at the canvas's size.
  std::vector<std::uint8_t> CanvasPixels(const Canvas& canvas) const {
    // A copy of its own, so that the canvas can be drawn on again while the frame waits for the
    // encoder.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    const std::uint8_t* block = canvas.Block(0).data();
    std::uint8_t* to = pixels.data();
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* from = block + canvas.RowOffset(y);
      for (int x = 0; x < width; ++x, from += 3, to += 3) {
        // The canvas holds b, g, r; the converters here expect r, g, b.
        to[0] = from[2];
        to[1] = from[1];
        to[2] = from[0];
      }
    }
    return pixels;
  }

  // Enlarges by repeating pixels: at scale 2, columns 0 and 1 both read canvas column 0. The clamp
  // serves the padding: a canvas 5 wide at scale 1 has a frame 6 wide, and column 5 repeats column
  // 4.
  void ScaleCanvas(const std::vector<std::uint8_t>& pixels) {
    std::uint8_t* out = rgb.data();
    for (int y = 0; y < frameHeight; ++y) {
      const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(std::min(y / scale, height - 1)) * width * 3;
      for (int x = 0; x < frameWidth; ++x) {
        const std::uint8_t* p = row + static_cast<std::size_t>(std::min(x / scale, width - 1)) * 3;
        *out++ = p[0];
        *out++ = p[1];
        *out++ = p[2];
      }
    }
  }

  FileResult EncodeCanvas(const std::vector<std::uint8_t>& pixels) {
    // The encoder may still refer to the previous picture's buffer; this gives the frame a fresh
    // one in that case instead of overwriting it.
    int err = VideoAv().av_frame_make_writable(frame);
    if (err < 0) return Fail("out of memory", err);
    ScaleCanvas(pixels);
    if (format == VideoFormat::Gif) {
      if (FileResult r = FillPalettedFrame(); !r) return r;
    } else {
      const std::uint8_t* src[1] = {rgb.data()};
      const int srcStride[1] = {3 * frameWidth};
      VideoAv().sws_scale(toFrame, src, srcStride, 0, frameHeight, frame->data, frame->linesize);
    }
    // The time base is 1 / fps, so the frame's number is its timestamp.
    frame->pts = frames;
    if (FileResult r = Encode(frame); !r) return r;
    // Counted before the sound is encoded, so that the sound may run to the end of this frame and
    // stays close to the picture in the file.
    ++frames;
    std::string reason;
    if (sound && !sound->Encode(frames, fps, false, reason)) return Fail(reason);
    return {};
  }

  // Only fills the sound's FIFO; the packets are made with the next frame or in Finish.
  FileResult AddSound(const float* interleaved, int count) {
    std::string reason;
    if (!sound->Add(interleaved, count, reason)) return Fail(reason);
    return {};
  }

  // A GIF frame of at most 256 colours gets them exactly; a richer one is
  // reduced by swscale to 3-3-2 bit colour with dithering.
  FileResult FillPalettedFrame() {
    // Maps each colour to its palette index, in order of first appearance.
    std::unordered_map<std::uint32_t, std::uint8_t> index;
    auto* palette = reinterpret_cast<std::uint32_t*>(frame->data[1]);
    // Clears the colours a previous frame left, since a frame may use fewer than 256.
    std::fill(palette, palette + 256, PaletteEntry(0, 0, 0));
    const std::uint8_t* p = rgb.data();
    for (int y = 0; y < frameHeight; ++y) {
      // FFmpeg may pad rows, so each starts a linesize apart and not a width apart.
      std::uint8_t* row = frame->data[0] + static_cast<std::ptrdiff_t>(y) * frame->linesize[0];
      for (int x = 0; x < frameWidth; ++x, p += 3) {
        const std::uint32_t colour = PaletteEntry(p[0], p[1], p[2]);
        // The size is taken before the insertion, so the first colour gets 0 and the 256th gets
        // 255.
        auto [it, added] = index.try_emplace(colour, static_cast<std::uint8_t>(index.size()));
        if (added) {
          // The 257th colour ends the exact attempt. The indices and palette written so far are
          // overwritten by the reduced version.
          if (index.size() > 256) return FillReducedFrame();
          palette[it->second] = colour;
        }
        row[x] = it->second;
      }
    }
    return {};
  }

  FileResult FillReducedFrame() {
    // Made for the first frame that needs it and kept for later ones; a GIF with few colours never
    // makes it.
    if (!toFrame) {
      toFrame = VideoAv().sws_getContext(frameWidth, frameHeight, AV_PIX_FMT_RGB24, frameWidth, frameHeight,
                                         AV_PIX_FMT_RGB8, SWS_POINT, nullptr, nullptr, nullptr);
      if (!toFrame) return Fail("cannot reduce the colours for GIF");
      rgb332.resize(static_cast<std::size_t>(frameWidth) * frameHeight);
    }
    const std::uint8_t* src[1] = {rgb.data()};
    const int srcStride[1] = {3 * frameWidth};
    std::uint8_t* dst[1] = {rgb332.data()};
    const int dstStride[1] = {frameWidth};
    VideoAv().sws_scale(toFrame, src, srcStride, 0, frameHeight, dst, dstStride);
    auto* palette = reinterpret_cast<std::uint32_t*>(frame->data[1]);
    // Rebuilds the colour each 3-3-2 index stands for, spreading every field over 0 .. 255. Index
    // 37 is 001 001 01 in binary and gives 36, 36, 85; index 255 gives white.
    for (int i = 0; i < 256; ++i)
      palette[i] = PaletteEntry(static_cast<std::uint8_t>((i >> 5) * 255 / 7),
                                static_cast<std::uint8_t>(((i >> 2) & 7) * 255 / 7),
                                static_cast<std::uint8_t>((i & 3) * 255 / 3));
    for (int y = 0; y < frameHeight; ++y)
      std::copy_n(rgb332.data() + static_cast<std::ptrdiff_t>(y) * frameWidth, frameWidth,
                  frame->data[0] + static_cast<std::ptrdiff_t>(y) * frame->linesize[0]);
    return {};
  }

  // Hands a frame (or, with nullptr, the end) to the codec and writes every
  // packet it gives back.
  FileResult Encode(const AVFrame* f) {
    int err = VideoAv().avcodec_send_frame(codec, f);
    if (err < 0) return Fail("encoding failed", err);
    for (;;) {
      err = VideoAv().avcodec_receive_packet(codec, packet);
      // EAGAIN means that the codec wants another frame first, as it may hold several back; EOF
      // comes once the flush is complete. Both are a normal end.
      if (err == AVERROR(EAGAIN) || err == AVERROR_EOF) return {};
      if (err < 0) return Fail("encoding failed", err);
      // Every frame lasts one tick; the muxers need the last one's length
      // (MP4's edit list would leave a frame of no length out).
      if (packet->duration == 0) packet->duration = 1;
      // Muxers may choose their own time base in the header: tick 3 at 30 fps is 1536 in units of
      // 1/15360 second. The duration is converted too, so it has to be set before.
      VideoAv().av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // Takes over the packet's data and leaves the packet empty for the next round.
      err = VideoAv().av_interleaved_write_frame(muxer, packet);
      if (err < 0) return Fail(err);
    }
  }

  FileResult Fail(int writeError) const { return Fail(AvErrorText(writeError)); }
};

VideoEncoder::VideoEncoder() = default;
// Defined here because destroying state_ needs the complete State.
VideoEncoder::~VideoEncoder() = default;

// Counts frames handed in, which may be ahead of those encoded.
int VideoEncoder::FramesAdded() const { return state_ ? state_->added : 0; }

// The order matters: settings are checked first, then the libraries load, and only after the
// encoder is found is the file opened. All streams must exist before the header is written, and
// the worker starts last.
FileResult VideoEncoder::Open(const std::string& path, int width, int height, const VideoSettings& settings) {
  state_ = std::make_unique<State>();
  State& s = *state_;
  s.path = path;
  const std::optional<VideoFormat> format = VideoFormatOf(path);
  if (!format) return s.Fail("a video is a .mp4, .webm or .gif file");
  if (!IsVideoScale(settings.scale)) return s.Fail("the scale must be 1, 2 or 4");
  const int maxFps = *format == VideoFormat::Gif ? kMaxGifFps : kMaxVideoFps;
  if (settings.fps < 1 || settings.fps > maxFps) return s.Fail("the frame rate must be 1 to " + std::to_string(maxFps));
  if (width < 1 || height < 1) return s.Fail("there is no canvas");
  std::string unloaded;
  if (!LoadVideoLibraries(unloaded)) return s.Fail(unloaded);
  // From here on the destructor may call FFmpeg, so this must precede the first allocation.
  s.librariesLoaded = true;
  SilenceFfmpegLog();

  s.format = *format;
  s.scale = settings.scale;
  s.width = width;
  s.height = height;
  const Codec choice = CodecOf(s.format);
  const bool paletted = choice.pixels == AV_PIX_FMT_PAL8;
  // A 5 x 3 canvas at scale 1 makes a 6 x 4 frame for MP4 and WebM, but stays 5 x 3 for GIF, which
  // has no shared colour samples.
  s.frameWidth = paletted ? width * s.scale : EvenUp(width * s.scale);
  s.frameHeight = paletted ? height * s.scale : EvenUp(height * s.scale);
  s.rgb.resize(static_cast<std::size_t>(s.frameWidth) * s.frameHeight * 3);

  const AVCodec* encoder = VideoAv().avcodec_find_encoder_by_name(choice.encoder);
  if (!encoder) return s.Fail(std::string("FFmpeg has no ") + choice.encoder + " encoder here");
  if (FileResult r = s.file.Open(path, SafeFileWriter::Access::Name); !r) return r;

  // The container is named explicitly, so FFmpeg does not guess it from the temporary name.
  int err = VideoAv().avformat_alloc_output_context2(&s.muxer, nullptr, choice.muxer, s.file.TemporaryName().c_str());
  if (err < 0) return s.Fail("cannot start the file", err);
  s.stream = VideoAv().avformat_new_stream(s.muxer, nullptr);
  s.codec = VideoAv().avcodec_alloc_context3(encoder);
  s.frame = VideoAv().av_frame_alloc();
  s.packet = VideoAv().av_packet_alloc();
  if (!s.stream || !s.codec || !s.frame || !s.packet) return s.Fail("out of memory");

  AVCodecContext* c = s.codec;
  c->width = s.frameWidth;
  c->height = s.frameHeight;
  c->pix_fmt = choice.pixels;
  // One tick per frame, which EncodeCanvas and the packet duration of 1 rely on.
  c->time_base = AVRational{1, settings.fps};
  c->framerate = AVRational{settings.fps, 1};
  c->sample_aspect_ratio = AVRational{1, 1};
  if (!paletted) {
    // swscale converts with the BT.601 matrix into the limited range; say so.
    c->colorspace = AVCOL_SPC_SMPTE170M;
    c->color_primaries = AVCOL_PRI_SMPTE170M;
    c->color_trc = AVCOL_TRC_SMPTE170M;
    c->color_range = AVCOL_RANGE_MPEG;
  }
  SetQuality(s.format, c);
  // Has to be set before avcodec_open2, so that the codec's setup data goes to the container's
  // header.
  if (s.muxer->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if ((err = VideoAv().avcodec_open2(c, encoder, nullptr)) < 0) return s.Fail("cannot start the encoder", err);
  if ((err = VideoAv().avcodec_parameters_from_context(s.stream->codecpar, c)) < 0)
    return s.Fail("cannot start the file", err);
  // Only a request; avformat_write_header may replace it, so Encode rescales each packet.
  s.stream->time_base = c->time_base;
  s.fps = settings.fps;
  s.soundChannels = settings.soundChannels;
  // A rate of 0 means a video without sound.
  if (settings.soundRate > 0) {
    if (paletted) return s.Fail("a GIF has no sound; a video with sound is a .mp4 or .webm file");
    s.sound = std::make_unique<SoundStream>();
    std::string reason;
    if (!s.sound->Open(s.muxer, s.format == VideoFormat::Mp4 ? "aac" : "opus", settings.soundRate,
                       settings.soundChannels, reason))
      return s.Fail(reason);
  }

  if ((err = VideoAv().avio_open(&s.muxer->pb, s.file.TemporaryName().c_str(), AVIO_FLAG_WRITE)) < 0)
    return s.Fail(err);
  AVDictionary* muxerOptions = nullptr;
  // The index first, so that a player can start before the whole file is there.
  if (s.format == VideoFormat::Mp4) VideoAv().av_dict_set(&muxerOptions, "movflags", "+faststart", 0);
  err = VideoAv().avformat_write_header(s.muxer, &muxerOptions);
  // The header call leaves the options it did not use in the dictionary, which is still the
  // caller's to free.
  VideoAv().av_dict_free(&muxerOptions);
  if (err < 0) return s.Fail(err);

  s.frame->format = c->pix_fmt;
  s.frame->width = c->width;
  s.frame->height = c->height;
  // This picture buffer serves every frame; EncodeCanvas checks that it is writable each time.
  if ((err = VideoAv().av_frame_get_buffer(s.frame, 0)) < 0) return s.Fail("out of memory", err);
  if (!paletted) {
    // Both sizes are equal, so this converts the pixel format only; ScaleCanvas has done the
    // enlarging.
    s.toFrame = VideoAv().sws_getContext(s.frameWidth, s.frameHeight, AV_PIX_FMT_RGB24, s.frameWidth, s.frameHeight,
                                         c->pix_fmt, SWS_AREA | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (!s.toFrame) return s.Fail("cannot convert the colours");
  }
  // With 0 queued frames there is no thread, and AddFrame encodes before it returns.
  if (settings.queuedFrames > 0) s.encoder = std::make_unique<SerialWorker>(settings.queuedFrames);
  return {};
}

FileResult VideoEncoder::AddFrame(const Canvas& canvas) {
  if (!state_ || !state_->codec) return FileResult::Fail("Cannot add a frame: the video is not open");
  State& s = *state_;
  // The encoder's frame size is fixed in Open, and CanvasPixels reads by that size.
  if (!canvas.Exists(0) || canvas.CanvasWidth != s.width || canvas.CanvasHeight != s.height)
    return s.Fail("the canvas changed its size");
  ++s.added;
  if (!s.encoder) return s.EncodeCanvas(s.CanvasPixels(canvas));
  // The pixels are copied here on the caller's thread; only the encoding is deferred. The result
  // therefore tells of an earlier job's failure, not of this frame's.
  return s.encoder->Add([&s, pixels = s.CanvasPixels(canvas)] { return s.EncodeCanvas(pixels); });
}

FileResult VideoEncoder::AddSound(const float* interleaved, int count) {
  if (!state_ || !state_->sound) return FileResult::Fail("Cannot add sound: the video has no sound track");
  State& s = *state_;
  if (!s.encoder) return s.AddSound(interleaved, count);
  // Copies count samples of every channel, since the caller's buffer may be gone when the job
  // runs: 1600 stereo samples are 3200 floats.
  return s.encoder->Add(
      [&s,
       samples = std::vector<float>(interleaved, interleaved + static_cast<std::ptrdiff_t>(count) * s.soundChannels),
       count] { return s.AddSound(samples.data(), count); });
}

FileResult VideoEncoder::Finish(bool (*abandon)()) {
  if (!state_ || !state_->codec) return FileResult::Fail("Cannot finish a video that is not open");
  State& s = *state_;
  if (s.encoder) {
    // After this no job touches the codec or muxer, so the calls below may use them from this
    // thread.
    if (FileResult r = s.encoder->Drain(); !r) return r;
    s.encoder.reset();
  }
  if (s.frames == 0) return s.Fail("no frame was made");
  // Flushes the pictures the codec still holds; they must be in the file before the trailer.
  if (FileResult r = s.Encode(nullptr); !r) return r;
  std::string reason;
  // The final frame count sets the sound's length, so a longer track is cut at the end of the
  // picture.
  if (s.sound && !s.sound->Encode(s.frames, s.fps, true, reason)) return s.Fail(reason);
  int err = VideoAv().av_write_trailer(s.muxer);
  if (err < 0) return s.Fail(err);
  // Closing writes out buffered bytes, so a late write error shows up here, before the commit. It
  // also sets pb to null for the destructor.
  if ((err = VideoAv().avio_closep(&s.muxer->pb)) < 0) return s.Fail(err);
  // Asked once, after all the writing and just before the commit; a null pointer means that
  // nothing can interrupt.
  if (abandon && abandon()) {
    s.file.Abandon();
    return s.Fail("the export was interrupted");
  }
  if (FileResult r = s.file.Commit(); !r) return r;
  return {};
}

}  // namespace vm
