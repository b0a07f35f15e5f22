/*
 * Puts plain coloured images on a canvas and compares pixels read back from the display, covering
 * scaling, sibling order, alpha, engine frames, saved screenshots and a display that goes away.
 * After a change the tests draw again, and At then reads further points of the same picture. At
 * counts y from the bottom, so rows of a saved file have to be flipped.
 */
#include "platform/ui/UIRenderSystem.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HeadlessCanvasFixture.h"

using namespace Platform;

namespace {

using UIRenderSystemTest = HeadlessCanvasFixture;

TEST_F(UIRenderSystemTest, DrawsAnImageWhereTheScaledLayoutPutsIt) {
    Open(540, 960);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // 540 / 1080 and 960 / 1920 are both one half, so the scale is the same whichever side the
    // scaler matches.
    scaler->referenceResolution = {1080, 1920};
    // 200 x 100 units at (100, 200) on a half-scale canvas: pixels x 50..150, y 100..150.
    AddImage(root, {100, 200}, {200, 100}, {1, 0, 0, 1});

    // The probes lie one or two pixels from the edges, so even a small shift of the image shows.
    EXPECT_EQ(Draw(51, 101), kRed);
    EXPECT_EQ(At(148, 148), kRed);
    EXPECT_EQ(At(48, 120), kBlack);
    EXPECT_EQ(At(100, 152), kBlack);
    EXPECT_EQ(At(100, 98), kBlack);
    // Bottom-left reading and top-left reading name the same pixel.
    EXPECT_EQ(display->GetRenderer().ReadPixelTopLeft(100, 960 - 1 - 120), kRed);
    // Row 120 from the top is y = 839 from the bottom, far above the image.
    EXPECT_EQ(display->GetRenderer().ReadPixelTopLeft(100, 120), kBlack);
}

TEST_F(UIRenderSystemTest, LaterSiblingDrawsOnTopAndReorderingChangesIt) {
    Image* red = AddImage(root, {0, 0}, {100, 100}, {1, 0, 0, 1});
    AddImage(root, {50, 50}, {100, 100}, {0, 0, 1, 1});
    // Both images cover 50 to 100 on each axis, so (75, 75) shows which one was drawn last.
    EXPECT_EQ(Draw(75, 75), kBlue);
    EXPECT_EQ(At(25, 25), kRed);

    red->gameObject().SetAsLastSibling();
    EXPECT_EQ(Draw(75, 75), kRed);
    EXPECT_EQ(At(125, 125), kBlue);
}

TEST_F(UIRenderSystemTest, GroupAlphaHidesOrBlendsAndInactiveOrDisabledDrawsNothing) {
    GameObject* panel = GameObject::Create("Panel", root);
    panel->Rect().Stretch();
    auto* group = panel->AddComponent<CanvasGroup>();
    Image* image = AddImage(panel, {10, 10}, {50, 50}, {1, 0, 0, 1});

    group->alpha = 0;
    EXPECT_EQ(Draw(30, 30), kBlack);
    group->alpha = 0.5f;
    image->color.a = 0.5f; // colour alpha multiplies with the group's
    const Pixel quarter = Draw(30, 30);
    // 0.5 * 0.5 leaves a quarter of the red over black: 255 * 0.25 = 63.75, with two levels
    // allowed for rounding.
    EXPECT_NEAR(quarter.r, 64, 2);
    EXPECT_EQ(quarter.g, 0);

    group->alpha = 1;
    image->color.a = 1;
    image->SetEnabled(false);
    EXPECT_EQ(Draw(30, 30), kBlack);
    // The image is enabled again first, so that only the inactive parent can explain the black
    // pixel.
    image->SetEnabled(true);
    panel->SetActive(false);
    EXPECT_EQ(Draw(30, 30), kBlack);
}

TEST_F(UIRenderSystemTest, FramesOfTheEngineDrawAndScreenshotsSaveTheLastOne) {
    AddImage(root, {0, 0}, {100, 200}, {0, 0, 1, 1});
    Step();
    EXPECT_EQ(At(10, 10), kBlue);
    EXPECT_EQ(At(150, 10), kBlack);

    // The process id keeps test processes running at the same time from sharing a file.
    const std::string path =
        std::string(FIAR_TEST_BINARY_DIR) + "/ui-render-shot-" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(UIRenderSystem::Screenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr);
    auto pixel = [&](int column, int row) {
        // pitch counts bytes and a pixel takes four, so row * pitch / 4 is the index of the row's
        // first pixel.
        return static_cast<Uint32*>(argb->pixels)[row * argb->pitch / 4 + column];
    };
    EXPECT_EQ(argb->w, 200);
    EXPECT_EQ(pixel(10, 199 - 10), 0xFF0000FFu); // file rows run top-down
    EXPECT_EQ(pixel(150, 10), 0xFF000000u);
    SDL_FreeSurface(argb);
    std::remove(path.c_str());

    UIRenderSystem::Uninstall();
    EXPECT_FALSE(UIRenderSystem::Screenshot(path));
}

TEST_F(UIRenderSystemTest, ADisplayClosedWhileInstalledStopsTheDrawingSafely) {
    AddImage(root, {0, 0}, {100, 100}, {1, 0, 0, 1});
    display.reset();
    EXPECT_FALSE(UIRenderSystem::IsInstalled());
    EXPECT_EQ(UIRenderSystem::ActiveRenderer(), nullptr);
    Step(); // the hooks find no display and do nothing
    UIRenderSystem::DrawFrame();
}

} // namespace
