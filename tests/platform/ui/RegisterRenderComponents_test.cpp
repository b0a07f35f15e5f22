/*
 * Builds UI components from JSON through ComponentRegistry and checks the fields they end up with.
 * The fixture registers the loaders, records warning lines from the log and supplies one object
 * that receives all the components of a test. The first test loads valid properties and expects no
 * warning. The second mixes in bad ones: unusable values must end in a single TemplateError, a
 * missing sprite and an unknown key only in warnings, and the good properties must still be
 * applied.
 */
#include "platform/ui/RegisterRenderComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/TemplateError.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILineRenderer.h"
#include "support/EngineFixture.h"

using namespace Platform;
using nlohmann::json;

namespace {

class RegisterRenderComponentsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterRenderComponents();
        // Only warnings are kept, and only those logged after the loaders were registered. The
        // returned id is needed to remove the listener again.
        listener = Debug::AddListener([this](LogType type, const std::string& line) {
            if (type == LogType::Warning) warnings.push_back(line);
        });
        object = GameObject::Create("Object");
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does; removing it
        // first also keeps lines logged during the engine's teardown out of it.
        Debug::RemoveListener(listener);
        EngineFixture::TearDown();
    }
    template <class T>
    T* Load(const std::string& name, const json& properties) {
        Component* c = ComponentRegistry::Create(name, *object, properties);
        // An ASSERT cannot be used here because it returns without a value. A null or a component
        // of another type comes out of the cast as null, so callers assert on the result before
        // using it.
        EXPECT_NE(c, nullptr) << name;
        return dynamic_cast<T*>(c);
    }

    GameObject* object = nullptr;
    std::vector<std::string> warnings;
    int listener = 0;
};

TEST_F(RegisterRenderComponentsTest, LoadersApplyEveryDocumentedProperty) {
    auto* image = Load<Image>("Image", json::parse(R"({"color": "#E84A5FCC", "raycastTarget": false,
        "type": "Filled", "fillMethod": "Horizontal", "fillOrigin": "Right", "fillClockwise": false,
        "fillAmount": 1.5, "preserveAspect": true, "fillCenter": false})"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color, Color::FromHex("#E84A5FCC"));
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(image->fillOrigin, Image::Right);
    EXPECT_FALSE(image->fillClockwise);
    // The JSON asks for 1.5, which is clamped to 1.
    EXPECT_EQ(image->FillAmount(), 1);
    EXPECT_TRUE(image->preserveAspect);
    EXPECT_FALSE(image->fillCenter);

    auto* text = Load<Text>("Text", json::parse(R"({"text": "Việt", "fontSize": 32, "bold": true,
        "alignment": "MiddleCenter", "wrap": false, "color": "#112233", "outlineWidth": 2,
        "outlineColor": "#FFFFFF", "shadowOffset": [1, -1], "shadowColor": "#00000080"})"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Việt");
    EXPECT_EQ(text->fontSize, 32);
    EXPECT_TRUE(text->bold);
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    EXPECT_FALSE(text->wrap);
    EXPECT_EQ(text->color, Color::FromHex("#112233"));
    EXPECT_EQ(text->outlineWidth, 2);
    EXPECT_EQ(text->shadowOffset, (Vector2{1, -1}));
    EXPECT_EQ(text->shadowColor, Color::FromHex("#00000080"));

    auto* line =
        Load<UILineRenderer>("UILineRenderer", json::parse(R"({"points": [[0, 0], [10.5, 20]], "lineThickness": 12})"));
    ASSERT_NE(line, nullptr);
    // Each inner pair becomes one point, and the order of the list is kept.
    EXPECT_EQ(line->points, (std::vector<Vector2>{{0, 0}, {10.5f, 20}}));
    EXPECT_EQ(line->lineThickness, 12);

    auto* group = Load<CanvasGroup>("CanvasGroup", json::parse(R"({"alpha": 0.25, "blocksRaycasts": false,
        "interactable": false, "ignoreParentGroups": true})"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0.25f);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FALSE(group->interactable);
    EXPECT_TRUE(group->ignoreParentGroups);

    auto* canvas = Load<Canvas>("Canvas", json::parse(R"({"renderMode": "ScreenSpaceOverlay", "sortingOrder": 3})"));
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 3);
    // The scaler goes on the same object as the canvas and is loaded after it, so there is already
    // a canvas to fit.
    auto* scaler = Load<CanvasScaler>("CanvasScaler", json::parse(R"({"uiScaleMode": "ScaleWithScreenSize",
        "referenceResolution": [1080, 1920], "screenMatchMode": "Expand", "matchWidthOrHeight": 1, "scaleFactor": 1})"));
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->screenMatchMode, CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_EQ(scaler->referenceResolution, (Vector2{1080, 1920}));
    EXPECT_EQ(scaler->matchWidthOrHeight, 1);
    // Loaded outside a construction scope, the canvas is fitted with the loaded values at once.
    EXPECT_NEAR(canvas->ScaleFactor(), scaler->ScaleFor(Screen::Size()), 1e-5);
    // A factor of 1 could also come from a canvas that was never fitted, so the check above would
    // prove little.
    EXPECT_NE(canvas->ScaleFactor(), 1);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(RegisterRenderComponentsTest, BadValuesThrowOneErrorNamingEachKeyAndTheRestIsApplied) {
    // The first three values cannot be used: "red" is no hex colour, "Tiled" is not an accepted
    // type and "half" is not a number. The sprite path and the key "colour" are the two that only
    // warn.
    const json properties = json::parse(R"({"color": "red", "type": "Tiled", "fillAmount": "half",
        "sprite": "Sprites/missing", "colour": "#FF0000", "preserveAspect": true, "enabled": false})");
    try {
        ComponentRegistry::Create("Image", *object, properties);
        ADD_FAILURE() << "bad values must throw";
    } catch (const TemplateError& e) {
        const std::string what = e.what();
        // The keys are searched with their quotes, so a plain word such as type elsewhere in the
        // message does not count.
        for (const char* key : {"\"color\"", "\"type\"", "\"fillAmount\""})
            EXPECT_NE(what.find(key), std::string::npos) << what;
    }
    // Create threw and returned no pointer, but the component stays on the object and can be
    // fetched from there.
    auto* image = object->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    // Each rejected value leaves its field at the default: white, Simple and a full fill.
    EXPECT_EQ(image->color, Color::White());
    EXPECT_EQ(image->type, Image::Type::Simple);
    EXPECT_EQ(image->FillAmount(), 1);
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_TRUE(image->preserveAspect);
    EXPECT_FALSE(image->Enabled());
    ASSERT_EQ(warnings.size(), 2u);
    for (const char* part : {"Sprites/missing", "\"colour\""}) {
        bool found = false;
        // The two warnings may come in either order, so each part is looked for in all of them;
        // the line must also start with the component's name.
        for (auto& w : warnings) found = found || (w.find(part) != std::string::npos && w.find("Image") == 0);
        EXPECT_TRUE(found) << part;
    }
}

} // namespace
