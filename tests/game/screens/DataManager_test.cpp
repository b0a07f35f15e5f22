#include "game/screens/DataManager.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/core/LocalClock.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TempFolder.h"
#include "support/EngineFixture.h"

using Platform::PlayerPrefs;

namespace {

class DataManagerTest : public EngineFixture {
protected:
    TempFolder folder;
    void SetUp() override {
        EngineFixture::SetUp();
        InHouseSDK::SingletonRegistry::ResetAll();
        PlayerPrefs::Open(folder.Path());
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        InHouseSDK::SingletonRegistry::ResetAll();
        Platform::LocalClock::ClearFixed();
        PlayerPrefs::Close();
    }
    static DataManager& Data() {
        DataManager* data = DataManager::Instance();
        data->Init(false);
        return *data;
    }
};

} // namespace

TEST_F(DataManagerTest, FirstStartMarksTheUserAndSwitchesAudioOnOnlyOnce) {
    EXPECT_EQ(PlayerPrefs::GetInt("NEW_USER"), 0);
    Data();
    EXPECT_EQ(PlayerPrefs::GetInt("NEW_USER"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("PLAY_PREF_SOUND"), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("PLAY_PREF_MUSIC"), 1.0f);

    PlayerPrefs::SetFloat("PLAY_PREF_SOUND", 0.0f);
    Platform::Engine::Instance().Reset();
    InHouseSDK::SingletonRegistry::ResetAll();
    Data();  // a second start writes neither switch
    EXPECT_EQ(PlayerPrefs::GetFloat("PLAY_PREF_SOUND"), 0.0f);
}

TEST_F(DataManagerTest, EmptyStoreGivesTheDefaultsAndWritesAreReadBack) {
    DataManager& data = Data();
    EXPECT_EQ(data.GetUndo(), 5);
    EXPECT_EQ(data.GetDifficulty(), 2);
    EXPECT_EQ(data.GetPlayFirst(), 2);
    EXPECT_EQ(data.GetNumWinAI(), 0);
    EXPECT_EQ(data.GetNumMatch(), 0);
    EXPECT_EQ(data.GetRememberEmail(), "");
    EXPECT_FALSE(data.IsMutedOppChat());

    data.AddUndo(3);
    EXPECT_EQ(data.GetUndo(), 8);
    data.IncreaseWinAI();
    data.IncreaseNumMatch();
    data.IncreaseNumMatch();
    EXPECT_EQ(data.GetNumWinAI(), 1);
    EXPECT_EQ(data.GetNumMatch(), 2);
    data.SetDifficulty(7);  // out of range values are kept; readers decide
    EXPECT_EQ(data.GetDifficulty(), 7);
}

TEST_F(DataManagerTest, AFlagIsSetOnlyWhenItHoldsExactlyOne) {
    DataManager& data = Data();
    PlayerPrefs::SetInt("PLAY_PREF_DONE_TUTORIAL", 2);
    EXPECT_FALSE(data.IsDoneTutorial());
    data.DoneTutorial();
    EXPECT_TRUE(data.IsDoneTutorial());
}

TEST_F(DataManagerTest, TimeButtonStampRebuildsTheLocalMoment) {
    DataManager& data = Data();
    // -1 stands for a button that was never stamped.
    EXPECT_EQ(data.GetTimeButton("gift"), -1);
    const auto moment = std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + std::chrono::hours{13} +
                        std::chrono::minutes{4} + std::chrono::seconds{5};
    Platform::LocalClock::SetFixed(std::chrono::time_point_cast<std::chrono::system_clock::duration>(moment));
    // The expected time is read from the same fixed clock in local form, so the test holds in
    // whatever time zone it runs.
    const std::tm local = Platform::LocalClock::LocalNow();
    data.SetTimeButton("gift");
    const std::int64_t stamp = data.GetTimeButton("gift");
    // The remainder by 86400 is the time of day: 13:04:05 local gives 13 * 3600 + 4 * 60 + 5 =
    // 47045.
    const std::int64_t secondOfDay = stamp % 86400;
    EXPECT_EQ(secondOfDay, local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    EXPECT_EQ(PlayerPrefs::GetString("time_button_gift"), std::to_string(stamp));
}
