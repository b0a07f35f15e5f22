#include "game/play/root/RegisterMenuComponents.h"

#include <functional>

#include "game/play/MenuScreensFixture.h"
#include "game/play/popups/HowPopup.h"
#include "game/play/popups/OneOptionPopup.h"
#include "game/play/popups/PausePopup.h"
#include "game/play/popups/SettingPopup.h"
#include "game/play/popups/WinPopup.h"
#include "game/play/screens/GameScreen.h"
#include "game/play/screens/MenuScreen.h"
#include "game/play/screens/ScreenLoading.h"
#include "platform/core/Debug.h"

namespace {

// Builds every menu-side element from its template, as the app does, on a full-size
// screen, and saves a picture of each beside the test binary (screens/<name>.png) for a
// look at the layout.
class MenuTemplatesTest : public MenuScreensFixture {
protected:
    void SetUp() override {
        MenuScreensFixture::SetUp();
        logId = Platform::Debug::AddListener([this](Platform::LogType type, const std::string& line) {
            // The emoji picker has no configuration asset in this app; that is the match's concern.
            if (type != Platform::LogType::Log && line.find("EmojiBoard") == std::string::npos) reports.push_back(line);
        });
    }
    void TearDown() override {
        Platform::Debug::RemoveListener(logId);
        MenuScreensFixture::TearDown();
    }
    void UseScreen(int width, int height) {
        display = Platform::Display::OpenHeadless(width, height);
        ASSERT_TRUE(display);
        Platform::UIRenderSystem::Install(*display);
        Platform::Canvas::FitAll();
        Platform::UIRenderSystem::Uninstall();
    }

    std::vector<std::string> reports;
    int logId = 0;
};

TEST_F(MenuTemplatesTest, EveryScreenAndPopupBuildsFromItsTemplateWithoutReports) {
    UseScreen(1080, 1920);
    DataManager::Instance().DoneTutorial();
    const std::vector<std::pair<std::string, std::function<void()>>> shows = {
        {"ScreenLoading",
         [&] {
             ui->ShowScreen<ScreenLoading>();
             Advance(2.5);
         }},
        {"MenuScreen",
         [&] {
             ui->ShowScreen<MenuScreen>();
             Step(2);
         }},
        {"OneOptionPopup", [&] { ui->ShowPopup<OneOptionPopup>(); }},
        {"HowPopup", [&] { ui->ShowPopup<HowPopup>(); }},
        {"SettingPopup", [&] { ui->ShowPopup<SettingPopup>(); }},
        {"PausePopup",
         [&] {
             game->MyMode = GameMode::Two;
             ui->ShowScreen<GameScreen>();
             ui->ShowPopup<PausePopup>();
         }},
        {"WinPopup",
         [&] {
             ui->ShowPopup<WinPopup>(Payload::Map{{"win", true}, {"state", CellState::User1}});
             Advance(2.5);
         }},
    };
    for (const auto& [name, show] : shows) {
        SCOPED_TRACE(name);
        ASSERT_NO_THROW(show());
        EXPECT_TRUE(reports.empty()) << reports.front();
        reports.clear();
        Picture(name);
    }
}

TEST_F(MenuTemplatesTest, OnATallPhoneTheBackgroundsCoverTheWholeScreen) {
    UseScreen(1080, 2340);
    ui->ShowScreen<ScreenLoading>();
    ui->ShowScreen<MenuScreen>();
    Step(2);
    for (BaseElement* screen : {static_cast<BaseElement*>(ui->GetExistScreen<ScreenLoading>()),
                                static_cast<BaseElement*>(ui->GetExistScreen<MenuScreen>())}) {
        const Platform::Rect drawn =
            Platform::TemplateScope::Find(screen->gameObject(), "imgBackground")->Rect().WorldRect();
        EXPECT_LE(drawn.x, 0.5f);
        EXPECT_LE(drawn.y, 0.5f);
        EXPECT_GE(drawn.xMax(), 1080 - 0.5f);
        EXPECT_GE(drawn.yMax(), 2340 - 0.5f);
    }
    Picture("MenuScreen_1080x2340");
}

} // namespace
