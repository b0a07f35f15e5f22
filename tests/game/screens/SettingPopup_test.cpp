#include "game/screens/SettingPopup.h"

#include "game/screens/MenuScreensFixture.h"
#include "platform/ui/Text.h"

namespace {

using SettingPopupTest = MenuScreensFixture;

TEST_F(SettingPopupTest, EachSwitchDrivesItsOwnChannelAndItsLabel) {
    AudioManager* audio = &AudioManager::Instance();
    audio->MuteMusic();
    ui->ShowPopup<SettingPopup>();
    auto* settings = ui->GetExistPopup<SettingPopup>();
    EXPECT_EQ(settings->lblSound->text, "SOUND: ON");
    EXPECT_EQ(settings->lblMusic->text, "MUSIC: OFF");

    Tap(*settings, "btnSound");
    EXPECT_TRUE(audio->IsSoundMuted());
    EXPECT_TRUE(audio->IsMusicMuted());
    EXPECT_EQ(settings->lblSound->text, "SOUND: OFF");
    Tap(*settings, "btnMusic");
    EXPECT_FALSE(audio->IsMusicMuted());
    EXPECT_TRUE(audio->IsSoundMuted());
    EXPECT_EQ(settings->lblMusic->text, "MUSIC: ON");
    EXPECT_EQ(Platform::PlayerPrefs::GetFloat(AudioManager::PLAY_PREF_SOUND), 0.0f);
    EXPECT_EQ(Platform::PlayerPrefs::GetFloat(AudioManager::PLAY_PREF_MUSIC), 1.0f);

    Tap(*settings, "btnClose");
    EXPECT_TRUE(settings->IsHide());
    // The clicks play on the sound channel whatever its switch (muted: at volume 0).
    EXPECT_EQ(Played(), std::vector<std::string>(3, kClick));
}

} // namespace
