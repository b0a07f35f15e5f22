#include "framework/AudioManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/SSingleton.h"
#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/storage/ChildProcess.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TempFolder.h"
#include "support/EngineFixture.h"
#include "support/RuntimeReset.h"

using Platform::AudioBackend;
using Platform::AudioPlayRecord;
using Platform::PlayerPrefs;

namespace {

// A fresh app over an empty preference store of its own and the shipped sounds.
class AudioManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetRuntime();
        PlayerPrefs::Open(prefs.Path());
        Platform::Resources::SetAssetsRoot(FIAR_SOURCE_ASSETS);
        Platform::AudioClip::ClearCache();
        AudioBackend::ClearHistory();
    }
    void TearDown() override {
        ResetRuntime();
        PlayerPrefs::Close();
        Platform::AudioClip::ClearCache();
        Platform::Resources::SetAssetsRoot("");
        AudioBackend::ClearHistory();
    }

    static AudioManager& Start() {
        AudioManager* audio = &AudioManager::Instance();
        audio->Init(false);
        return *audio;
    }
    // The app ends and starts again on the same store, reading what is on disk.
    static AudioManager& Restart() {
        ResetRuntime();
        PlayerPrefs::Reopen();
        return Start();
    }
    static std::vector<AudioPlayRecord> Played() { return AudioBackend::History(); }

    TempFolder prefs;
};

} // namespace

TEST_F(AudioManagerTest, FirstRunHasBothSwitchesOnAndSoundsAudible) {
    AudioManager& audio = Start();
    EXPECT_FALSE(audio.IsMuted());
    EXPECT_FALSE(audio.IsSoundMuted());
    EXPECT_FALSE(audio.IsMusicMuted());
    EXPECT_FALSE(audio.MusicdAudioSource->IsPlaying()) << "nothing starts music";
    EXPECT_TRUE(audio.MusicdAudioSource->loop);
    EXPECT_FALSE(audio.SoundAudioSource->loop);

    audio.PlaySound(SoundGame::Sound_Button);
    const auto played = Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "Audios/sound_clickbutton");
    EXPECT_FLOAT_EQ(played[0].volume, 1.0f);
    EXPECT_TRUE(played[0].oneShot);
}

TEST_F(AudioManagerTest, EachSoundIdPlaysItsOwnClip) {
    // Sound_Unbox_Reward is left out on purpose: it plays no clip and has its own test below.
    const struct {
        SoundGame id;
        const char* clip;
    } table[] = {
        {SoundGame::Sound_Button, "Audios/sound_clickbutton"},
        {SoundGame::Sound_Noti, "Audios/sound_notification"},
        {SoundGame::Sound_Switch_Turn, "Audios/sound_switch_turn"},
        {SoundGame::Sound_Cell_Fall, "Audios/sound_cell_fall"},
        {SoundGame::Sound_Cell_Blow, "Audios/sound_cell_blow"},
        {SoundGame::Sound_Win, "Audios/sound_win"},
        {SoundGame::Sound_GetReward, "Audios/sound_getreward"},
        {SoundGame::Sound_Ready, "Audios/sound_ready"},
        {SoundGame::Sound_Complete, "Audios/sound_complete"},
    };
    AudioManager& audio = Start();
    for (const auto& row : table) {
        // Emptying the history for each row keeps the expected size at 1 and the record at index
        // 0.
        AudioBackend::ClearHistory();
        audio.PlaySound(row.id);
        const auto played = Played();
        ASSERT_EQ(played.size(), 1u) << row.clip;
        EXPECT_EQ(played[0].clip, row.clip);
    }
}

TEST_F(AudioManagerTest, SwitchStateUnmutesBothWhenEitherIsMutedAndMutesBothOtherwise) {
    AudioManager& audio = Start();
    // Only the sound switch goes off, yet IsMuted() turns true: one muted channel is enough. That
    // makes the next SwitchState() unmute both instead of muting the music as well.
    audio.MuteSound();
    EXPECT_TRUE(audio.IsMuted());
    EXPECT_TRUE(audio.IsSoundMuted());
    EXPECT_FALSE(audio.IsMusicMuted());

    audio.SwitchState();
    EXPECT_FALSE(audio.IsSoundMuted());
    EXPECT_FALSE(audio.IsMusicMuted());
    // The default of -1 tells a missing key apart from a stored 0 or 1.
    EXPECT_EQ(PlayerPrefs::GetFloat(AudioManager::PLAY_PREF_SOUND, -1), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat(AudioManager::PLAY_PREF_MUSIC, -1), 1.0f);

    audio.Unmute();
    EXPECT_FALSE(audio.IsMuted());
    // Both switches are on at this point, so the same call now takes the other direction and
    // stores 0 for each.
    audio.SwitchState();
    EXPECT_TRUE(audio.IsSoundMuted());
    EXPECT_TRUE(audio.IsMusicMuted());
    EXPECT_EQ(audio.SoundAudioSource->Volume(), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat(AudioManager::PLAY_PREF_SOUND, -1), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat(AudioManager::PLAY_PREF_MUSIC, -1), 0.0f);
}

