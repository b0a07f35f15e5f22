/*
 * Drives the reminder planner through a started SDK, and SUtil::Shuffle on its own. The fixture
 * cases turn a configuration text into a running SDK, then read the channel id, the reminder list
 * and the last plan back through sdk->Noti(). Pauses are simulated through Platform::AppFocus,
 * which is global and therefore reset in TearDown before the SDK goes away. The last case needs no
 * SDK: it seeds the shared random generator and counts the orders it gets.
 */
#include "sdk/services/SPushNotification.h"

#include <algorithm>
#include <map>

#include "platform/core/AppFocus.h"
#include "platform/core/Random.h"
#include "sdk/SdkServiceFixture.h"
#include "sdk/services/SUtil.h"

using namespace InHouseSDK;

namespace {

// Gives a bare "PushNoti" member without outer braces, so it has to go through Config.
// Reminders(2) lists T0/C0 and T1/C1.
std::string Reminders(int count) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += std::string(i ? ", " : "") + R"({"Title": "T)" + std::to_string(i) + R"(", "Content": "C)" +
                std::to_string(i) + "\"}";
    return R"("PushNoti": {"IsOn": 1, "Packpages": [)" + list + "]}";
}

class SPushNotificationTest : public SdkServiceFixture {
protected:
    void TearDown() override {
        Platform::AppFocus::Reset();
        SdkServiceFixture::TearDown();
    }
    // Copies the titles, so a snapshot taken earlier keeps its order when the list is shuffled
    // again.
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const auto& item : *sdk->Noti()->packpages) titles.push_back(item.Title);
        return titles;
    }
};

TEST_F(SPushNotificationTest, ChannelIdCarriesTheGameId) {
    StartSdk();
    ASSERT_NE(sdk->Noti(), nullptr);
    EXPECT_EQ(sdk->Noti()->channelID, "inhousesdk_notify_fourinrow");
}

TEST_F(SPushNotificationTest, BlockOffMeansNoComponent) {
    StartSdk(Config(R"("PushNoti": {"IsOn": 0, "Packpages": [{"Title": "a", "Content": "b"}]})"));
    EXPECT_EQ(sdk->Noti(), nullptr);
    EXPECT_EQ(sdk->gameObject().GetComponent<SPushNotification>(), nullptr);
}

TEST_F(SPushNotificationTest, EachPauseShufflesAllSixAndPlansTheFirstFourOverFourDays) {
    StartSdk(Config(Reminders(6)));
    Step(); // the planner's first frame
    ASSERT_NE(sdk->Noti(), nullptr);
    std::vector<std::string> original = Titles();
    std::vector<std::vector<std::string>> orders;
    for (int pause = 0; pause < 5; ++pause) {
        Platform::AppFocus::WentToBackground();
        Platform::AppFocus::CameBack();
        std::vector<std::string> now = Titles();
        EXPECT_TRUE(std::is_permutation(now.begin(), now.end(), original.begin(), original.end()));
        const auto& plan = sdk->Noti()->LastPlan();
        ASSERT_EQ(plan.size(), 4u);
        for (std::size_t i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(plan[i].title, now[i]);
            // The delays run 48, 72, 96 and 120 hours for i = 0 to 3, so the first reminder comes
            // two days after the pause.
            EXPECT_EQ(plan[i].delayHours, static_cast<int>(i + 2) * 24);
            EXPECT_TRUE(plan[i].smallIcon == "icon_0" || plan[i].smallIcon == "icon_1" ||
                        plan[i].smallIcon == "icon_2");
        }
        orders.push_back(now);
    }
    // The configuration's own list is shuffled in place, and not the same way every time.
    EXPECT_EQ(&sdk->Data()->PushNoti.Packpages, sdk->Noti()->packpages);
    // Six reminders have 720 orders, so five equal ones in a row are practically ruled out.
    EXPECT_GT(std::count_if(orders.begin(), orders.end(), [&](const auto& o) { return o != orders[0]; }), 0);
}

TEST_F(SPushNotificationTest, SingleReminderIsPlannedAtTwoDays) {
    StartSdk(Config(Reminders(1)));
    sdk->Noti()->ScheduleNotification();
    ASSERT_EQ(sdk->Noti()->LastPlan().size(), 1u);
    EXPECT_EQ(sdk->Noti()->LastPlan()[0].title, "T0");
    EXPECT_EQ(sdk->Noti()->LastPlan()[0].delayHours, 48);
}

TEST(SUtil, ShuffleLeavesShortListsAloneAndDrawsEveryOrderEvenly) {
    std::vector<int> empty, one{7};
    SUtil::Shuffle(empty);
    SUtil::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});

    // The fixed seed makes the counts below the same on each run.
    Platform::Random::InitState(1234);
    std::map<std::vector<int>, int> seen;
    constexpr int kRuns = 6000;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<int> list{0, 1, 2};
        SUtil::Shuffle(list);
        ++seen[list];
    }
    ASSERT_EQ(seen.size(), 6u);
    // 1000 each for a fair shuffle; the classic mistake of drawing from the whole list gives
    // 889 or 1111 for some orders.
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, kRuns / 6, 80);
}

} // namespace
