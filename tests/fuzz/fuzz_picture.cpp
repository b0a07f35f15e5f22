// A downloaded promotion picture: checked as a download completion does, then decoded as the
// game does when it shows it.
#include "FuzzApp.h"
#include "platform/render/PictureDecoder.h"
#include "platform/render/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzApp::DataFolder();
    const auto bytes = FuzzApp::Bytes(data, size);
    (void)Platform::PictureDecoder::ReadSize(bytes);
    const bool usable = Platform::PictureDecoder::Check(bytes);
    auto sprite = Platform::PictureDecoder::Decode(bytes, "fuzz");
    // A picture that passed the check must show.
    if (usable && !sprite) __builtin_trap();
    return 0;
}
