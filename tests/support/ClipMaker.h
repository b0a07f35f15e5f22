/*
 * Fills each frame with one flat colour, encodes it and muxes the resulting packets into an MP4
 * file. The flag ok links the stages: after a failure no more packets are written, and control
 * falls through to the shared cleanup. FFmpeg fixes the order: open the encoder, write the header,
 * send frames, flush, write the trailer.
 */
#pragma once
// Writes a short silent MP4 clip with FFmpeg's own MPEG-4 encoder, for the video tests and the
// headless runs: frame i is filled with colours[i % colours.size()] (0xRRGGBB).
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

// False when the clip could not be written.
inline bool MakeClip(const std::string& path, int width, int height, int fps, int frames,
                     const std::vector<unsigned>& colours) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVFormatContext* out = nullptr;
    if (!codec || avformat_alloc_output_context2(&out, nullptr, "mp4", path.c_str()) < 0) return false;
    AVStream* stream = avformat_new_stream(out, nullptr);
    AVCodecContext* encoder = avcodec_alloc_context3(codec);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    bool ok = stream && encoder && frame && packet;
    if (ok) {
        encoder->width = width;
        encoder->height = height;
        encoder->pix_fmt = AV_PIX_FMT_YUV420P;
        encoder->time_base = AVRational{1, fps};
        encoder->framerate = AVRational{fps, 1};
        encoder->gop_size = 5;
        encoder->bit_rate = 400000;
        // MP4 keeps the codec's setup data in the file header, not in the packets, so this flag
        // must be set before the encoder opens.
        if (out->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(encoder, codec, nullptr) >= 0 &&
             avcodec_parameters_from_context(stream->codecpar, encoder) >= 0;
        stream->time_base = encoder->time_base;
        stream->avg_frame_rate = encoder->framerate;
    }
    ok = ok && avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(out, nullptr) >= 0;
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = width;
    frame->height = height;
    ok = ok && av_frame_get_buffer(frame, 0) >= 0;
    const auto drain = [&] {
        while (avcodec_receive_packet(encoder, packet) == 0) {
            // Writing the header may replace the stream's time base, so timestamps counted in
            // 1/fps ticks are converted here.
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            ok = ok && av_interleaved_write_frame(out, packet) >= 0;
        }
    };
    for (int i = 0; ok && i < frames; ++i) {
        // The encoder may still hold a reference to the last picture's buffer; this gives the
        // frame its own copy before it is repainted.
        ok = av_frame_make_writable(frame) >= 0;
        const unsigned rgb = colours[static_cast<std::size_t>(i) % colours.size()];
        const double r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
        // Limited-range conversion: red 0xff0000 gives y 81, u 90, v 239, and white gives y 235.
        const int y = static_cast<int>(0.257 * r + 0.504 * g + 0.098 * b + 16);
        const int u = static_cast<int>(-0.148 * r - 0.291 * g + 0.439 * b + 128);
        const int v = static_cast<int>(0.439 * r - 0.368 * g - 0.071 * b + 128);
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col)
                frame->data[0][row * frame->linesize[0] + col] = static_cast<uint8_t>(y);
        // In YUV420P one chroma sample covers 2 x 2 pixels, so both chroma planes have half the
        // width and height.
        for (int row = 0; row < height / 2; ++row)
            for (int col = 0; col < width / 2; ++col) {
                frame->data[1][row * frame->linesize[1] + col] = static_cast<uint8_t>(u);
                frame->data[2][row * frame->linesize[2] + col] = static_cast<uint8_t>(v);
            }
        frame->pts = i;
        ok = ok && avcodec_send_frame(encoder, frame) >= 0;
        drain();
    }
    if (ok) {
        // A null frame ends the input, so the drain that follows collects packets the encoder was
        // still holding back.
        avcodec_send_frame(encoder, nullptr);
        drain();
        ok = av_write_trailer(out) >= 0;
    }
    // Freeing the format context does not close its file, so that comes first, after failures too.
    if (out && out->pb) avio_closep(&out->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    avformat_free_context(out);
    return ok;
}
