#include "framework/ui/UIManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Template.h"
#include "platform/ui/TemplateError.h"
#include "platform/ui/TemplateProperties.h"
#include "support/LogCapture.h"
#include "support/UiFixture.h"

namespace {

// Shared by the recorded elements so that calls on different objects fall into one sequence; SetUp
// empties it.
std::vector<std::string> journal;

// Wraps a base element and notes its calls after the base has done its work, so an entry means the
// base call returned. Entries use the object's name, which the template sets to the class name.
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
// Neither registered nor given a template in SetUp, so its first show has to fail.
class UiTestMissing : public BasePopup {};
class UiTestNeverShown : public BaseScreen {};

namespace {

// Ties the type name used in a template to a factory that adds T to the object being built. The
// name must equal the type written by Write.
template <class T>
void RegisterElement(const char* name) {
    Platform::ComponentRegistry::Register(name, [](Platform::GameObject& object, const nlohmann::json& properties) {
        auto* element = object.AddComponent<T>();
        // Decided at compile time, because the field belongs to popups and the line would not
        // compile for screens or notices.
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
        // Templates are cached between loads and this test writes its own files, so earlier
        // entries must not be served.
        Platform::Template::ClearCache();
        // prefsFolder comes from the base fixture, so this has to follow its SetUp.
        assets = std::filesystem::path(prefsFolder) / "assets";
        Platform::Resources::SetAssetsRoot(assets.string());
        RegisterElement<UiTestMenu>("UiTestMenu");
        RegisterElement<UiTestMatch>("UiTestMatch");
        RegisterElement<UiTestPopupA>("UiTestPopupA");
        RegisterElement<UiTestPopupB>("UiTestPopupB");
        RegisterElement<UiTestNotice>("UiTestNotice");
        Write("Screen", "UiTestMenu", "UiTestMenu");
        Write("Screen", "UiTestMatch", "UiTestMatch");
        // The extra text is inserted inside the component's JSON object right after its type,
        // hence the leading comma.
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
        // Mirrors the path the manager asks for, such as Prefabs/UI/Popup/UiTestMissing, below the
        // assets root.
        const auto folder = assets / "Prefabs" / "UI" / kind;
        std::filesystem::create_directories(folder);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(folder / (file + ".json"))
            << R"({"name": ")" << file << R"(", "components": [{"component": "Image", "color": "#FF0000"},)"
            << R"({"type": ")" << type << "\"" << extra << "}]}";
    }
    static UIManager& Ui() { return UIManager::Instance(); }
};

} // namespace

TEST_F(UIManagerTest, FirstShowCreatesTheScreenStretchedUnderItsLayerAndASecondShowDoesNothing) {
    Ui().ShowScreen<UiTestMenu>();
    auto* menu = Ui().GetExistScreen<UiTestMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->gameObject().Parent(), Ui().cScreen);
    // Anchors at opposite corners with a zero size delta make the element exactly as large as its
    // layer.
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
    // Drops the entries from the setup, so the comparison covers only the last show.
    journal.clear();
    Ui().ShowScreen<UiTestMatch>();
    EXPECT_EQ(journal, (std::vector<std::string>{"UiTestMatch.Hide", "UiTestNotice.Hide", "UiTestPopupA.Hide",
                                                 "UiTestMenu.Hide", "UiTestMatch.Show"}))
        << "the new screen starts hidden (its Init), then the others are hidden in order";
    // The new screen is the last child of its layer, which places it in front of its siblings.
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
    // Popup A's template is red but its flag is false, so the manager replaces the colour with
    // black at 0.4 alpha. B's flag is true and the red stays.
    const auto dim = Ui().GetExistPopup<UiTestPopupA>()->gameObject().GetComponent<Platform::Image>()->color;
    const auto kept = Ui().GetExistPopup<UiTestPopupB>()->gameObject().GetComponent<Platform::Image>()->color;
    EXPECT_EQ(dim, (Platform::Color{0, 0, 0, 0.4f}));
    EXPECT_EQ(kept, (Platform::Color{1, 0, 0, 1}));
}

