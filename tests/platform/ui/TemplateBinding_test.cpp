/*
 * Looks up children of an instantiated template by name or path, and checks both the components
 * found and the errors thrown when a piece is absent. SetUp writes a small popup to the scratch
 * assets folder, loads it and instantiates it, and the tests bind against that copy.
 */
#include "platform/ui/TemplateBinding.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/TemplateFixture.h"
#include "platform/ui/Text.h"

using namespace Platform;

namespace {

class TemplateBindingTest : public TemplateFixture {
protected:
    void SetUp() override {
        // The base set-up empties the scratch folder and points the assets root at it, so it has
        // to come before Write.
        TemplateFixture::SetUp();
        Write("Prefabs/UI/Popup/PausePopup", R"({
          "components": [{"type": "Image"}],
          "children": [
            {"name": "Panel", "children": [
              {"name": "BtnResume", "rect": {"sizeDelta": [200, 80]},
               "components": [{"type": "Image"}, {"type": "Button"}],
               "children": [{"name": "Label", "components": [{"type": "Text", "text": "Resume"}]}]}]}]
        })");
        popup = Template::Load("Prefabs/UI/Popup/PausePopup")->Instantiate(canvas);
    }
    // The message of the TemplateError that `bind` throws, or "" when it throws none.
    template <class F>
    static std::string ErrorOf(F&& bind) {
        try {
            bind();
        } catch (const TemplateError& e) {
            return e.what();
        }
        // An empty message cannot contain the template path, so a binding that fails to throw also
        // fails the checks in the table test.
        return "";
    }

    GameObject* popup = nullptr;
};

TEST_F(TemplateBindingTest, FindsNamedChildrenAndTheirComponents) {
    // The JSON gives its root no name, so the instance takes the last part of the resource path.
    EXPECT_EQ(popup->Name(), "PausePopup");
    EXPECT_EQ(Bind<Text>(*popup, "Label").text, "Resume");
    // Comparing addresses shows that a full path and a bare name reach the same component,
    // although the label sits two levels below the root's child.
    EXPECT_EQ(&Bind<Text>(*popup, "Panel/BtnResume/Label"), &Bind<Text>(*popup, "Label"));

    int resumed = 0;
    Button& button = BindButton(*popup, "BtnResume", "Prefabs/UI/Popup/PausePopup", [&] { ++resumed; });
    Events().Tap(CenterOf(button.gameObject()));
    EXPECT_EQ(resumed, 1);
}

TEST_F(TemplateBindingTest, MissingPiecesThrowNamingTemplateAndChild) {
    const std::string path = "Prefabs/UI/Popup/PausePopup";
    struct Case {
        const char* name;
        std::string message;
        const char* detail;
    };
    // The bindings run while this list is built, so the loop only compares finished messages. The
    // rows that pass no path still expect it in the text: it is then found from the instance
    // itself.
    for (const Case& c : {
             Case{"missing child", ErrorOf([&] { Bind<Button>(*popup, "BtnHome", path); }), "BtnHome"},
             Case{"path from the instance", ErrorOf([&] { Bind<Button>(*popup, "BtnHome"); }), "BtnHome"},
             Case{"wrong component", ErrorOf([&] { Bind<Button>(*popup, "Label"); }), "Platform.Button"},
             Case{"button handler", ErrorOf([&] { BindButton(*popup, "Panel", path, [] {}); }), "Panel"},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(c.message.find(path), std::string::npos) << c.message;
        EXPECT_NE(c.message.find(c.detail), std::string::npos) << c.message;
    }
}

} // namespace
