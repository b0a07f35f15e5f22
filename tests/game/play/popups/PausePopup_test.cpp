#include "game/play/popups/PausePopup.h"

#include "game/play/MenuScreensFixture.h"
#include "game/play/screens/MenuScreen.h"
#include "platform/ui/Text.h"

namespace {

using Platform::PlayerPrefs;

class PausePopupTest : public MenuScreensFixture {
protected:
    PausePopup& Open() {
        ui->ShowPopup<PausePopup>();
        return *ui->GetExistPopup<PausePopup>();
    }
    static float StoredSound() { return PlayerPrefs::GetFloat(AudioManager::PLAY_PREF_SOUND, -1); }
    static float StoredMusic() { return PlayerPrefs::GetFloat(AudioManager::PLAY_PREF_MUSIC, -1); }
};

struct OpeningCase {
    bool soundMuted, musicMuted;
    const char* label;
    float stored; // both switches after the opening
};

TEST_F(PausePopupTest, OpeningShowsOnOnlyWhenNothingIsMutedAndAlignsBothSwitches) {
    for (const OpeningCase& c :
         {OpeningCase{false, false, "SOUND: ON", 1.0f}, OpeningCase{false, true, "SOUND: OFF", 0.0f},
          OpeningCase{true, false, "SOUND: OFF", 0.0f}, OpeningCase{true, true, "SOUND: OFF", 0.0f}}) {
        SCOPED_TRACE(std::string("sound muted ") + (c.soundMuted ? "yes" : "no") + ", music muted " +
                     (c.musicMuted ? "yes" : "no"));
        AudioManager* audio = &AudioManager::Instance();
        audio->Unmute();
        if (c.soundMuted) audio->MuteSound();
        if (c.musicMuted) audio->MuteMusic();
        PausePopup& pause = Open();
        EXPECT_EQ(pause.lblSound->text, c.label);
        EXPECT_EQ(pause.isOnSound, c.stored == 1.0f);
        EXPECT_EQ(StoredSound(), c.stored);
        EXPECT_EQ(StoredMusic(), c.stored);
        EXPECT_EQ(audio->IsMuted(), c.stored == 0.0f);
        pause.Hide();
    }
}

TEST_F(PausePopupTest, SoundButtonTogglesBothSwitchesAndTheLabel) {
    PausePopup& pause = Open();
    Tap(pause, "btnSound");
    EXPECT_EQ(pause.lblSound->text, "SOUND: OFF");
    EXPECT_TRUE(AudioManager::Instance().IsSoundMuted());
    EXPECT_TRUE(AudioManager::Instance().IsMusicMuted());
    Tap(pause, "btnSound");
    EXPECT_EQ(pause.lblSound->text, "SOUND: ON");
    EXPECT_EQ(StoredSound(), 1.0f);
    EXPECT_EQ(StoredMusic(), 1.0f);
    EXPECT_EQ(Played(), std::vector<std::string>(2, kClick));
}

TEST_F(PausePopupTest, ContinueClosesThePopupAndHomeGoesBackToTheMenu) {
    PausePopup& pause = Open();
    Tap(pause, "btnContinue");
    EXPECT_TRUE(pause.IsHide());
    EXPECT_EQ(ui->CurScreen(), nullptr) << "nothing else opens";

    Advance(0.5); // past the closed popup's shield against a double tap
    Open();
    Tap(pause, "btnHome");
    EXPECT_TRUE(pause.IsHide());
    auto* menu = dynamic_cast<MenuScreen*>(ui->CurScreen());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->IsHide());
    EXPECT_EQ(Played(), std::vector<std::string>(2, kClick));
}

} // namespace
