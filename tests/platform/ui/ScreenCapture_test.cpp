/*
 * Checks that a screenshot request waits for the frame to be drawn, then saves it and reports
 * through the callback. With the render system uninstalled, the callback is answered inside the
 * request itself.
 */
#include "platform/ui/ScreenCapture.h"

#include "HeadlessCanvasFixture.h"
#include "platform/render/Sprite.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/TempFolder.h"

using namespace Platform;

namespace {

using ScreenCaptureTest = HeadlessCanvasFixture;

TEST_F(ScreenCaptureTest, WritesTheFrameDrawnAtTheEndOfTheFrameAsked) {
    TempFolder folder;
    const std::string path = folder / "screenshot.png";
    Image* image = AddImage(root, {0, 0}, {200, 200}, {1, 0, 0, 1});
    bool written = false;
    // The callback writes to a local by reference, so Step has to run it before the test returns.
    ScreenCapture::CaptureEndOfFrame(path, [&written](bool ok) { written = ok; });
    image->color = {0, 0, 1, 1}; // changed after the request, before the frame is drawn
    EXPECT_FALSE(written);
    Step();
    EXPECT_TRUE(written);
    auto sprite = Sprite::LoadFile(path);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Width(), 200);
    EXPECT_EQ(At(100, 100), kBlue);
}

TEST_F(ScreenCaptureTest, WithoutDrawingItAnswersFalseAtOnce) {
    UIRenderSystem::Uninstall();
    // written starts as true, so the false checked below has to come from the callback.
    bool answered = false, written = true;
    ScreenCapture::CaptureEndOfFrame("/tmp/never.png", [&](bool ok) {
        answered = true;
        written = ok;
    });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(written);
}

} // namespace
