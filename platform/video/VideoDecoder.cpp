#include "platform/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/version.h>
#include <libswscale/swscale.h>
#include <libswscale/version.h>
}

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/core/SharedLibrary.h"

namespace Platform {
namespace {

// FFmpeg, loaded at the first clip instead of at the start of the program: its libraries
// bring some 130 shared objects with them, which the loader would map and relocate before
// the first frame of every start. Safe from any thread (downloads check clips on theirs).
struct FFmpeg {
    decltype(&::av_strerror) av_strerror = nullptr;
    decltype(&::avcodec_send_packet) avcodec_send_packet = nullptr;
    decltype(&::av_frame_unref) av_frame_unref = nullptr;
    decltype(&::sws_scale) sws_scale = nullptr;
    decltype(&::avio_context_free) avio_context_free = nullptr;
    decltype(&::avio_alloc_context) avio_alloc_context = nullptr;
    decltype(&::avformat_open_input) avformat_open_input = nullptr;
    decltype(&::avformat_find_stream_info) avformat_find_stream_info = nullptr;
    decltype(&::avformat_close_input) avformat_close_input = nullptr;
    decltype(&::avformat_alloc_context) avformat_alloc_context = nullptr;
    decltype(&::avcodec_receive_frame) avcodec_receive_frame = nullptr;
    decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context = nullptr;
    decltype(&::avcodec_open2) avcodec_open2 = nullptr;
    decltype(&::avcodec_free_context) avcodec_free_context = nullptr;
    decltype(&::avcodec_flush_buffers) avcodec_flush_buffers = nullptr;
    decltype(&::avcodec_alloc_context3) avcodec_alloc_context3 = nullptr;
    decltype(&::av_seek_frame) av_seek_frame = nullptr;
    decltype(&::av_read_frame) av_read_frame = nullptr;
    decltype(&::av_packet_unref) av_packet_unref = nullptr;
    decltype(&::av_packet_free) av_packet_free = nullptr;
    decltype(&::av_packet_alloc) av_packet_alloc = nullptr;
    decltype(&::av_malloc) av_malloc = nullptr;
    decltype(&::av_log_set_level) av_log_set_level = nullptr;
    decltype(&::av_freep) av_freep = nullptr;
    decltype(&::av_free) av_free = nullptr;
    decltype(&::av_frame_free) av_frame_free = nullptr;
    decltype(&::av_frame_alloc) av_frame_alloc = nullptr;
    decltype(&::av_find_input_format) av_find_input_format = nullptr;
    decltype(&::av_find_best_stream) av_find_best_stream = nullptr;
    decltype(&::sws_freeContext) sws_freeContext = nullptr;
    decltype(&::sws_getCachedContext) sws_getCachedContext = nullptr;
    decltype(&::av_dict_set_int) av_dict_set_int = nullptr;
    decltype(&::av_dict_free) av_dict_free = nullptr;
    bool loaded = false;
    std::string error;
};

using SharedLibrary::Bind;

void* OpenLibrary(const std::string& name, int major, std::string& error) {
    return SharedLibrary::Open("lib" + name + ".so." + std::to_string(major), error);
}

const FFmpeg& Av() {
    static FFmpeg t;
    static std::once_flag once;
    std::call_once(once, [] {
        // Dependencies first, so each library finds what it needs already loaded.
        void* avutil = OpenLibrary("avutil", LIBAVUTIL_VERSION_MAJOR, t.error);
        void* swscale = OpenLibrary("swscale", LIBSWSCALE_VERSION_MAJOR, t.error);
        void* avcodec = OpenLibrary("avcodec", LIBAVCODEC_VERSION_MAJOR, t.error);
        void* avformat = OpenLibrary("avformat", LIBAVFORMAT_VERSION_MAJOR, t.error);
        bool ok = true;
        ok = Bind(t.av_strerror, avutil, "av_strerror") && ok;
        ok = Bind(t.avcodec_send_packet, avcodec, "avcodec_send_packet") && ok;
        ok = Bind(t.av_frame_unref, avutil, "av_frame_unref") && ok;
        ok = Bind(t.sws_scale, swscale, "sws_scale") && ok;
        ok = Bind(t.avio_context_free, avformat, "avio_context_free") && ok;
        ok = Bind(t.avio_alloc_context, avformat, "avio_alloc_context") && ok;
        ok = Bind(t.avformat_open_input, avformat, "avformat_open_input") && ok;
        ok = Bind(t.avformat_find_stream_info, avformat, "avformat_find_stream_info") && ok;
        ok = Bind(t.avformat_close_input, avformat, "avformat_close_input") && ok;
        ok = Bind(t.avformat_alloc_context, avformat, "avformat_alloc_context") && ok;
        ok = Bind(t.avcodec_receive_frame, avcodec, "avcodec_receive_frame") && ok;
        ok = Bind(t.avcodec_parameters_to_context, avcodec, "avcodec_parameters_to_context") && ok;
        ok = Bind(t.avcodec_open2, avcodec, "avcodec_open2") && ok;
        ok = Bind(t.avcodec_free_context, avcodec, "avcodec_free_context") && ok;
        ok = Bind(t.avcodec_flush_buffers, avcodec, "avcodec_flush_buffers") && ok;
        ok = Bind(t.avcodec_alloc_context3, avcodec, "avcodec_alloc_context3") && ok;
        ok = Bind(t.av_seek_frame, avformat, "av_seek_frame") && ok;
        ok = Bind(t.av_read_frame, avformat, "av_read_frame") && ok;
        ok = Bind(t.av_packet_unref, avcodec, "av_packet_unref") && ok;
        ok = Bind(t.av_packet_free, avcodec, "av_packet_free") && ok;
        ok = Bind(t.av_packet_alloc, avcodec, "av_packet_alloc") && ok;
        ok = Bind(t.av_malloc, avutil, "av_malloc") && ok;
        ok = Bind(t.av_log_set_level, avutil, "av_log_set_level") && ok;
        ok = Bind(t.av_freep, avutil, "av_freep") && ok;
        ok = Bind(t.av_free, avutil, "av_free") && ok;
        ok = Bind(t.av_frame_free, avutil, "av_frame_free") && ok;
        ok = Bind(t.av_frame_alloc, avutil, "av_frame_alloc") && ok;
        ok = Bind(t.av_find_input_format, avformat, "av_find_input_format") && ok;
        ok = Bind(t.av_find_best_stream, avformat, "av_find_best_stream") && ok;
        ok = Bind(t.sws_freeContext, swscale, "sws_freeContext") && ok;
        ok = Bind(t.sws_getCachedContext, swscale, "sws_getCachedContext") && ok;
        ok = Bind(t.av_dict_set_int, avutil, "av_dict_set_int") && ok;
        ok = Bind(t.av_dict_free, avutil, "av_dict_free") && ok;
        if (!ok && t.error.empty()) t.error = "FFmpeg's libraries lack a function this build uses";
        t.loaded = ok; // the libraries stay loaded to the end of the process
    });
    return t;
}

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    Av().av_strerror(code, text, sizeof text);
    return text;
}

// Reads a clip from memory through FFmpeg's custom I/O.
struct MemoryReader {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;

