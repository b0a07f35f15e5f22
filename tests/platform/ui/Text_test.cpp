#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include "platform/ui/HeadlessCanvasFixture.h"

using namespace Platform;

namespace {

using TextTest = HeadlessCanvasFixture;

// The extremes start out reversed, so the first pixel found replaces all four. With no ink, count
// is 0 and the minimums stay above the maximums, so count has to be checked before the bounds are
// used.
struct Ink {
    int count = 0;
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};

// Non-background pixels inside [x0, x1) x [y0, y1).
Ink InkIn(const Renderer& r, int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!(r.ReadPixel(x, y) == Pixel{0, 0, 0, 255})) {
                ++ink.count;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
    return ink;
}

// With anchors and pivot at (0, 0), position is the rectangle's lower left corner and size its
// full extent.
Text* AddText(GameObject* parent, Vector2 position, Vector2 size, const std::string& value) {
    auto* object = GameObject::Create("Text", parent);
    object->Rect().anchorMin = object->Rect().anchorMax = {0, 0};
    object->Rect().pivot = {0, 0};
    object->Rect().anchoredPosition = position;
    object->Rect().sizeDelta = size;
    auto* text = object->AddComponent<Text>();
    text->text = value;
    text->color = Color::White();
    return text;
}

TEST_F(TextTest, VietnameseTextDrawsInsideItsRectangleAtTheAlignedPlace) {
    Text* text = AddText(root, {10, 60}, {180, 80}, "Xin chào, Việt Nam");
    text->fontSize = 16;
    text->alignment = TextAnchor::MiddleCenter;
    // Nothing reaches the pixels until a frame is drawn, so each change of alignment needs its own
    // DrawFrame before the scan.
    UIRenderSystem::DrawFrame();
    const Renderer& r = display->GetRenderer();

    // The rectangle ends at 10 + 180 = 190 and 60 + 80 = 140. Both ends are exclusive, which makes
    // 189 the last column inside it.
    const Ink inside = InkIn(r, 10, 60, 190, 140);
    ASSERT_GT(inside.count, 100);
    EXPECT_EQ(InkIn(r, 0, 0, 200, 60).count + InkIn(r, 0, 140, 200, 200).count, 0);
    // Centred: similar margins left and right, and the block around the middle row.
    EXPECT_NEAR((inside.minX - 10) - (189 - inside.maxX), 0, 4);
    // 100 is the middle of 60 and 140; the tolerance allows for accents and descenders, which make
    // the ink uneven.
    EXPECT_NEAR((inside.minY + inside.maxY) / 2.0, 100, 6);

    text->alignment = TextAnchor::UpperLeft;
    UIRenderSystem::DrawFrame();
    const Ink upper = InkIn(r, 0, 0, 200, 200);
    EXPECT_LT(upper.minX, 14);
    // Pixel rows count upwards, so text at the top of the rectangle has its highest ink close to
    // row 140.
    EXPECT_GT(upper.maxY, 130);
}

TEST_F(TextTest, GlyphsAreRasterisedAtTheCanvasScale) {
    Open(540, 960);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    Canvas::FitAll();
    Text* text = AddText(root, {0, 0}, {1000, 200}, "Hello");
    text->fontSize = 40;
    // The canvas is half as wide as the reference, 540 to 1080, so a font size of 40 becomes 20
    // pixels.
    EXPECT_EQ(text->PixelSize(), 20);
    const Vector2 half = text->PreferredSize();

    scaler->referenceResolution = {540, 960};
    // The new reference equals the canvas size and makes the scale 1. FitAll applies it before the
    // text is measured again.
    Canvas::FitAll();
    EXPECT_EQ(text->PixelSize(), 40);
    // The same text measures about the same in UI units at either scale.
    EXPECT_NEAR(text->PreferredSize().x, half.x, half.x * 0.1);
}

TEST_F(TextTest, PreferredSizeWrapsAtTheRectangleWidthAndBoldIsWider) {
    Text* text = AddText(root, {0, 0}, {60, 20}, "one two three four");
    text->fontSize = 14;
    text->wrap = false;
    const Vector2 line = text->PreferredSize();
    EXPECT_GT(line.x, 60);
    text->wrap = true;
    const Vector2 wrapped = text->PreferredSize();
    // Wrapping leaves the preferred width at that of the unbroken line; the height alone grows,
    // here to at least 2.5 lines.
    EXPECT_EQ(wrapped.x, line.x);
    EXPECT_GE(wrapped.y, 2.5f * line.y);

    // Wrapping is turned off again so that the bold text is compared with the regular one as a
    // single line.
    text->wrap = false;
    text->bold = true;
    EXPECT_GT(text->PreferredSize().x, line.x);
    EXPECT_FALSE(text->raycastTarget);
}

TEST_F(TextTest, AFittedLineStaysInsideItsRectangle) {
    const std::string longLine = "LoadScoreAtGameCenter and then some more words to overflow";
    struct Case {
        const char* name;
        float minFontSize;
        bool ellipsis;
        const char* text;
        const char* shown; // nullptr: only its ink is checked
        bool shrinks;
    };
    const Case cases[] = {
        {"fits as it is", 10, true, "Short", "Short", false},
        {"shrinks to fit", 10, true, "ShowCurrentFrame", "ShowCurrentFrame", true},
        {"cut with an ellipsis", 0, true, longLine.c_str(), nullptr, false},
        {"shrinks then cuts", 12, true, longLine.c_str(), nullptr, true},
        {"unfitted overflows", 0, false, longLine.c_str(), longLine.c_str(), false},
    };
    for (const Case& c : cases) {
        Text* text = AddText(root, {20, 80}, {120, 40}, c.text);
        text->fontSize = 16;
        text->wrap = false;
        text->minFontSize = c.minFontSize;
        text->ellipsis = c.ellipsis;
        const Text::Fitted shown = text->FitTo(120);
        EXPECT_EQ(shown.pixelSize < text->PixelSize(), c.shrinks) << c.name;
        if (c.shown) {
            EXPECT_EQ(shown.text, c.shown) << c.name;
        } else {
            EXPECT_NE(shown.text.find("\xE2\x80\xA6"), std::string::npos) << c.name;
            EXPECT_EQ(longLine.rfind(shown.text.substr(0, shown.text.size() - 3), 0), 0u) << c.name;
        }
        UIRenderSystem::DrawFrame();
        const Renderer& r = display->GetRenderer();
        EXPECT_GT(InkIn(r, 20, 80, 140, 120).count, 0) << c.name;
        const int outside = InkIn(r, 140, 0, 200, 200).count;
        if (c.minFontSize > 0 || c.ellipsis) {
            EXPECT_EQ(outside, 0) << c.name << ": drawn past the rectangle";
        } else {
            EXPECT_GT(outside, 0) << c.name;
        }
        GameObject::DestroyImmediate(&text->gameObject());
    }
}

} // namespace
