#include "platform/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstdio>
// After <cstdio>: libjpeg's header uses FILE and size_t without including what declares them.
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <mutex>
#include <string_view>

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

// ---------------------------------------------------------------- PNG

// Counts what a zlib stream, fed in pieces, inflates to, no further than its limit + 1.
class InflateCounter {
public:
    explicit InflateCounter(std::size_t limit) : limit_(limit) { ok_ = inflateInit(&stream_) == Z_OK; }
    InflateCounter(const InflateCounter&) = delete;
    InflateCounter& operator=(const InflateCounter&) = delete;
    ~InflateCounter() {
        if (ok_) inflateEnd(&stream_);
    }
    // False once the stream is over the limit (a damaged stream stops counting; libpng refuses it).
    bool Feed(std::span<const std::uint8_t> data) {
        if (!ok_) return total_ <= limit_;
        stream_.next_in = const_cast<Bytef*>(data.data());
        stream_.avail_in = static_cast<uInt>(data.size());
        std::uint8_t scratch[16384];
        while (total_ <= limit_) {
            stream_.next_out = scratch;
            stream_.avail_out = sizeof scratch;
            const int code = inflate(&stream_, Z_NO_FLUSH);
            total_ += sizeof scratch - stream_.avail_out;
            if (code != Z_OK || (stream_.avail_in == 0 && stream_.avail_out > 0)) break;
        }
        return total_ <= limit_;
    }
    std::size_t Total() const { return total_; }

private:
    z_stream stream_{};
    std::size_t limit_;
    std::size_t total_ = 0;
    bool ok_ = false;
};

// The first chunk of a PNG: its header of 13 bytes (size, depth, colour type, interlacing).
constexpr std::size_t PNG_HEADER_END = 8 + 8 + 13;

// The bytes of filtered rows the image data of a PNG inflates to, interlaced or not; the
// caller has checked that the whole header is there.
std::size_t PngRawSize(std::span<const std::uint8_t> b) {
    const std::size_t width = static_cast<std::size_t>(Big32(b, 16)), height = static_cast<std::size_t>(Big32(b, 20));
    const int depth = b[24], colour = b[25];
    const int channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
    const auto rows = [&](std::size_t w, std::size_t h) {
        return w == 0 || h == 0 ? 0 : h * ((w * static_cast<std::size_t>(depth * channels) + 7) / 8 + 1);
    };
    if (b[28] == 0) return rows(width, height);
    static constexpr int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::size_t total = 0;
    for (const auto& p : passes)
        total += rows((width + static_cast<std::size_t>(p[2] - p[0] - 1)) / static_cast<std::size_t>(p[2]),
                      (height + static_cast<std::size_t>(p[3] - p[1] - 1)) / static_cast<std::size_t>(p[3]));
    return total;
}

// Where the compressed part of a zTXt, iTXt or iCCP chunk's data starts; npos for one that holds
// nothing libpng inflates (an iTXt stored plain, or a chunk libpng refuses unread).
std::size_t PngCompressedStart(std::string_view type, std::span<const std::uint8_t> data) {
    const auto nul = [&](std::size_t from) {
        const auto it = std::find(data.begin() + static_cast<long>(std::min(from, data.size())), data.end(), 0);
        return it == data.end() ? std::string_view::npos : static_cast<std::size_t>(it - data.begin());
    };
    const std::size_t keyword = nul(0); // then the compression method (zTXt, iCCP)
    if (keyword == std::string_view::npos) return keyword;
    if (type != "iTXt") return keyword + 2;
    // iTXt: keyword, compressed flag, method, language, NUL, translated keyword, NUL, text.
    if (keyword + 2 >= data.size() || data[keyword + 1] != 1) return std::string_view::npos;
    const std::size_t language = nul(keyword + 3);
    const std::size_t translated = language == std::string_view::npos ? language : nul(language + 1);
    return translated == std::string_view::npos ? translated : translated + 1;
}

