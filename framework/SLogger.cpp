/*
 * Turns log requests into one line tagged with the channel name, writes it to the platform's debug
 * console and then hands the same text to the subscribers. The Log overloads that produce output
 * meet in FinalLog, which has ContructFinalString build the text before anything is written. The
 * subscriber list and token counter are shared by the whole process, while the channel mask
 * belongs to the singleton instance. Callers keep the token from SubscribeOnLog, since
 * UnsubscribeOnLog finds an entry by nothing else.
 */
#include "framework/SLogger.h"

#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/core/Debug.h"

namespace InHouseSDK {
namespace {

struct Subscriber {
    SLogger::OnLogToken token;
    SLogger::OnLogFunc func;
};
using SubscriberList = std::vector<Subscriber>;

// The subscribers, swapped as whole immutable lists: a reader holds the lock only to copy the
// pointer and calls the subscribers without it. (A lock, not std::atomic<std::shared_ptr>:
// GCC 12's atomic load releases its internal lock with relaxed order, which leaves its read
// of the pointer unordered with the next swap, a data race the thread sanitizer reports.)
class SubscriberSlot {
public:
    std::shared_ptr<const SubscriberList> Load() const {
        std::lock_guard lock(mutex);
        // The returned pointer keeps its list alive, so a walk already under way is untouched by a
        // later Replace.
        return list;
    }
    // Replaces the list with edit(current) in one step.
    template <class Edit>
    void Replace(Edit edit) {
        // Held while edit runs, so two simultaneous changes cannot both start from the same list
        // and lose one. The mutex is not recursive: edit must not call Load or Replace on this
        // slot. If edit throws, the old list stays in place.
        std::lock_guard lock(mutex);
        list = std::make_shared<const SubscriberList>(edit(*list));
    }

private:
    mutable std::mutex mutex;
    std::shared_ptr<const SubscriberList> list = std::make_shared<const SubscriberList>(); // never null
};

SubscriberSlot& Subscribers() {
    // A function-local static, so code that logs during static initialisation still finds a
    // constructed slot.
    static SubscriberSlot slot;
    return slot;
}

std::atomic<SLogger::OnLogToken> nextToken{1};

// Built on first use and only read afterwards, so lookups from any thread need no lock.
const std::map<SLogger::Channel, std::string>& ChannelToColour() {
    static const std::map<SLogger::Channel, std::string> table{
        {SLogger::Channel::InHouseSDK, "green"},
        {SLogger::Channel::Other, "lightblue"},
    };
    return table;
}

const std::map<SLogger::Priority, std::string>& PriorityToColour() {
    static const std::map<SLogger::Priority, std::string> table{
        {SLogger::Priority::Info, "black"},
        {SLogger::Priority::Warning, "orange"},
        {SLogger::Priority::Error, "red"},
        {SLogger::Priority::FatalError, "red"},
    };
    return table;
}

template <class Edit>
void ReplaceSubscribers(Edit edit) {
    Subscribers().Replace(edit);
}

void UpdateMask(std::atomic<SLogger::Channel>& mask, SLogger::Channel (*op)(SLogger::Channel, SLogger::Channel),
                SLogger::Channel operand) {
    SLogger::Channel current = mask.load();
    // A failed exchange reloads current, and op is applied again to the fresh value, so another
    // thread's change to the mask is kept. Since op may run several times, it must have no side
    // effects.
    while (!mask.compare_exchange_weak(current, op(current, operand))) {
    }
}

// Parses "index[,alignment][:format]" of a placeholder; false when malformed.
bool ParsePlaceholder(std::string_view body, std::size_t& index, int& width) {
    // For "0,-8:F2" this yields index 0 and width -8 and stops at the colon; the text after it is
    // accepted but not applied. from_chars skips no blanks, so " 0" and "0, 5" are malformed, as
    // is a number too large for its type.
    const char* const end = body.data() + body.size();
    auto [afterIndex, indexError] = std::from_chars(body.data(), end, index);
    if (indexError != std::errc{} || afterIndex == body.data()) return false;
    width = 0;
    const char* rest = afterIndex;
    if (rest != end && *rest == ',') {
        auto [afterWidth, widthError] = std::from_chars(rest + 1, end, width);
        if (widthError != std::errc{} || afterWidth == rest + 1) return false;
        rest = afterWidth;
    }
    return rest == end || *rest == ':';
}

void AppendPadded(std::string& out, const std::string& text, int width) {
    // Positive width pads on the left, negative on the right: "abc" with -6 becomes "abc" and
    // three spaces. Text longer than the width is never cut. Sizes count bytes, not visible
    // characters.
    const std::size_t target = static_cast<std::size_t>(width < 0 ? -static_cast<long>(width) : width);
    const std::size_t padding = target > text.size() ? target - text.size() : 0;
    if (width > 0) out.append(padding, ' ');
    out += text;
    if (width < 0) out.append(padding, ' ');
}

} // namespace

void SLogger::Init() {
    IsInited = true;
    m_Channels = kAllChannels;
}

void SLogger::Log(const std::string& message) { FinalLog(Channel::InHouseSDK, Priority::Info, message); }

void SLogger::Log(Channel logChannel, Priority priority, const std::string& message) {
    FinalLog(logChannel, priority, message);
}

void SLogger::Log(Channel, const std::string&) {}

void SLogger::Assert(bool, const std::string&) {}

void SLogger::ResetChannels() { Instance().m_Channels = kAllChannels; }

void SLogger::AddChannel(Channel channelToAdd) {
    UpdateMask(
        Instance().m_Channels, [](Channel a, Channel b) { return a | b; }, channelToAdd);
}

void SLogger::RemoveChannel(Channel channelToRemove) {
    // Clearing bits that are already clear changes nothing, so a repeated removal is harmless,
    // unlike ToggleChannel, where a second call undoes the first.
    UpdateMask(
        Instance().m_Channels, [](Channel a, Channel b) { return a & ~b; }, channelToRemove);
}

void SLogger::ToggleChannel(Channel channelToToggle) {
    UpdateMask(
        Instance().m_Channels, [](Channel a, Channel b) { return a ^ b; }, channelToToggle);
}

void SLogger::SetChannels(Channel channelsToSet) { Instance().m_Channels = channelsToSet; }

bool SLogger::IsChannelActive(Channel) { return true; }

SLogger::OnLogToken SLogger::SubscribeOnLog(OnLogFunc subscriber) {
    // Every call takes a new token, so a function subscribed twice is called twice per message and
    // needs both tokens to be removed.
    const OnLogToken token = nextToken.fetch_add(1);
    ReplaceSubscribers([&](const SubscriberList& current) {
        SubscriberList next = current;
        next.push_back({token, subscriber});
        return next;
    });
    return token;
}

// A thread in FinalLog that loaded the list earlier may still call the removed subscriber after
// this returns, so whatever the function uses must outlive such a call.
bool SLogger::UnsubscribeOnLog(OnLogToken token) {
    bool found = false;
    ReplaceSubscribers([&](const SubscriberList& current) {
        SubscriberList next;
        next.reserve(current.size());
        found = false;
        for (const Subscriber& entry : current) {
            if (entry.token == token)
                found = true;
            else
                next.push_back(entry);
        }
        return next;
    });
    return found;
}

bool SLogger::HasOnLogSubscribers() { return !Subscribers().Load()->empty(); }

std::string SLogger::FormatTexts(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            out += '}';
            i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // Takes the nearest closing brace, so placeholders do not nest. With the arguments "a" and
        // "7", "{0}:{1,3}" gives "a:  7".
        const std::size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            // An opening brace that is never closed ends the scan, and the rest of the format is
            // copied as it stands.
            out.append(format.substr(i));
            break;
        }
        std::size_t index = 0;
        int width = 0;
        if (ParsePlaceholder(format.substr(i + 1, close - i - 1), index, width) && index < args.size()) {
            // Argument text goes straight to the output and is not scanned again, so braces inside
            // a message are harmless.
            AppendPadded(out, args[index], width);
        } else {
            // A malformed placeholder or an index past the arguments stays visible: "{5}" with two
            // arguments prints "{5}".
            out.append(format.substr(i, close - i + 1));
        }
        i = close + 1;
    }
    return out;
}