TEST_F(UIManagerTest, AHiddenElementIsTransparentAndLetsTouchesThrough) {
    Ui().ShowScreen<UiTestMenu>();
    Ui().ShowPopup<UiTestPopupA>();
    auto* popup = Ui().GetExistPopup<UiTestPopupA>();
    // Both elements fill the screen, so the centre lies inside each and the raycast shows which
    // one takes touches.
    const Platform::Vector2 centre{kScreenWidth / 2.0f, kScreenHeight / 2.0f};
    EXPECT_EQ(&Platform::EventSystem::Current().Raycast(centre)->gameObject(), &popup->gameObject());
    // The popup stays active and in place, so only its hidden state can let the second raycast
    // reach the screen below.
    Ui().ClearPopup();
    EXPECT_TRUE(popup->IsHide());
    EXPECT_EQ(popup->CanvasGroup()->alpha, 0.0f);
    EXPECT_TRUE(popup->gameObject().ActiveInHierarchy()) << "hidden, not deactivated";
    EXPECT_EQ(&Platform::EventSystem::Current().Raycast(centre)->gameObject(),
              &Ui().GetExistScreen<UiTestMenu>()->gameObject());
}

TEST_F(UIManagerTest, AClosedPopupShieldsWhatItCoveredForTheLengthOfADoubleTap) {
    Ui().ShowScreen<UiTestMenu>();
    Ui().ShowPopup<UiTestPopupA>();
    const Platform::Vector2 centre{kScreenWidth / 2.0f, kScreenHeight / 2.0f};
    Ui().ClearPopup();
    auto& events = Platform::EventSystem::Current();
    EXPECT_TRUE(events.IsShielded(centre)) << "the second tap of a double tap would reach the screen";
    Platform::Engine::Instance().Advance(0.25); // whole frames of 1/30 s
    EXPECT_TRUE(events.IsShielded(centre)) << "the shield ended before 0.3 s";
    Platform::Engine::Instance().Advance(0.1);
    EXPECT_FALSE(events.IsShielded(centre)) << "the shield outlasted 0.3 s";
}

TEST_F(UIManagerTest, AnElementNeverCreatedIsAnErrorNamingTheClass) {
    try {
        // Lookup does not create and does not return null; an absent element is reported by the
        // exception.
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
        // The text joins the class name, the kind of element and the path that was tried.
        EXPECT_STREQ(e.what(), "Cant found UiTestMissing popup. !!!Prefabs/UI/Popup/UiTestMissing");
    }
    EXPECT_THROW(Ui().GetExistPopup<UiTestMissing>(), MissingReferenceException) << "nothing cached";
    // Supplying the factory and the file is enough for the same call to succeed, which shows that
    // the failed attempt was not remembered.
    RegisterElement<UiTestMissing>("UiTestMissing");
    Write("Popup", "UiTestMissing", "UiTestMissing");
    Ui().ShowPopup<UiTestMissing>();
    EXPECT_FALSE(Ui().GetExistPopup<UiTestMissing>()->IsHide());
}

// Elements that fail while they are made: a creation hook that throws (a template whose
// binding fails) and an Init that throws after the copy was made.
class UiTestBrokenHook : public BasePopup {
protected:
    // Fails while the component is being created, before the manager has an element it could
    // initialise.
    void Awake() override { throw Platform::TemplateError("Template \"Prefabs/UI/Cell\" has no child \"img\""); }
};
class UiTestBrokenInit : public BasePopup {
public:
    void Init() override {
        // The base runs first, so a complete copy is already under the layer when the exception
        // comes.
        BasePopup::Init();
        throw std::runtime_error("no data to set up with");
    }
};

