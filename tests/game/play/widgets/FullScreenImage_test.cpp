#include "game/play/widgets/FullScreenImage.h"

#include <SDL.h>

#include "game/play/MenuScreensFixture.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace {

using Platform::Vector2;

struct FitCase {
    int screenWidth, screenHeight;
    float matchWidthOrHeight;
    bool fits;
    Vector2 size; // when it fits
};

class FullScreenImageTest : public MenuScreensFixture, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FullScreenImageTest, CoversTheCanvasAtTheReferenceAspectUnlessTheScreenIsSixteenByNine) {
    const FitCase& c = GetParam();
    Platform::UIRenderSystem::Uninstall();
    display = Platform::Display::OpenHeadless(c.screenWidth, c.screenHeight);
    ASSERT_TRUE(display);
    Platform::UIRenderSystem::Install(*display);
    auto* scaler = canvas->GetComponent<Platform::CanvasScaler>();
    scaler->matchWidthOrHeight = c.matchWidthOrHeight;
    Platform::Canvas::FitAll();
    Platform::Canvas& mainCanvas = *ui->MyCanvas;
    // Off-centre and too small, so that any fit shows.
    Platform::GameObject* object = Platform::GameObject::Create("imgBackground", ui->cScreen);
    object->Rect().sizeDelta = {300, 400};
    object->Rect().anchoredPosition = {50, 60};
    object->AddComponent<Platform::Image>();
    auto* fit = object->AddComponent<FullScreenImage>();
    std::vector<Vector2> told;
    fit->OnChangedSize.AddListener([&told](Vector2 size) { told.push_back(size); });
    const Platform::Vector3 before = object->Rect().Position();

    Step(2);
    const Vector2 size = object->Rect().Size();
    if (!c.fits) {
        EXPECT_EQ(size, (Vector2{300, 400}));
        EXPECT_EQ(object->Rect().Position(), before);
        EXPECT_TRUE(told.empty());
        return;
    }
    EXPECT_NEAR(size.x, c.size.x, 0.01f);
    EXPECT_NEAR(size.y, c.size.y, 0.01f);
    EXPECT_GE(size.x + 0.01f, mainCanvas.Size().x);
    EXPECT_GE(size.y + 0.01f, mainCanvas.Size().y);
    const Platform::Vector3 centre = ui->container->Rect().Position();
    EXPECT_NEAR(object->Rect().Position().x, centre.x, 0.01f);
    EXPECT_NEAR(object->Rect().Position().y, centre.y, 0.01f);
    ASSERT_EQ(told.size(), 1u) << "told once, then the event is dropped";
    EXPECT_EQ(told[0], size);
    EXPECT_EQ(fit->OnChangedSize.ListenerCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FullScreenImageTest,
    ::testing::Values(FitCase{1080, 1920, 0, false, {}}, // the reference screen
                      FitCase{720, 1280, 1, false, {}},  // any 16:9 screen
                      // 19.5:9 keeping the reference width: canvas 1080 x 2340, the height rules.
                      FitCase{1080, 2340, 0, true, {2340.0f * 1080 / 1920, 2340}},
                      // 19.5:9 keeping the reference height: canvas 886 x 1920.
                      FitCase{1080, 2340, 1, true, {1080, 1920}},
                      // 3:4 keeping the height: canvas 1440 x 1920, still too narrow at 9:16, so the width rules.
                      FitCase{1440, 1920, 1, true, {1440, 1440.0f / 1080 * 1920}}),
    [](const auto& info) {
        const FitCase& c = info.param;
        return std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight) + "_match" +
               std::to_string(static_cast<int>(c.matchWidthOrHeight));
    });

