#include "platform/desktop/LinkOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/desktop/Toast.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/ScopedEnv.h"
#include "platform/storage/TempFolder.h"
#include "standins/services/StandInFixture.h"

using Platform::GameObject;
using Platform::LinkOpener;

TEST(LinkOpener, OnlyWebMailAndStoreAddressesReachTheDesktop) {
    struct Case {
        const char* url;
        const char* desktop;
    };
    const Case cases[] = {
        {"https://example.org/a?b=c", "https://example.org/a?b=c"},
        {"  http://example.org  ", "http://example.org"},
        {"HTTPS://EXAMPLE.ORG", "HTTPS://EXAMPLE.ORG"},
        {"mailto:someone@example.org", "mailto:someone@example.org"},
        {"market://details?id=com.example.game", "https://play.google.com/store/apps/details?id=com.example.game"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"/usr/bin/xterm", ""},
        {"--help", ""},
        {"https://example.org/\nsecond", ""},
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LinkOpener::DesktopAddress(c.url), c.desktop) << c.url;
}

TEST(LinkOpener, RefusedAddressesAreReportedAndNothingStarts) {
    std::vector<LinkOpener::Outcome> outcomes;
    const int id = LinkOpener::AddObserver([&](const std::string&, LinkOpener::Outcome o) { outcomes.push_back(o); });
    EXPECT_EQ(LinkOpener::Open("ftp://example.org"), LinkOpener::Outcome::Refused);
    LinkOpener::RemoveObserver(id);
    EXPECT_EQ(outcomes, (std::vector<LinkOpener::Outcome>{LinkOpener::Outcome::Refused}));
}

// The opener gets the address as one argument, untouched by any shell.
TEST(LinkOpener, TheOpenerGetsTheAddressAsOneArgument) {
    TempFolder folder;
    const std::string record = folder / "args.txt";
    const std::string script = folder / "opener.sh";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << record << ".part\" && mv \"" << record
                          << ".part\" \"" << record << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    ScopedEnv opener("FOURINROW_LINK_OPENER", script.c_str());
    LinkOpener::SetLaunchPrograms(true);
    const std::string url = "https://example.org/a b;$(touch " + folder.Path() + "/pwned)&x='y'";
    EXPECT_EQ(LinkOpener::Open(url), LinkOpener::Outcome::Opened);
    for (int i = 0; i < 500 && !Platform::FileSystem::Exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Platform::FileSystem::ReadAllText(record).value_or(""), "1|" + url);
    EXPECT_FALSE(Platform::FileSystem::Exists(folder / "pwned"));
}

TEST(LinkOpener, AMissingOpenerIsReportedAndTheCallerCarriesOn) {
    ScopedEnv opener("FOURINROW_LINK_OPENER", "/nonexistent/opener-program");
    LinkOpener::SetLaunchPrograms(true);
    EXPECT_EQ(LinkOpener::Open("https://example.org"), LinkOpener::Outcome::NoOpener);
    LinkOpener::SetLaunchPrograms(false);
    EXPECT_EQ(LinkOpener::Open("https://example.org"), LinkOpener::Outcome::Recorded);
    Platform::MainThreadDispatcher::Clear(); // its toast, for no screen
}

using LinkOpenerShown = StandInFixture;

// With no browser, xdg-open starts and ends in failure; without xdg-open nothing starts. Either
// way the player is told on screen and the log says why.
TEST_F(LinkOpenerShown, APageThatCannotBeOpenedShowsAToastAndALogLine) {
    struct Case {
        const char* opener;
        LinkOpener::Outcome atOnce;
        LinkOpener::Outcome later;
        const char* logged;
    };
    const Case cases[] = {
        {"false", LinkOpener::Outcome::Opened, LinkOpener::Outcome::Failed, "Could not open "},
        {"/nonexistent/opener-program", LinkOpener::Outcome::NoOpener, LinkOpener::Outcome::NoOpener, "Cannot open "},
    };
    const std::string page = "https://play.google.com/store/apps/details?id=com.example.game";
    Platform::MainThreadDispatcher::Install();
    for (const Case& c : cases) {
        Platform::MainThreadDispatcher::Clear();
        std::mutex lock;
        std::vector<std::string> lines;
        const int listener = Platform::Debug::AddListener([&](Platform::LogType, const std::string& line) {
            std::lock_guard guard(lock);
            lines.push_back(line);
        });
        std::vector<LinkOpener::Outcome> outcomes;
        const int observer =
            LinkOpener::AddObserver([&](const std::string&, LinkOpener::Outcome o) { outcomes.push_back(o); });
        ScopedEnv opener("FOURINROW_LINK_OPENER", c.opener);
        LinkOpener::SetLaunchPrograms(true);
        EXPECT_EQ(LinkOpener::Open("market://details?id=com.example.game"), c.atOnce) << c.opener;
        // The opener's exit is waited for on a thread of its own; the toast follows on a frame.
        for (int i = 0; i < 6000 && !Platform::Toast::Current(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        LinkOpener::SetLaunchPrograms(false);
        LinkOpener::RemoveObserver(observer);
        Platform::Debug::RemoveListener(listener);
        Platform::Toast* toast = Platform::Toast::Current();
        ASSERT_NE(toast, nullptr) << c.opener;
        EXPECT_EQ(toast->Title(), "The page could not be opened");
        EXPECT_EQ(toast->Detail(), "Nothing on this computer could open play.google.com.");
        EXPECT_EQ(outcomes.back(), c.later) << c.opener;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind(std::string(c.logged) + page, 0) == 0;
        })) << c.opener;
        GameObject::DestroyImmediate(&toast->gameObject());
    }
}