TEST_F(AudioManagerTest, StoredZeroGivesASilentSoundChannelAfterRestartThatStillPlays) {
    // Written straight to the store, before any manager exists. Save() matters because Restart()
    // reopens the store and sees only what reached the disk.
    PlayerPrefs::SetFloat(AudioManager::PLAY_PREF_SOUND, 0);
    PlayerPrefs::Save();
    AudioManager& audio = Restart();
    EXPECT_TRUE(audio.IsSoundMuted());
    EXPECT_FALSE(audio.IsMusicMuted());

    audio.PlaySound(SoundGame::Sound_Win);
    const auto played = Played();
    ASSERT_EQ(played.size(), 1u) << "a muted channel plays at volume 0";
    EXPECT_EQ(played[0].volume, 0.0f);
}

TEST_F(AudioManagerTest, ASwitchChangeIsOnDiskBeforeTheCallReturns) {
    PlayerPrefs::Close(); // a store connection must not cross the fork
    ChildProcess child([&](ChildProcess& self) {
        PlayerPrefs::Open(prefs.Path());
        AudioManager& audio = Start();
        audio.MuteSound();
        audio.MuteMusic();
        // The signal goes out only after both mute calls have returned, so the kill cannot land in
        // the middle of a write and blur the result.
        self.TellParent();
        self.WaitForParent(); // killed here, before any normal exit could save
        return 0;
    });
    ASSERT_TRUE(child.WaitForChild());
    // Wait() follows Kill() so that the child is gone before the parent opens the same store; the
    // values read below can then come only from disk.
    child.Kill();
    child.Wait();

    PlayerPrefs::Open(prefs.Path());
    EXPECT_EQ(PlayerPrefs::GetFloat(AudioManager::PLAY_PREF_SOUND, -1), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat(AudioManager::PLAY_PREF_MUSIC, -1), 0.0f);
}

TEST_F(AudioManagerTest, TwoRequestsInOneFrameBothSoundOverlapping) {
    AudioManager& audio = Start();
    // No step happens between the two requests, so both records must carry the same frame number.
    Step();
    audio.PlaySound(SoundGame::Sound_Win);
    audio.PlaySound(SoundGame::Sound_Win);
    const auto played = Played();
    ASSERT_EQ(played.size(), 2u);
    for (const AudioPlayRecord& record : played) {
        EXPECT_TRUE(record.oneShot) << "a one-shot does not cut off the one before";
        EXPECT_EQ(record.frame, played[0].frame);
    }
    EXPECT_TRUE(audio.SoundAudioSource->IsPlaying());
    audio.StopAllSounds();
    EXPECT_FALSE(audio.SoundAudioSource->IsPlaying());
}

TEST_F(AudioManagerTest, UnboxRewardPlaysNothingAndReloadsTheMissingClips) {
    // Set up before Start(), so that the manager looks for its clips under this root, where
    // Sound_Win has no file.
    AudioAssets assets; // an assets root with every clip but the win sound
    for (const char* name : {"sound_clickbutton", "sound_notification", "sound_cell_blow", "sound_cell_fall",
                             "sound_switch_turn", "sound_getreward", "sound_ready", "sound_complete"})
        assets.Wav(std::string("Audios/") + name + ".wav", 0.1);
    AudioManager& audio = Start();

    audio.PlaySound(SoundGame::Sound_Win);
    EXPECT_TRUE(Played().empty()) << "a missing clip plays nothing";

    assets.Wav("Audios/sound_win.wav", 0.1);
    // The win file exists by now, but the manager looked for its clips before it was written. This
    // request adds no record of its own; its effect shows in the next one, where Sound_Win goes
    // from no records to one.
    audio.PlaySound(SoundGame::Sound_Unbox_Reward);
    EXPECT_TRUE(Played().empty());

    audio.PlaySound(SoundGame::Sound_Win);
    const auto played = Played();
    ASSERT_EQ(played.size(), 1u) << "the unbox request loaded the clips again";
    EXPECT_EQ(played[0].clip, "Audios/sound_win");
}

TEST_F(AudioManagerTest, AnEmojiClipPlaysOnceOnTheSoundChannel) {
    AudioManager& audio = Start();
    // Muting only the sound channel makes the routing visible: a volume of 0 shows that the clip
    // follows this channel, while the music switch is still on.
    audio.MuteSound();
    audio.PlaySound(Platform::AudioClip::Load("Audios/Emoji/emoji_wow"));
    // A null clip is ignored without a record, so the single entry below is the emoji.
    audio.PlaySound(std::shared_ptr<Platform::AudioClip>());
    const auto played = Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "Audios/Emoji/emoji_wow");
    EXPECT_EQ(played[0].sourceId, audio.SoundAudioSource->InstanceId());
    EXPECT_EQ(played[0].volume, 0.0f) << "at the sound channel's volume";
}