    // Copies at most what is left: with 100 bytes, `at` 90 and a request for 64, it hands over 10,
    // and the next call returns AVERROR_EOF. FFmpeg expects that code at the end, not 0.
    static int Read(void* opaque, std::uint8_t* buffer, int size) {
        auto* self = static_cast<MemoryReader*>(opaque);
        const std::size_t left = self->bytes.size() - self->at;
        if (left == 0) return AVERROR_EOF;
        const std::size_t n = std::min(left, static_cast<std::size_t>(size));
        std::memcpy(buffer, self->bytes.data() + self->at, n);
        self->at += n;
        return static_cast<int>(n);
    }
    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
        auto* self = static_cast<MemoryReader*>(opaque);
        const auto size = static_cast<std::int64_t>(self->bytes.size());
        // A size query must return the length without moving `at`.
        if (whence & AVSEEK_SIZE) return size;
        std::int64_t target = offset;
        switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET: break;
        case SEEK_CUR: target += static_cast<std::int64_t>(self->at); break;
        case SEEK_END: target += size; break;
        default: return -1;
        }
        // A target equal to the size is allowed; the next Read then reports the end of the data.
        if (target < 0 || target > size) return -1;
        self->at = static_cast<std::size_t>(target);
        return target;
    }
};

} // namespace

