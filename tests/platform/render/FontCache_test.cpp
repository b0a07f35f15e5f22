#include "platform/render/FontCache.h"

#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/storage/Resources.h"

namespace {

using Platform::FontCache;
using Platform::FontFace;

class FontCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Resources::SetAssetsRoot(FIAR_SOURCE_ASSETS);
        FontCache::Clear();
    }
    void TearDown() override { FontCache::Clear(); }

    static bool EndsWith(const std::optional<std::string>& path, const std::string& tail) {
        return path && path->size() >= tail.size() && path->compare(path->size() - tail.size(), tail.size(), tail) == 0;
    }
};

TEST_F(FontCacheTest, TitlesAndButtonsAreRoundedAndBodyTextStaysDejaVu) {
    EXPECT_TRUE(EndsWith(FontCache::FileOf(FontFace::Display), "Quicksand-Bold.ttf"));
    EXPECT_TRUE(EndsWith(FontCache::FileOf(FontFace::Bold), "DejaVuSans-Bold.ttf"));
    EXPECT_TRUE(EndsWith(FontCache::FileOf(FontFace::Regular), "DejaVuSans.ttf"));
    // The packaged copy is the one used, so a machine without the font package draws the same.
    EXPECT_EQ(FontCache::FileOf(FontFace::Display)->rfind(FIAR_SOURCE_ASSETS, 0), 0u);
}

// Every Vietnamese text the SDK shows, and the whole Vietnamese alphabet in both cases, is drawn
// by the display face itself: each glyph asked of the font (TTF_GlyphIsProvided32).
TEST_F(FontCacheTest, DisplayFaceHasEveryGlyphOfTheVietnameseTexts) {
    const char* texts[] = {
        "CHƠI NGAY",
        "Không có kết nối mạng !",
        "Cảm ơn bạn nhiều ^^ ",
        "CÓ BẢN CẬP NHẬT MỚI",
        "Đã có phiên bản mới của Four in a Row. Hãy cập nhật để tiếp tục chơi.",
        "CẬP NHẬT NGAY",
        "Thả đĩa, xếp bốn ô liền nhau và thắng! Chơi Four in a Row cùng mình nhé.",
        "ĂÂĐÊÔƠƯ ÀÁẢÃẠ ẰẮẲẴẶ ẦẤẨẪẬ ÈÉẺẼẸ ỀẾỂỄỆ ÌÍỈĨỊ ÒÓỎÕỌ ỒỐỔỖỘ ỜỚỞỠỢ ÙÚỦŨỤ ỪỨỬỮỰ ỲÝỶỸỴ",
        "ăâđêôơư àáảãạ ằắẳẵặ ầấẩẫậ èéẻẽẹ ềếểễệ ìíỉĩị òóỏõọ ồốổỗộ ờớởỡợ ùúủũụ ừứửữự ỳýỷỹỵ",
    };
    for (const char* text : texts) {
        EXPECT_TRUE(FontCache::ProvidesAll(FontFace::Display, text)) << text;
        EXPECT_EQ(FontCache::FaceFor(FontFace::Display, text), FontFace::Display) << text;
    }
}

// A text with one character the display face lacks is drawn whole in DejaVu Sans Bold, not with
// a box in its place; text it can draw is not (its width differs from DejaVu's).
TEST_F(FontCacheTest, TextTheDisplayFaceCannotDrawFallsBackWholeToDejaVuBold) {
    TTF_Font* display = FontCache::Get(32, FontFace::Display);
    ASSERT_NE(display, nullptr);
    ASSERT_FALSE(TTF_GlyphIsProvided32(display, 0x25B2)); // the fixture's premise: no "▲"
    struct Case {
        const char* name;
        std::string text;
        FontFace drawnIn;
    };
    const Case cases[] = {
        {"a triangle", "▲ PLAY", FontFace::Bold},
        {"Japanese", "日本 PLAY", FontFace::Bold},
        {"broken UTF-8",
         "PL\xC3"
         "AY",
         FontFace::Bold},
        {"a cut sequence at the end", "PLAY\xE1\xBB", FontFace::Bold},
        {"line breaks are layout, not glyphs", "CHƠI\nNGAY", FontFace::Display},
        {"Vietnamese", "CẬP NHẬT NGAY", FontFace::Display},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FontCache::FaceFor(FontFace::Display, c.text), c.drawnIn);
        const Platform::Vector2 measured = FontCache::Measure(c.text, 40, FontFace::Display, 0);
        const Platform::Vector2 asBold = FontCache::Measure(c.text, 40, FontFace::Bold, 0);
        EXPECT_GT(measured.x, 0);
        if (c.drawnIn == FontFace::Bold)
            EXPECT_EQ(measured.x, asBold.x);
        else
            EXPECT_NE(measured.x, asBold.x);
    }
    // Body text is never switched: a regular text keeps its face whatever it holds.
    EXPECT_EQ(FontCache::FaceFor(FontFace::Regular, "▲"), FontFace::Regular);
}

} // namespace
