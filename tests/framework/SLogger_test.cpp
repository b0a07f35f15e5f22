/*
 * Checks how a log call becomes decorated text, which severity the platform log receives for it,
 * and what subscribers are told. The fixture turns the platform's own output off and adds a
 * listener that copies incoming lines into a mutex-guarded list, so a test logs first and then
 * compares a snapshot of that list. Subscribers form a second path that receives the channel, the
 * priority and the decorated text. They outlive a single call, so a test either unsubscribes its
 * token itself or leaves it in tokens for TearDown. Formatting is checked directly on its return
 * value, and the channel mask by reading it from the instance.
 */
#include "framework/SLogger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Debug.h"

namespace {

using InHouseSDK::SLogger;
using Channel = SLogger::Channel;
using Priority = SLogger::Priority;
using Platform::LogType;

struct Line {
    LogType type;
    std::string text;
    // Member-wise equality on severity and text lets the tests compare a whole vector of lines at
    // once, which also fixes their order and number.
    bool operator==(const Line&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Line. Failures then show the severity's number and the text instead of raw bytes.
void PrintTo(const Line& line, std::ostream* out) { *out << static_cast<int>(line.type) << ": " << line.text; }

// Captures what reaches the platform's debug log, with stderr output off.
class SLoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old setting is read before it is changed, so that TearDown can put back whatever was
        // in force.
        wasEnabled = Platform::Debug::IsEnabled();
        Platform::Debug::SetEnabled(false);
        // The listener captures this fixture, so it must be removed before the fixture is
        // destroyed.
        listenerId = Platform::Debug::AddListener([this](LogType type, const std::string& text) {
            // The threaded test logs from several threads at once, so lines may arrive here
            // concurrently.
            std::lock_guard lock(mutex);
            lines.push_back({type, text});
        });
    }
    void TearDown() override {
        Platform::Debug::RemoveListener(listenerId);
        Platform::Debug::SetEnabled(wasEnabled);
        // A token that was already unsubscribed only yields false here, and the result is ignored.
        for (SLogger::OnLogToken token : tokens) SLogger::UnsubscribeOnLog(token);
    }

    // Returns a copy made under the lock, so a caller can compare it or keep it while later log
    // calls add to the original.
    std::vector<Line> Lines() {
        std::lock_guard lock(mutex);
        return lines;
    }