struct VideoDecoder::State {
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr; // memory clips only
    MemoryReader reader;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;
    int width = 0, height = 0;
    int maxCodedWidth = 0, maxCodedHeight = 0;
    double frameDuration = 1.0 / 30;
    double timeBase = 0;
    std::int64_t startPts = 0;
    long long framesRead = 0;
    bool draining = false; // the file ended; the codec hands out what it still holds
    bool failed = false;
    std::string error;

    ~State() {
        Av().sws_freeContext(scaler);
        Av().av_frame_free(&frame);
        Av().av_packet_free(&packet);
        Av().avcodec_free_context(&codec);
        Av().avformat_close_input(&format);
        if (io) {
            Av().av_freep(&io->buffer);
            Av().avio_context_free(&io);
        }
    }

    // Returns false so that a caller can record the error and leave in one statement.
    bool Fail(std::string why) {
        failed = true;
        error = std::move(why);
        return false;
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<State> state) : state(std::move(state)) {}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::OpenFile(const std::string& path, const VideoLimits& limits,
                                                     std::string* why) {
    if (!Av().loaded) {
        if (why) *why = Av().error;
        return nullptr;
    }
    return Open(std::make_unique<State>(), path, limits, why);
}

std::unique_ptr<VideoDecoder> VideoDecoder::OpenMemory(std::span<const std::uint8_t> bytes, const VideoLimits& limits,
                                                       std::string* why) {
    if (!Av().loaded) {
        if (why) *why = Av().error;
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->reader.bytes = bytes;
    constexpr int kBuffer = 64 * 1024;
    auto* buffer = static_cast<std::uint8_t*>(Av().av_malloc(kBuffer));
    state->io = buffer ? Av().avio_alloc_context(buffer, kBuffer, 0, &state->reader, &MemoryReader::Read, nullptr,
                                                 &MemoryReader::Seek)
                       : nullptr;
    if (!state->io) {
        Av().av_free(buffer);
        if (why) *why = "out of memory";
        return nullptr;
    }
    return Open(std::move(state), "", limits, why);
}

std::unique_ptr<VideoDecoder> VideoDecoder::Open(std::unique_ptr<State> s, const std::string& source,
                                                 const VideoLimits& limits, std::string* why) {
    // FFmpeg's own lines would repeat what `why` reports, on stderr, for every bad download.
    static std::once_flag quiet;
    std::call_once(quiet, [] { Av().av_log_set_level(AV_LOG_FATAL); });
    const auto refuse = [&](const std::string& reason) -> std::unique_ptr<VideoDecoder> {
        if (why) *why = reason;
        return nullptr;
    };
    if (s->io) {
        s->format = Av().avformat_alloc_context();
        if (!s->format) return refuse("out of memory");
        s->format->pb = s->io;
        s->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    }
    // MP4 only: FFmpeg would otherwise take a picture or a playlist for a clip.
    const AVInputFormat* mp4 = Av().av_find_input_format("mp4");
    if (!mp4) return refuse("this FFmpeg cannot read MP4 files");
    int code = Av().avformat_open_input(&s->format, s->io ? nullptr : source.c_str(), mp4, nullptr);
    if (code < 0) return refuse("cannot open the clip: " + AvError(code)); // the context is freed on failure
    // The container's header usually gives the coded size: a clip too large is refused before
    // FFmpeg decodes frames to learn the rest of its streams. Where it does not, those decoders
    // refuse frames over the cap too.
    for (unsigned i = 0; i < s->format->nb_streams; ++i) {
        const AVCodecParameters* header = s->format->streams[i]->codecpar;
        if (header->codec_type == AVMEDIA_TYPE_VIDEO &&
            (header->width > limits.maxCodedWidth || header->height > limits.maxCodedHeight))
            return refuse("the clip is coded at " + std::to_string(header->width) + "x" +
                          std::to_string(header->height) + ", over " + std::to_string(limits.maxCodedWidth) + "x" +
                          std::to_string(limits.maxCodedHeight));
    }
    std::vector<AVDictionary*> decoderOptions(s->format->nb_streams, nullptr);
    for (AVDictionary*& options : decoderOptions)
        Av().av_dict_set_int(&options, "max_pixels",
                             static_cast<std::int64_t>(limits.maxCodedWidth) * limits.maxCodedHeight, 0);
    code = Av().avformat_find_stream_info(s->format, decoderOptions.empty() ? nullptr : decoderOptions.data());
    for (AVDictionary*& options : decoderOptions) Av().av_dict_free(&options);
    if (code < 0) return refuse("cannot read the clip's streams: " + AvError(code));
    const AVCodec* decoder = nullptr;
    s->stream = Av().av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s->stream < 0 || !decoder) return refuse("the clip has no video stream it can decode");
    AVStream* stream = s->format->streams[s->stream];
    // Only the video stream is read; sound and other streams are skipped by the demuxer.
    for (unsigned i = 0; i < s->format->nb_streams; ++i)
        if (static_cast<int>(i) != s->stream) s->format->streams[i]->discard = AVDISCARD_ALL;

    const int codedW = stream->codecpar->width, codedH = stream->codecpar->height;
    if (codedW > limits.maxCodedWidth || codedH > limits.maxCodedHeight)
        return refuse("the clip is coded at " + std::to_string(codedW) + "x" + std::to_string(codedH) + ", over " +
                      std::to_string(limits.maxCodedWidth) + "x" + std::to_string(limits.maxCodedHeight));
    s->codec = Av().avcodec_alloc_context3(decoder);
    if (!s->codec) return refuse("out of memory");
    // FFmpeg refuses to allocate larger frames, should the stream change size mid-clip.
    s->codec->max_pixels = static_cast<std::int64_t>(limits.maxCodedWidth) * limits.maxCodedHeight;
    s->maxCodedWidth = limits.maxCodedWidth;
    s->maxCodedHeight = limits.maxCodedHeight;
    if ((code = Av().avcodec_parameters_to_context(s->codec, stream->codecpar)) < 0 ||
        (code = Av().avcodec_open2(s->codec, decoder, nullptr)) < 0)
        return refuse("cannot start the decoder: " + AvError(code));
    const int sourceW = s->codec->width, sourceH = s->codec->height;
    if (sourceW <= 0 || sourceH <= 0) return refuse("the clip has no picture size");
    if (sourceW > limits.maxCodedWidth || sourceH > limits.maxCodedHeight) return refuse("the clip is coded too large");
    const double scale = std::min(
        {1.0, static_cast<double>(limits.maxWidth) / sourceW, static_cast<double>(limits.maxHeight) / sourceH});
    s->width = std::max(1, static_cast<int>(sourceW * scale));
    s->height = std::max(1, static_cast<int>(sourceH * scale));

    AVRational rate = stream->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) rate = stream->r_frame_rate;
    if (rate.num > 0 && rate.den > 0) s->frameDuration = std::clamp(av_q2d(av_inv_q(rate)), 1.0 / 120, 1.0);
    s->timeBase = av_q2d(stream->time_base);
    s->startPts = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;

