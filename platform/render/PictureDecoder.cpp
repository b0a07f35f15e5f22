/*
 * Checks and decodes PNG and JPEG pictures held in memory. The size is first read from the header
 * by hand, so a picture over the limits is refused before its pixels are decoded. DecodeSurface
 * does the shared work: Check throws the pixels away and reports the reason, while Decode passes
 * them to Sprite::FromSurface. Both turn away input longer than an int can count before calling
 * it.
 */
#include "platform/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <mutex>

#include "platform/render/Sprite.h"

namespace Platform {
namespace {

// Most significant byte first, as both formats store numbers: 01 2C is 300.
int Big16(std::span<const std::uint8_t> b, std::size_t at) { return (b[at] << 8) | b[at + 1]; }
long long Big32(std::span<const std::uint8_t> b, std::size_t at) {
    // The top byte is widened before shifting, so a value from 0x80000000 up stays positive and
    // fails the range test in PngSize.
    return (static_cast<long long>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

std::optional<PictureDecoder::Size> PngSize(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each of width and height.
    if (b.size() < 24 || !std::equal(signature, signature + 8, b.begin())) return std::nullopt;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
    const long long w = Big32(b, 16), h = Big32(b, 20);
    if (w <= 0 || h <= 0 || w > 0x7fffffff || h > 0x7fffffff) return std::nullopt;
    return PictureDecoder::Size{PictureDecoder::Format::Png, static_cast<int>(w), static_cast<int>(h)};
}

// Walks the markers up to the first start-of-frame, which carries the size.
std::optional<PictureDecoder::Size> JpegSize(std::span<const std::uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xff) return std::nullopt;
        while (at < b.size() && b[at] == 0xff) ++at; // fill bytes
        if (at >= b.size()) return std::nullopt;
        const std::uint8_t marker = b[at++];
        // These markers stand alone, so the next two bytes are another marker and must not be read
        // as a length.
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) continue; // no length field
        if (at + 2 > b.size()) return std::nullopt;
        const int length = Big16(b, at);
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie inside the start-of-frame range but mean other things, so their
        // segments are skipped like the rest.
        const bool startOfFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            // The 7 bytes are the length (2), the sample precision (1), the height (2) and the
            // width (2); height comes first.
            if (length < 7 || at + 7 > b.size()) return std::nullopt;
            const int h = Big16(b, at + 3), w = Big16(b, at + 5);
            if (w <= 0 || h <= 0) return std::nullopt;
            return PictureDecoder::Size{PictureDecoder::Format::Jpeg, w, h};
        }
        // The length counts its own two bytes, so this lands on the next marker: with the length
        // field at 4 and a length of 16, the walk goes on at 20. Refusing lengths under 2 keeps it
        // moving forward.
        at += static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

void InitImageOnce() {
    // Threads that decode for the first time together wait here until one of them has finished
    // loading the libraries.
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// The decoded picture in 32-bit ARGB, or nullptr with the reason in `why`.
SDL_Surface* DecodeSurface(std::span<const std::uint8_t> bytes, const PictureLimits& limits, std::string& why) {
    const std::optional<PictureDecoder::Size> size = PictureDecoder::ReadSize(bytes);
    if (!size) {
        why = "not a PNG or JPEG picture";
        return nullptr;
    }
    if (size->width > limits.maxWidth || size->height > limits.maxHeight) {
        why = "picture of " + std::to_string(size->width) + "x" + std::to_string(size->height) + " is over " +
              std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight);
        return nullptr;
    }
    InitImageOnce();
    // The stream reads the caller's bytes in place, so they must stay alive until it is closed.
    // The cast to int relies on the length test in Check and Decode.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) {
        why = SDL_GetError();
        return nullptr;
    }
    // The format's own loader: SDL_image's general loader takes the type only as a hint and hands
    // bytes its JPEG check refuses to whichever other loader claims them (SVG, TGA, XCF...).
    SDL_Surface* raw = size->format == PictureDecoder::Format::Png ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream);
    // The format loaders leave the stream open, so it is closed here whether or not decoding
    // worked.
    SDL_RWclose(stream);
    if (!raw) {
        why = std::string("does not decode: ") + IMG_GetError();
        return nullptr;
    }
    // The limits were tested against the header's size, so a picture that decodes to another size
    // is refused.
    if (raw->w != size->width || raw->h != size->height) {
        SDL_FreeSurface(raw);
        why = "decoded size differs from the header";
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!converted) why = SDL_GetError();
    return converted;
}

} // namespace

std::optional<PictureDecoder::Size> PictureDecoder::ReadSize(std::span<const std::uint8_t> bytes) {
    if (auto png = PngSize(bytes)) return png;
    return JpegSize(bytes);
}

// Decodes the whole picture, so damage behind a good header is found too. After a success `why` is
// empty.
bool PictureDecoder::Check(std::span<const std::uint8_t> bytes, const PictureLimits& limits, std::string* why) {
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    std::string reason;
    SDL_Surface* surface = DecodeSurface(bytes, limits, reason);
    if (why) *why = reason;
    if (!surface) return false;
    SDL_FreeSurface(surface);
    return true;
}

// Frees what SDL keeps per thread, such as its error text; a thread SDL did not create calls this
// before it ends.
void PictureDecoder::ReleaseThreadState() { SDL_TLSCleanup(); }

std::shared_ptr<const Sprite> PictureDecoder::Decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                                     const PictureLimits& limits) {
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    std::string reason;
    return Sprite::FromSurface(DecodeSurface(bytes, limits, reason), name);
}

} // namespace Platform
