#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/resource.h>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/Display.h"
#include "platform/render/PixelPrinter.h"
#include "platform/render/Sprite.h"

using namespace Platform;

namespace {

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = Display::OpenHeadless(100, 100);
        ASSERT_TRUE(display);
        r().Clear(Color::Black());
    }
    Renderer& r() { return display->GetRenderer(); }
    std::unique_ptr<Display> display;
};

// A picture whose SDL rows 0..top-1 are green, the last `bottom` rows red, the rest blue.
std::shared_ptr<const Sprite> BandedSprite(int size, int top, int bottom, Sprite::Border border) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF0000FF);
    SDL_Rect topBand{0, 0, size, top}, bottomBand{0, size - bottom, size, bottom};
    SDL_FillRect(s, &topBand, 0xFF00FF00);
    SDL_FillRect(s, &bottomBand, 0xFFFF0000);
    return Sprite::FromSurface(s, "banded", border);
}

TEST_F(RendererTest, RectanglesUseBottomLeftCoordinates) {
    r().FillRect({0, 0, 10, 20}, {1, 0, 0, 1});
    EXPECT_EQ(r().ReadPixel(5, 5), kRed);
    EXPECT_EQ(r().ReadPixel(5, 19), kRed);
    EXPECT_EQ(r().ReadPixel(5, 20), kBlack);
    EXPECT_EQ(r().ReadPixelTopLeft(5, 99 - 5), kRed);
    EXPECT_EQ(r().ReadPixelTopLeft(5, 5), kBlack);

    r().FillRect({50, 50, 10, 10}, {0, 0, 1, 0.5f});
    EXPECT_NEAR(r().ReadPixel(55, 55).b, 128, 1);
}

