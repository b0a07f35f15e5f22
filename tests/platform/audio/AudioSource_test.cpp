/*
 * Drives an AudioSource through the engine's stepped clock and checks what reaches the audio
 * backend. A play on the source leaves a record in the backend's history, and the voice id in that
 * record is then used to ask the backend whether the sound still runs and how loud it is. The
 * history is static state, so the fixture clears it before and after a test. A step is one frame
 * of 1/30 s, which decides when the 0.25 s and 1.0 s clips end.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AudioBackend::Init(false);
        AudioBackend::ClearHistory();
        assets.Wav("Audios/sound_clickbutton.wav", 0.25);
        assets.Wav("Audios/sound_win.wav", 1.0);
        click = AudioClip::Load("Audios/sound_clickbutton");
        win = AudioClip::Load("Audios/sound_win");
        // A fatal failure here makes gtest skip the test body, so no test runs with a null clip or
        // source.
        ASSERT_TRUE(click && win);
        source = GameObject::Create("audio")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        AudioBackend::ClearHistory();
        EngineFixture::TearDown();
    }

    AudioAssets assets;
    std::shared_ptr<AudioClip> click, win;
    AudioSource* source = nullptr;
};

} // namespace

TEST_F(AudioSourceTest, OneShotsInOneFrameOverlapAndAreRecordedWithTheirVolume) {
    source->SetVolume(0.5f);
    Step(1);
    source->PlayOneShot(click);
    source->PlayOneShot(win, 0.5f);
    const auto history = AudioBackend::History();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].clip, "Audios/sound_clickbutton");
    EXPECT_FLOAT_EQ(history[0].volume, 0.5f);
    EXPECT_EQ(history[1].clip, "Audios/sound_win");
    EXPECT_FLOAT_EQ(history[1].volume, 0.25f) << "source volume times the one-shot's scale";
    for (const AudioPlayRecord& r : history) {
        EXPECT_TRUE(r.oneShot);
        EXPECT_FALSE(r.loop);
        EXPECT_EQ(r.sourceId, source->InstanceId());
        EXPECT_EQ(r.frame, Time::FrameCount());
        EXPECT_TRUE(AudioBackend::Current().IsPlaying(r.voice));
    }
    EXPECT_NE(history[0].voice, history[1].voice);

    Step(9); // 0.3 s: the click is over, the win still sounds
    EXPECT_FALSE(AudioBackend::Current().IsPlaying(history[0].voice));
    EXPECT_TRUE(source->IsPlaying());
    // 34 frames after the plays are about 1.13 s, past the win clip's 1.0 s, so nothing of this
    // source is left sounding.
    Step(25);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayPutsTheClipOnTheSourceAndRestartsIt) {
    source->clip = win;
    source->loop = true;
    source->Play();
    source->Play();
    const auto history = AudioBackend::History();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_TRUE(history[1].loop);
    EXPECT_FALSE(history[1].oneShot);
    EXPECT_FALSE(AudioBackend::Current().IsPlaying(history[0].voice)) << "the first play was cut off";
    // 90 frames are 3 s, three times the clip's length.
    Step(90);
    EXPECT_TRUE(source->IsPlaying()) << "a looping clip goes on past its length";
}

TEST_F(AudioSourceTest, StopSilencesTheClipAndEveryOneShotOfThisSource) {
    AudioSource* other = GameObject::Create("other")->AddComponent<AudioSource>();
    source->clip = win;
    source->Play();
    source->PlayOneShot(win);
    source->PlayOneShot(click);
    other->PlayOneShot(win);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Four plays are on record, and just the one made by the other source may still sound.
    for (const AudioPlayRecord& r : AudioBackend::History())
        EXPECT_EQ(AudioBackend::Current().IsPlaying(r.voice), r.sourceId == other->InstanceId());
}

// The game mutes its sound channel by setting the volume to 0 while sounds may be playing.
TEST_F(AudioSourceTest, VolumeIsClampedAndReachesSoundsInProgress) {
    source->SetVolume(2);
    EXPECT_EQ(source->Volume(), 1);
    source->PlayOneShot(win, 0.5f);
    const VoiceId voice = AudioBackend::History().back().voice;
    source->SetVolume(0);
    EXPECT_EQ(AudioBackend::Current().VoiceVolume(voice), 0.0f);
    // The one-shot's own scale of 0.5 outlives the mute: 0.8 times 0.5 gives 0.4. The voice volume
    // has to be worked out afresh from both factors, since nothing can be scaled back up from 0.
    source->SetVolume(0.8f);
    EXPECT_FLOAT_EQ(*AudioBackend::Current().VoiceVolume(voice), 0.4f);
    source->PlayOneShot(click);
    EXPECT_FLOAT_EQ(AudioBackend::History().back().volume, 0.8f);
    source->SetVolume(-1);
    source->PlayOneShot(click);
    EXPECT_EQ(AudioBackend::History().back().volume, 0) << "a muted source still plays, at volume 0";
}

TEST_F(AudioSourceTest, MissingClipPlaysNothing) {
    source->PlayOneShot(AudioClip::Load("Audios/sound_missing"));
    source->Play(); // no clip set
    EXPECT_TRUE(AudioBackend::History().empty());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, InactiveSourcePlaysNothingAndDeactivationStopsItsSounds) {
    source->clip = win;
    source->loop = true;
    source->Play();
    source->PlayOneShot(click);
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->PlayOneShot(click);
    // These are the two plays from before the deactivation; the later one-shot left no record.
    EXPECT_EQ(AudioBackend::History().size(), 2u);
}
