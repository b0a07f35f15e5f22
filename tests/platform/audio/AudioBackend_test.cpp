#include "platform/audio/AudioBackend.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioClip.h"
#include "platform/storage/ScopedEnv.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

class AudioBackendTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AudioBackend::ClearHistory();
        // The assets member is built before SetUp, so the assets root already points to its
        // temporary folder. Two seconds keep the voices playing while they are checked.
        assets.Wav("Audios/sound_cell_fall.wav", 2.0);
        clip = AudioClip::Load("Audios/sound_cell_fall");
        ASSERT_NE(clip, nullptr);
    }
    void TearDown() override {
        // Runs before the members are destroyed, so no voice is left using the clip when it is
        // released.
        AudioBackend::Shutdown();
        AudioBackend::ClearHistory();
        EngineFixture::TearDown();
    }

    AudioAssets assets;
    std::shared_ptr<AudioClip> clip;
};

// A device that plays nothing and says it is one.
class FakeDevice final : public AudioBackend {
public:
    const char* Name() const override { return "fake device"; }
    bool IsDevice() const override { return true; }
    void Stop(VoiceId) override {}
    bool IsPlaying(VoiceId) const override { return false; }
    void SetVolume(VoiceId, float) override {}
    std::optional<float> VoiceVolume(VoiceId) const override { return std::nullopt; }

protected:
    bool Start(VoiceId, const AudioClip&, float, bool) override { return true; }
};

} // namespace

// The fault: the first sound of a start waited for a slow device (the window's first frame with it).
TEST_F(AudioBackendTest, SoundsBeforeTheBackgroundOpenFinishesNeverWaitForIt) {
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    AudioBackend::InitInBackground([opened]() -> std::unique_ptr<AudioBackend> {
        opened.wait();
        return std::make_unique<FakeDevice>();
    });
    EXPECT_STREQ(AudioBackend::Current().Name(), "silent") << "the device is still opening";
    AudioBackend::Current().Play(*clip, 1, false, true, 3);
    ASSERT_EQ(AudioBackend::History().size(), 1u) << "the request is recorded, its sound dropped";

    gate.set_value();
    while (!AudioBackend::HasDevice()) std::this_thread::yield(); // taken over once it is open
    EXPECT_STREQ(AudioBackend::Current().Name(), "fake device");
}

TEST_F(AudioBackendTest, WithoutADeviceTheSilentBackendStillRecordsEveryRequest) {
    AudioBackend::Init(false);
    EXPECT_FALSE(AudioBackend::HasDevice());
    EXPECT_STREQ(AudioBackend::Current().Name(), "silent");
    const VoiceId voice = AudioBackend::Current().Play(*clip, 0.7f, false, true, 12);
    EXPECT_TRUE(AudioBackend::Current().IsPlaying(voice));
    ASSERT_EQ(AudioBackend::History().size(), 1u);
    EXPECT_EQ(AudioBackend::History()[0].sourceId, 12u);
    EXPECT_FLOAT_EQ(AudioBackend::History()[0].volume, 0.7f);
}

TEST_F(AudioBackendTest, DeviceThatCannotOpenFallsBackToSilence) {
    // Set before Init, because SDL reads the driver name when it opens audio.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    AudioBackend::Init(true);
    EXPECT_FALSE(AudioBackend::HasDevice());
    AudioBackend::Current().Play(*clip, 1, false, true, 1);
    EXPECT_EQ(AudioBackend::History().size(), 1u);
}

// SDL's dummy driver gives a real mixer with nothing to hear: channels, overlap and stop work.
TEST_F(AudioBackendTest, MixerPlaysOneShotsOnChannelsOfTheirOwnAndAddsChannelsWhenFull) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioBackend::Init(true);
    if (!AudioBackend::HasDevice()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    EXPECT_STREQ(AudioBackend::Current().Name(), "mixer");
    AudioBackend& mixer = AudioBackend::Current();

    std::vector<VoiceId> voices;
    // Every one of the 40 voices must be playing afterwards, so a full mixer has to grow rather
    // than refuse a sound or cut one off.
    for (int i = 0; i < 40; ++i) voices.push_back(mixer.Play(*clip, 0.5f, false, true, 1)); // more than 32 at once
    for (VoiceId v : voices) EXPECT_TRUE(mixer.IsPlaying(v));
    EXPECT_NEAR(*mixer.VoiceVolume(voices[0]), 0.5f, 0.01f);
    mixer.Stop(voices[0]);
    EXPECT_FALSE(mixer.IsPlaying(voices[0]));
    EXPECT_TRUE(mixer.IsPlaying(voices[1])) << "stopping one voice leaves the others";
    EXPECT_EQ(AudioBackend::History().size(), 40u);

    assets.Put("Audios/broken.wav", "not a wav file");
    auto broken = AudioClip::Load("Audios/broken");
    // Loading succeeds even with bytes that are no sound. The trouble shows only in Play, which
    // returns 0, the id for no voice.
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(mixer.Play(*broken, 1, false, true, 1), 0u) << "undecodable: plays nothing";
    EXPECT_EQ(AudioBackend::History().back().clip, "Audios/broken") << "but the request is recorded";
}

TEST_F(AudioBackendTest, HistoryKeepsTheLatestRequests) {
    AudioBackend::Init(false);
    // The ids run from 0 to kMaxHistory + 4, five more than fit. The oldest five, 0 to 4, drop
    // out, so 5 comes first.
    for (std::size_t i = 0; i < AudioBackend::kMaxHistory + 5; ++i)
        AudioBackend::Current().Play(*clip, 1, false, true, i);
    const auto history = AudioBackend::History();
    ASSERT_EQ(history.size(), AudioBackend::kMaxHistory);
    EXPECT_EQ(history.front().sourceId, 5u);
    EXPECT_EQ(history.back().sourceId, AudioBackend::kMaxHistory + 4);
}