// A desktop window can change shape at any time: the image keeps covering it, and goes back to
// its template size and place on a 16:9 window.
TEST_F(MenuScreensFixture, FullScreenImageRefitsWhenTheWindowChangesShape) {
    auto* scaler = canvas->GetComponent<Platform::CanvasScaler>();
    scaler->screenMatchMode = Platform::CanvasScaler::ScreenMatchMode::Expand;
    Platform::GameObject* object = Platform::GameObject::Create("imgBackground", ui->cScreen);
    object->Rect().sizeDelta = {1080, 1920};
    object->AddComponent<Platform::Image>();
    auto* fit = object->AddComponent<FullScreenImage>();
    int told = 0;
    fit->OnChangedSize.AddListener([&told](Vector2) { ++told; });
    const Platform::Canvas& mainCanvas = *ui->MyCanvas;

    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1080, 2340}, {800, 600}, {600, 1000}, {540, 960}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Platform::UIRenderSystem::Uninstall();
        display = Platform::Display::OpenHeadless(w, h); // a resized window, as the render system sees it
        ASSERT_TRUE(display);
        Platform::UIRenderSystem::Install(*display);
        Step(2);
        const Vector2 size = object->Rect().Size();
        EXPECT_GE(size.x + 0.01f, mainCanvas.Size().x);
        EXPECT_GE(size.y + 0.01f, mainCanvas.Size().y);
        const Platform::Rect world = object->Rect().WorldRect();
        EXPECT_NEAR(world.Center().x, w / 2.0f, 0.5f);
        EXPECT_NEAR(world.Center().y, h / 2.0f, 0.5f);
    }
    EXPECT_EQ(object->Rect().Size(), (Vector2{1080, 1920})) << "16:9: the template size";
    EXPECT_EQ(told, 1) << "told about the first fit only";
}

// The backgrounds are drawn for 1080 x 2340 phones. Whatever the screen, the picture keeps
// its aspect and covers it: on its own shape it shows whole, on 16:9 it loses top and bottom.
struct PictureCase {
    int screenWidth, screenHeight;
    bool showsTopAndBottom;
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.screenWidth << "x" << c.screenHeight; }

class FullScreenPictureTest : public MenuScreensFixture, public ::testing::WithParamInterface<PictureCase> {
protected:
    // 54 x 117 texels (1080 x 2340 at a twentieth): white, a red frame 3 texels wide and a
    // blue square of 18 x 18 texels in the middle.
    static std::shared_ptr<const Platform::Sprite> Picture() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 54, 117, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xFFFF0000);
        const SDL_Rect body{3, 3, 48, 111}, square{18, 50, 18, 18};
        SDL_FillRect(s, &body, 0xFFFFFFFF);
        SDL_FillRect(s, &square, 0xFF0000FF);
        return Platform::Sprite::FromSurface(s, "");
    }
    static bool IsRed(Platform::Pixel p) { return p.r > 200 && p.g < 60 && p.b < 60; }
    static bool IsBlue(Platform::Pixel p) { return p.b > 128 && p.r < 128; }
};

TEST_P(FullScreenPictureTest, PictureKeepsItsAspectAndCoversTheScreen) {
    const PictureCase& c = GetParam();
    Platform::UIRenderSystem::Uninstall();
    display = Platform::Display::OpenHeadless(c.screenWidth, c.screenHeight);
    ASSERT_TRUE(display);
    Platform::UIRenderSystem::Install(*display);
    Platform::Canvas::FitAll(); // the game's canvas: matching width and height halfway
    Platform::GameObject* object = Platform::GameObject::Create("imgBackground", ui->cScreen);
    object->Rect().sizeDelta = {1080, 1920}; // as the screens' templates have it
    auto* image = object->AddComponent<Platform::Image>();
    image->sprite = Picture();
    object->AddComponent<FullScreenImage>();
    Step(2);
    Draw();

    const int w = c.screenWidth, h = c.screenHeight;
    for (int x : {1, w - 2}) EXPECT_TRUE(IsRed(At(x, h / 2))) << "frame at column " << x;
    for (int y : {1, h - 2}) EXPECT_EQ(IsRed(At(w / 2, y)), c.showsTopAndBottom) << "frame at row " << y;

    // The square stays square on screen.
    int bottom = -1, top = -1;
    for (int y = 0; y < h; ++y)
        if (IsBlue(At(w / 2, y))) (bottom < 0 ? bottom : top) = y;
    ASSERT_GE(bottom, 0) << "no blue square on the centre column";
    int left = -1, right = -1;
    for (int x = 0; x < w; ++x)
        if (IsBlue(At(x, (bottom + top) / 2))) (left < 0 ? left : right) = x;
    const int width = right - left + 1, height = top - bottom + 1;
    EXPECT_NEAR(width, w / 3, 3);
    EXPECT_NEAR(height, width, 2) << "the picture is drawn squashed";
}

INSTANTIATE_TEST_SUITE_P(Screens, FullScreenPictureTest,
                         ::testing::Values(PictureCase{1080, 2340, true}, PictureCase{1080, 1920, false}),
                         [](const auto& info) {
                             return std::to_string(info.param.screenWidth) + "x" +
                                    std::to_string(info.param.screenHeight);
                         });

} // namespace
