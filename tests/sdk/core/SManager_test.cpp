/*
 * Starts the SDK manager on a given configuration and checks what the player then sees and which
 * flags and services follow from it. Configure comes before StartSdk so that the start finds the
 * JSON; after that a test drives the manager with ShowMessage, RateUs or a tap and looks the
 * resulting objects up by name in the scene. Effects that leave the app are read from the
 * fixture's records and links lists.
 */
#include "sdk/core/SManager.h"

#include <gtest/gtest.h>

#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Text.h"
#include "sdk/SdkUiFixture.h"
#include "sdk/core/SDataManager.h"
#include "sdk/core/popups/ForceDialog.h"
#include "sdk/core/popups/ToastMessage.h"
#include "sdk/services/SNativeMobile.h"
#include "support/DisplayTextFit.h"

using InHouseSDK::SDataManager;
using InHouseSDK::SManager;

namespace {

class SManagerTest : public SdkUiFixture {
protected:
    Platform::GameObject* Container() const { return Find("SDK_CONTAINER"); }
    // A missing container counts as zero children, the same as an empty one, so a test that cares
    // about the difference has to check Container() itself.
    std::size_t ContainerChildren() const { return Container() ? Container()->ChildCount() : 0; }
};

// ApplyLang 0 leads to the dialog pForce-vn, while a configuration without it leads to pForce-en.
// Suggest is on as well, so that there is something for the forced update to hold back.
const char* kForced = R"({"ForceUpdate": {"IsOn": 1, "AppUrl": "https://example.org/update"},
                          "App": {"ApplyLang": 0}, "Suggest": {"IsOn": 1}})";

} // namespace

TEST_F(SManagerTest, AForcedUpdateShowsTheDialogInTheAppLanguageAndHoldsTheRestBack) {
    Configure(kForced);
    SManager& sdk = StartSdk();
    EXPECT_TRUE(sdk.IsFocreUpdate);
    Platform::GameObject* dialog = Find("pForce-vn");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Parent(), Container());
    auto* force = dialog->GetComponent<InHouseSDK::ForceDialog>();
    ASSERT_NE(force, nullptr);
    EXPECT_FALSE(force->IsHide());
    EXPECT_EQ(DisplayOverflows(*dialog), std::vector<std::string>{}) << "the Vietnamese title and button fit";
    EXPECT_EQ(sdk.Native(), nullptr);
    EXPECT_EQ(records, (std::vector<std::string>{"s_force_show"}));

    sdk.ShowMessage("hello");
    // The one child is the dialog itself, so a count of 2 would mean that the message got through.
    EXPECT_EQ(ContainerChildren(), 1u); // no toast
    sdk.RateUs(true);
    EXPECT_FALSE(sdk.IsRated);
}

TEST_F(SManagerTest, TheDialogsDownloadButtonRecordsAndOpensTheTrimmedAddress) {
    Configure(R"({"ForceUpdate": {"IsOn": 1, "AppUrl": "  market://details?id=com.example.four  "}})");
    StartSdk();
    Platform::GameObject* dialog = Find("pForce-en");
    ASSERT_NE(dialog, nullptr);
    // The appear animation takes up to 1.1 s, so the button is at its final size and place when
    // the tap lands.
    Advance(1.1);
    Tap(*Find("btnDownload"));
    EXPECT_EQ(records, (std::vector<std::string>{"s_force_show", "s_force_download"}));
    EXPECT_EQ(links, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.four"}));
}

TEST_F(SManagerTest, WithoutAnyConfigurationTheSdkIsEnglishLandscapeAndAddsNoService) {
    Platform::Resources::SetAssetsRoot(prefsFolder); // no packaged configuration there
    InHouseSDK::SManager* sdk = &SManager::Instance();
    sdk->Init(false);
    EXPECT_EQ(sdk->Data(), nullptr);
    EXPECT_TRUE(sdk->IsEN());
    EXPECT_FALSE(sdk->IsVertical());
    EXPECT_EQ(sdk->Native(), nullptr);
    Step();
    EXPECT_EQ(SDataManager::GetOpenAppCount(), 1);
}

TEST_F(SManagerTest, TwoToastsInARowReuseOneToastOverTheGame) {
    Configure(R"({"App": {"IsVertical": 1}})");
    SManager& sdk = StartSdk();
    sdk.ShowMessage("one");
    sdk.ShowMessage("two");
    ASSERT_NE(Container(), nullptr);
    // The second message goes into the toast that the first one created; one toast per call would
    // make this 2.
    EXPECT_EQ(Container()->ChildCount(), 1u);
    EXPECT_NE(Find("pToast-vertical"), nullptr);
    // The container draws over the game's UI.
    EXPECT_EQ(Container()->SiblingIndex(), canvas->ChildCount() - 1);
    sdk.ShowThankMessage();
    EXPECT_EQ(Find("tmpMessage")->GetComponent<Platform::Text>()->text, "Thanks for your support ^^");
}

TEST_F(SManagerTest, RateUsFollowsTheRatedFlag) {
    Configure("{}");
    // Stored before the start: nothing this run, whatever force is.
    Platform::PlayerPrefs::SetInt("PLAY_PREF_RATE_APP", 1);
    SManager& first = StartSdk();
    EXPECT_TRUE(first.IsRated);
    first.IsRated = false; // as if the flag had been stored during the run
    // The stored flag is still 1, so an unforced call stops there and leaves IsRated alone, while
    // the forced call below passes over it and marks the run.
    first.RateUs(false);
    EXPECT_FALSE(first.IsRated);
    first.RateUs(true);
    EXPECT_TRUE(first.IsRated);
}

TEST_F(SManagerTest, RateUsNeedsTheNativeServicesAndMarksTheRunOnce) {
    Configure("{}");
    SManager& sdk = StartSdk();
    ASSERT_NE(sdk.Native(), nullptr);
    EXPECT_FALSE(sdk.IsRated);
    sdk.RateUs(false);
    EXPECT_TRUE(sdk.IsRated);
    EXPECT_FALSE(SDataManager::IsDoneRatedApp()); // RateUs stores nothing
}

TEST_F(SManagerTest, ThePromotionAtStartNeedsOpenAdsOffEnoughStartsAndALuckyDraw) {
    struct Case {
        bool disableOpen;
        int starts;
        int frequency;
        bool shown;
    };
    // The first row meets every condition and the next three break one each: a frequency of 0,
    // open ads still allowed, and 2 starts where 3 are needed. The last row shows that
    // OpenAppCount is a minimum and not an exact match. Frequencies of 0 and 100 take the chance
    // out of the draw.
    const Case cases[] = {
        {true, 3, 100, true}, {true, 3, 0, false}, {false, 3, 100, false}, {true, 2, 100, false}, {true, 4, 100, true},
    };
    Configure(R"({"Suggest": {"IsOn": 1, "OpenAppCount": 3, "ShowFrequency": 100}})");
    SManager& sdk = StartSdk();
    for (const Case& c : cases) {
        // The start count, the frequency and the query are read at the call, so one running SDK
        // can serve all the rows.
        SDataManager::SetOpenAppCount(c.starts);
        sdk.Data()->Suggest.ShowFrequency = c.frequency;
        sdk.disableOpenQuery = [&c] { return c.disableOpen; };
        EXPECT_EQ(sdk.ShouldShowSuggestAtStart(), c.shown) << c.disableOpen << " " << c.starts << " " << c.frequency;
    }
}
