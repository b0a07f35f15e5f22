#pragma once
// A fresh engine, a headless display with the UI drawing installed, and a root
// canvas that fits the screen; helpers to add coloured images and read pixels.
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/Display.h"
#include "platform/render/PixelPrinter.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRenderSystem.h"
#include "support/EngineFixture.h"

class HeadlessCanvasFixture : public EngineFixture {
protected:
    static constexpr Platform::Color kBackground{0, 0, 0, 1};
    static constexpr Platform::Pixel kBlack{0, 0, 0, 255};
    static constexpr Platform::Pixel kRed{255, 0, 0, 255};
    static constexpr Platform::Pixel kBlue{0, 0, 255, 255};

    void SetUp() override { Open(200, 200); }
    void TearDown() override {
        Platform::UIRenderSystem::Uninstall();
        EngineFixture::TearDown();
        display.reset();
    }

    // A screen of the given size with a constant-pixel canvas (UI units = pixels).
    void Open(int width, int height) {
        EngineFixture::SetUp();
        Platform::UIRenderSystem::Uninstall();
        display = Platform::Display::OpenHeadless(width, height);
        ASSERT_TRUE(display);
        Platform::UIRenderSystem::Install(*display);
        Platform::UIRenderSystem::SetClearColor(kBackground);
        root = Platform::GameObject::Create("Canvas");
        canvas = root->AddComponent<Platform::Canvas>();
    }

    // An image with its lower-left corner at `position` (canvas units, from the canvas's lower-left).
    Platform::Image* AddImage(Platform::GameObject* parent, Platform::Vector2 position, Platform::Vector2 size,
                              Platform::Color color) {
        auto* object = Platform::GameObject::Create("Image", parent);
        Platform::RectTransform& rect = object->Rect();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        auto* image = object->AddComponent<Platform::Image>();
        image->color = color;
        return image;
    }

    Platform::Pixel Draw(int x, int y) {
        Platform::UIRenderSystem::DrawFrame();
        return At(x, y);
    }
    Platform::Pixel At(int x, int y) const { return display->GetRenderer().ReadPixel(x, y); }

    std::unique_ptr<Platform::Display> display;
    Platform::GameObject* root = nullptr;
    Platform::Canvas* canvas = nullptr;
};
