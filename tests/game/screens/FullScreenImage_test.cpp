#include "game/screens/FullScreenImage.h"

#include "game/screens/MenuScreensFixture.h"
#include "platform/ui/Image.h"

namespace {

using Platform::Vector2;

struct FitCase {
    int screenWidth, screenHeight;
    float matchWidthOrHeight;
    bool fits;
    Vector2 size;  // when it fits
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
    ::testing::Values(
        FitCase{1080, 1920, 0, false, {}},  // the reference screen
        FitCase{720, 1280, 1, false, {}},   // any 16:9 screen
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

} // namespace
