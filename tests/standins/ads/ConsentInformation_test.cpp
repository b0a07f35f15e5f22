// The stand-in consent SDK: the form only while consent is required and unanswered,
// the answer kept across runs in its own file, and the failures its settings provoke.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/storage/FileSystem.h"
#include "standins/ads/AdsFixture.h"
#include "standins/ads/ConsentDialogView.h"
#include "standins/ads/ConsentForm.h"
#include "standins/ads/SdkWorker.h"

using namespace Platform;

class ConsentInformationTest : public AdsFixture {
protected:
    // One gathering of consent as an app does it: update, then the form if required.
    // Returns the error message, empty when none; `tap` answers the form when it shows.
    std::string Gather(const char* tap = nullptr) {
        std::atomic<bool> done{false};
        std::string message;
        ConsentInformation::Update({}, [&](const std::optional<FormError>& error) {
            if (error) {
                message = error->message;
                done = true;
                return;
            }
            ConsentForm::LoadAndShowConsentFormIfRequired([&](const std::optional<FormError>& formError) {
                if (formError) message = formError->message;
                done = true;
            });
        });
        if (tap) {
            EXPECT_TRUE(StepUntil([] { return ConsentDialogView::Showing() != nullptr; }));
            Tap(tap);
        }
        EXPECT_TRUE(StepUntil([&] { return done.load(); }));
        return message;
    }
    // As if the app started again: what was read is forgotten, the file stays.
    static void Restart() { ConsentInformation::Shutdown(); }
};

TEST_F(ConsentInformationTest, NotRequiredAsksNothingAndAllowsAds) {
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
    EXPECT_EQ(Gather(), "");
    EXPECT_EQ(ConsentDialogView::Showing(), nullptr);
    EXPECT_TRUE(ConsentInformation::CanRequestAds());
    Restart();
    EXPECT_TRUE(ConsentInformation::CanRequestAds()) << "known at the next start before any update";
}

TEST_F(ConsentInformationTest, AnswerIsAskedOnceAndKeptAcrossRuns) {
    Change([](AdsSettings& s) { s.consentRequired = true; });
    struct Case {
        const char* button;
        bool canRequestAds;
    };
    for (const Case& c :
         {Case{ConsentDialogView::ACCEPT_BUTTON, true}, Case{ConsentDialogView::DECLINE_BUTTON, false}}) {
        SCOPED_TRACE(c.button);
        ConsentInformation::Reset();
        EXPECT_EQ(Gather(c.button), "");
        EXPECT_EQ(ConsentInformation::CanRequestAds(), c.canRequestAds);
        Restart();
        EXPECT_EQ(ConsentInformation::CanRequestAds(), c.canRequestAds);
        EXPECT_EQ(Gather(), "") << "no form once answered";
        EXPECT_EQ(ConsentDialogView::Showing(), nullptr);
        EXPECT_EQ(ConsentInformation::CanRequestAds(), c.canRequestAds);
    }
    EXPECT_TRUE(FileSystem::Exists(ConsentInformation::StorePath()));
}

TEST_F(ConsentInformationTest, SettingsProvokeUpdateAndFormFailures) {
    Change([](AdsSettings& s) {
        s.consentRequired = true;
        s.consentUpdateFails = true;
    });
    EXPECT_NE(Gather(), "");
    Change([](AdsSettings& s) {
        s.consentUpdateFails = false;
        s.consentFormFails = true;
    });
    EXPECT_NE(Gather(), "");
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
    EXPECT_EQ(ConsentDialogView::Showing(), nullptr);
}

TEST_F(ConsentInformationTest, CallbacksRunOnTheConsentThread) {
    std::atomic<bool> onConsentThread{false}, done{false};
    ConsentInformation::Update({}, [&](const auto&) {
        onConsentThread = ConsentInformation::Worker().IsCurrentThread();
        done = true;
    });
    ASSERT_TRUE(StepUntil([&] { return done.load(); }));
    EXPECT_TRUE(onConsentThread);
}