    // Callbacks listed here refer to locals of the test body, so nothing may log between the end
    // of the body and the loop in TearDown.
    std::vector<SLogger::OnLogToken> tokens;

private:
    std::mutex mutex;
    std::vector<Line> lines;
    int listenerId = 0;
    bool wasEnabled = true;
};

// Builds the expected text. One space sits inside the bold channel tag after the closing bracket,
// and a second one separates that tag from the coloured message; both are part of the exact
// comparison.
std::string Coloured(const std::string& channelColour, const std::string& channel, const std::string& priorityColour,
                     const std::string& message) {
    return "<b><color=" + channelColour + ">[" + channel + "] </color></b> <color=" + priorityColour + ">" + message +
           "</color>";
}

struct SeverityCase {
    Channel channel;
    Priority priority;
    Line expected;
};

TEST_F(SLoggerTest, EachPriorityIsDecoratedAndWrittenAtItsSeverity) {
    // Error and FatalError both arrive as LogType::Error, so the text alone tells them apart: the
    // fatal rows hold just the bracketed channel, a space and the message.
    const SeverityCase cases[] = {
        {Channel::InHouseSDK, Priority::Info, {LogType::Log, Coloured("green", "InHouseSDK", "black", "x")}},
        {Channel::Other, Priority::Warning, {LogType::Warning, Coloured("lightblue", "Other", "orange", "x")}},
        {Channel::InHouseSDK, Priority::Error, {LogType::Error, Coloured("green", "InHouseSDK", "red", "x")}},
        // A fatal error carries no colour markup.
        {Channel::InHouseSDK, Priority::FatalError, {LogType::Error, "[InHouseSDK] x"}},
        {Channel::Other, Priority::FatalError, {LogType::Error, "[Other] x"}},
    };
    for (const SeverityCase& c : cases) {
        // The captured list keeps growing through the loop, so a row checks that exactly one line
        // was added and then looks at the last one.
        const std::size_t before = Lines().size();
        SLogger::Log(c.channel, c.priority, "x");
        const std::vector<Line> lines = Lines();
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(lines.back(), c.expected);
    }
}

TEST_F(SLoggerTest, MessageOnlyOverloadIsInfoOnTheSdkChannel) {
    SLogger::Log("hello");
    EXPECT_EQ(Lines(), (std::vector<Line>{{LogType::Log, Coloured("green", "InHouseSDK", "black", "hello")}}));
}

TEST_F(SLoggerTest, UnknownChannelReportsTheMissingColourFirstThenLogsInBlack) {
    // A value without a name is shown as its number, so 3 becomes the channel text and black its
    // colour. The failed colour lookup is itself written as an error, ahead of the message.
    SLogger::Log(static_cast<Channel>(3), Priority::Info, "x");
    EXPECT_EQ(Lines(), (std::vector<Line>{
                           {LogType::Error, "Please add colour for channel 3"},
                           {LogType::Log, Coloured("black", "3", "black", "x")},
                       }));
}

TEST_F(SLoggerTest, PriorityOutsideTheEnumerationReachesSubscribersOnly) {
    std::vector<std::string> received;
    tokens.push_back(
        SLogger::SubscribeOnLog([&](Channel, Priority, const std::string& text) { received.push_back(text); }));
    // Priority 9 matches no platform severity, so no line is written there. The text is still
    // decorated, with black as the priority colour, and still broadcast.
    SLogger::Log(Channel::Other, static_cast<Priority>(9), "x");
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(received, std::vector<std::string>{Coloured("lightblue", "Other", "black", "x")});
}

TEST_F(SLoggerTest, ChannelOnlyOverloadAndAssertProduceNothing) {
    int calls = 0;
    tokens.push_back(SLogger::SubscribeOnLog([&](Channel, Priority, const std::string&) { ++calls; }));
    // With nothing after the text, a call that gives a channel but no priority is silent. The same
    // call with format arguments does write, as the formatted overload test shows.
    SLogger::Log(Channel::InHouseSDK, "[Singleton] Using instance already created: X");
    // A failed condition is as silent as a true one: no line, no callback and no exception.
    SLogger::Assert(false, "broken");
    SLogger::Assert(true, "fine");
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(calls, 0);
}

TEST_F(SLoggerTest, FormattedOverloadsFillPlaceholdersWithAnyStreamableArgument) {
    // Without a priority this form logs as Info, hence LogType::Log and black. The long is
    // inserted as plain digits, with no grouping.
    SLogger::Log(Channel::Other, "App open ad paid {0} {1}.", 1250000L, std::string("USD"));
    // Placeholders pick arguments by index, not by position in the text, so {1} takes true and {0}
    // takes 2.5. The bool is spelled as a word.
    SLogger::Log(Channel::InHouseSDK, Priority::Warning, "{1} then {0}", 2.5, true);
    EXPECT_EQ(Lines(), (std::vector<Line>{
                           {LogType::Log, Coloured("lightblue", "Other", "black", "App open ad paid 1250000 USD.")},
                           {LogType::Warning, Coloured("green", "InHouseSDK", "orange", "true then 2.5")},
                       }));
}

struct FormatCase {
    const char* format;
    const char* expected;
};

TEST(SLoggerFormat, CompositeFormattingRules) {
    // Rows are formatted with "a" as argument 0 and 7 as argument 1. In the triple-brace row the
    // outer pairs collapse to single braces around the 7. Width 3 pads on the left and -3 on the
    // right, while a width of 1 does not cut or pad the 7. The D4 specifier is accepted but has no
    // effect, so no zeros are added.
    const FormatCase cases[] = {
        {"{0}-{1}-{0}", "a-7-a"},
        {"{{0}} {{{1}}}", "{0} {7}"},
        {"[{0,3}] [{0,-3}] [{1,1}]", "[  a] [a  ] [7]"},
        {"{1:D4}", "7"},
        // Missing arguments and malformed placeholders are kept as written.
        {"{2} {x} {-1} {} {0,} {0", "{2} {x} {-1} {} {0,} {0"},
        {"lone } brace", "lone } brace"},
        {"no placeholders", "no placeholders"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(SLogger::Format(c.format, "a", 7), c.expected) << c.format;
    }
    // A channel argument prints its name if it has one and its number otherwise, so the second
    // becomes 5.
    EXPECT_EQ(SLogger::Format("{0} {1} {2}", Channel::Other, static_cast<Channel>(5), false), "Other 5 false");
}

TEST_F(SLoggerTest, ChannelMaskOperationsWorkOnTheInstanceAndFilterNothing) {
    // Drops an instance left by an earlier test, whose mask would otherwise be the starting point
    // here.
    SLogger::DestroyInstance();
    // Fetches the instance on every call, which also creates it on the first one after the destroy
    // above.
    const auto mask = [] { return SLogger::Instance().m_Channels.load(); };
    EXPECT_EQ(mask(), static_cast<Channel>(0)); // made without Init

    SLogger::AddChannel(Channel::Other);
    EXPECT_EQ(mask(), Channel::Other);
    // Toggling flips both bits: Other was set and goes out, InHouseSDK was clear and comes in.
    SLogger::ToggleChannel(Channel::InHouseSDK | Channel::Other);
    EXPECT_EQ(mask(), Channel::InHouseSDK);
    SLogger::ResetChannels();
    EXPECT_EQ(mask(), SLogger::kAllChannels);
    SLogger::RemoveChannel(Channel::InHouseSDK);
    // Removing InHouseSDK from the full mask clears only the lowest bit, 0xFFFFFFFF becoming
    // 0xFFFFFFFE.
    EXPECT_EQ(static_cast<std::uint32_t>(mask()), 0xFFFFFFFEu);
    SLogger::SetChannels(static_cast<Channel>(0));
    EXPECT_EQ(mask(), static_cast<Channel>(0));
    SLogger::Instance().Init();
    EXPECT_EQ(mask(), SLogger::kAllChannels);

    // With the mask at zero a channel still counts as active, even the unnamed value 64, and a
    // message is still written. The mask is stored state that logging does not consult.
    SLogger::SetChannels(static_cast<Channel>(0));
    EXPECT_TRUE(SLogger::IsChannelActive(Channel::InHouseSDK));
    EXPECT_TRUE(SLogger::IsChannelActive(static_cast<Channel>(64)));
    SLogger::Log("still written");
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(SLoggerTest, SubscribersGetTheDecoratedTextUntilUnsubscribed) {
    struct Received {
        Channel channel;
        Priority priority;
        std::string text;
    };
    std::vector<Received> received;
    const SLogger::OnLogToken token =
        SLogger::SubscribeOnLog([&](Channel channel, Priority priority, const std::string& text) {
            received.push_back({channel, priority, text});
        });
    EXPECT_TRUE(SLogger::HasOnLogSubscribers());

    SLogger::Log(Channel::InHouseSDK, Priority::FatalError, "boom");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].channel, Channel::InHouseSDK);
    EXPECT_EQ(received[0].priority, Priority::FatalError);
    // Subscribers get the same text as the platform log, so a fatal message has no colour markup
    // here either.
    EXPECT_EQ(received[0].text, "[InHouseSDK] boom");

    EXPECT_TRUE(SLogger::UnsubscribeOnLog(token));
    // A token is good for one removal; the second attempt finds nothing and says so.
    EXPECT_FALSE(SLogger::UnsubscribeOnLog(token));
    SLogger::Log("after");
    EXPECT_EQ(received.size(), 1u);
    EXPECT_FALSE(SLogger::HasOnLogSubscribers());
}

TEST_F(SLoggerTest, SubscriberMayUnsubscribeItselfWhileBeingCalled) {
    int firstCalls = 0;
    int secondCalls = 0;
    // Declared before the lambda because the callback reads it by reference. Nothing is logged
    // until the assignment is done, so the callback sees the real token.
    SLogger::OnLogToken first = 0;
    first = SLogger::SubscribeOnLog([&](Channel, Priority, const std::string&) {
        ++firstCalls;
        SLogger::UnsubscribeOnLog(first);
    });
    tokens.push_back(SLogger::SubscribeOnLog([&](Channel, Priority, const std::string&) { ++secondCalls; }));
    // This call reaches both subscribers although the first removes itself midway; the next call
    // reaches only the second. That gives counts of 1 and 2.
    SLogger::Log("one");
    SLogger::Log("two");
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 2); // the list being walked was not disturbed
}

