// A downloaded promotion video: checked as a download completion does, then opened from memory
// and read for a few frames as the player does.
#include "FuzzApp.h"
#include "platform/video/VideoDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzApp::DataFolder();
    const auto bytes = FuzzApp::Bytes(data, size);
    const bool usable = Platform::VideoDecoder::Check(bytes);
    auto decoder = Platform::VideoDecoder::OpenMemory(bytes);
    if (usable && !decoder) __builtin_trap();
    Platform::VideoDecoder::Frame frame;
    if (decoder)
        for (int i = 0; i < 4 && decoder->Next(frame); ++i) {
            if (frame.pixels.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height))
                __builtin_trap();
        }
    return 0;
}
