#pragma once
// Reads the pictures of a video clip (an MP4 file, or the bytes of one) with FFmpeg, frame by
// frame, as 32-bit ARGB pixels. Only the MP4 container is read (a picture or a playlist is not a
// clip). Sound is ignored: clips play silent.
//
// Frames larger than the limits are scaled down, keeping their aspect, so a clip never hands out
// more than limits.maxWidth x limits.maxHeight pixels per frame. A clip coded larger than
// limits.maxCodedWidth x limits.maxCodedHeight is refused at open (and a frame that grows past it
// mid-clip fails the clip): decoding a huge picture only to shrink it costs seconds and gigabytes. Nothing here throws; a clip that does
// not open, has no video stream or does not decode is reported through `why` / Failed().
// One decoder belongs to one thread at a time; separate decoders may run on separate threads
// (download completions check a clip with Check while the main thread plays another).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform {

struct VideoLimits {
    int maxWidth = 1280;
    int maxHeight = 1280;
    // Full HD, the largest size a promotion clip is made at.
    int maxCodedWidth = 1920;
    int maxCodedHeight = 1920;
};

class VideoDecoder {
public:
    struct Frame {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels; // ARGB, rows top to bottom, no padding
        double time = 0;                   // seconds from the start of the clip
    };

    // nullptr (with the reason in `why`) when the file is not a clip with a decodable video stream.
    static std::unique_ptr<VideoDecoder> OpenFile(const std::string& path, const VideoLimits& limits = {},
                                                  std::string* why = nullptr);
    // The same for a clip held in memory; `bytes` must outlive the decoder.
    static std::unique_ptr<VideoDecoder> OpenMemory(std::span<const std::uint8_t> bytes, const VideoLimits& limits = {},
                                                    std::string* why = nullptr);
    // Whether the bytes are a clip whose first frame decodes (a download is checked before it is kept).
    static bool Check(std::span<const std::uint8_t> bytes, const VideoLimits& limits = {}, std::string* why = nullptr);

    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Size of the frames handed out (after the cap).
    int Width() const;
    int Height() const;
    // Seconds between frames at the clip's own rate (1/30 when the clip does not say).
    double FrameDuration() const;

    // The next frame; false at the end of the clip or on a decoding error (then Failed()).
    bool Next(Frame& out);
    // Back to the first frame, for looping. False when the clip cannot seek (then Failed()).
    bool Rewind();
    bool Failed() const;
    const std::string& Error() const;

private:
    struct State;
    explicit VideoDecoder(std::unique_ptr<State> state);
    static std::unique_ptr<VideoDecoder> Open(std::unique_ptr<State> state, const std::string& source,
                                              const VideoLimits& limits, std::string* why);

    std::unique_ptr<State> state;
};

} // namespace Platform
