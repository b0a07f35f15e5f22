#pragma once
// A fresh engine with a root canvas of 540 x 960 UI units (one unit = one pixel,
// origin at the bottom-left), a clean event system, and helpers to place images,
// record pointer events and capture the debug log (LogCapture).
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/render/InputQueue.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

// Counts the pointer events that reach its object.
class PointerRecorder : public Platform::Component,
                        public Platform::IPointerDownHandler,
                        public Platform::IPointerUpHandler,
                        public Platform::IPointerClickHandler {
public:
    int downs = 0, ups = 0, clicks = 0;
    void OnPointerDown(const Platform::PointerEventData&) override { ++downs; }
    void OnPointerUp(const Platform::PointerEventData&) override { ++ups; }
    void OnPointerClick(const Platform::PointerEventData&) override { ++clicks; }
};

class UIFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::Screen::SetSize(540, 960);
        Platform::InputQueue::Clear();
        Platform::EventSystem::Current().Reset();
        canvas = Platform::GameObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
    }
    void TearDown() override {
        Platform::EventSystem::Current().Reset();
        Platform::InputQueue::Clear();
        EngineFixture::TearDown();
    }

    // An image whose lower-left corner sits at (x, y) from the parent's lower-left.
    static Platform::GameObject* Box(const std::string& name, Platform::GameObject* parent, float x, float y, float w,
                                     float h) {
        Platform::GameObject* object = Platform::GameObject::Create(name, parent);
        Platform::RectTransform& r = object->Rect();
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.anchoredPosition = {x, y};
        r.sizeDelta = {w, h};
        object->AddComponent<Platform::Image>();
        return object;
    }
    Platform::GameObject* Box(const std::string& name, float x, float y, float w, float h) const {
        return Box(name, canvas, x, y, w, h);
    }
    static Platform::Vector2 CenterOf(const Platform::GameObject& object) { return object.Rect().WorldRect().Center(); }

    static Platform::EventSystem& Events() { return Platform::EventSystem::Current(); }

    Platform::GameObject* canvas = nullptr;
};