// Every thread subscribes, logs its own messages and unsubscribes, over and over,
// while the others do the same. A lost update in the subscriber list would show up
// as a thread missing one of its own messages or as a subscriber left behind.
TEST_F(SLoggerTest, SubscribingFromSeveralThreadsWhileLoggingLosesNoUpdate) {
    constexpr int kThreads = 6;
    constexpr int kRounds = 150;
    // Holds the workers back until all of them exist, so that their rounds overlap.
    std::atomic<bool> go{false};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            // The closing bracket ends the tag, so [t1] would not match inside [t10] if the thread
            // count were raised.
            const std::string mine = "[t" + std::to_string(t) + "]";
            for (int round = 0; round < kRounds; ++round) {
                // Shared, not a local: a broadcast already running elsewhere may call
                // this subscriber once more after it has been removed.
                const auto seenCount = std::make_shared<std::atomic<int>>(0);
                const SLogger::OnLogToken token =
                    SLogger::SubscribeOnLog([seenCount, mine](Channel, Priority, const std::string& text) {
                        // Messages from the other threads arrive here too, so only those with this
                        // thread's own tag are counted.
                        if (text.find(mine) != std::string::npos) ++*seenCount;
                    });
                SLogger::Log(Channel::Other, "{0} {1}", mine, round);
                SLogger::Log(Channel::Other, Priority::Warning, "{0} again", mine);
                if (!SLogger::UnsubscribeOnLog(token)) ++failures;
                // Both log calls have returned by now and callbacks run within them, so the count
                // must be exactly 2.
                if (seenCount->load() != 2) ++failures;
            }
        });
    }
    go = true;
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(SLogger::HasOnLogSubscribers());
    // 6 threads times 150 rounds times 2 messages gives 1800 captured lines.
    EXPECT_EQ(Lines().size(), static_cast<std::size_t>(kThreads * kRounds * 2));
}

} // namespace
