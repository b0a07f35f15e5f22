#include "platform/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <mutex>

namespace Platform {
namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Reads a clip from memory through FFmpeg's custom I/O.
struct MemoryReader {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;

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
        if (whence & AVSEEK_SIZE) return size;
        std::int64_t target = offset;
        switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET: break;
        case SEEK_CUR: target += static_cast<std::int64_t>(self->at); break;
        case SEEK_END: target += size; break;
        default: return -1;
        }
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
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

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
    return Open(std::make_unique<State>(), path, limits, why);
}

std::unique_ptr<VideoDecoder> VideoDecoder::OpenMemory(std::span<const std::uint8_t> bytes, const VideoLimits& limits,
                                                       std::string* why) {
    auto state = std::make_unique<State>();
    state->reader.bytes = bytes;
    constexpr int kBuffer = 64 * 1024;
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kBuffer));
    state->io = buffer ? avio_alloc_context(buffer, kBuffer, 0, &state->reader, &MemoryReader::Read, nullptr,
                                            &MemoryReader::Seek)
                       : nullptr;
    if (!state->io) {
        av_free(buffer);
        if (why) *why = "out of memory";
        return nullptr;
    }
    return Open(std::move(state), "", limits, why);
}

std::unique_ptr<VideoDecoder> VideoDecoder::Open(std::unique_ptr<State> s, const std::string& source,
                                                 const VideoLimits& limits, std::string* why) {
    // FFmpeg's own lines would repeat what `why` reports, on stderr, for every bad download.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_FATAL); });
    const auto refuse = [&](const std::string& reason) -> std::unique_ptr<VideoDecoder> {
        if (why) *why = reason;
        return nullptr;
    };
    if (s->io) {
        s->format = avformat_alloc_context();
        if (!s->format) return refuse("out of memory");
        s->format->pb = s->io;
        s->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    }
    // MP4 only: FFmpeg would otherwise take a picture or a playlist for a clip.
    const AVInputFormat* mp4 = av_find_input_format("mp4");
    if (!mp4) return refuse("this FFmpeg cannot read MP4 files");
    int code = avformat_open_input(&s->format, s->io ? nullptr : source.c_str(), mp4, nullptr);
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
        av_dict_set_int(&options, "max_pixels", static_cast<std::int64_t>(limits.maxCodedWidth) * limits.maxCodedHeight,
                        0);
    code = avformat_find_stream_info(s->format, decoderOptions.empty() ? nullptr : decoderOptions.data());
    for (AVDictionary*& options : decoderOptions) av_dict_free(&options);
    if (code < 0) return refuse("cannot read the clip's streams: " + AvError(code));
    const AVCodec* decoder = nullptr;
    s->stream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s->stream < 0 || !decoder) return refuse("the clip has no video stream it can decode");
    AVStream* stream = s->format->streams[s->stream];
    // Only the video stream is read; sound and other streams are skipped by the demuxer.
    for (unsigned i = 0; i < s->format->nb_streams; ++i)
        if (static_cast<int>(i) != s->stream) s->format->streams[i]->discard = AVDISCARD_ALL;

    const int codedW = stream->codecpar->width, codedH = stream->codecpar->height;
    if (codedW > limits.maxCodedWidth || codedH > limits.maxCodedHeight)
        return refuse("the clip is coded at " + std::to_string(codedW) + "x" + std::to_string(codedH) + ", over " +
                      std::to_string(limits.maxCodedWidth) + "x" + std::to_string(limits.maxCodedHeight));
    s->codec = avcodec_alloc_context3(decoder);
    if (!s->codec) return refuse("out of memory");
    // FFmpeg refuses to allocate larger frames, should the stream change size mid-clip.
    s->codec->max_pixels = static_cast<std::int64_t>(limits.maxCodedWidth) * limits.maxCodedHeight;
    s->maxCodedWidth = limits.maxCodedWidth;
    s->maxCodedHeight = limits.maxCodedHeight;
    if ((code = avcodec_parameters_to_context(s->codec, stream->codecpar)) < 0 ||
        (code = avcodec_open2(s->codec, decoder, nullptr)) < 0)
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

    s->frame = av_frame_alloc();
    s->packet = av_packet_alloc();
    if (!s->frame || !s->packet) return refuse("out of memory");
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(s)));
}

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
        int code = avcodec_receive_frame(s.codec, s.frame);
        if (code == 0) break;
        if (code == AVERROR_EOF) return false;
        if (code != AVERROR(EAGAIN)) return s.Fail("cannot decode a frame: " + AvError(code));
        if (s.draining) return false;
        code = av_read_frame(s.format, s.packet);
        if (code < 0) {
            if (code != AVERROR_EOF) return s.Fail("cannot read the clip: " + AvError(code));
            s.draining = true;
            avcodec_send_packet(s.codec, nullptr);
            continue;
        }
        if (s.packet->stream_index == s.stream) code = avcodec_send_packet(s.codec, s.packet);
        av_packet_unref(s.packet);
        if (code < 0 && code != AVERROR(EAGAIN)) return s.Fail("cannot decode the clip: " + AvError(code));
    }

    if (s.frame->width > s.maxCodedWidth || s.frame->height > s.maxCodedHeight) {
        av_frame_unref(s.frame);
        return s.Fail("a frame of the clip is coded too large");
    }
    s.scaler =
        sws_getCachedContext(s.scaler, s.frame->width, s.frame->height, static_cast<AVPixelFormat>(s.frame->format),
                             s.width, s.height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scaler) {
        av_frame_unref(s.frame);
        return s.Fail("cannot convert the clip's pictures");
    }
    out.width = s.width;
    out.height = s.height;
    out.pixels.resize(static_cast<std::size_t>(s.width) * s.height);
    // BGRA bytes are ARGB words on a little-endian machine, the layout of the game's sprites.
    std::uint8_t* planes[4] = {reinterpret_cast<std::uint8_t*>(out.pixels.data()), nullptr, nullptr, nullptr};
    int strides[4] = {s.width * 4, 0, 0, 0};
    sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, s.frame->height, planes, strides);
    const std::int64_t pts = s.frame->best_effort_timestamp;
    out.time = pts == AV_NOPTS_VALUE ? static_cast<double>(s.framesRead) * s.frameDuration
                                     : static_cast<double>(pts - s.startPts) * s.timeBase;
    if (out.time < 0) out.time = 0;
    ++s.framesRead;
    av_frame_unref(s.frame);
    return true;
}

bool VideoDecoder::Rewind() {
    State& s = *state;
    if (s.failed) return false;
    const int code = av_seek_frame(s.format, s.stream, s.startPts, AVSEEK_FLAG_BACKWARD);
    if (code < 0) return s.Fail("cannot go back to the start of the clip: " + AvError(code));
    avcodec_flush_buffers(s.codec);
    s.draining = false;
    s.framesRead = 0;
    return true;
}

} // namespace Platform
