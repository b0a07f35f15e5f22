/*
 * Holds a pointer on the activation area and checks that the cheat button appears only after five
 * seconds in one unbroken hold. SetUp creates the area and takes its centre as the point for each
 * press. Hold presses and lets time pass but leaves the pointer down, so a test must call Release
 * before it can begin a new hold.
 */
#include "sdk/cheat/CheatActiveButton.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/Template.h"
#include "sdk/cheat/CheatFixture.h"

using namespace InHouseSDK;

namespace {

class CheatActiveButtonTest : public CheatFixture {
protected:
    void SetUp() override {
        CheatFixture::SetUp();
        SCheatTool::CreateActivationArea();
        area = Platform::SceneManager::FindObjectOfType<CheatActiveButton>();
        ASSERT_NE(area, nullptr);
        point = area->Rect().WorldRect().Center();
    }
    bool ButtonShown() {
        SCheatTool* console = &SCheatTool::Instance();
        // The console may not be initialised before a hold has succeeded, so that is asked before
        // BtnCheat is read.
        Platform::GameObject* button = console->IsInited() ? console->BtnCheat.Get() : nullptr;
        return button && button->ActiveInHierarchy();
    }
    void Hold(double seconds) {
        Platform::EventSystem::Current().InjectPointerDown(point);
        Advance(seconds);
    }
    void Release() { Platform::EventSystem::Current().InjectPointerUp(point); }

    CheatActiveButton* area = nullptr;
    Platform::Vector2 point;
};

TEST_F(CheatActiveButtonTest, ReleasedAtFourPointNineTheCountStartsAgain) {
    Hold(4.9);
    Release();
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(area->cacheTime, 0);
    Hold(4.9); // from zero again: 9.8 s in all, still not 5 in one hold
    EXPECT_FALSE(ButtonShown());
    // 4.9 + 0.2 = 5.1 s in this hold, just past the limit.
    Advance(0.2);
    EXPECT_TRUE(ButtonShown());
    // The hold ends by itself once the button shows, though the pointer is still down.
    EXPECT_FALSE(area->isHoldDown);
    Release();
}

TEST_F(CheatActiveButtonTest, HoldShowsTheButtonAgainAfterItWasHidden) {
    Hold(5.1);
    Release();
    ASSERT_TRUE(ButtonShown());
    SCheatTool::Instance().HideCheatButton();
    EXPECT_FALSE(ButtonShown());
    Hold(5.1);
    Release();
    EXPECT_TRUE(ButtonShown());
}

} // namespace