struct FillCase {
    const char* name; // also the test's name
    FillParams fill;
    std::vector<std::pair<Vector2, bool>> probes; // point, covered
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class RendererFillTest : public RendererTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(RendererFillTest, FillsTheExpectedPart) {
    const FillCase& c = GetParam();
    r().DrawFilled(nullptr, {0, 0, 100, 100}, c.fill, {1, 0, 0, 1});
    for (auto [point, covered] : c.probes)
        EXPECT_EQ(r().ReadPixel(static_cast<int>(point.x), static_cast<int>(point.y)), covered ? kRed : kBlack)
            << c.name << " at " << point.x << "," << point.y;
}

using M = FillMethod;
INSTANTIATE_TEST_SUITE_P(
    Methods, RendererFillTest,
    ::testing::Values(FillCase{"RadialQuarterFromBottomClockwise",
                               {M::Radial360, 0, true, 0.25f},
                               {{{25, 25}, true}, {{75, 25}, false}, {{25, 75}, false}, {{75, 75}, false}}},
                      FillCase{"RadialQuarterFromBottomCounterClockwise",
                               {M::Radial360, 0, false, 0.25f},
                               {{{25, 25}, false}, {{75, 25}, true}, {{25, 75}, false}}},
                      FillCase{"RadialQuarterFromTopClockwise",
                               {M::Radial360, 2, true, 0.25f},
                               {{{75, 75}, true}, {{25, 75}, false}, {{75, 25}, false}}},
                      FillCase{"RadialEighthReachesTheCorner",
                               {M::Radial360, 0, true, 0.125f},
                               {{{40, 10}, true}, {{10, 40}, false}, {{60, 10}, false}}},
                      FillCase{"RadialThreeQuarters",
                               {M::Radial360, 0, true, 0.75f},
                               {{{25, 25}, true}, {{25, 75}, true}, {{75, 75}, true}, {{75, 25}, false}}},
                      FillCase{"RadialFull",
                               {M::Radial360, 0, true, 1},
                               {{{2, 2}, true}, {{97, 2}, true}, {{50, 97}, true}, {{55, 20}, true}}},
                      FillCase{"HorizontalFromTheRight",
                               {M::Horizontal, 1, true, 0.3f},
                               {{{75, 50}, true}, {{65, 50}, false}, {{25, 50}, false}}},
                      FillCase{
                          "VerticalFromTheBottom", {M::Vertical, 0, true, 0.4f}, {{{50, 35}, true}, {{50, 45}, false}}},
                      FillCase{"VerticalFromTheTop",
                               {M::Vertical, 1, true, 0.4f},
                               {{{50, 65}, true}, {{50, 55}, false}, {{50, 20}, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Peak resident memory of this process, in kilobytes.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Fault: a picture drawn far larger than the screen made the software renderer allocate a
// scratch surface of its whole size (gigabytes for an element of 100000 x 100000), and the
// sliced edges overflowed int.
TEST_F(RendererTest, HugeDestinationsAreCutToTheScreenWithTheRightPartOfThePicture) {
    // Green top band, blue middle, red bottom band: 2 texels each of 8 rows at the ends.
    auto banded = BandedSprite(8, 2, 2, {2, 2, 2, 2});
    const long before = PeakKilobytes();
    struct Case {
        const char* name;
        Rect rect; // bottom-left origin; the screen's 100 x 100 sits inside
    };
    // 20000 px squares whose middle band covers the whole screen, and one far off it.
    const Case cases[] = {{"centred", {-9950, -9950, 20000, 20000}}, {"off", {1e9f, 1e9f, 1e9f, 1e9f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pixel expected = std::string(c.name) == "off" ? kBlack : kBlue;
        for (int kind = 0; kind < 3; ++kind) {
            SCOPED_TRACE(kind);
            r().Clear(Color::Black());
            if (kind == 0) r().DrawSprite(*banded, c.rect, Color::White());
            if (kind == 1) r().DrawSliced(*banded, c.rect, 1.0f, Color::White(), true);
            if (kind == 2) r().DrawSpriteCovering(*banded, c.rect, Color::White());
            EXPECT_EQ(r().ReadPixel(50, 50), expected);
            EXPECT_EQ(r().ReadPixel(0, 99), expected);
        }
    }
    // Cut in proportion and filtered as any stretched picture: a texel is 2500 px, and the
    // screen's top row on the centre of the green band's last texel (3750 px down) is green,
    // its bottom row on the centre of the blue band's first (6250 px down) blue.
    for (auto [top, probeRow, colour] : {std::tuple{3750, 99, kGreen}, std::tuple{6250 - 99, 0, kBlue}}) {
        r().Clear(Color::Black());
        r().DrawSprite(*banded, {-9950, static_cast<float>(100 + top - 20000), 20000, 20000}, Color::White());
        const Pixel seen = r().ReadPixel(50, probeRow);
        EXPECT_NEAR(seen.r, colour.r, 2);
        EXPECT_NEAR(seen.g, colour.g, 2);
        EXPECT_NEAR(seen.b, colour.b, 2);
    }
    EXPECT_LT(PeakKilobytes() - before, 200 * 1024) << "no scratch surface of the whole destination";
}

// Fault: SDL's software triangles read past their texture once a triangle nears a million
// pixels (a fill over a large window crashed or drew other pictures' pixels). Fills that large
// are cut along a grid first; the cuts must leave no gap and blend no pixel twice.
TEST(RendererLargeFill, AFillLargerThanItsCellsIsEvenAcrossEveryCut) {
    auto display = Display::OpenHeadless(2100, 2100);
    ASSERT_TRUE(display);
    Renderer& r = display->GetRenderer();
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(white, nullptr, 0xFFFFFFFF);
    auto sprite = Sprite::FromSurface(white, "white");
    for (const FillParams fill : {FillParams{M::Horizontal, 0, true, 1}, FillParams{M::Radial360, 0, true, 1}}) {
        r.Clear(Color::Black());
        // Past the screen on every side, at fractional positions, half transparent.
        r.DrawFilled(sprite.get(), {-300.5f, -250.25f, 2700.3f, 2650.6f}, fill, {1, 1, 1, 0.5f});
        const Pixel expected = r.ReadPixel(700, 700);
        EXPECT_NEAR(expected.r, 128, 1);
        for (int along = 0; along < 2100; along += 7)
            for (int across : {0, 1023, 1024, 1025, 2047, 2048, 2099}) {
                ASSERT_EQ(r.ReadPixel(along, across), expected) << along << "," << across;
                ASSERT_EQ(r.ReadPixel(across, along), expected) << across << "," << along;
            }
    }
}

// A picture whose size changes every frame (a swelling element) is stretched from a few cached
// sizes: the cache does not grow with each size it passes, and it still covers exactly its rect.
TEST_F(RendererTest, APictureSwellingFrameByFrameKeepsAFewCachedSizes) {
    auto banded = BandedSprite(40, 10, 10, {});
    std::size_t most = 0;
    for (int step = 0; step < 40; ++step) {
        const float size = 60 + step * 0.7f;
        r().BeginFrame();
        r().Clear(Color::Black());
        r().DrawSprite(*banded, {5, 5, size, size}, Color::White(), true);
        r().EndFrame();
        most = std::max(most, r().CachedPictureBytes());
        const int edge = 5 + static_cast<int>(size);
        EXPECT_EQ(r().ReadPixel(edge - 1, 5 + static_cast<int>(size) / 2), kBlue) << size;
        EXPECT_EQ(r().ReadPixel(edge, 5 + static_cast<int>(size) / 2), kBlack) << size;
        EXPECT_EQ(r().ReadPixel(20, edge - 2).g, 255) << "green band on top at " << size;
    }
    // 2^(1/4) steps from 40 px to 88 px: 48, 57, 67, 80 and 95 px squares at most.
    EXPECT_LE(most, static_cast<std::size_t>(4 * (48 * 48 + 57 * 57 + 67 * 67 + 80 * 80 + 95 * 95)));
}

TEST_F(RendererTest, TexturedFillsAndSpritesCarryTheTint) {
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(white, nullptr, 0xFFFFFFFF);
    auto sprite = Sprite::FromSurface(white, "white");
    r().DrawFilled(sprite.get(), {0, 0, 50, 50}, {M::Horizontal, 0, true, 0.5f}, {0, 1, 0, 1});
    EXPECT_EQ(r().ReadPixel(10, 25), kGreen);
    EXPECT_EQ(r().ReadPixel(40, 25), kBlack);
    r().DrawSprite(*sprite, {60, 60, 20, 20}, {0, 0, 1, 0.5f});
    EXPECT_NEAR(r().ReadPixel(70, 70).b, 128, 1);
    EXPECT_EQ(r().ReadPixel(70, 70).r, 0);
}

TEST_F(RendererTest, TransparentTexelsShowWhatIsUnderneathAndOpaqueOnesCoverIt) {
    // Left half transparent, right half opaque blue; an all-opaque green one beside it.
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(half, nullptr, 0x00000000);
    const SDL_Rect right{4, 0, 4, 8};
    SDL_FillRect(half, &right, 0xFF0000FF);
    SDL_Surface* solid = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(solid, nullptr, 0xFF00FF00);
    auto halfSprite = Sprite::FromSurface(half, "half");
    auto solidSprite = Sprite::FromSurface(solid, "solid");
    r().FillRect({0, 0, 100, 100}, {1, 0, 0, 1});
    for (const Sprite* sprite : {halfSprite.get(), solidSprite.get()}) {
        const float x = sprite == halfSprite.get() ? 0 : 50;
        r().DrawSprite(*sprite, {x, 0, 40, 40}, Color::White());
        r().DrawSpriteCovering(*sprite, {x, 50, 40, 40}, Color::White());
    }
    for (int y : {20, 70}) {
        EXPECT_EQ(r().ReadPixel(5, y), kRed) << "row " << y;
        EXPECT_EQ(r().ReadPixel(35, y), kBlue) << "row " << y;
        EXPECT_EQ(r().ReadPixel(70, y), kGreen) << "row " << y;
    }
    // Translucent tint blends even an opaque picture.
    r().DrawSprite(*solidSprite, {50, 0, 40, 40}, {1, 1, 1, 0.5f});
    EXPECT_NEAR(r().ReadPixel(70, 20).g, 255, 1);
    EXPECT_NEAR(r().ReadPixel(70, 20).r, 0, 1);
    r().FillRect({50, 0, 40, 40}, {1, 0, 0, 1});
    r().DrawSprite(*solidSprite, {50, 0, 40, 40}, {1, 1, 1, 0.5f});
    EXPECT_NEAR(r().ReadPixel(70, 20).r, 128, 1);
    EXPECT_NEAR(r().ReadPixel(70, 20).g, 128, 1);
}

TEST_F(RendererTest, SlicedKeepsBordersAtTheirSizeAndTheTopOfThePictureOnTop) {
    // 30 x 30: top 10 rows green, bottom 4 rows red; borders say the same.
    auto sprite = BandedSprite(30, 10, 4, {0, 4, 0, 10});
    r().DrawSliced(*sprite, {0, 0, 100, 100}, 1, Color::White());
    EXPECT_EQ(r().ReadPixel(50, 1), kRed);
    EXPECT_EQ(r().ReadPixel(50, 3), kRed);
    EXPECT_EQ(r().ReadPixel(50, 5), kBlue);
    EXPECT_EQ(r().ReadPixel(50, 88), kBlue);
    EXPECT_EQ(r().ReadPixel(50, 91), kGreen);
    EXPECT_EQ(r().ReadPixel(50, 99), kGreen);

    // Twice the scale doubles the bands; a rect smaller than the borders shrinks them evenly.
    r().Clear(Color::Black());
    r().DrawSliced(*sprite, {0, 0, 100, 100}, 2, Color::White());
    EXPECT_EQ(r().ReadPixel(50, 7), kRed);
    EXPECT_EQ(r().ReadPixel(50, 81), kGreen);
    r().Clear(Color::Black());
    r().DrawSliced(*sprite, {0, 0, 50, 7}, 1, Color::White());
    EXPECT_EQ(r().ReadPixel(25, 1), kRed);
    EXPECT_EQ(r().ReadPixel(25, 5), kGreen);
}

// Pieces of a 9-slice that meet at fractional pixels must neither leave a gap nor
// darken the seam, at the odd canvas scales of tall phones.
struct SeamCase {
    Rect rect;
    float borderScale;
};
void PrintTo(const SeamCase& c, std::ostream* os) {
    *os << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height << " at " << c.borderScale;
}

class RendererSeamTest : public RendererTest, public ::testing::WithParamInterface<SeamCase> {};

TEST_P(RendererSeamTest, SolidWhiteSlicedSpriteHasNoDarkerPixelInsideItsRect) {
    const auto [rect, borderScale] = GetParam();
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 24, 24, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(white, nullptr, 0xFFFFFFFF);
    auto sprite = Sprite::FromSurface(white, "", {7, 5, 9, 6});
    r().DrawSliced(*sprite, rect, borderScale, Color::White());
    const Pixel kWhite{255, 255, 255, 255};
    // Pixels wholly inside the rect; the partly covered rim may go either way.
    for (int y = static_cast<int>(std::ceil(rect.y)); y + 1 <= rect.yMax(); ++y)
        for (int x = static_cast<int>(std::ceil(rect.x)); x + 1 <= rect.xMax(); ++x)
            ASSERT_EQ(r().ReadPixel(x, y), kWhite) << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(FractionalPlacements, RendererSeamTest,
                         ::testing::Values(SeamCase{{10.3f, 7.6f, 61.7f, 43.45f}, 1.104f},
                                           SeamCase{{3.55f, 2.45f, 90.8f, 80.9f}, 0.552f},
                                           SeamCase{{0.5f, 0.5f, 33.3f, 21.1f}, 1.7f},
                                           // Borders squeezed to fit a rect smaller than they are.
                                           SeamCase{{20.2f, 30.7f, 14.9f, 9.3f}, 1.104f}));

TEST_F(RendererTest, PolylineHasThicknessAndRoundCaps) {
    r().DrawPolyline({{20, 50}, {80, 50}, {80, 90}}, 6, {1, 0, 0, 1});
    EXPECT_EQ(r().ReadPixel(50, 50), kRed);
    EXPECT_EQ(r().ReadPixel(50, 52), kRed);
    EXPECT_EQ(r().ReadPixel(50, 55), kBlack);
    EXPECT_EQ(r().ReadPixel(18, 50), kRed); // cap beyond the first point
    EXPECT_EQ(r().ReadPixel(15, 50), kBlack);
    EXPECT_EQ(r().ReadPixel(80, 70), kRed); // second segment
    EXPECT_EQ(r().ReadPixel(81, 49), kRed); // join around the corner
    EXPECT_EQ(r().ReadPixel(60, 70), kBlack);
}

} // namespace

// A recorded frame redraws only where it differs from the last one (from a kept backdrop when
// the same first commands stay still); the screen must be what drawing each frame whole on a
// fresh renderer gives, and a frame like the last one redraws nothing.
TEST_F(RendererTest, RecordedFramesRedrawOnlyWhatChangedAndMatchAWholeDrawing) {
    const auto picture = BandedSprite(16, 4, 4, {});
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    {
        Renderer whole(surface);
        auto frame = [&](Renderer& to, float discY, float alpha) {
            to.BeginFrame();
            to.Clear({0.1f, 0.1f, 0.2f, 1});
            to.FillRect({10, 10, 80, 80}, {0.2f, 0.6f, 0.3f, 0.5f});
            to.DrawSprite(*picture, {30.5f, discY, 23.3f, 23.3f}, {1, 0.8f, 0.8f, alpha}); // scaled, tinted
            to.DrawPolyline({{5, 5}, {95, 60}}, 3, {1, 1, 1, 0.7f});
            return to.EndFrame();
        };
        auto screen = [](const Renderer& of) {
            std::vector<Pixel> pixels;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x) pixels.push_back(of.ReadPixel(x, y));
            return pixels;
        };
        frame(r(), 60, 1);
        EXPECT_TRUE(frame(r(), 60, 1).empty());
        for (auto [y, alpha] : {std::pair{40.0f, 1.0f}, std::pair{20.25f, 0.6f}, std::pair{-10.0f, 1.0f},
                                std::pair{70.0f, 1.0f}, std::pair{55.5f, 0.3f}, std::pair{54.0f, 1.0f}}) {
            const auto redrawn = frame(r(), y, alpha);
            ASSERT_FALSE(redrawn.empty());
            whole.Invalidate();
            frame(whole, y, alpha);
            EXPECT_EQ(screen(r()), screen(whole)) << "disc at " << y;
        }
        const std::vector<SDL_Rect> moved = frame(r(), 50, 1);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_LT(moved[0].w * moved[0].h, 100 * 100) << "a moving disc redraws its own place";
    }
    SDL_FreeSurface(surface);
}
