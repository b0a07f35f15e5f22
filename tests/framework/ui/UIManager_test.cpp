#include "framework/ui/UIManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Template.h"
#include "platform/ui/TemplateProperties.h"
#include "support/UiFixture.h"

namespace {

std::vector<std::string> journal;

template <class Base>
class Recorded : public Base {
public:
    int shows = 0;
    void Show(const Payload& data) override {
        Base::Show(data);
        ++shows;
        journal.push_back(this->gameObject().Name() + ".Show");
    }
    void Hide() override {
        Base::Hide();
        journal.push_back(this->gameObject().Name() + ".Hide");
    }
};

} // namespace

// Element classes are keyed by their full name; these live at namespace scope so their
// keys and template paths are plain.
class UiTestMenu : public Recorded<BaseScreen> {};
class UiTestMatch : public Recorded<BaseScreen> {};
class UiTestPopupA : public Recorded<BasePopup> {};
class UiTestPopupB : public Recorded<BasePopup> {};
class UiTestNotice : public Recorded<BaseNotify> {};
class UiTestMissing : public BasePopup {};
class UiTestNeverShown : public BaseScreen {};

namespace {

template <class T>
void RegisterElement(const char* name) {
    Platform::ComponentRegistry::Register(name, [](Platform::GameObject& object, const nlohmann::json& properties) {
        auto* element = object.AddComponent<T>();
        if constexpr (std::is_base_of_v<BasePopup, T>)
            Platform::TemplateProperties::Read(properties, "IgnoreBGColor", element->IgnoreBGColor);
        return element;
    });
}

class UIManagerTest : public UiFixture {
protected:
    std::filesystem::path assets;

    void SetUp() override {
        UiFixture::SetUp();
        journal.clear();
        Platform::Template::ClearCache();
        assets = std::filesystem::path(prefsFolder) / "assets";
        Platform::Resources::SetAssetsRoot(assets.string());
        RegisterElement<UiTestMenu>("UiTestMenu");
        RegisterElement<UiTestMatch>("UiTestMatch");
        RegisterElement<UiTestPopupA>("UiTestPopupA");
        RegisterElement<UiTestPopupB>("UiTestPopupB");
        RegisterElement<UiTestNotice>("UiTestNotice");
        Write("Screen", "UiTestMenu", "UiTestMenu");
        Write("Screen", "UiTestMatch", "UiTestMatch");
        Write("Popup", "UiTestPopupA", "UiTestPopupA", R"(, "IgnoreBGColor": false)");
        Write("Popup", "UiTestPopupB", "UiTestPopupB", R"(, "IgnoreBGColor": true)");
        Write("Notify", "UiTestNotice", "UiTestNotice");
    }
    void TearDown() override {
        Platform::Template::ClearCache();
        UiFixture::TearDown();
    }

    // A template whose root carries the element and a red background image.
    void Write(const std::string& kind, const std::string& file, const std::string& type,
               const std::string& extra = "") {
        const auto folder = assets / "Prefabs" / "UI" / kind;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / (file + ".json"))
            << R"({"name": ")" << file << R"(", "components": [{"component": "Image", "color": "#FF0000"},)"
            << R"({"type": ")" << type << "\"" << extra << "}]}";
    }
    static UIManager& Ui() { return *UIManager::Instance(); }
};

} // namespace

TEST_F(UIManagerTest, FirstShowCreatesTheScreenStretchedUnderItsLayerAndASecondShowDoesNothing) {
    Ui().ShowScreen<UiTestMenu>();
    auto* menu = Ui().GetExistScreen<UiTestMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->gameObject().Parent(), Ui().cScreen);
    EXPECT_EQ(menu->Rect().anchorMin, (Platform::Vector2{0, 0}));
    EXPECT_EQ(menu->Rect().anchorMax, (Platform::Vector2{1, 1}));
    EXPECT_EQ(menu->Rect().sizeDelta, (Platform::Vector2{0, 0}));
    EXPECT_FALSE(menu->IsHide());
    EXPECT_EQ(menu->shows, 1);
    Ui().ShowScreen<UiTestMenu>();
    EXPECT_EQ(menu->shows, 1) << "an element already visible is not shown again";
}

