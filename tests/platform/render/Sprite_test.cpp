#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/storage/Resources.h"
#include "platform/storage/TempFolder.h"

using namespace Platform;

namespace {

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Neither the PNG writer nor an output stream creates folders, so this one must exist
        // before a test writes.
        std::filesystem::create_directories(assets / "Sprites");
        Resources::SetAssetsRoot(assets.Path());
        Sprite::ClearCache();
    }
    void TearDown() override {
        Sprite::ClearCache();
        Resources::SetAssetsRoot("");
    }
    void WritePng(const std::string& relative, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // The alpha byte is 0xFF, so each picture is fully opaque; the IsOpaque check below rests
        // on that.
        SDL_FillRect(s, nullptr, 0xFF336699);
        ASSERT_EQ(IMG_SavePNG(s, (assets / relative).c_str()), 0);
        SDL_FreeSurface(s);
    }
    void WriteText(const std::string& relative, const std::string& text) { std::ofstream(assets / relative) << text; }

    TempFolder assets;
};

TEST_F(SpriteTest, LoadsByPathWithoutExtensionWithItsBordersAndCachesIt) {
    WritePng("Sprites/panel.png", 24, 16);
    WriteText("Sprites/panel.json", R"({"border": [3, 4, 5, 6]})");
    auto sprite = Sprite::Load("Sprites/panel");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Width(), 24);
    EXPECT_EQ(sprite->Height(), 16);
    EXPECT_TRUE(sprite->HasBorder());
    // The JSON order is left, bottom, right, top, so [3, 4, 5, 6] puts 4 at the bottom and 6 at
    // the top.
    EXPECT_EQ(sprite->Borders().left, 3);
    EXPECT_EQ(sprite->Borders().bottom, 4);
    EXPECT_EQ(sprite->Borders().right, 5);
    EXPECT_EQ(sprite->Borders().top, 6);
    EXPECT_EQ(Sprite::Load("Sprites/panel"), sprite);
}

TEST_F(SpriteTest, MissingOrBrokenPicturesAreNoneAndABrokenSideFileOnlyLosesTheBorders) {
    EXPECT_EQ(Sprite::Load("Sprites/absent"), nullptr);
    EXPECT_EQ(Sprite::Load("../outside"), nullptr);
    EXPECT_EQ(Sprite::LoadFile(assets / "absent.png"), nullptr);

    WriteText("Sprites/broken.png", "not a picture");
    EXPECT_EQ(Sprite::Load("Sprites/broken"), nullptr);

    WritePng("Sprites/plain.png", 4, 4);
    // Two numbers instead of four: the picture must still load, just without borders.
    WriteText("Sprites/plain.json", R"({"border": [1, 2]})");
    auto plain = Sprite::Load("Sprites/plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->HasBorder());

    // A picture added after a miss is found on the next load.
    WritePng("Sprites/absent.png", 2, 2);
    EXPECT_NE(Sprite::Load("Sprites/absent"), nullptr);
}

// A PNG resource is decoded when its pixels are first wanted; its size comes from its header,
// and a sound header over broken data gives a sprite that has no pixels.
TEST_F(SpriteTest, PngResourcesAreDecodedOnFirstUseAndBrokenDataHasNoPixels) {
    WritePng("Sprites/later.png", 7, 5);
    auto later = Sprite::Load("Sprites/later");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->Size(), (Vector2{7, 5}));
    ASSERT_NE(later->Surface(), nullptr);
    EXPECT_EQ(later->Surface()->w, 7);
    EXPECT_TRUE(later->IsOpaque());

    std::string bytes;
    {
        std::ifstream in(assets / "Sprites/later.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A PNG signature takes 8 bytes and the IHDR chunk 25, so 40 bytes keep the size readable and
    // end inside the next chunk.
    bytes.resize(40); // the header, then the data cut short
    std::ofstream(assets / "Sprites/cut.png", std::ios::binary) << bytes;
    auto cut = Sprite::Load("Sprites/cut");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->Size(), (Vector2{7, 5}));
    EXPECT_EQ(cut->Surface(), nullptr);
    EXPECT_FALSE(cut->IsOpaque());
}

// Whether a picture is opaque decides whether it is copied or blended. A picture without an
// alpha channel (a JPEG, an RGB PNG) is opaque as stored; one with alpha is opaque only when
// every pixel is.
TEST_F(SpriteTest, OnlyPicturesWithoutTranslucentPixelsAreOpaque) {
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 40, 60, 200));
    ASSERT_EQ(IMG_SaveJPG(rgb, (assets / "Sprites/photo.jpg").c_str(), 90), 0);
    ASSERT_EQ(IMG_SavePNG(rgb, (assets / "Sprites/flat.png").c_str()), 0);
    SDL_FreeSurface(rgb);
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(argb, nullptr, 0xFF336699);
    const SDL_Rect corner{5, 3, 1, 1};
    SDL_FillRect(argb, &corner, 0xFE336699); // one pixel barely see-through
    ASSERT_EQ(IMG_SavePNG(argb, (assets / "Sprites/glass.png").c_str()), 0);
    SDL_FreeSurface(argb);
    WritePng("Sprites/solid.png", 6, 4);

    const struct {
        const char* path;
        bool opaque;
    } cases[] = {{"Sprites/photo", true}, {"Sprites/flat", true}, {"Sprites/solid", true}, {"Sprites/glass", false}};
    for (const auto& c : cases) {
        auto sprite = Sprite::Load(c.path);
        ASSERT_NE(sprite, nullptr) << c.path;
        EXPECT_EQ(sprite->Size(), (Vector2{6, 4})) << c.path;
        EXPECT_EQ(sprite->IsOpaque(), c.opaque) << c.path;
    }
}

} // namespace
