#include "platform/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

struct ScaleCase {
    Vector2 screen;
    float match;
    float scale;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.screen.x << "x" << c.screen.y << " match " << c.match; }
std::string CaseName(const ::testing::TestParamInfo<ScaleCase>& info) {
    const ScaleCase& c = info.param;
    return std::to_string(static_cast<int>(c.screen.x)) + "x" + std::to_string(static_cast<int>(c.screen.y)) + "Match" +
           std::to_string(static_cast<int>(c.match * 100));
}

using CanvasScalerModeTest = EngineFixture;

class CanvasScalerTest : public EngineFixture, public ::testing::WithParamInterface<ScaleCase> {
protected:
    void TearDown() override {
        Screen::SetSize(540, 960);
        EngineFixture::TearDown();
    }
};

TEST_P(CanvasScalerTest, ScalesFromTheReferenceAndCoversTheScreen) {
    const ScaleCase c = GetParam();
    Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    GameObject* root = GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = c.match;
    Canvas::FitAll();

    EXPECT_NEAR(scaler->ScaleFor(c.screen), c.scale, 1e-4);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4);
    EXPECT_NEAR(canvas->Size().x, c.screen.x / c.scale, 0.01);
    EXPECT_NEAR(canvas->Size().y, c.screen.y / c.scale, 0.01);

    // A child stretched over the canvas covers exactly the screen, origin bottom-left.
    GameObject* child = GameObject::Create("Full", root);
    child->Rect().Stretch();
    const Rect world = child->Rect().WorldRect();
    EXPECT_NEAR(world.x, 0, 0.01);
    EXPECT_NEAR(world.y, 0, 0.01);
    EXPECT_NEAR(world.width, c.screen.x, 0.01);
    EXPECT_NEAR(world.height, c.screen.y, 0.01);
}

// 1080 x 2340 against 1080 x 1920: width ratio 1, height ratio 1.21875.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerTest,
                         ::testing::Values(ScaleCase{{540, 960}, 0, 0.5f}, ScaleCase{{540, 960}, 0.5f, 0.5f},
                                           ScaleCase{{540, 960}, 1, 0.5f}, ScaleCase{{1080, 1920}, 0, 1},
                                           ScaleCase{{1080, 1920}, 0.5f, 1}, ScaleCase{{1080, 1920}, 1, 1},
                                           ScaleCase{{1080, 2340}, 0, 1}, ScaleCase{{1080, 2340}, 0.5f, 1.1039701f},
                                           ScaleCase{{1080, 2340}, 1, 1.21875f}),
                         CaseName);

// Expand fits the whole reference rectangle on any screen and grows the canvas on the longer
// side; Shrink covers the screen with it.
TEST_F(CanvasScalerModeTest, ExpandFitsTheReferenceBothWaysAndShrinkCoversTheScreen) {
    struct Case {
        Vector2 screen;
        CanvasScaler::ScreenMatchMode mode;
        Vector2 canvas;
    };
    using Match = CanvasScaler::ScreenMatchMode;
    const Case cases[] = {
        {{540, 960}, Match::Expand, {1080, 1920}},
        {{1080, 2340}, Match::Expand, {1080, 2340}}, // a tall phone keeps its extra height
        {{800, 600}, Match::Expand, {2560, 1920}},   // landscape: extra width, whole height
        {{600, 1000}, Match::Expand, {1152, 1920}},
        {{800, 600}, Match::Shrink, {1080, 810}},
    };
    GameObject* root = GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->matchWidthOrHeight = 0.7f; // only read when matching width or height
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.screen.x)) + "x" + std::to_string(static_cast<int>(c.screen.y)));
        scaler->screenMatchMode = c.mode;
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Canvas::FitAll();
        EXPECT_NEAR(canvas->Size().x, c.canvas.x, 0.01);
        EXPECT_NEAR(canvas->Size().y, c.canvas.y, 0.01);
    }
    Screen::SetSize(540, 960);
}

TEST_F(CanvasScalerModeTest, ConstantPixelSizeUsesItsScaleFactorAndFollowsResizes) {
    Screen::SetSize(400, 800);
    GameObject* root = GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    EXPECT_EQ(canvas->Size(), (Vector2{400, 800})); // no scaler: one unit per pixel

    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->scaleFactor = 2;
    scaler->Apply();
    EXPECT_EQ(canvas->Size(), (Vector2{200, 400}));

    Screen::SetSize(600, 300);
    Canvas::FitAll();
    EXPECT_EQ(canvas->Size(), (Vector2{300, 150}));
    EXPECT_EQ(root->Rect().WorldRect().width, 600);
    Screen::SetSize(540, 960);
}

// A banner keeps an edge of the screen for itself: the game's canvas, fitted to the safe
// area, is laid out clear of it; a canvas that does not ask for it still covers the screen.
TEST_F(CanvasScalerModeTest, SafeAreaCanvasLeavesTheReservedEdgesFree) {
    struct Case {
        float top, bottom;
        Rect game;
    };
    const Case cases[] = {
        {84, 0, {0, 0, 540, 876}},   // a banner at the top
        {0, 40, {0, 40, 540, 920}},  // one at the bottom
        {0, 0, {0, 0, 540, 960}},    // none
        {2000, 0, {0, 0, 540, 960}}, // more than the screen: ignored
    };
    auto make = [](const char* name, bool safe) {
        GameObject* root = GameObject::Create(name);
        root->AddComponent<Canvas>();
        auto* scaler = root->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
        scaler->fitSafeArea = safe;
        return root;
    };
    GameObject* game = make("Game", true);
    GameObject* overlay = make("Overlay", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + " " + std::to_string(c.bottom));
        Screen::SetReservedEdges(c.top, c.bottom);
        Canvas::FitAll();
        const Rect rect = game->Rect().WorldRect();
        EXPECT_NEAR(rect.x, c.game.x, 0.01);
        EXPECT_NEAR(rect.y, c.game.y, 0.01);
        EXPECT_NEAR(rect.width, c.game.width, 0.01);
        EXPECT_NEAR(rect.height, c.game.height, 0.01);
        EXPECT_NEAR(overlay->Rect().WorldRect().height, 960, 0.01);
    }
    Screen::SetReservedEdges(0, 0);
}

} // namespace
