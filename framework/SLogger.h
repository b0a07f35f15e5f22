#pragma once
// The SDK's message logger.
//
// Every Log overload that writes anything ends in FinalLog: the message is decorated
// with its channel and priority (coloured markup, except for FatalError), written to
// the platform's debug log at the matching severity, then handed to every OnLog
// subscriber with the decorated text. The channel mask is kept for callers that set
// it, but no message is filtered by it.
//
// Threads: Log and the OnLog subscription calls may come from any thread (the ad
// network calls back on its own threads). Subscribing swaps the whole subscriber
// list under a short lock, so a running broadcast keeps the list it read.
// Subscribers run on the logging thread; an exception from one reaches the caller
// of Log and the later subscribers miss that message.
//
// It lives in framework/ rather than sdk/core because the scene singleton base,
// which sits below the SDK, logs through it.
//
// Sections: channel and priority types; Log overloads; channel mask; OnLog; the
// composite formatter; decoration.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/SSingletonBasic.h"

namespace InHouseSDK {

class SLogger : public SSingletonBasic<SLogger> {
public:
    // Flag enumeration: values may be or-ed into a mask.
    enum class Channel : std::uint32_t { InHouseSDK = 1, Other = 2 };
    enum class Priority : std::int32_t { Info = 0, Warning = 1, Error = 2, FatalError = 3 };

    static constexpr Channel kAllChannels = static_cast<Channel>(0xFFFFFFFFu);

    using OnLogFunc = std::function<void(Channel, Priority, const std::string&)>;
    // Handed out by SubscribeOnLog; never 0, never reused within a run.
    using OnLogToken = std::uint64_t;

    // The active channels. Atomic because mask operations reach the shared instance
    // from whichever thread calls them. A fresh instance holds 0 until Init,
    // ResetChannels or SetChannels.
    std::atomic<Channel> m_Channels{static_cast<Channel>(0)};

    // Sets the mask to every channel.
    void Init() override;

    // --- Log overloads ---
    // Info on the InHouseSDK channel.
    static void Log(const std::string& message);
    static void Log(Channel logChannel, Priority priority, const std::string& message);
    // The channel-only form is deliberately silent: callers use it for notices that
    // must not reach the log.
    static void Log(Channel logChannel, const std::string& message);

    // Composite formatting: "{n}" becomes the text of argument n (see Format).
    template <class Arg, class... Args>
    static void Log(Channel logChannel, const std::string& message, const Arg& arg, const Args&... args) {
        FinalLog(logChannel, Priority::Info, Format(message, arg, args...));
    }
    template <class Arg, class... Args>
    static void Log(Channel logChannel, Priority priority, const std::string& message, const Arg& arg,
                    const Args&... args) {
        FinalLog(logChannel, priority, Format(message, arg, args...));
    }

    // Does nothing, whatever the condition: asserts are compiled out of the SDK's logging.
    static void Assert(bool condition, const std::string& message);

    // --- Channel mask (on the singleton instance, made on first use) ---
    static void ResetChannels();
    static void AddChannel(Channel channelToAdd);
    static void RemoveChannel(Channel channelToRemove);
    static void ToggleChannel(Channel channelToToggle);
    static void SetChannels(Channel channelsToSet);
    // True for every channel: the mask does not filter.
    static bool IsChannelActive(Channel channelToCheck);

    // --- OnLog ---
    static OnLogToken SubscribeOnLog(OnLogFunc subscriber);
    // Returns whether the token was subscribed. A broadcast already running on
    // another thread may still call the removed subscriber once.
    static bool UnsubscribeOnLog(OnLogToken token);
    static bool HasOnLogSubscribers();

    // --- Composite formatting ---
    // "{n}" is replaced by the text of argument n (streamed with operator<<; bools
    // read "true"/"false"); "{{" and "}}" stand for single braces; "{n,w}" pads to
    // width w (right-aligned, or left-aligned when w is negative); a ":format" part
    // is accepted and ignored. A placeholder that is malformed or names a missing
    // argument is copied as it stands, so a wrong format never loses the message.
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        const std::vector<std::string> texts{ToText(args)...};
        return FormatTexts(format, texts);
    }
    static std::string FormatTexts(std::string_view format, const std::vector<std::string>& args);

    // --- Decoration ---
    static void FinalLog(Channel logChannel, Priority priority, const std::string& message);
    // (The name keeps the SDK's historic spelling.)
    static std::string ContructFinalString(Channel logChannel, Priority priority, const std::string& message,
                                           bool shouldColour);
    // The member name ("InHouseSDK", "Other"), or the number for any other value.
    static std::string ChannelName(Channel channel);

private:
    friend class SSingletonBasic<SLogger>;
    SLogger() = default;

    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "true" : "false";
        } else if constexpr (std::is_same_v<T, Channel>) {
            return ChannelName(value);
        } else if constexpr (requires(std::ostream & out) { out << value; }) {
            std::ostringstream out;
            out << value;
            return out.str();
        } else {
            static_assert(std::is_enum_v<T>, "a log argument must be streamable with operator<<");
            return std::to_string(static_cast<std::underlying_type_t<T>>(value));
        }
    }
};

constexpr SLogger::Channel operator|(SLogger::Channel a, SLogger::Channel b) {
    return static_cast<SLogger::Channel>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr SLogger::Channel operator&(SLogger::Channel a, SLogger::Channel b) {
    return static_cast<SLogger::Channel>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr SLogger::Channel operator^(SLogger::Channel a, SLogger::Channel b) {
    return static_cast<SLogger::Channel>(static_cast<std::uint32_t>(a) ^ static_cast<std::uint32_t>(b));
}
constexpr SLogger::Channel operator~(SLogger::Channel a) {
    return static_cast<SLogger::Channel>(~static_cast<std::uint32_t>(a));
}

} // namespace InHouseSDK
