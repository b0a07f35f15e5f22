/*
 * Draws one image at a time on a 200 x 200 headless screen and reads pixels back to check fill,
 * tint, aspect and the fallback without a sprite. Coordinates count from the lower-left corner.
 * Draw() renders a frame and then reads a pixel, while At() only reads what was last rendered, so
 * a changed property needs a new frame before At() can show it.
 */
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/render/Sprite.h"
#include "platform/ui/HeadlessCanvasFixture.h"

using namespace Platform;

namespace {

using ImageTest = HeadlessCanvasFixture;

// A solid sprite made in memory.
std::shared_ptr<const Sprite> SolidSprite(int w, int h, Uint32 argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The surface is ARGB8888, so the argb value goes in unconverted; a null rectangle fills the
    // whole surface.
    SDL_FillRect(s, nullptr, argb);
    return Sprite::FromSurface(s, "");
}

TEST_F(ImageTest, RadialQuarterFromTheBottomClockwiseCoversTheLowerLeftQuadrant) {
    Image* image = AddImage(root, {0, 0}, {200, 200}, {1, 0, 0, 1});
    image->type = Image::Type::Filled; // defaults: Radial360, bottom, clockwise
    image->SetFillAmount(0.25f);
    UIRenderSystem::DrawFrame();
    EXPECT_EQ(At(50, 50), kRed);    // lower-left
    // Seen from the centre (100, 100) this is 80 left and 10 down, about 83 degrees clockwise from
    // the bottom, so just inside the 90 degree sweep.
    EXPECT_EQ(At(20, 90), kRed);    // just under the 9 o'clock edge
    EXPECT_EQ(At(150, 50), kBlack); // lower-right
    EXPECT_EQ(At(50, 150), kBlack); // upper-left
    EXPECT_EQ(At(150, 150), kBlack);

    // The sweep still starts at the bottom but now runs towards the right, which swaps the two
    // lower quadrants.
    image->fillClockwise = false;
    UIRenderSystem::DrawFrame();
    EXPECT_EQ(At(150, 50), kRed);
    EXPECT_EQ(At(50, 50), kBlack);
}

TEST_F(ImageTest, FillAmountIsClampedAndZeroDrawsNothing) {
    Image* image = AddImage(root, {0, 0}, {100, 100}, {1, 0, 0, 1});
    image->type = Image::Type::Filled;
    image->SetFillAmount(1.7f);
    EXPECT_EQ(image->FillAmount(), 1);
    // This corner lies 315 degrees into the clockwise sweep, so it turns red only when the fill is
    // above 0.875.
    EXPECT_EQ(Draw(90, 10), kRed);
    image->SetFillAmount(-0.2f);
    EXPECT_EQ(image->FillAmount(), 0);
    EXPECT_EQ(Draw(50, 50), kBlack);
}

TEST_F(ImageTest, SpriteIsTintedAndKeepsItsAspectWhenAsked) {
    Image* image = AddImage(root, {0, 0}, {100, 100}, {0, 0, 1, 1});
    image->sprite = SolidSprite(40, 20, 0xFFFFFFFF); // white, 2:1
    EXPECT_EQ(Draw(50, 90), kBlue);                  // tint: white x blue

    image->preserveAspect = true; // 100 x 50, centred: rows 25..75
    EXPECT_EQ(Draw(50, 50), kBlue);
    EXPECT_EQ(At(50, 90), kBlack);
    EXPECT_EQ(At(50, 10), kBlack);
}

TEST_F(ImageTest, CoverFillsTheRectWithTheMiddleOfThePictureAtItsAspect) {
    // 2:1, in quarters from the left: black, red, blue, black. A 100 x 100 rect covered
    // shows the middle 20 x 20 texels: red on the left half, blue on the right.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF000000);
    const SDL_Rect red{10, 0, 10, 20}, blue{20, 0, 10, 20};
    SDL_FillRect(s, &red, 0xFFFF0000);
    SDL_FillRect(s, &blue, 0xFF0000FF);
    Image* image = AddImage(root, {50, 50}, {100, 100}, {1, 1, 1, 1});
    image->sprite = Sprite::FromSurface(s, "");
    image->preserveAspect = true;
    // Covering takes the larger of the scales 100 / 40 and 100 / 20, so 5. The picture becomes 200
    // x 100 and loses 50 on each side, which puts red at x 50 to 100 and blue at 100 to 150.
    image->aspectMode = Image::AspectMode::Cover;
    UIRenderSystem::DrawFrame();
    for (int y : {52, 100, 147}) {
        EXPECT_EQ(At(53, y), kRed) << "row " << y;
        EXPECT_EQ(At(95, y), kRed) << "row " << y;
        EXPECT_EQ(At(105, y), kBlue) << "row " << y;
        EXPECT_EQ(At(147, y), kBlue) << "row " << y;
    }
    // Nothing spills out of the rect.
    EXPECT_EQ(At(47, 100), kBlack);
    EXPECT_EQ(At(152, 100), kBlack);
    EXPECT_EQ(At(100, 152), kBlack);
    EXPECT_EQ(At(100, 47), kBlack);
}

TEST_F(ImageTest, MissingSpriteDrawsThePlainColourRectangle) {
    Image* image = AddImage(root, {0, 0}, {100, 100}, {1, 0, 0, 1});
    EXPECT_FALSE(image->SetSprite("Sprites/no_such_picture"));
    EXPECT_EQ(image->sprite, nullptr);
    // With a null sprite the Sliced type must fall back to the plain colour as well.
    image->type = Image::Type::Sliced;
    EXPECT_EQ(Draw(50, 50), kRed);
}

} // namespace
