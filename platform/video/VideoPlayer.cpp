#include "platform/video/VideoPlayer.h"

#include <SDL.h>

#include <cstring>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/storage/Resources.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/TemplateProperties.h"

namespace Platform {
namespace {

// At most this many frames are decoded in one game frame; a player further behind skips ahead.
constexpr int kMaxFramesPerUpdate = 4;

} // namespace

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Awake() { Target(); }

Image* VideoPlayer::Target() {
    Image* image = gameObject().GetComponent<Image>();
    return image ? image : gameObject().AddComponent<Image>();
}

std::optional<std::string> VideoPlayer::FindClip(const std::string& resourcePath) {
    return Resources::FindFile(resourcePath, {".mp4"});
}

bool VideoPlayer::OpenClip(const std::string& resourcePath) {
    std::optional<std::string> file = FindClip(resourcePath);
    if (!file) {
        // Stop comes before the new source is set, because it recognises the old clip's sprite by
        // the old name.
        Stop();
        source = resourcePath;
        return Fail("no packaged clip");
    }
    return Open(*file);
}

bool VideoPlayer::Open(const std::string& filePath) {
    Stop();
    failed = false;
    error.clear();
    framesShown = 0;
    source = filePath;
    std::string why;
    decoder = VideoDecoder::OpenFile(filePath, limits, &why);
    if (!decoder) return Fail(why);
    VideoDecoder::Frame first;
    if (!decoder->Next(first)) return Fail(decoder->Failed() ? decoder->Error() : "the clip has no frame");
    clock = 0;
    // If the first stamp is 0.5, the offset is -0.5 and a frame stamped 0.54 is due at 0.04 on the
    // clock.
    loopOffset = -first.time; // the first frame is shown at once, whatever its time stamp
    Show(first);
    DecodeNext();
    // DecodeNext also returns false for a one-frame clip that does not loop, which is no error, so
    // the result comes from `failed`.
    return !failed;
}

void VideoPlayer::Play() {
    if (decoder && !failed) playing = true;
}

void VideoPlayer::Stop() {
    playing = false;
    hasPending = false;
    decoder.reset();
    if (HasAwoken()) {
        Image* image = Target();
        // Clears only a sprite that Show made for this source; a picture set by other code stays.
        if (image->sprite && image->sprite->Name() == "video:" + source) image->sprite.reset();
    }
}

bool VideoPlayer::Fail(const std::string& why) {
    Stop();
    failed = true;
    error = why;
    Debug::LogWarning("VideoPlayer: " + source + ": " + why);
    return false;
}

void VideoPlayer::Show(const VideoDecoder::Frame& frame) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Fail(std::string("cannot make a frame: ") + SDL_GetError());
        return;
    }
    // Copied row by row because the surface's pitch may be wider than the frame's unpadded rows.
    for (int row = 0; row < frame.height; ++row)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(row) * surface->pitch,
                    frame.pixels.data() + static_cast<std::size_t>(row) * frame.width,
                    static_cast<std::size_t>(frame.width) * 4);
    Target()->sprite = Sprite::FromSurface(surface, "video:" + source);
    lastFrameTime = frame.time;
    ++framesShown;
}

bool VideoPlayer::DecodeNext() {
    hasPending = decoder->Next(pending);
    if (hasPending) return true;
    if (decoder->Failed()) return Fail(decoder->Error());
    // Read as soon as the last frame is shown, so a later change to isLooping does not affect that
    // ending.
    if (!isLooping) return false;
    // The next round starts one frame after the last frame of this one.
    loopOffset += lastFrameTime + decoder->FrameDuration();
    if (!decoder->Rewind()) return Fail(decoder->Error());
    hasPending = decoder->Next(pending);
    if (!hasPending) return Fail(decoder->Failed() ? decoder->Error() : "the clip has no frame after rewinding");
    // Makes the new round's first frame due one frame after the last: with stamps from 0 to 2.0
    // and 0.04 s per frame, at 2.04.
    loopOffset -= pending.time;
    return true;
}

void VideoPlayer::Update() {
    if (!playing || !decoder) return;
    Engine::Instance().RequestFrame();
    clock += Time::UnscaledDeltaTime();
    int decoded = 0;
    while (hasPending && clock >= loopOffset + pending.time) {
        if (decoded++ == kMaxFramesPerUpdate) {
            clock = loopOffset + pending.time; // far behind: skip ahead instead of catching up
            break;
        }
        VideoDecoder::Frame frame = std::move(pending);
        Show(frame);
        if (failed || !DecodeNext()) break;
    }
    if (!hasPending && !failed) playing = false; // a clip that does not loop rests on its last frame
}

void VideoPlayer::OnDestroy() {
    playing = false;
    decoder.reset();
}

void RegisterVideoComponents() {
    ComponentRegistry::Register("VideoPlayer", [](GameObject& object, const nlohmann::json& properties) {
        ComponentRegistry::WarnUnknownKeys("VideoPlayer", properties, {{"loop"}});
        auto* player = object.AddComponent<VideoPlayer>();
        TemplateProperties::Read(properties, "loop", player->isLooping);
        return static_cast<Component*>(player);
    });
}

} // namespace Platform
