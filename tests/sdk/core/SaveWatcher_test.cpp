#include "sdk/core/SaveWatcher.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "sdk/SdkUiFixture.h"
#include "sdk/core/SManager.h"

using InHouseSDK::SaveWatcher;
using Platform::PlayerPrefs;

namespace {

// No file of this process may grow while it lives: writes fail as on a full disk (the signal
// that would end the process is ignored meanwhile).
class FullDisk {
public:
    FullDisk() {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit none = previous;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

class SaveWatcherTest : public SdkUiFixture {};

} // namespace

// On a full disk the player used to be told nothing, and the changes a failed save kept waited
// for the next change before another save was tried.
TEST_F(SaveWatcherTest, AFullDiskIsSaidOnceAndProgressIsSavedWhenSpaceReturns) {
    Configure("{}");
    InHouseSDK::SManager& sdk = StartSdk();
    auto* watcher = sdk.gameObject().GetComponent<SaveWatcher>();
    ASSERT_NE(watcher, nullptr);
    EXPECT_FALSE(watcher->Told());
    {
        FullDisk full;
        PlayerPrefs::SetInt("NUM_MATCH", 4);
        EXPECT_FALSE(PlayerPrefs::Save());
        Step();
        EXPECT_TRUE(watcher->Told());
        auto* message = Find("tmpMessage") ? Find("tmpMessage")->GetComponent<Platform::Text>() : nullptr;
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text, SaveWatcher::NOTICE);
        message->text.clear();
        Advance(3 * SaveWatcher::RETRY_SECONDS);
        EXPECT_EQ(message->text, "") << "said once, not at every retry";
        EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    }
    Advance(SaveWatcher::RETRY_SECONDS + 0.5);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges()) << "saved once space returned, with no new change";
    EXPECT_FALSE(watcher->Told());
    PlayerPrefs::Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("NUM_MATCH"), 4);
}
