#include "standins/services/GamesService.h"

#include <future>

#include "StandInFixture.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Paths.h"
#include "platform/ui/Text.h"
#include "standins/services/GamesLeaderboard.h"
#include "standins/services/GamesStore.h"
#include "standins/services/LeaderboardScreen.h"

using namespace Platform;

namespace {

class GamesServiceTest : public StandInFixture {
protected:
    void SetUp() override {
        StandInFixture::SetUp();
        GamesService::Reset();
    }
    void TearDown() override {
        GamesService::Reset();
        StandInFixture::TearDown();
    }

    static SignInStatus SignIn() {
        GamesService::Activate();
        std::promise<SignInStatus> answer;
        GamesService::Authenticate([&answer](SignInStatus status) { answer.set_value(status); });
        return answer.get_future().get();
    }
    static bool Report(long long score, const std::string& board) {
        std::promise<bool> answer;
        GamesService::ReportScore(score, board, [&answer](bool ok) { answer.set_value(ok); });
        return answer.get_future().get();
    }
    static std::pair<bool, std::optional<long long>> Load(const std::string& board) {
        GamesLeaderboard leaderboard;
        leaderboard.id = board;
        std::promise<bool> answer;
        leaderboard.LoadScores([&answer](bool ok) { answer.set_value(ok); });
        const bool ok = answer.get_future().get();
        return {ok, leaderboard.LocalUserScore()};
    }
};

TEST_F(GamesServiceTest, SignInAnswersAsTheSettingSays) {
    struct Case {
        const char* supported;
        const char* signin;
        SignInStatus expected;
    };
    for (const Case& c :
         {Case{"1", "success", SignInStatus::Success}, Case{"1", "cancel", SignInStatus::Canceled},
          Case{"1", "error", SignInStatus::InternalError}, Case{"0", "success", SignInStatus::InternalError}}) {
        GamesService::Reset();
        StandInSettings::Set("games.supported", c.supported);
        StandInSettings::Set("games.signin", c.signin);
        EXPECT_EQ(SignIn(), c.expected) << c.supported << " " << c.signin;
        EXPECT_EQ(GamesService::IsAuthenticated(), c.expected == SignInStatus::Success);
    }
}

TEST_F(GamesServiceTest, SignInAnswersFromTheServiceThread) {
    GamesService::Activate();
    std::promise<bool> onWorker;
    GamesService::Authenticate([&onWorker](SignInStatus) { onWorker.set_value(ServiceWorker::IsWorkerThread()); });
    EXPECT_TRUE(onWorker.get_future().get());
}

TEST_F(GamesServiceTest, LeaderboardKeepsThePlayersBestScoreAcrossRuns) {
    ASSERT_EQ(SignIn(), SignInStatus::Success);
    EXPECT_TRUE(Report(3, "wins"));
    EXPECT_TRUE(Report(2, "wins")); // lower: kept at 3
    EXPECT_TRUE(Report(7, "other"));
    EXPECT_EQ(Load("wins"), std::make_pair(true, std::optional<long long>(3)));
    EXPECT_EQ(GamesStore::BestScore("other"), 7);
    // A leaderboard without a score of this player loads with none.
    EXPECT_EQ(Load("never"), std::make_pair(true, std::optional<long long>()));
}

// A damaged games.sqlite used to refuse every score at every start ("No scores yet" after wins).
TEST_F(GamesServiceTest, ADamagedStoreIsMovedAsideAndAFreshOneKeepsTheScores) {
    ASSERT_EQ(SignIn(), SignInStatus::Success);
    ASSERT_TRUE(Report(5, "wins"));
    const std::string path = Platform::Paths::PersistentDataPath() + "/" + Platform::GamesStore::FILE_NAME;
    const std::string whole = *Platform::FileSystem::ReadAllText(path);
    std::string noise(4096, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919) % 251);
    const std::pair<const char*, std::string> cases[] = {
        {"random bytes", noise},
        {"cut short", whole.substr(0, whole.size() / 2)},
    };
    int round = 0;
    for (const auto& [name, damaged] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Platform::FileSystem::WriteAllTextAtomic(path, damaged));
        GamesService::Reset(); // a later start
        ASSERT_EQ(SignIn(), SignInStatus::Success);
        EXPECT_TRUE(Report(3, "wins"));
        EXPECT_EQ(Load("wins"), (std::pair<bool, std::optional<long long>>{true, 3}));
        ++round;
        const std::string aside = path + ".corrupt" + (round == 1 ? "" : "-" + std::to_string(round));
        EXPECT_EQ(Platform::FileSystem::ReadAllText(aside), damaged) << "kept for a later look";
    }
}