void SLogger::FinalLog(Channel logChannel, Priority priority, const std::string& message) {
    // Fatal errors are built without colour markup; subscribers receive the markup of the other
    // priorities too.
    const std::string text = ContructFinalString(logChannel, priority, message, priority != Priority::FatalError);
    switch (priority) {
    case Priority::Info: Platform::Debug::Log(text); break;
    case Priority::Warning: Platform::Debug::LogWarning(text); break;
    case Priority::Error:
    case Priority::FatalError: Platform::Debug::LogError(text); break;
    }
    // The list as it is now; a subscriber added meanwhile sees the next message.
    const std::shared_ptr<const SubscriberList> subscribers = Subscribers().Load();
    // Runs on the logging thread, in subscription order and without the lock, so a subscriber may
    // subscribe or unsubscribe here. One that logs re-enters FinalLog and needs its own stop
    // condition.
    for (const Subscriber& entry : *subscribers) entry.func(logChannel, priority, text);
}

std::string SLogger::ContructFinalString(Channel logChannel, Priority priority, const std::string& message,
                                         bool shouldColour) {
    // A priority outside the enumeration gets the neutral colour instead of failing the lookup.
    const auto& priorities = PriorityToColour();
    const auto priorityIt = priorities.find(priority);
    const std::string priorityColour = priorityIt != priorities.end() ? priorityIt->second : "black";

    const auto& channels = ChannelToColour();
    const auto channelIt = channels.find(logChannel);
    std::string channelColour = "black";
    if (channelIt != channels.end()) {
        channelColour = channelIt->second;
    } else {
        // Goes directly to the console, so subscribers do not get this notice; the message itself
        // still follows, with a black tag.
        Platform::Debug::LogError(Format("Please add colour for channel {0}", logChannel));
    }

    const std::string name = ChannelName(logChannel);
    if (shouldColour) {
        return Format("<b><color={0}>[{1}] </color></b> <color={2}>{3}</color>", channelColour, name, priorityColour,
                      message);
    }
    return Format("[{0}] {1}", name, message);
}

std::string SLogger::ChannelName(Channel channel) {
    switch (channel) {
    case Channel::InHouseSDK: return "InHouseSDK";
    case Channel::Other: return "Other";
    }
    // A value equal to neither named channel is shown as its decimal number.
    return std::to_string(static_cast<std::uint32_t>(channel));
}

} // namespace InHouseSDK
