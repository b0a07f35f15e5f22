#include "sdk/services/SNativeMobile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/desktop/LinkOpener.h"
#include "platform/desktop/Toast.h"
#include "platform/render/Sprite.h"
#include "platform/storage/FileSystem.h"
#include "sdk/SdkFixture.h"
#include "sdk/SdkServiceFixture.h"
#include "standins/services/ShareSheet.h"
#include "support/LocalServer.h"
#include "support/RecordingProgram.h"

using InHouseSDK::SDataManager;
using InHouseSDK::SNativeMobile;

namespace {

class SNativeMobileTest : public SdkFixture {
protected:
    std::vector<std::string> links;
    int observer = 0;
    SNativeMobile* native = nullptr;
    // The component reads this model after Init as well, so it has to live as long as the
    // component is used.
    InHouseSDK::SDataModel model;

    void SetUp() override {
        SdkFixture::SetUp();
        // Keeps links from starting a real browser; the observer still receives each address.
        Platform::LinkOpener::SetLaunchPrograms(false);
        observer = Platform::LinkOpener::AddObserver(
            [this](const std::string& url, Platform::LinkOpener::Outcome) { links.push_back(url); });
        model.Developer.AppID = "com.example.four";
        model.Developer.DeveloperID = "Example+Games";
        native = Platform::GameObject::Create("native")->AddComponent<SNativeMobile>();
        native->Init(&model);
    }
    void TearDown() override {
        // The observer captures `this`, so it must be removed before the fixture is gone.
        Platform::LinkOpener::RemoveObserver(observer);
        SdkFixture::TearDown();
    }
};

} // namespace

TEST_F(SNativeMobileTest, StoreAddressesAreBuiltFromTheConfiguration) {
    EXPECT_EQ(SNativeMobile::GetAppUrl("com.example.other"),
              "https://play.google.com/store/apps/details?id=com.example.other");
    EXPECT_EQ(native->GetDeveloperUrl(), "https://play.google.com/store/apps/dev?id=Example+Games");
    EXPECT_EQ(SNativeMobile::GetRateAppUrl("com.example.four"), "market://details?id=com.example.four");
}

TEST_F(SNativeMobileTest, TheRatingPageMarksTheGameRatedAndOpensTheStorePage) {
    EXPECT_FALSE(SDataManager::IsDoneRatedApp());
    native->GotoRateAppByUrl();
    EXPECT_TRUE(SDataManager::IsDoneRatedApp());
    native->GotoUrlFeedback();
    native->GoToMyStore();
    EXPECT_EQ(links, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.four",
                                               "https://play.google.com/store/apps/details?id=com.example.four",
                                               "https://play.google.com/store/apps/dev?id=Example+Games"}));
}

TEST_F(SNativeMobileTest, ThereIsNoNativeRatingDialogSoAskingForOneDoesNothing) {
    EXPECT_FALSE(native->IsNativeRate());
    native->GotoRateAppByNative();
    EXPECT_FALSE(SDataManager::IsDoneRatedApp());
    EXPECT_TRUE(links.empty());
}

TEST_F(SNativeMobileTest, LanguageAndOrientationFollowTheConfigurationAndDefaultToEnglishPortrait) {
    EXPECT_TRUE(native->IsEN());
    EXPECT_TRUE(native->IsVertical());
    // Changed without a second Init, and the answers follow at once, because the component reads
    // the model through the pointer it was given.
    model.App.ApplyLang = 0;
    model.App.IsVertical = 0;
    EXPECT_FALSE(native->IsEN());
    EXPECT_FALSE(native->IsVertical());
    // A null model is allowed and brings back the defaults, although the old model still says 0
    // for both.
    native->Init(nullptr);
    EXPECT_TRUE(native->IsEN());
    EXPECT_TRUE(native->IsVertical());
    EXPECT_FALSE(native->IsTablet());
    EXPECT_TRUE(native->IsDoneMoreApp());
}

// ---------------------------------------------------------------- sharing, e-mail, apps, connectivity

namespace {

using namespace InHouseSDK;

constexpr const char* kStoreLink = "https://play.google.com/store/apps/details?id=com.example.fourinrow";

class SNativeMobileServicesTest : public SdkServiceFixture {
protected:
    SNativeMobile& Native() { return *sdk->Native(); }

