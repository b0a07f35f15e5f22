/*
 * Checks how AudioClip turns an asset path without extension into a clip: which file wins, what is
 * cached, and what happens when nothing is found. AudioAssets supplies the files that a test puts
 * in place before it asks for them.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioAssets.h"

using Platform::AudioClip;

TEST(AudioClip, LoadsByPathWithoutExtensionPreferringWavThenOggThenMp3) {
    AudioAssets assets;
    assets.Wav("Audios/sound_win.wav", 0.5);
    assets.Put("Audios/sound_win.mp3", "not chosen");
    assets.Put("Audios/music.mp3", "mp3 bytes");
    assets.Put("Audios/music.ogg", "ogg bytes");

    auto win = AudioClip::Load("Audios/sound_win");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->Path(), "Audios/sound_win");
    EXPECT_EQ(win->Name(), "sound_win");
    EXPECT_EQ(win->FilePath().substr(win->FilePath().size() - 4), ".wav");
    EXPECT_NEAR(win->Length(), 0.5f, 1e-3f);
    EXPECT_EQ(AudioClip::Load("Audios/sound_win"), win) << "cached";

    auto music = AudioClip::Load("Audios/music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->FilePath().substr(music->FilePath().size() - 4), ".ogg");
    EXPECT_EQ(music->Length(), 0) << "unknown without decoding";
}

// The null result must not be remembered: the same path is asked for before and after the file is
// written, and the second call has to find it.
TEST(AudioClip, MissingClipIsNullAndIsLookedForAgainLater) {
    AudioAssets assets;
    EXPECT_EQ(AudioClip::Load("Audios/sound_complete"), nullptr);
    EXPECT_EQ(AudioClip::Load(""), nullptr);
    EXPECT_EQ(AudioClip::Load("../outside"), nullptr);
    assets.Wav("Audios/sound_complete.wav", 0.1);
    EXPECT_NE(AudioClip::Load("Audios/sound_complete"), nullptr);
}
