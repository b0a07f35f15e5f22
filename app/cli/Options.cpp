#include "app/cli/Options.h"

#include <array>
#include <charconv>
#include <cstdlib>

#include "app/cli/CommandLine.h"
#include "app/cli/Version.h"
#include "platform/escape/EscapeControl.h"

namespace {

enum Id : std::size_t {
    HEADLESS,
    SCRIPT,
    SEED,
    DATA_DIR,
    CACHE_DIR,
    ASSETS,
    SIZE,
    DOWNLOAD_ORIGIN,
    DEMO,
    DEVELOPER,
    HELP,
    VERSION
};

constexpr std::array<CommandLine::Option, 12> kOptions = {{
    {"headless", 0, nullptr, "run without a window, drawing offscreen (tests, automation)"},
    {"script", 0, "FILE", "drive the game with FILE, a command a line: wait, tap, shot, dump..."},
    {"seed", 0, "N", "seed the random numbers, so that a run plays the same way again"},
    {"data-dir", 0, "DIR", "keep this run's progress, settings and logs in DIR"},
    {"cache-dir", 0, "DIR", "keep this run's cached files (shared pictures) in DIR"},
    {"assets", 0, "DIR", "read the game's assets from DIR"},
    {"size", 0, "WxH", "window or offscreen size in pixels, 64 to 8192 each (540x960)"},
    {"download-origin", 0, "URL", "send every SDK download to this http:// or https:// server"},
    {"demo", 0, nullptr, "open the widget demo screen instead of the game"},
    {"developer", 0, nullptr, "carry the developer console (hold the bottom-left corner 5 s)"},
    {"help", 'h', nullptr, "print this help and exit"},
    {"version", 0, nullptr, "print the version and exit"},
}};

struct Variable {
    const char* name;
    const char* help;
};

// Every variable the game reads; the option of the same purpose wins over its variable.
constexpr Variable kVariables[] = {
    {"FOURINROW_DATA_DIR", "the data folder, as --data-dir"},
    {"FOURINROW_CACHE_DIR", "the cache folder, as --cache-dir"},
    {"FOURINROW_ASSETS", "the assets folder, as --assets"},
    {"FOURINROW_DOWNLOAD_ORIGIN", "the download server, as --download-origin"},
    {"FOURINROW_ADS_SETTINGS", "the stand-in ads settings file (SETTINGS/ads-settings.json)"},
    {"FOURINROW_ADS", "stand-in ads settings as JSON, over the file, for one run"},
    {"FOURINROW_ANALYTICS_FAIL", "1: the analytics service's start-up check fails"},
    {"FOURINROW_ANALYTICS_DELAY_MS", "how long the analytics check takes, in ms (150)"},
    {"FOURINROW_NOTIFICATION_PERMISSION", "deny: the notification permission is refused"},
    {"FOURINROW_STANDIN", "stand-in services' failures and programs: key=value,..."},
    {"FOURINROW_LINK_OPENER", "the program that opens links, instead of xdg-open"},
    {"FOURINROW_PREFS_TRACE", "append each preference save to this file, as JSON lines"},
    {"FIAR_FIRST_FRAME_REPORT", "launch time in us since 1970: report the first frame, exit"},
    {"XDG_DATA_HOME", "data in its fourinrow folder (~/.local/share/fourinrow)"},
    {"XDG_CONFIG_HOME", "settings in its fourinrow folder (~/.config/fourinrow)"},
    {"XDG_STATE_HOME", "logs in its fourinrow folder (~/.local/state/fourinrow)"},
    {"XDG_CACHE_HOME", "cache in its fourinrow folder (~/.cache/fourinrow)"},
    {"LC_ALL, LC_MESSAGES, LANG", "the language reported to analytics, first one set"},
    {"SDL_VIDEODRIVER", "dummy: no window system (with --headless, none is needed)"},
};

bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto parse = [](const char* begin, const char* end, int& out) {
        auto [ptr, ec] = std::from_chars(begin, end, out);
        return ec == std::errc() && ptr == end && out >= 64 && out <= 8192;
    };
    return parse(text.data(), text.data() + x, width) && parse(text.data() + x + 1, text.data() + text.size(), height);
}

