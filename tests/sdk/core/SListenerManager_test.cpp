#include "sdk/core/SListenerManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/RuntimeReset.h"

namespace {

using InHouseSDK::SListenerManager;
using InHouseSDK::SListenType;

struct IdCase {
    SListenType id;
    int value;
};

// The ids are part of the bus contract; the gaps (0, 1, 15) are deliberate.
TEST(SListenType, IdsKeepTheirNumbers) {
    const IdCase cases[] = {
        {SListenType::ADS_CLICKED_ADS, 2},
        {SListenType::ADS_BANNER_LOADED, 3},
        {SListenType::ADS_INTERSITITIAL_SHOW, 4},
        {SListenType::ADS_INTERSITITIAL_CLOSE, 5},
        {SListenType::ADS_VIDEO_SHOWING, 6},
        {SListenType::ADS_VIDEO_FAILED, 7},
        {SListenType::ADS_VIDEO_FINISHED, 8},
        {SListenType::ADS_VIDEO_SKIPED, 9},
        {SListenType::ADS_VIDEO_CLOSED, 10},
        {SListenType::ADS_VIDEO_REWARDED, 11},
        {SListenType::ADS_OPEN_SHOW, 12},
        {SListenType::ADS_OPEN_CLOSE, 13},
        {SListenType::ADS_OPEN_FAILED, 14},
        {SListenType::ADS_ATT_FINISH, 16},
        {SListenType::ANALYTIS_RECORD, 17},
        {SListenType::ANY_ACTION, 18},
        {SListenType::CLICKED_BUTTON, 19},
        {SListenType::FINISHED_DAILY_REWARD, 20},
        {SListenType::GAMECENTER_AUTHENTICATED, 21},
        {SListenType::SUGGEST_APP_SHOW, 22},
    };
    for (const IdCase& c : cases) EXPECT_EQ(static_cast<int>(c.id), c.value);
    // Checked by the compiler, so a change of the underlying type to another size stops the build.
    static_assert(sizeof(SListenType) == 4);
}

struct Analytics {
    std::vector<std::string> recorded;
    // The pointer is null when the payload holds no string, so it is tested before use. An empty
    // name is ignored in the same way.
    void OnRecord(const Payload& value) {
        if (const std::string* name = value.As<std::string>(); name && !name->empty()) recorded.push_back(*name);
    }
};

class SListenerManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { Fresh(); }
    static void Fresh() { ResetRuntime(); }
};

TEST_F(SListenerManagerTest, MadeByCodeUnderItsQualifiedNameAndCarriesSdkEvents) {
    SListenerManager* bus = &SListenerManager::Instance();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->gameObject().Name(), "InHouseSDK.SListenerManager");
    bus->Init(false);

    Analytics analytics;
    // The receiver is bound by its address, so it has to outlive the broadcasts below.
    bus->Register(SListenType::ANALYTIS_RECORD, Listener::Bind(&analytics, &Analytics::OnRecord));
    bus->Broadcast(SListenType::ANALYTIS_RECORD, "s_leaderboard");
    bus->Broadcast(SListenType::ANALYTIS_RECORD);          // a missing name is ignored by the receiver
    bus->Broadcast(SListenType::ADS_VIDEO_REWARDED, true); // no group: nothing happens
    // Three broadcasts leave one record, and the text literal arrives as a std::string.
    EXPECT_EQ(analytics.recorded, std::vector<std::string>{"s_leaderboard"});
}

} // namespace
