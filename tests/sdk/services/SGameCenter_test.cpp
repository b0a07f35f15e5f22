#include "sdk/services/SGameCenter.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "sdk/SdkServiceFixture.h"
#include "standins/services/GamesService.h"
#include "standins/services/GamesStore.h"
#include "standins/services/LeaderboardScreen.h"

using namespace InHouseSDK;

namespace {

class SGameCenterTest : public SdkServiceFixture {
protected:
    void SetUp() override {
        SdkServiceFixture::SetUp();
        Platform::GamesService::Reset();
        block.IsOn = 1;
        // Padded with spaces and a tab so that the trimming done by Init can be seen.
        block.LeaderboardID = "  leaderboard_win_ai \t";
        // Added without starting the SDK, and not initialised: each test decides when and with
        // which block to call Init.
        center = sdk->gameObject().AddComponent<SGameCenter>();
    }
    void TearDown() override {
        Platform::GamesService::Reset();
        SdkServiceFixture::TearDown();
    }

    long long Retrieve(const std::string& id) {
        // -2 is neither a score used here nor the -1 that means "no score", so getting it back
        // shows that the callback did not run.
        long long score = -2;
        center->RetrieveScore(id, [&score](long long value) { score = value; });
        // The callback writes to a local variable by reference, so it has to be delivered before
        // this function returns.
        Settle();
        return score;
    }

    // Init takes its address and trims the id in place, so the block lives in the fixture and not
    // in a single test.
    GameCenterModel block;
    SGameCenter* center = nullptr;
};

TEST_F(SGameCenterTest, InitSignsInAndTrimsTheLeaderboardId) {
    center->Init(&block);
    EXPECT_EQ(block.LeaderboardID, "leaderboard_win_ai");
    EXPECT_FALSE(center->IsSignedIn()); // the answer comes later, on the main thread
    Settle();
    EXPECT_TRUE(center->IsSignedIn());
    EXPECT_EQ(signIns, 1);
}

TEST_F(SGameCenterTest, FailedSignInIsSilentAndTheLeaderboardButtonTriesAgain) {
    for (const char* failure : {"cancel", "error"}) {
        // Also clears the previous failure, so that "error" is tried from the same signed-out
        // state as "cancel".
        Platform::GamesService::Reset();
        Platform::StandInSettings::Set("games.signin", failure);
        center->Init(&block);
        Settle();
        EXPECT_FALSE(center->IsSignedIn()) << failure;
        EXPECT_EQ(signIns, 0);
    }
    Platform::StandInSettings::Set("games.signin", "success");
    recorded.clear();
    center->ShowLeaderboardUI();
    // Recorded and shown at once, without waiting for the new sign-in.
    EXPECT_EQ(recorded, std::vector<std::string>{"s_leaderboard"});
    ASSERT_NE(Platform::LeaderboardScreen::Current(), nullptr);
    EXPECT_FALSE(Platform::LeaderboardScreen::Current()->Message().empty());
    Settle();
    EXPECT_TRUE(center->IsSignedIn());
    EXPECT_EQ(signIns, 1);
}

TEST_F(SGameCenterTest, ScoreIsPostedToTheConfiguredLeaderboardAndReadBack) {
    center->Init(&block);
    Settle();
    center->ReportScore(3);
    Settle();
    EXPECT_EQ(Platform::GamesStore::BestScore("leaderboard_win_ai"), 3);
    EXPECT_EQ(Retrieve("leaderboard_win_ai"), 3);
    EXPECT_EQ(Retrieve("nobody_scored_here"), -1);
    ASSERT_NE(center->m_Leaderboard, nullptr);
    // The component keeps the leaderboard of the latest query, even when that query found no
    // score.
    EXPECT_EQ(center->m_Leaderboard->id, "nobody_scored_here");
}

TEST_F(SGameCenterTest, SignedOutRetrieveAnswersMinusOne) { EXPECT_EQ(Retrieve("leaderboard_win_ai"), -1); }

TEST_F(SGameCenterTest, WithoutABlockNothingHappens) {
    center->Init(nullptr);
    center->ShowLeaderboardUI();
    center->ReportScore(5);
    Settle();
    EXPECT_TRUE(recorded.empty());
    EXPECT_EQ(Platform::LeaderboardScreen::Current(), nullptr);
    EXPECT_FALSE(Platform::GamesStore::BestScore("").has_value());
}

TEST_F(SGameCenterTest, AnswerForAGoneComponentIsDropped) {
    center->Init(&block);
    // The sign-in is still pending, since no frame has run since Init. The worker then finishes,
    // and the steps give its answer the chance to arrive for an object that no longer exists.
    Platform::GameObject::DestroyImmediate(&sdk->gameObject());
    Platform::ServiceWorker::WaitIdle();
    Step(2); // nothing left to receive the answer; nothing crashes
    EXPECT_EQ(signIns, 0);
}

TEST_F(SGameCenterTest, TheSdkAddsTheComponentOnlyWhenTheBlockIsOn) {
    // Takes away the fixture's own component; otherwise the search below would find it and hide
    // what the SDK does.
    sdk->gameObject().RemoveComponent(center);
    StartSdk(Config(R"("GameCenter": {"IsOn": 0, "LeaderboardID": "leaderboard_win_ai"})"));
    EXPECT_EQ(sdk->Center(), nullptr);
    EXPECT_EQ(sdk->gameObject().GetComponent<SGameCenter>(), nullptr);
}

TEST_F(SGameCenterTest, TheSdkSignsInAtItsStartStepWhenTheBlockIsOn) {
    sdk->gameObject().RemoveComponent(center);
    StartSdk();
    ASSERT_NE(sdk->Center(), nullptr);
    Settle();
    EXPECT_TRUE(sdk->Center()->IsSignedIn());
    EXPECT_EQ(signIns, 1);
}

TEST_F(SGameCenterTest, AchievementReportIsLogged) {
    std::vector<std::string> lines;
    const int id =
        Platform::Debug::AddListener([&lines](Platform::LogType, const std::string& line) { lines.push_back(line); });
    center->Init(&block);
    Settle();
    center->ReportAchievement("first_win", 100);
    // No frame runs after the report, so the line must have been logged by the time the worker is
    // idle.
    Platform::ServiceWorker::WaitIdle();
    // The listener holds a reference to `lines`, so it has to go before the vector does.
    Platform::Debug::RemoveListener(id);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Successfully reported achievement first_win"), lines.end());
}

} // namespace
