#include "game/play/data/DataManager.h"

#include <gtest/gtest.h>
#include <limits>

#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/LocalClock.h"
#include "platform/storage/ChildProcess.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TempFolder.h"
#include "support/EngineFixture.h"
#include "support/RuntimeReset.h"

using Platform::PlayerPrefs;

namespace {

class DataManagerTest : public EngineFixture {
protected:
    TempFolder folder;
    void SetUp() override {
        EngineFixture::SetUp();
        ResetRuntime();
        PlayerPrefs::Open(folder.Path());
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        ResetRuntime();
        Platform::LocalClock::ClearFixed();
        PlayerPrefs::Close();
    }
    static DataManager& Data() {
        DataManager* data = &DataManager::Instance();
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
    ResetRuntime();
    Data(); // a second start writes neither switch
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
    data.SetDifficulty(7); // out of range values are kept; readers decide
    EXPECT_EQ(data.GetDifficulty(), 7);
}

// At the top of their range the counters used to overflow: undefined behaviour, negative counts.
TEST_F(DataManagerTest, CountersStopAtTheTopOfTheirRange) {
    DataManager& data = Data();
    data.SetNumWinAI(std::numeric_limits<int>::max());
    data.SetNumMatch(std::numeric_limits<int>::max() - 1);
    data.IncreaseWinAI();
    data.IncreaseNumMatch();
    data.IncreaseNumMatch();
    EXPECT_EQ(data.GetNumWinAI(), std::numeric_limits<int>::max());
    EXPECT_EQ(data.GetNumMatch(), std::numeric_limits<int>::max());
    // The kept record the STATS popup shows, one key per level and result, and per side.
    PlayerPrefs::SetInt("RECORD_AI_1_WIN", std::numeric_limits<int>::max());
    PlayerPrefs::SetInt("RECORD_TWO_DRAW", std::numeric_limits<int>::max());
    data.AddRecordAI(1, DataManager::Result::Win);
    data.AddRecordTwo(0);
    EXPECT_EQ(data.GetRecordAI(1, DataManager::Result::Win), std::numeric_limits<int>::max());
    EXPECT_EQ(data.GetRecordTwo(0), std::numeric_limits<int>::max());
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
    EXPECT_EQ(data.GetTimeButton("gift"), -1);
    const auto moment = std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + std::chrono::hours{13} +
                        std::chrono::minutes{4} + std::chrono::seconds{5};
    Platform::LocalClock::SetFixed(std::chrono::time_point_cast<std::chrono::system_clock::duration>(moment));
    const std::tm local = Platform::LocalClock::LocalNow();
    data.SetTimeButton("gift");
    const std::int64_t stamp = data.GetTimeButton("gift");
    const std::int64_t secondOfDay = stamp % 86400;
    EXPECT_EQ(secondOfDay, local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    EXPECT_EQ(PlayerPrefs::GetString("time_button_gift"), std::to_string(stamp));
}

// Locked by another process at start, the store cannot be read: that is no first start, and
// nothing of one may be written (it used to turn the stored sound and music switches back on).
TEST_F(DataManagerTest, StoreLockedAtStartIsNotTakenForAFirstStart) {
    PlayerPrefs::SetInt("NEW_USER", 1);
    PlayerPrefs::SetFloat("PLAY_PREF_SOUND", 0.0f);
    PlayerPrefs::SetFloat("PLAY_PREF_MUSIC", 0.0f);
    PlayerPrefs::Close();
    sqlite3* holder = nullptr;
    sqlite3_open_v2((folder.Path() + "/prefs.sqlite").c_str(), &holder, SQLITE_OPEN_READWRITE, nullptr);
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr),
        SQLITE_OK);

    PlayerPrefs::Open(folder.Path());
    Data();
    EXPECT_FALSE(PlayerPrefs::HasKey("PLAY_PREF_SOUND")) << "no first-start default written";
    EXPECT_FALSE(PlayerPrefs::HasKey("NEW_USER"));

    sqlite3_close_v2(holder);
    Data().SetDifficulty(3); // a write that now reaches the store
    PlayerPrefs::Reopen();
    EXPECT_EQ(PlayerPrefs::GetFloat("PLAY_PREF_SOUND", -1.0f), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("PLAY_PREF_MUSIC", -1.0f), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("DIFFICULTY"), 3);
}

// Progress used to be saved only on a clean quit or an audio change: a killed process lost it.
// Each kind of write, then SIGKILL, and a fresh open must see it.
TEST_F(DataManagerTest, EveryKindOfStoredWriteSurvivesSigkill) {
    struct Case {
        const char* name;
        std::function<void(DataManager&)> write;
        const char* key;
    };
    const std::vector<Case> cases = {
        {"first start", [](DataManager&) {}, "NEW_USER"},
        {"difficulty", [](DataManager& d) { d.SetDifficulty(3); }, "DIFFICULTY"},
        {"first mover", [](DataManager& d) { d.SetPlayFirst(1); }, "PLAY_FIRST"},
        {"matches", [](DataManager& d) { d.IncreaseNumMatch(); }, "NUM_MATCH"},
        {"wins", [](DataManager& d) { d.IncreaseWinAI(); }, "WIN_AI"},
        {"tutorial", [](DataManager& d) { d.DoneTutorial(); }, "PLAY_PREF_DONE_TUTORIAL"},
        {"undo stock", [](DataManager& d) { d.AddUndo(-4); }, "UNDO"},
        {"time button", [](DataManager& d) { d.SetTimeButton("gift"); }, "time_button_gift"},
        {"chat muted", [](DataManager& d) { d.SetMutedOppChat(true); }, "MUTED_CHAT_OPP"},
        {"e-mail", [](DataManager& d) { d.SetRememberEmail("a@b.c"); }, "REMEMBER_EMAIL"},
        {"colour-blind switch", [](DataManager& d) { d.SetColorBlind(true); }, "PLAY_PREF_COLOR_BLIND"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        PlayerPrefs::Close(); // a connection must never cross a fork
        ChildProcess child([&](ChildProcess& self) {
            PlayerPrefs::Open(data.Path());
            ResetRuntime();
            c.write(Data());
            self.TellParent();
            self.WaitForParent(); // never answered: killed here
            return 2;
        });
        ASSERT_TRUE(child.WaitForChild());
        child.Kill();
        const int status = child.Wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        PlayerPrefs::Open(data.Path());
        EXPECT_TRUE(PlayerPrefs::HasKey(c.key));
        PlayerPrefs::Close();
    }
    PlayerPrefs::Open(folder.Path());
}
