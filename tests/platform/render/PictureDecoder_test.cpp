#include "platform/render/PictureDecoder.h"

#include "platform/render/Sprite.h"
#include "support/HostilePictures.h"
#include "support/PictureBytes.h"

#include <gtest/gtest.h>

using Platform::PictureDecoder;
using Platform::PictureLimits;

namespace {

TEST(PictureDecoder, PngAndJpegDecodeAtTheirRealSize) {
    for (PictureKind kind : {PictureKind::Png, PictureKind::Jpeg}) {
        const auto bytes = EncodePicture(kind, 37, 21);
        auto size = PictureDecoder::ReadSize(bytes);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, 37);
        EXPECT_EQ(size->height, 21);
        EXPECT_TRUE(PictureDecoder::Check(bytes));
        auto sprite = PictureDecoder::Decode(bytes, "download");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Width(), 37);
        EXPECT_EQ(sprite->Height(), 21);
        EXPECT_EQ(sprite->Name(), "download");
    }
}

TEST(PictureDecoder, RefusesWhatIsNotAWholePictureWithinTheLimits) {
    const auto png = EncodePicture(PictureKind::Png, 64, 64);
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<std::uint8_t> garbage(png.begin(), png.begin() + 24); // a valid header, then noise
    garbage.resize(400, 0x5a);
    // A header that claims a picture of 60000 x 60000 pixels: refused before any pixel is made.
    std::vector<std::uint8_t> bomb(png.begin(), png.end());
    for (int i : {16, 20}) {
        bomb[i] = 0;
        bomb[i + 1] = 0;
        bomb[i + 2] = 0xea;
        bomb[i + 3] = 0x60;
    }
    const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        PictureLimits limits;
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"truncated", truncated, {}},
        {"noise after the header", garbage, {}},
        {"huge header", bomb, {}},
        {"over the caller's limit", png, {32, 128}},
        {"gif", gif, {}},
        {"text", {'{', '}'}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(PictureDecoder::Check(c.bytes, c.limits, &why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(PictureDecoder::Decode(c.bytes, "x", c.limits), nullptr);
    }
}

// Found by fuzzing: the format hint given to SDL_image did not restrict it to that format, so a
// file whose start reads as a JPEG header to us but not to SDL_image was decoded by whichever
// other loader claimed it (here SDL_image's SVG renderer), and passed the download check.
TEST(PictureDecoder, JpegHeaderOverSvgTextIsNotDecodedAsSvg) {
    // Start of image, then a start-of-frame for 257 x 257 pixels whose length runs past the end of
    // the file (no NUL byte before the text, which SDL_image's SVG check stops at), then an SVG
    // picture of the same size.
    std::vector<std::uint8_t> bytes = {0xff, 0xd8, 0xff, 0xc0, 0x7f, 0xff, 0x08, 0x01, 0x01, 0x01, 0x01, 0x03};
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="257" height="257">)"
                            R"(<rect width="257" height="257" fill="#ff0000"/></svg>)";
    bytes.insert(bytes.end(), svg.begin(), svg.end());
    ASSERT_TRUE(PictureDecoder::ReadSize(bytes));
    std::string why;
    EXPECT_FALSE(PictureDecoder::Check(bytes, {}, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(PictureDecoder::Decode(bytes, "x"), nullptr);
}

// A normal progressive JPEG (six scans) decodes; the same picture cut, damaged, or carrying
// hundreds of repeated scans does not. Before, SDL_image showed the cut and damaged ones with
// grey or smeared rows, and decoded every repeated scan (seconds for a 100 KB file); libpng inflated
// all the surplus image data of a PNG before it said so (16 s for 8 MB).
TEST(PictureDecoder, RefusesPicturesCutDamagedOrDearToDecode) {
    const auto progressive = HostilePictures::ManyScanJpeg(256, 256, 0);
    ASSERT_TRUE(PictureDecoder::Check(progressive));
    const auto baseline = EncodePicture(PictureKind::Jpeg, 256, 256, 0xff80c040);
    ASSERT_TRUE(PictureDecoder::Check(baseline));
    const auto baselinePng = EncodePicture(PictureKind::Png, 64, 64);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"jpeg cut in half", {baseline.begin(), baseline.begin() + static_cast<long>(baseline.size() / 2)}},
        {"jpeg with damaged data", HostilePictures::DamagedJpeg(baseline)},
        {"jpeg of 200 scans", HostilePictures::ManyScanJpeg(256, 256, 200)},
        {"png with 1 MB more data than its rows", HostilePictures::ExtraDataPng(64, 64, 1'000'000)},
        // libpng inflated every compressed comment before the first pixel: 33 s for 1024 of them
        // in 7.9 MB.
        {"png with 3 MB of compressed comments", HostilePictures::CompressedTextPng(baselinePng, 3, 1'000'000)},
        // Its size is there but its header ends before the interlace byte.
        {"png header cut after its size", {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0,    0,    0x0d, 'I', 'H',
                                           'D',  'R', 0,   0,   0,    1,    0,    0,    0, 0xae, 0x42, 0x60, 0x82}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(PictureDecoder::Check(c.bytes, {}, &why));
        EXPECT_FALSE(why.empty());
    }
    // Image data that fits its rows is fine, and so is a comment of a normal size.
    EXPECT_TRUE(PictureDecoder::Check(HostilePictures::ExtraDataPng(64, 64, 0)));
    EXPECT_TRUE(PictureDecoder::Check(HostilePictures::CompressedTextPng(baselinePng, 2, 100'000)));
}

// Decoded pixels are the picture's own, whichever format, and become a sprite of the same size.
TEST(PictureDecoder, DecodedPixelsMakeASpriteOfTheirSize) {
    for (PictureKind kind : {PictureKind::Png, PictureKind::Jpeg}) {
        const auto pixels = PictureDecoder::DecodePixels(EncodePicture(kind, 9, 5, 0xff0000ff));
        ASSERT_TRUE(pixels);
        ASSERT_EQ(pixels->argb.size(), 45u);
        EXPECT_EQ(pixels->argb[22] & 0xff000000u, 0xff000000u);
        EXPECT_GT(pixels->argb[22] & 0xffu, 0xe0u); // blue
        EXPECT_LT((pixels->argb[22] >> 16) & 0xffu, 0x20u);
        auto sprite = PictureDecoder::ToSprite(*pixels, "p");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Width(), 9);
        EXPECT_EQ(sprite->Height(), 5);
    }
}

} // namespace
