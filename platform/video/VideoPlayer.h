#pragma once
// Plays a video clip into the Image on its own object: the picture element shows the clip's
// frames at the clip's own rate, silent, looping by default.
//
// Open (a file) or OpenClip (a packaged clip: resource path without extension, ".mp4") decodes
// the first frame at once and shows it, so the caller learns then whether the clip plays: a clip
// that does not decode shows nothing, returns false and leaves HasFailed() set with Error().
// Play starts the clock (real time, so a paused game still plays the clip), Stop ends playback
// and clears the picture. An error in the middle of a clip stops it the same way.
// Frames are capped at `limits` (scaled down, keeping their aspect). Main thread only.
//
// Template properties: "loop": bool.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/video/VideoDecoder.h"

namespace Platform {

class Image;

class VideoPlayer : public Component {
public:
    bool isLooping = true;
    VideoLimits limits;

    ~VideoPlayer() override;

    bool Open(const std::string& filePath);
    bool OpenClip(const std::string& resourcePath);
    // The file of a packaged clip, when there is one.
    static std::optional<std::string> FindClip(const std::string& resourcePath);

    void Play();
    void Stop();

    bool IsOpen() const { return decoder != nullptr; }
    bool IsPlaying() const { return playing; }
    bool HasFailed() const { return failed; }
    const std::string& Error() const { return error; }
    // Frames put on the picture since the last Open (tests, diagnostics).
    long long FramesShown() const { return framesShown; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Image* Target();
    bool Fail(const std::string& why);
    void Show(const VideoDecoder::Frame& frame);
    // Decodes the frame after the one shown into `pending`, going round at the end when looping.
    bool DecodeNext();

    std::unique_ptr<VideoDecoder> decoder;
    std::string source;
    VideoDecoder::Frame pending;
    bool hasPending = false;
    bool playing = false;
    bool failed = false;
    std::string error;
    double clock = 0;      // seconds of playback
    double loopOffset = 0; // where the current round of the clip started on the clock
    double lastFrameTime = 0;
    long long framesShown = 0;
};

void RegisterVideoComponents();

} // namespace Platform