    s->frame = Av().av_frame_alloc();
    s->packet = Av().av_packet_alloc();
    if (!s->frame || !s->packet) return refuse("out of memory");
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(s)));
}

// Decodes just the first frame, so damage further on goes unnoticed. The decoder is local, so the
// bytes need to live only for this call.
bool VideoDecoder::Check(std::span<const std::uint8_t> bytes, const VideoLimits& limits, std::string* why) {
    std::unique_ptr<VideoDecoder> decoder = OpenMemory(bytes, limits, why);
    if (!decoder) return false;
    Frame frame;
    if (decoder->Next(frame)) return true;
    if (why) *why = decoder->Failed() ? decoder->Error() : "the clip has no frame";
    return false;
}

int VideoDecoder::Width() const { return state->width; }
int VideoDecoder::Height() const { return state->height; }
double VideoDecoder::FrameDuration() const { return state->frameDuration; }
bool VideoDecoder::Failed() const { return state->failed; }
const std::string& VideoDecoder::Error() const { return state->error; }

bool VideoDecoder::Next(Frame& out) {
    State& s = *state;
    if (s.failed) return false;
    for (;;) {
        int code = Av().avcodec_receive_frame(s.codec, s.frame);
        if (code == 0) break;
        if (code == AVERROR_EOF) return false;
        if (code != AVERROR(EAGAIN)) return s.Fail("cannot decode a frame: " + AvError(code));
        if (s.draining) return false;
        code = Av().av_read_frame(s.format, s.packet);
        if (code < 0) {
            if (code != AVERROR_EOF) return s.Fail("cannot read the clip: " + AvError(code));
            s.draining = true;
            Av().avcodec_send_packet(s.codec, nullptr);
            continue;
        }
        if (s.packet->stream_index == s.stream) code = Av().avcodec_send_packet(s.codec, s.packet);
        Av().av_packet_unref(s.packet);
        if (code < 0 && code != AVERROR(EAGAIN)) return s.Fail("cannot decode the clip: " + AvError(code));
    }

    if (s.frame->width > s.maxCodedWidth || s.frame->height > s.maxCodedHeight) {
        Av().av_frame_unref(s.frame);
        return s.Fail("a frame of the clip is coded too large");
    }
    s.scaler = Av().sws_getCachedContext(s.scaler, s.frame->width, s.frame->height,
                                         static_cast<AVPixelFormat>(s.frame->format), s.width, s.height,
                                         AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scaler) {
        Av().av_frame_unref(s.frame);
        return s.Fail("cannot convert the clip's pictures");
    }
    out.width = s.width;
    out.height = s.height;
    // swscale's vector code writes whole blocks, up to a few dozen bytes past the end of the last
    // row; the padding takes them and is cut off again (the vector keeps its room for the next frame).
    constexpr std::size_t kScalerOverrun = 64;
    const std::size_t area = static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height);
    out.pixels.resize(area + kScalerOverrun);
    // BGRA bytes are ARGB words on a little-endian machine, the layout of the game's sprites.
    std::uint8_t* planes[4] = {reinterpret_cast<std::uint8_t*>(out.pixels.data()), nullptr, nullptr, nullptr};
    int strides[4] = {s.width * 4, 0, 0, 0};
    Av().sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, s.frame->height, planes, strides);
    out.pixels.resize(area);
    const std::int64_t pts = s.frame->best_effort_timestamp;
    out.time = pts == AV_NOPTS_VALUE ? static_cast<double>(s.framesRead) * s.frameDuration
                                     : static_cast<double>(pts - s.startPts) * s.timeBase;
    if (out.time < 0) out.time = 0;
    ++s.framesRead;
    Av().av_frame_unref(s.frame);
    return true;
}

bool VideoDecoder::Rewind() {
    State& s = *state;
    if (s.failed) return false;
    const int code = Av().av_seek_frame(s.format, s.stream, s.startPts, AVSEEK_FLAG_BACKWARD);
    if (code < 0) return s.Fail("cannot go back to the start of the clip: " + AvError(code));
    Av().avcodec_flush_buffers(s.codec);
    s.draining = false;
    s.framesRead = 0;
    return true;
}

} // namespace Platform
