#include "platform/ui/KeyNavigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace {

using Platform::GameObject;
using Platform::KeyEvent;
using Platform::KeyNavigator;

// Takes every key while `wants` is set, and remembers them.
class KeyTaker : public Platform::Component, public Platform::IKeyHandler {
public:
    bool wants = true;
    std::vector<KeyEvent::Key> keys;
    bool WantsKeys() const override { return wants; }
    void OnKey(const KeyEvent& event) override { keys.push_back(event.key); }
};

class KeyNavigatorTest : public UIFixture {
protected:
    // A button at (x, y) with size w x h that logs its name when pressed.
    Platform::Button* MakeButton(const std::string& name, float x, float y, float w = 100, float h = 60) {
        GameObject* object = Box(name, x, y, w, h);
        auto* button = object->AddComponent<Platform::Button>();
        button->onClick.AddListener([this, name] { pressed.push_back(name); });
        return button;
    }
    static void Key(KeyEvent::Key key) { Events().InjectKey(key); }
    // What the event system does once per frame after the input.
    static void Frame() { KeyNavigator::Current().Refresh(); }
    static std::string Focused() {
        GameObject* f = KeyNavigator::Current().Focused();
        return f ? f->Name() : "";
    }
    std::vector<std::string> pressed;
};

// A menu of three rows: [a b] / [c] / [d e], and a button far to the right of a.
TEST_F(KeyNavigatorTest, ArrowsMoveToTheNearestControlInTheirDirectionAndEnterPressesIt) {
    MakeButton("a", 100, 700);
    MakeButton("b", 300, 700);
    MakeButton("c", 150, 500, 200);
    MakeButton("d", 100, 300);
    MakeButton("e", 300, 300);
    struct Step {
        KeyEvent::Key key;
        const char* focus;
    };
    // The first key places the focus on the first control in reading order, the others move it;
    // a move with nothing in that direction keeps it.
    const Step steps[] = {{KeyEvent::Down, "a"}, {KeyEvent::Right, "b"}, {KeyEvent::Right, "b"},
                          {KeyEvent::Down, "c"}, {KeyEvent::Down, "d"},  {KeyEvent::Right, "e"},
                          {KeyEvent::Up, "c"},   {KeyEvent::Up, "a"},    {KeyEvent::Left, "a"}};
    for (const Step& step : steps) {
        Key(step.key);
        EXPECT_EQ(Focused(), step.focus) << "after key " << step.key;
    }
    EXPECT_TRUE(pressed.empty());
    Key(KeyEvent::Enter);
    Key(KeyEvent::Right);
    Key(KeyEvent::Space);
    EXPECT_EQ(pressed, (std::vector<std::string>{"a", "b"}));
}

TEST_F(KeyNavigatorTest, TheRingShowsFromAKeyUntilATapAndCoveredOrHiddenControlsAreSkipped) {
    MakeButton("under", 100, 100);
    MakeButton("left", 100, 700);
    Platform::Button* right = MakeButton("right", 300, 700);
    Box("backdrop", 0, 0, 540, 400)->GetComponent<Platform::Image>()->raycastTarget = true; // covers "under"
    KeyNavigator& nav = KeyNavigator::Current();
    Frame();
    EXPECT_FALSE(nav.IsFocusShown());

    Key(KeyEvent::Down);
    Frame();
    ASSERT_TRUE(nav.IsFocusShown());
    GameObject* ring = Platform::SceneManager::Find(KeyNavigator::KEY_FOCUS_NAME);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->Parent()->Name(), "left");
    EXPECT_GT(ring->Rect().WorldRect().width, 100) << "the ring stands outside its control";
    Key(KeyEvent::Down); // only "under" lies below, and it is covered
    EXPECT_EQ(Focused(), "left");

    // The focused control goes: the focus moves to what is left.
    Key(KeyEvent::Right);
    right->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "left");

    Events().Tap({270, 200});
    Frame();
    EXPECT_FALSE(nav.IsFocusShown());
    EXPECT_FALSE(nav.IsKeyboardMode());
}

TEST_F(KeyNavigatorTest, AClosingPopupGivesTheFocusBackToTheControlItCovered) {
    MakeButton("first", 100, 700);
    MakeButton("opener", 300, 700);
    GameObject* popup = Box("popup", 0, 0, 540, 960);
    popup->GetComponent<Platform::Image>()->raycastTarget = true;
    Box("close", popup, 200, 400, 100, 60)->AddComponent<Platform::Button>();
    popup->SetActive(false);
    Key(KeyEvent::Down);
    Key(KeyEvent::Right);
    ASSERT_EQ(Focused(), "opener");
    popup->SetActive(true);
    Frame();
    EXPECT_EQ(Focused(), "close");
    popup->SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "opener");
}

TEST_F(KeyNavigatorTest, EnterBeforeAnyFocusPressesTheDefaultAndEscapeDoesNothing) {
    MakeButton("first", 100, 700);
    MakeButton("ok", 100, 300)->keyDefault = true;
    MakeButton("skipped", 300, 700)->keyNavigation = false;
    Key(KeyEvent::Escape);
    Frame();
    EXPECT_FALSE(KeyNavigator::Current().IsKeyboardMode()) << "the back key is not a key the game takes";
    Key(KeyEvent::Enter);
    EXPECT_EQ(pressed, std::vector<std::string>{"ok"});
    Key(KeyEvent::Up); // the focus shows where Enter left it
    EXPECT_EQ(Focused(), "ok");
    Key(KeyEvent::Up);
    Key(KeyEvent::Right); // "skipped" takes no focus
    EXPECT_EQ(Focused(), "first");
}

TEST_F(KeyNavigatorTest, AHandlerThatWantsKeysTakesThemAllAndATextFieldTakesThemFirst) {
    MakeButton("ok", 100, 300)->keyDefault = true;
    auto* taker = canvas->AddComponent<KeyTaker>();
    KeyNavigator::Current().AddHandler(*taker);
    Key(KeyEvent::Enter);
    Key(KeyEvent::Left);
    Frame();
    EXPECT_EQ(taker->keys, (std::vector<KeyEvent::Key>{KeyEvent::Enter, KeyEvent::Left}));
    EXPECT_TRUE(pressed.empty());
    EXPECT_FALSE(KeyNavigator::Current().IsFocusShown()) << "no focus while a handler plays by keys";

    taker->wants = false;
    Key(KeyEvent::Enter);
    EXPECT_EQ(pressed, std::vector<std::string>{"ok"});

    // A text field pressed by Enter is selected, as by a tap, and takes the keys before any
    // handler and any focus, until Enter ends the typing.
    GameObject* field = Box("field", 100, 800, 200, 60);
    field->AddComponent<Platform::InputField>();
    Key(KeyEvent::Up);
    Key(KeyEvent::Up);
    ASSERT_EQ(Focused(), "field");
    Key(KeyEvent::Enter);
    EXPECT_EQ(Events().SelectedGameObject(), field);
    taker->wants = true;
    Key(KeyEvent::Right);
    EXPECT_EQ(taker->keys.size(), 2u);
    Key(KeyEvent::Enter); // ends the typing
    Key(KeyEvent::Right);
    EXPECT_EQ(taker->keys.size(), 3u);
}

} // namespace