    // Runs frames until `done` or about `seconds` of real time have passed.
    template <class Pred>
    static bool FramesUntil(Pred done, double seconds) {
        // The limit is real time, not the game clock, because the awaited answers come from a
        // socket. The short sleep keeps the loop from spinning.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asked once more after the loop, so an answer that arrives in the last frame before the
        // limit still counts.
        return done();
    }
};

TEST_F(SNativeMobileServicesTest, ShareTextsFollowTheLanguage) {
    struct Case {
        int applyLang;
        std::string expected;
    };
    for (const Case& c : {Case{1, std::string("Share\nFour in a Row\nFour in a line wins!\n") + kStoreLink},
                          Case{0, std::string("Share\nBon trong mot hang\nBon o thang hang!\n") + kStoreLink}}) {
        TearDown();
        SetUp();
        // The text `"ApplyLang": 1` is 14 characters long, and exactly that stretch is replaced.
        // If the configuration were written differently, find would return npos and replace would
        // throw.
        StartSdk(
            Config().replace(Config().find("\"ApplyLang\": 1"), 14, "\"ApplyLang\": " + std::to_string(c.applyLang)));
        Native().ShareWithContent();
        EXPECT_EQ(Platform::ShareSheet::LastSharedText(), c.expected) << c.applyLang;
    }
    // Runs on the last case's SDK, so the second language applies. The title and the link remain,
    // and the line between them is left out.
    Native().ShareWithUrl();
    EXPECT_EQ(Platform::ShareSheet::LastSharedText(), std::string("Share\nBon trong mot hang\n") + kStoreLink);
}

TEST_F(SNativeMobileServicesTest, SpriteOrTextureWithoutPictureSharesNothing) {
    StartSdk();
    Native().ShareWithContent();
    const std::string before = Platform::ShareSheet::LastSharedText();
    Settle();
    Advance(3); // the confirmation of that share is gone
    Native().ShareWithSprite(nullptr);
    Native().ShareWithTexture(nullptr);
    EXPECT_EQ(Platform::ShareSheet::LastSharedText(), before);
    EXPECT_EQ(Platform::Toast::Current(), nullptr);
    EXPECT_FALSE(Platform::FileSystem::Exists(Platform::Paths::TemporaryCachePath() + "/sharetmp.png"));

    Native().ShareWithSprite(Platform::Sprite::Load("Sprites/Icons/icon_star"));
    EXPECT_TRUE(Platform::FileSystem::Exists(Platform::Paths::TemporaryCachePath() + "/sharetmp.png"));
    EXPECT_NE(Platform::Toast::Current(), nullptr);
}

TEST_F(SNativeMobileServicesTest, ScreenshotIsWrittenAndShared) {
    StartSdk();
    std::string path;
    Native().OnTakeScreenshot([&path](const std::string& written) { path = written; });
    EXPECT_TRUE(path.empty()); // at the end of the frame
    // The callback writes to the local `path`, so the frame that delivers it must run inside this
    // test.
    Step();
    EXPECT_EQ(path, Platform::Paths::TemporaryCachePath() + "/screenshot.png");
    EXPECT_TRUE(Platform::Sprite::LoadFile(path));
    Native().ShareWithScreenshot();
    Step();
    EXPECT_EQ(Platform::ShareSheet::LastSharedText(),
              std::string("Share\nFour in a Row\nFour in a line wins!\n") + kStoreLink);
}

TEST_F(SNativeMobileServicesTest, ScreenshotCancelsOnlyAnEarlierScreenshotNotAPendingConnectivityCheck) {
    StartSdk();
    LocalServer server(LocalServer::Mode::Answer);
    Platform::StandInSettings::Set("connectivity.url", server.Url());
    int answers = 0;
    bool reachable = false;
    // Started before the screenshots, so it is pending when the second screenshot cancels the
    // first. Its single answer at the end shows that it was left alone.
    Native().OnCheckInternetConnection(
        [&](bool ok) {
            ++answers;
            reachable = ok;
        },
        3);
    int first = 0, second = 0;
    Native().OnTakeScreenshot([&first](const std::string&) { ++first; });
    // Asked for in the same frame as the first one, which is replaced: after the step the counts
    // are 0 and 1.
    Native().OnTakeScreenshot([&second](const std::string&) { ++second; });
    Step();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(FramesUntil([&] { return answers > 0; }, 5));
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(reachable);
}

TEST_F(SNativeMobileServicesTest, ConnectivityCheckGivesUpAfterThreeSecondsWhateverTheTimeout) {
    StartSdk();
    LocalServer server(LocalServer::Mode::Hang);
    Platform::StandInSettings::Set("connectivity.url", server.Url());
    int answers = 0;
    // Starts as true, so the false expected at the end can only have been written by the callback.
    bool reachable = true;
    Native().OnCheckInternetConnection(
        [&](bool ok) {
            ++answers;
            reachable = ok;
        },
        10);
    // Well before the 10 s asked for, the 3 s limit has answered.
    EXPECT_TRUE(FramesUntil([&] { return answers > 0; }, 7));
    EXPECT_FALSE(reachable);
}

TEST_F(SNativeMobileServicesTest, EmptyEmailBodyOpensTheMailAppWithAnEmptyText) {
    StartSdk();
    RecordingProgram mailer;
    Platform::StandInSettings::Set("mailer", mailer.script());
    Native().SendEmail("Feedback", "", "support@example.com");
    // The body key stays in the address with nothing after it.
    EXPECT_EQ(mailer.Arguments(), (std::vector<std::string>{"1", "mailto:support@example.com?subject=Feedback&body="}));
}

TEST_F(SNativeMobileServicesTest, MailFailureIsOnlyLogged) {
    StartSdk();
    // No such program exists, so starting the mailer fails; the call must swallow that and not
    // throw.
    Platform::StandInSettings::Set("mailer", "/nonexistent/mailer");
    EXPECT_NO_THROW(Native().SendEmail("Feedback", "Hello", "support@example.com"));
}

TEST_F(SNativeMobileServicesTest, AppThatIsNotInstalledIsNotStarted) {
    StartSdk();
    RecordingProgram launcher;
    Platform::StandInSettings::Set("launcher", launcher.script());
    // An unknown id, a path to an existing kind of program, a command line and an empty id must
    // all count as not installed.
    for (const char* id : {"org.example.NotInstalled", "/bin/sh", "sh -c id", ""}) {
        EXPECT_FALSE(Native().CheckAppInstallation(id)) << id;
        Native().OpenAnotherApp(id);
    }
    // The launcher's output file is looked for once, after all four ids, so a start by any of them
    // would show.
    EXPECT_FALSE(Platform::FileSystem::Exists(launcher.output()));
}

TEST_F(SNativeMobileServicesTest, FixedAnswers) {
    StartSdk();
    EXPECT_FALSE(Native().IsTablet());
    EXPECT_TRUE(Native().IsDoneMoreApp());
    EXPECT_TRUE(Native().IsEN());
    EXPECT_TRUE(Native().IsVertical());
}

} // namespace