// The chunks must run whole to the end chunk, the image data must inflate to no more than the
// picture's rows, and the compressed text and profile to no more than their limit: libpng
// inflates all of either before it says so (gigabytes from a few megabytes). Counting stops at
// the limits, so this costs no more than a decode.
bool CheckPngChunks(std::span<const std::uint8_t> b, const PictureLimits& limits, std::string& why) {
    if (b.size() < PNG_HEADER_END + 4 || Big32(b, 8) != 13 ||
        std::string_view(reinterpret_cast<const char*>(b.data() + 12), 4) != "IHDR") {
        why = "the picture's header is missing or cut short";
        return false;
    }
    std::size_t at = 8;
    InflateCounter image(PngRawSize(b));
    std::size_t metadataLeft = limits.maxPngMetadataBytes;
    while (at + 12 <= b.size()) {
        const long long length = Big32(b, at);
        if (length > static_cast<long long>(b.size() - at - 12)) break;
        const std::string_view type(reinterpret_cast<const char*>(b.data() + at + 4), 4);
        if (type == "IEND") return true;
        const auto data = b.subspan(at + 8, static_cast<std::size_t>(length));
        if (type == "IDAT" && !image.Feed(data)) {
            why = "the image data inflates past the picture's size";
            return false;
        }
        if (type == "zTXt" || type == "iTXt" || type == "iCCP") {
            const std::size_t start = PngCompressedStart(type, data);
            if (start < data.size()) {
                InflateCounter text(metadataLeft);
                if (!text.Feed(data.subspan(start))) {
                    why = "the picture's compressed text inflates past " + std::to_string(limits.maxPngMetadataBytes) +
                          " bytes";
                    return false;
                }
                metadataLeft -= text.Total();
            }
        }
        at += 12 + static_cast<std::size_t>(length);
    }
    why = "the picture is cut short";
    return false;
}

std::optional<PicturePixels> DecodePng(std::span<const std::uint8_t> bytes, const PictureDecoder::Size& size,
                                       const PictureLimits& limits, std::string& why) {
    if (!CheckPngChunks(bytes, limits, why)) return std::nullopt;
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG); });
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) {
        why = SDL_GetError();
        return std::nullopt;
    }
    // The format's own loader: SDL_image's general loader takes the type only as a hint and hands
    // bytes its check refuses to whichever other loader claims them (SVG, TGA, XCF...).
    SDL_Surface* raw = IMG_LoadPNG_RW(stream);
    SDL_RWclose(stream);
    if (!raw) {
        why = std::string("does not decode: ") + IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* argb = raw->w == size.width && raw->h == size.height
                            ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0)
                            : nullptr;
    SDL_FreeSurface(raw);
    if (!argb) {
        why = "decoded size differs from the header";
        return std::nullopt;
    }
    PicturePixels pixels{argb->w, argb->h, std::vector<std::uint32_t>(static_cast<std::size_t>(argb->w) * argb->h)};
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(pixels.argb.data() + static_cast<std::size_t>(y) * argb->w,
                    static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                    static_cast<std::size_t>(argb->w) * 4);
    SDL_FreeSurface(argb);
    return pixels;
}

// ---------------------------------------------------------------- JPEG

// libjpeg reports errors through a callback that must not return; it jumps back to the decode.
// Warnings (data cut short, damaged entropy data, a bogus scan order) mean the decoder guessed
// pixels: those pictures are refused too.
struct JpegReport {
    jpeg_error_mgr base;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    int maxScans = 0;
    char message[JMSG_LENGTH_MAX] = {};
};

JpegReport& ReportOf(j_common_ptr info) { return *reinterpret_cast<JpegReport*>(info->err); }

[[noreturn]] void OnJpegError(j_common_ptr info) {
    (*info->err->format_message)(info, ReportOf(info).message);
    std::longjmp(ReportOf(info).jump, 1);
}

void OnJpegMessage(j_common_ptr info, int level) {
    if (level >= 0) return; // trace messages
    (*info->err->format_message)(info, ReportOf(info).message);
    std::longjmp(ReportOf(info).jump, 1);
}

// Called between the scans while the whole input is read, before any pixel is made.
void OnJpegProgress(j_common_ptr info) {
    JpegReport& report = ReportOf(info);
    const int scans = reinterpret_cast<j_decompress_ptr>(info)->input_scan_number;
    if (scans <= report.maxScans) return;
    std::snprintf(report.message, sizeof report.message, "more than %d scans", report.maxScans);
    std::longjmp(report.jump, 1);
}

