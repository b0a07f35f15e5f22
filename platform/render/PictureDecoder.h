#pragma once
// Decodes downloaded PNG and JPEG pictures from bytes, with a cap on the decoded size.
//
// The size is read from the file's own header before anything is decoded, so a small file that
// claims a huge picture is refused without allocating its pixels. Only PNG and JPEG are accepted
// (by their signatures, whatever the file is called). Failures are std::nullopt / nullptr with a
// reason, never an error. Check and ReadSize are safe on any thread (download completions check a
// picture before writing it); Decode makes a Sprite and is main-thread only, like Sprite.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace Platform {

class Sprite;

struct PictureLimits {
    int maxWidth = 2048;
    int maxHeight = 2048;
};

class PictureDecoder {
public:
    enum class Format { Png, Jpeg };
    struct Size {
        Format format;
        int width;
        int height;
    };

    // The format and size the header announces; std::nullopt for anything else.
    static std::optional<Size> ReadSize(std::span<const std::uint8_t> bytes);
    // Whether the bytes decode whole within the limits. `why` receives the reason of a refusal.
    static bool Check(std::span<const std::uint8_t> bytes, const PictureLimits& limits = {},
                      std::string* why = nullptr);
    // A sprite at the picture's real size, named `name`; nullptr when it does not decode.
    // Frees what SDL keeps for the calling thread (its error text). A thread that is not SDL's
    // own calls it before it ends when it has checked pictures.
    static void ReleaseThreadState();
    static std::shared_ptr<const Sprite> Decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                                const PictureLimits& limits = {});
};

} // namespace Platform