// Fault: a throwing creation hook ended the process; a throwing Init left its copy under the layer.
TEST_F(UIManagerTest, ElementThatFailsWhileMadeIsTheManagersErrorAndLeavesNoCopy) {
    RegisterElement<UiTestBrokenHook>("UiTestBrokenHook");
    RegisterElement<UiTestBrokenInit>("UiTestBrokenInit");
    Write("Popup", "UiTestBrokenHook", "UiTestBrokenHook");
    Write("Popup", "UiTestBrokenInit", "UiTestBrokenInit");
    // A visible popup and the child count after it are the baseline: a failed show must change
    // neither.
    Ui().ShowPopup<UiTestPopupA>();
    const std::size_t children = Ui().cPopup->ChildCount();

    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing and Ui() is
        // static.
        void (*show)();
        const char* message;
        const char* cause;
    };
    const Case cases[] = {
        {"hook", [] { Ui().ShowPopup<UiTestBrokenHook>(); },
         "Cant found UiTestBrokenHook popup. !!!Prefabs/UI/Popup/UiTestBrokenHook", "has no child \"img\""},
        {"init", [] { Ui().ShowPopup<UiTestBrokenInit>(); },
         "Cant found UiTestBrokenInit popup. !!!Prefabs/UI/Popup/UiTestBrokenInit", "no data to set up with"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int attempt = 0; attempt < 2; ++attempt) { // a later show tries again, and fails the same way
            // A new capture for each attempt, so exactly one error is expected each time instead
            // of a running total.
            LogCapture log;
            try {
                c.show();
                ADD_FAILURE() << "expected an error";
            } catch (const MissingReferenceException& e) {
                EXPECT_STREQ(e.what(), c.message);
            }
            EXPECT_EQ(Ui().cPopup->ChildCount(), children) << "no half-made copy under the layer";
            ASSERT_EQ(log.errors.size(), 1u);
            // The exception carries the manager's message, while the underlying cause appears only
            // in the log, so both have to be checked.
            EXPECT_NE(log.errors[0].find(c.cause), std::string::npos) << log.errors[0];
        }
    }
    EXPECT_THROW(Ui().GetExistPopup<UiTestBrokenHook>(), MissingReferenceException) << "nothing cached";
    EXPECT_FALSE(Ui().GetExistPopup<UiTestPopupA>()->IsHide()) << "what was shown stays shown";
    // Lets a frame pass, so that any delayed work after the failures would show; the current popup
    // must still be A.
    Step();
    EXPECT_EQ(Ui().CurPopup(), Ui().GetExistPopup<UiTestPopupA>());
}

// Fault: a destroyed element's entry was still taken as present, so every show appended
// another hidden copy and the element never appeared again.
TEST_F(UIManagerTest, DestroyedElementCountsAsAbsentAndTheNextShowMakesItAgain) {
    Ui().ShowScreen<UiTestMenu>();
    Platform::GameObject::Destroy(&Ui().GetExistScreen<UiTestMenu>()->gameObject());
    // Destroy takes effect with the frame, so the element counts as absent only after this step.
    Step();
    EXPECT_THROW(Ui().GetExistScreen<UiTestMenu>(), MissingReferenceException);
    // The first pass makes a new element and the second finds it visible and leaves it alone. So
    // shows is 1 in both, counted from zero on the new object, and the layer holds one child.
    for (int i = 0; i < 2; ++i) {
        Ui().ShowScreen<UiTestMenu>();
        auto* menu = Ui().GetExistScreen<UiTestMenu>();
        EXPECT_FALSE(menu->IsHide());
        EXPECT_EQ(menu->shows, 1);
        EXPECT_EQ(Ui().cScreen->ChildCount(), 1u) << "one copy, not one per show";
    }
}

// Hides another notice and, when armed, shows a new one from its Hide.
class UiTestChainNotice : public Recorded<BaseNotify> {
public:
    // Static so that the test can arm it without holding an element. It stays off outside the
    // walk, because a new element is hidden once while it is set up and would otherwise fire at
    // creation.
    static inline bool armed = false;
    void Hide() override {
        Recorded<BaseNotify>::Hide();
        // The notice has not been made in this test yet, so this adds a new entry to the manager's
        // cache while it is hiding the others.
        if (armed) UIManager::Instance().ShowNotify<UiTestNotice>();
    }
};
class UiTestOtherNotice : public Recorded<BaseNotify> {};

// Fault: HideAll walked the cache by reference while a Hide added to it.
TEST_F(UIManagerTest, HideThatShowsANewElementDuringHideAllIsSafe) {
    RegisterElement<UiTestChainNotice>("UiTestChainNotice");
    RegisterElement<UiTestOtherNotice>("UiTestOtherNotice");
    Write("Notify", "UiTestChainNotice", "UiTestChainNotice");
    Write("Notify", "UiTestOtherNotice", "UiTestOtherNotice");
    Ui().ShowNotify<UiTestChainNotice>();
    Ui().ShowNotify<UiTestOtherNotice>();
    // Set only after both notices exist and cleared right after the call, so the chained show can
    // come only from HideAllNotifys.
    UiTestChainNotice::armed = true;
    Ui().HideAllNotifys();
    UiTestChainNotice::armed = false;
    EXPECT_TRUE(Ui().GetExistNotify<UiTestChainNotice>()->IsHide());
    EXPECT_TRUE(Ui().GetExistNotify<UiTestOtherNotice>()->IsHide());
    EXPECT_FALSE(Ui().GetExistNotify<UiTestNotice>()->IsHide()) << "shown during the walk, after its turn";
}