// Decodes into `out` (sized by the caller from the header). No object with a destructor lives in
// the frames libjpeg's jumps leave.
bool DecodeJpegInto(std::span<const std::uint8_t> bytes, const PictureLimits& limits, PicturePixels& out,
                    std::string& why) {
    jpeg_decompress_struct info{};
    JpegReport report{};
    info.err = jpeg_std_error(&report.base);
    report.base.error_exit = OnJpegError;
    report.base.emit_message = OnJpegMessage;
    report.progress.progress_monitor = OnJpegProgress;
    report.maxScans = limits.maxScans;
    if (setjmp(report.jump) != 0) {
        jpeg_destroy_decompress(&info);
        why = std::string("does not decode: ") + report.message;
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &report.progress;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : (SDL_BYTEORDER == SDL_LIL_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB);
    jpeg_start_decompress(&info);
    if (static_cast<int>(info.output_width) != out.width || static_cast<int>(info.output_height) != out.height) {
        jpeg_destroy_decompress(&info);
        why = "decoded size differs from the header";
        return false;
    }
    while (info.output_scanline < info.output_height) {
        auto* row = reinterpret_cast<JSAMPROW>(out.argb.data() + static_cast<std::size_t>(info.output_scanline) *
                                                                     static_cast<std::size_t>(out.width));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (cmyk) {
        // Four bytes a pixel, written in place; Adobe's files store the inks inverted.
        for (std::uint32_t& pixel : out.argb) {
            std::uint8_t ink[4];
            std::memcpy(ink, &pixel, 4);
            const auto tone = [&](int i) { return static_cast<std::uint32_t>(ink[i] * ink[3] / 255); };
            pixel = 0xff000000u | tone(0) << 16 | tone(1) << 8 | tone(2);
        }
    }
    return true;
}

std::optional<PicturePixels> DecodeJpeg(std::span<const std::uint8_t> bytes, const PictureDecoder::Size& size,
                                        const PictureLimits& limits, std::string& why) {
    PicturePixels pixels{size.width, size.height,
                         std::vector<std::uint32_t>(static_cast<std::size_t>(size.width) * size.height)};
    if (!DecodeJpegInto(bytes, limits, pixels, why)) return std::nullopt;
    return pixels;
}

} // namespace

std::optional<PictureDecoder::Size> PictureDecoder::ReadSize(std::span<const std::uint8_t> bytes) {
    if (auto png = PngSize(bytes)) return png;
    return JpegSize(bytes);
}

std::optional<PicturePixels> PictureDecoder::DecodePixels(std::span<const std::uint8_t> bytes,
                                                          const PictureLimits& limits, std::string* why) {
    std::string reason;
    std::optional<PicturePixels> pixels;
    const std::optional<Size> size = ReadSize(bytes);
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
        reason = "the picture file is too large";
    else if (!size)
        reason = "not a PNG or JPEG picture";
    else if (size->width > limits.maxWidth || size->height > limits.maxHeight)
        reason = "picture of " + std::to_string(size->width) + "x" + std::to_string(size->height) + " is over " +
                 std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight);
    else
        pixels = size->format == Format::Png ? DecodePng(bytes, *size, limits, reason)
                                             : DecodeJpeg(bytes, *size, limits, reason);
    if (why) *why = reason;
    return pixels;
}

bool PictureDecoder::Check(std::span<const std::uint8_t> bytes, const PictureLimits& limits, std::string* why) {
    return DecodePixels(bytes, limits, why).has_value();
}

// Frees what SDL keeps per thread, such as its error text; a thread SDL did not create calls this
// before it ends.
void PictureDecoder::ReleaseThreadState() { SDL_TLSCleanup(); }

std::shared_ptr<const Sprite> PictureDecoder::ToSprite(const PicturePixels& pixels, const std::string& name) {
    if (pixels.width <= 0 || pixels.height <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pixels.width, pixels.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    pixels.argb.data() + static_cast<std::size_t>(y) * pixels.width,
                    static_cast<std::size_t>(pixels.width) * 4);
    return Sprite::FromSurface(surface, name);
}

std::shared_ptr<const Sprite> PictureDecoder::Decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                                     const PictureLimits& limits) {
    const std::optional<PicturePixels> pixels = DecodePixels(bytes, limits);
    return pixels ? ToSprite(*pixels, name) : nullptr;
}

} // namespace Platform