TEST_F(UIManagerTest, ShowingAScreenHidesNoticesThenPopupsThenScreensBeforeItsShow) {
    Ui().ShowScreen<UiTestMenu>();
    Ui().ShowPopup<UiTestPopupA>();
    Ui().ShowNotify<UiTestNotice>();
    journal.clear();
    Ui().ShowScreen<UiTestMatch>();
    EXPECT_EQ(journal, (std::vector<std::string>{"UiTestMatch.Hide", "UiTestNotice.Hide", "UiTestPopupA.Hide",
                                                 "UiTestMenu.Hide", "UiTestMatch.Show"}))
        << "the new screen starts hidden (its Init), then the others are hidden in order";
    EXPECT_EQ(Ui().GetExistScreen<UiTestMatch>()->gameObject().SiblingIndex(), Ui().cScreen->ChildCount() - 1);
}

TEST_F(UIManagerTest, APopupHidesTheVisiblePopupButLeavesTheScreen) {
    Ui().ShowScreen<UiTestMenu>();
    Ui().ShowPopup<UiTestPopupA>();
    Ui().ShowPopup<UiTestPopupB>();
    EXPECT_TRUE(Ui().GetExistPopup<UiTestPopupA>()->IsHide());
    EXPECT_FALSE(Ui().GetExistPopup<UiTestPopupB>()->IsHide());
    EXPECT_FALSE(Ui().GetExistScreen<UiTestMenu>()->IsHide());
}

TEST_F(UIManagerTest, APopupDimsItsBackgroundUnlessItIgnoresTheColour) {
    Ui().ShowPopup<UiTestPopupA>();
    Ui().ShowPopup<UiTestPopupB>();
    const auto dim = Ui().GetExistPopup<UiTestPopupA>()->gameObject().GetComponent<Platform::Image>()->color;
    const auto kept = Ui().GetExistPopup<UiTestPopupB>()->gameObject().GetComponent<Platform::Image>()->color;
    EXPECT_EQ(dim, (Platform::Color{0, 0, 0, 0.4f}));
    EXPECT_EQ(kept, (Platform::Color{1, 0, 0, 1}));
}

TEST_F(UIManagerTest, AHiddenElementIsTransparentAndLetsTouchesThrough) {
    Ui().ShowScreen<UiTestMenu>();
    Ui().ShowPopup<UiTestPopupA>();
    auto* popup = Ui().GetExistPopup<UiTestPopupA>();
    const Platform::Vector2 centre{kScreenWidth / 2.0f, kScreenHeight / 2.0f};
    EXPECT_EQ(&Platform::EventSystem::Current().Raycast(centre)->gameObject(), &popup->gameObject());
    Ui().ClearPopup();
    EXPECT_TRUE(popup->IsHide());
    EXPECT_EQ(popup->CanvasGroup()->alpha, 0.0f);
    EXPECT_TRUE(popup->gameObject().ActiveInHierarchy()) << "hidden, not deactivated";
    EXPECT_EQ(&Platform::EventSystem::Current().Raycast(centre)->gameObject(),
              &Ui().GetExistScreen<UiTestMenu>()->gameObject());
}

TEST_F(UIManagerTest, AnElementNeverCreatedIsAnErrorNamingTheClass) {
    try {
        Ui().GetExistScreen<UiTestNeverShown>();
        FAIL() << "expected an error";
    } catch (const MissingReferenceException& e) {
        EXPECT_STREQ(e.what(), "UiTestNeverShown screen not exist !!");
    }
}

TEST_F(UIManagerTest, AMissingTemplateIsAnErrorWithItsPathAndALaterShowLoadsAgain) {
    try {
        Ui().ShowPopup<UiTestMissing>();
        FAIL() << "expected an error";
    } catch (const MissingReferenceException& e) {
        EXPECT_STREQ(e.what(), "Cant found UiTestMissing popup. !!!Prefabs/UI/Popup/UiTestMissing");
    }
    EXPECT_THROW(Ui().GetExistPopup<UiTestMissing>(), MissingReferenceException) << "nothing cached";
    RegisterElement<UiTestMissing>("UiTestMissing");
    Write("Popup", "UiTestMissing", "UiTestMissing");
    Ui().ShowPopup<UiTestMissing>();
    EXPECT_FALSE(Ui().GetExistPopup<UiTestMissing>()->IsHide());
}
