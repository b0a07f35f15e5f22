#include "standins/android/AndroidActivity.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/desktop/DesktopEntries.h"
#include "platform/storage/ScopedEnv.h"
#include "platform/storage/TempFolder.h"
#include "standins/services/StandInSettings.h"
#include "support/RecordingProgram.h"

using namespace Platform;

namespace {

AndroidIntent MailIntent(const std::string& subject, const std::string& address, const std::string& body) {
    AndroidIntent intent(AndroidIntent::ACTION_SENDTO);
    intent.SetData(AndroidUri::Parse("mailto:"));
    intent.PutExtra(AndroidIntent::EXTRA_SUBJECT, subject);
    intent.PutExtra(AndroidIntent::EXTRA_EMAIL, std::vector<std::string>{address});
    intent.PutExtra(AndroidIntent::EXTRA_TEXT, body);
    return intent;
}

class AndroidActivityTest : public ::testing::Test {
protected:
    void TearDown() override { StandInSettings::ResetOverrides(); }
};

TEST_F(AndroidActivityTest, MailtoAddressIsPercentEncoded) {
    EXPECT_EQ(
        AndroidActivity::MailtoFor(MailIntent("Hi & bye?", "dev+fiar@example.com", "Line 1\nLine 2 ; $(rm -rf ~)")),
        "mailto:dev%2Bfiar@example.com?subject=Hi%20%26%20bye%3F&body=Line%201%0ALine%202%20%3B%20%24%28rm%20-rf%20~%29");
    // The empty body stays empty: the mail app opens without text.
    EXPECT_EQ(AndroidActivity::MailtoFor(MailIntent("Feedback", "a@b.c", "")), "mailto:a@b.c?subject=Feedback&body=");
}

TEST_F(AndroidActivityTest, MailOpensTheMailHandlerWithOneArgument) {
    RecordingProgram mailer;
    StandInSettings::Set("mailer", mailer.script());
    AndroidActivity::Current().StartActivity(MailIntent("It's \"great\"", "me@example.com", "`uname` | cat"));
    const auto args = mailer.Arguments();
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0], "1");
    EXPECT_EQ(args[1], "mailto:me@example.com?subject=It%27s%20%22great%22&body=%60uname%60%20%7C%20cat");
}

TEST_F(AndroidActivityTest, MissingMailHandlerThrowsLikeStartActivity) {
    StandInSettings::Set("mailer", "/nonexistent/fiar-mailer");
    EXPECT_THROW(AndroidActivity::Current().StartActivity(MailIntent("a", "b@c.d", "")), AndroidActivityError);
    EXPECT_THROW(AndroidActivity::Current().StartActivity(AndroidIntent("android.intent.action.VIEW")),
                 AndroidActivityError);
}

TEST_F(AndroidActivityTest, OnlyReverseDnsIdsCountAsApps) {
    struct Case {
        const char* id;
        bool valid;
    };
    for (const Case& c :
         {Case{"org.gnome.Calculator", true}, Case{"com.example.game_2", true}, Case{"calculator", false},
          Case{"", false}, Case{"../../bin/sh", false}, Case{"/usr/bin/xterm", false},
          Case{"org.example;rm -rf ~", false}, Case{"-e.x", false}, Case{"org..example", false},
          Case{"org.example.", false}, Case{"org.1example", false}, Case{"org example.app", false}}) {
        EXPECT_EQ(DesktopEntries::IsReverseDnsId(c.id), c.valid) << c.id;
    }
}

TEST_F(AndroidActivityTest, LaunchIntentExistsOnlyForInstalledEntriesAndStartsThroughTheLauncher) {
    TempFolder dataHome;
    std::filesystem::create_directories(dataHome / "applications");
    std::ofstream(dataHome / "applications/org.example.Game.desktop")
        << "[Desktop Entry]\nType=Application\nName=Game\nExec=game\n";
    std::ofstream(dataHome / "applications/org.example.Hidden.desktop")
        << "[Desktop Entry]\nType=Application\nHidden=true\n";
    ScopedEnv home("XDG_DATA_HOME", dataHome.Path());
    ScopedEnv dirs("XDG_DATA_DIRS", dataHome.Path() + "/nothing");
    RecordingProgram launcher;
    StandInSettings::Set("launcher", launcher.script());

    AndroidPackageManager& packages = AndroidActivity::Current().GetPackageManager();
    EXPECT_FALSE(packages.GetLaunchIntentForPackage("org.example.Missing").has_value());
    EXPECT_FALSE(packages.GetLaunchIntentForPackage("org.example.Hidden").has_value());
    EXPECT_FALSE(packages.GetLaunchIntentForPackage(dataHome / "applications/org.example.Game.desktop").has_value());
    auto intent = packages.GetLaunchIntentForPackage("org.example.Game");
    ASSERT_TRUE(intent.has_value());
    AndroidActivity::Current().StartActivity(*intent);
    EXPECT_EQ(launcher.Arguments(),
              (std::vector<std::string>{"1", dataHome.Path() + "/applications/org.example.Game.desktop"}));
}

} // namespace
