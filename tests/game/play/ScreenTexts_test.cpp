// Every title and button label of the game's screens and popups fits its rectangle in the
// display face, with the longest text each label can take.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/play/MenuScreensFixture.h"
#include "game/play/popups/HowPopup.h"
#include "game/play/popups/OneOptionPopup.h"
#include "game/play/popups/PausePopup.h"
#include "game/play/popups/SettingPopup.h"
#include "game/play/popups/WinPopup.h"
#include "game/play/screens/GameScreen.h"
#include "game/play/screens/MenuScreen.h"
#include "game/play/screens/ScreenLoading.h"
#include "platform/ui/Text.h"
#include "support/DisplayTextFit.h"

namespace {

using ScreenTextsTest = MenuScreensFixture;

// Labels the code rewrites, with the longest of their texts.
const std::map<std::string, std::string> kLongest = {
    {"lblSound", "SOUND: OFF"}, {"lblMusic", "MUSIC: OFF"}, {"lblColorBlind", "COLORBLIND: OFF"},
    {"lblWin", "DRAW!"},        {"lblName", "PLAYER 2"},    {"lblScore", "88 : 88"},
    {"lblNumUndo", "88"},       {"lblTime", "23:59:59"},
};

void UseLongest(Platform::GameObject& object) {
    if (auto* text = object.GetComponent<Platform::Text>())
        if (auto it = kLongest.find(object.Name()); it != kLongest.end()) text->text = it->second;
    for (const auto& child : object.Children()) UseLongest(*child);
}

template <typename Element>
std::vector<std::string> Overflows(Element* element) {
    EXPECT_NE(element, nullptr);
    if (!element) return {"missing element"};
    UseLongest(element->gameObject());
    return DisplayOverflows(element->gameObject());
}

TEST_F(ScreenTextsTest, EveryTitleAndButtonLabelFitsWithItsLongestText) {
    DataManager::Instance().DoneTutorial();
    ui->ShowScreen<ScreenLoading>();
    EXPECT_EQ(Overflows(ui->GetExistScreen<ScreenLoading>()), std::vector<std::string>{});
    ui->ShowScreen<MenuScreen>();
    EXPECT_EQ(Overflows(ui->GetExistScreen<MenuScreen>()), std::vector<std::string>{});
    for (GameMode mode : {GameMode::One, GameMode::Two}) {
        game->MyMode = mode;
        ui->ShowPopup<OneOptionPopup>();
        EXPECT_EQ(Overflows(ui->GetExistPopup<OneOptionPopup>()), std::vector<std::string>{});
        ui->ShowPopup<SettingPopup>();
        EXPECT_EQ(Overflows(ui->GetExistPopup<SettingPopup>()), std::vector<std::string>{});
        ui->ShowPopup<HowPopup>();
        EXPECT_EQ(Overflows(ui->GetExistPopup<HowPopup>()), std::vector<std::string>{});
        ui->ShowScreen<GameScreen>();
        EXPECT_EQ(Overflows(ui->GetExistScreen<GameScreen>()), std::vector<std::string>{});
        ui->ShowPopup<PausePopup>();
        EXPECT_EQ(Overflows(ui->GetExistPopup<PausePopup>()), std::vector<std::string>{});
        ui->ShowPopup<WinPopup>(Payload::Map{{"win", true}, {"state", CellState::User2}});
        EXPECT_EQ(Overflows(ui->GetExistPopup<WinPopup>()), std::vector<std::string>{});
        ui->ClearPopup();
    }
}

// The check itself: a label made longer than its button is reported.
TEST_F(ScreenTextsTest, ALabelLongerThanItsButtonIsReported) {
    ui->ShowPopup<SettingPopup>();
    auto* settings = ui->GetExistPopup<SettingPopup>();
    settings->lblColorBlind->text = "COLOUR-BLIND SYMBOLS: OFF";
    const std::vector<std::string> found = DisplayOverflows(settings->gameObject());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rfind("lblColorBlind: ", 0), 0u) << found[0];
}

} // namespace
