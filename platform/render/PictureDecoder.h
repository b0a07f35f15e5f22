#pragma once
// Decodes downloaded PNG and JPEG pictures from bytes, with a cap on what decoding may cost.
//
// The size is read from the file's own header before anything is decoded, so a small file that
// claims a huge picture is refused without allocating its pixels. The work is bounded too: a
// progressive JPEG with more scans than the limit, a PNG whose image data inflates to more
// than its rows, and one whose compressed text inflates past its limit, are refused however small
// the file. A JPEG that is cut
// short or damaged (the decoder had to guess pixels) is refused, as a cut PNG is. Only PNG and
// JPEG are accepted (by their signatures, whatever the file is called). Failures are
// std::nullopt / nullptr with a reason, never an error. ReadSize, Check and DecodePixels are safe
// on any thread (download completions check a picture before writing it, and pictures are decoded
// away from the main thread); Decode and ToSprite make a Sprite and are main-thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform {

class Sprite;

struct PictureLimits {
    int maxWidth = 2048;
    int maxHeight = 2048;
    // A progressive JPEG is decoded once per scan: ten or so make a normal one, while thousands of
    // near-empty scans make a 100 KB file cost seconds.
    int maxScans = 32;
    // A PNG's compressed text and colour profile (zTXt, iTXt, iCCP) are inflated by libpng before
    // the first pixel, whatever their size: a few megabytes of them make gigabytes of text.
    std::size_t maxPngMetadataBytes = 1u << 20;
};

// Decoded pixels, 32-bit ARGB, rows top to bottom, no padding.
struct PicturePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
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
    // The decoded pixels; std::nullopt with the reason in `why` when the bytes do not decode whole
    // within the limits.
    static std::optional<PicturePixels> DecodePixels(std::span<const std::uint8_t> bytes,
                                                     const PictureLimits& limits = {}, std::string* why = nullptr);
    // A sprite of decoded pixels, named `name` (nullptr for an empty picture).
    static std::shared_ptr<const Sprite> ToSprite(const PicturePixels& pixels, const std::string& name);
    // Frees what SDL keeps for the calling thread (its error text). A thread that is not SDL's
    // own calls it before it ends when it has checked pictures.
    static void ReleaseThreadState();
    // A sprite at the picture's real size, named `name`; nullptr when it does not decode.
    static std::shared_ptr<const Sprite> Decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                                const PictureLimits& limits = {});
};

} // namespace Platform
