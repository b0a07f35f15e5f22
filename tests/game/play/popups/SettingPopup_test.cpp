#include "game/play/popups/SettingPopup.h"

#include "game/play/MenuScreensFixture.h"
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

// The switch is the game's own stored setting: off on a fresh install, written at each press,
// read back by a store opened again (the next start) and by the popup when it opens.
TEST_F(SettingPopupTest, ColourBlindSwitchIsStoredAndReadBackAtTheNextStart) {
    ui->ShowPopup<SettingPopup>();
    auto* settings = ui->GetExistPopup<SettingPopup>();
    EXPECT_EQ(settings->lblColorBlind->text, "COLORBLIND: OFF");
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey("PLAY_PREF_COLOR_BLIND"));

    Tap(*settings, "btnColorBlind");
    EXPECT_EQ(settings->lblColorBlind->text, "COLORBLIND: ON");
    EXPECT_EQ(Played(), std::vector<std::string>{kClick});
    EXPECT_FALSE(AudioManager::Instance().IsMuted()) << "the audio switches are left alone";
    settings->Hide();

    Platform::PlayerPrefs::Close();
    Platform::PlayerPrefs::Open(prefsFolder);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("PLAY_PREF_COLOR_BLIND"), 1);
    EXPECT_TRUE(DataManager::Instance().IsColorBlind());
    ui->ShowPopup<SettingPopup>();
    EXPECT_EQ(settings->lblColorBlind->text, "COLORBLIND: ON");
    Advance(0.5); // past the closed popup's shield against a double tap
    Tap(*settings, "btnColorBlind");
    EXPECT_EQ(settings->lblColorBlind->text, "COLORBLIND: OFF");
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("PLAY_PREF_COLOR_BLIND", -1), 0);
}

} // namespace