// "" when `value` names a download server, else why not (`name` is the option or the variable).
std::string OriginProblem(const std::string& name, const std::string& value) {
    const std::size_t scheme = value.starts_with("http://") ? 7 : value.starts_with("https://") ? 8 : 0;
    // A host, and nothing after the path a download's own path could follow.
    const bool usable = scheme > 0 && scheme < value.size() && value[scheme] != '/' &&
                        value.find_first_of("?# ", scheme) == std::string::npos;
    if (usable) return "";
    return name + " takes an http:// or https:// address, such as http://127.0.0.1:8080";
}

// Reads one option's value into `o`; "" when it is usable, else why not.
std::string Apply(Options& o, Id id, const std::string& value) {
    const std::string name = CommandLine::Display(kOptions[id]);
    // A path option given as "" would fall back to a default (the user's real data folder for
    // --data-dir), so an empty value is refused rather than read as "not given".
    auto path = [&](std::string& out) -> std::string {
        if (value.empty()) return name + " needs a path, not an empty value";
        out = value;
        return "";
    };
    switch (id) {
    case HEADLESS: o.headless = true; return "";
    case DEMO: o.demo = true; return "";
    case DEVELOPER: o.developer = true; return "";
    case HELP: o.help = true; return "";
    case VERSION: o.version = true; return "";
    case SCRIPT: return path(o.script);
    case DATA_DIR: return path(o.dataDir);
    case CACHE_DIR: return path(o.cacheDir);
    case ASSETS: return path(o.assetsDir);
    case DOWNLOAD_ORIGIN:
        if (std::string problem = OriginProblem(name, value); !problem.empty()) return problem;
        o.downloadOrigin = value;
        return "";
    case SEED: {
        std::uint64_t seed = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
        if (value.empty() || ec != std::errc() || ptr != value.data() + value.size())
            return name + " takes a whole number, not '" + Platform::EscapeControl(value) + "'";
        o.seed = seed;
        return "";
    }
    case SIZE:
        if (!ParseSize(value, o.width, o.height))
            return name + " takes WIDTHxHEIGHT in pixels (64 to 8192), not '" + Platform::EscapeControl(value) + "'";
        return "";
    }
    return "";
}

} // namespace

const char* UsageText() {
    return "usage: fourinrow [OPTION]...\n"
           "       fourinrow analyse [--exact] [--first 1|2] MOVES\n";
}

std::string HelpText() {
    std::string text = std::string("Four in a Row ") + FourInRowVersion() +
                       ": four in a line wins, against the computer or a friend.\n\n" + UsageText() + "\nOptions:\n" +
                       CommandLine::Describe(kOptions) + "\nEnvironment:\n";
    std::size_t width = 0;
    for (const Variable& v : kVariables) width = std::max(width, std::string_view(v.name).size());
    for (const Variable& v : kVariables)
        text +=
            std::string("  ") + v.name + std::string(width - std::string_view(v.name).size() + 2, ' ') + v.help + "\n";
    text +=
        "\nWith --data-dir or FOURINROW_DATA_DIR, settings and logs stay in that folder too.\n"
        "SETTINGS is that folder, else $XDG_CONFIG_HOME/fourinrow; fourinrow analyse --help\n"
        "describes the analyse command.\n";
    return text;
}

std::string VersionText() { return std::string("fourinrow ") + FourInRowVersion() + "\n"; }

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    CommandLine::Parsed line = CommandLine::Parse(kOptions, args);
    if (!line.error.empty()) {
        parsed.error = std::move(line.error);
        return parsed;
    }
    for (const CommandLine::Given& given : line.options) {
        parsed.error = Apply(parsed.options, static_cast<Id>(given.option), given.value);
        if (!parsed.error.empty()) return parsed;
    }
    if (!line.operands.empty()) {
        // "analyse" is a sub-command only as the first word.
        parsed.error = "unexpected argument '" + Platform::EscapeControl(line.operands.front()) + "'";
        return parsed;
    }
    // The variable stands for the option and is checked as it is; the option wins over it.
    if (const char* origin = std::getenv("FOURINROW_DOWNLOAD_ORIGIN");
        origin && *origin && parsed.options.downloadOrigin.empty()) {
        parsed.error = OriginProblem("FOURINROW_DOWNLOAD_ORIGIN", origin);
        if (parsed.error.empty()) parsed.options.downloadOrigin = origin;
    }
    return parsed;
}