TEST_F(GamesServiceTest, SignedOutReportsAndQueriesFail) {
    EXPECT_FALSE(Report(5, "wins"));
    EXPECT_FALSE(Load("wins").first);
    EXPECT_FALSE(GamesStore::BestScore("wins").has_value());
}

TEST_F(GamesServiceTest, IdsAreDataNotSql) {
    ASSERT_EQ(SignIn(), SignInStatus::Success);
    const std::string odd = "x'); DROP TABLE leaderboard; --";
    EXPECT_TRUE(Report(4, odd));
    EXPECT_TRUE(Report(1, "wins"));
    EXPECT_EQ(GamesStore::BestScore(odd), 4);
    EXPECT_EQ(GamesStore::Leaderboards().size(), 2u);
}

TEST_F(GamesServiceTest, AchievementProgressOnlyGrowsAndStaysInRange) {
    ASSERT_EQ(SignIn(), SignInStatus::Success);
    auto report = [](double progress) {
        std::promise<bool> answer;
        GamesService::ReportProgress("first_win", progress, [&answer](bool ok) { answer.set_value(ok); });
        return answer.get_future().get();
    };
    EXPECT_TRUE(report(40));
    EXPECT_TRUE(report(20));
    EXPECT_EQ(GamesStore::Progress("first_win"), 40.0);
    EXPECT_TRUE(report(250));
    EXPECT_EQ(GamesStore::Progress("first_win"), 100.0);
}

TEST(LeaderboardScreen, RowsNameTheirIdsForPeople) {
    const std::pair<const char*, const char*> cases[] = {
        {"leaderboard_wins_against_the_computer", "Wins against the computer"},
        {"achievement_first_win", "First win"},
        {"first_win", "First win"},
        {"leaderboard_", "Leaderboard "}, // nothing left after the prefix: kept
        {"Already_Named", "Already Named"},
        {"", ""},
    };
    for (const auto& [id, shown] : cases) EXPECT_EQ(LeaderboardScreen::DisplayName(id), shown) << id;
}

TEST_F(GamesServiceTest, LeaderboardScreenListsScoresOrSaysSignedOut) {
    GamesService::ShowLeaderboardUI();
    LeaderboardScreen* screen = LeaderboardScreen::Current();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->RowTexts().empty());
    EXPECT_NE(screen->Message().find("not signed in"), std::string::npos);

    ASSERT_EQ(SignIn(), SignInStatus::Success);
    ASSERT_TRUE(Report(3, "leaderboard_win_ai"));
    GamesService::ShowLeaderboardUI(); // replaces the open screen
    Step();
    screen = LeaderboardScreen::Current();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->RowTexts(), std::vector<std::string>{"leaderboard_win_ai: 3"});
    GameObject* name = Find("lblName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetComponent<Text>()->text, "Win ai");
    EXPECT_EQ(SceneManager::FindObjectsOfType<LeaderboardScreen>().size(), 1u);

    GameObject* close = Find("btnClose");
    ASSERT_NE(close, nullptr);
    Tap(*close);
    Step();
    EXPECT_EQ(LeaderboardScreen::Current(), nullptr);
    EXPECT_EQ(Find("LEADERBOARD_SCREEN"), nullptr);
}

} // namespace
