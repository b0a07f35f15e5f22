#include "app/Options.h"

#include <charconv>

#include "platform/core/EscapeControl.h"

namespace {

// Splits at the first 'x' and needs a complete number on each side: "540x960" gives 540 and 960,
// while "540x960x2" fails because "960x2" is not read to its end. A false return may still have
// changed the outputs: "100x10" stores both numbers before 10 is found too small.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto parse = [](const char* begin, const char* end, int& out) {
        auto [ptr, ec] = std::from_chars(begin, end, out);
        // The first two tests reject an empty half, an overflow and trailing characters; the range
        // then rejects zero and negative numbers, which from_chars reads for an int.
        return ec == std::errc() && ptr == end && out >= 64 && out <= 8192;
    };
    return parse(text.data(), text.data() + x, width) && parse(text.data() + x + 1, text.data() + text.size(), height);
}

} // namespace

const char* UsageText() {
    return "usage: fourinrow [--headless] [--demo] [--developer] [--script FILE] [--seed N] [--data-dir DIR]\n"
           "                 [--cache-dir DIR] [--assets DIR] [--size WxH] [--download-origin URL]\n"
           "       fourinrow analyse [--first 1|2] MOVES\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                parsed.error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // A path option given as "" would fall back to a default (the user's real data folder for
        // --data-dir), so an empty value is refused rather than read as "not given".
        auto path = [&](std::string& out) {
            if (!value(out)) return false;
            if (out.empty()) {
                parsed.error = arg + " needs a path, not an empty value";
                return false;
            }
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--demo") {
            o.demo = true;
        } else if (arg == "--developer") {
            o.developer = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--script") {
            if (!path(o.script)) break;
        } else if (arg == "--data-dir") {
            if (!path(o.dataDir)) break;
        } else if (arg == "--cache-dir") {
            if (!path(o.cacheDir)) break;
        } else if (arg == "--assets") {
            if (!path(o.assetsDir)) break;
        } else if (arg == "--download-origin") {
            if (!value(o.downloadOrigin)) break;
            if (!o.downloadOrigin.starts_with("http://") && !o.downloadOrigin.starts_with("https://")) {
                parsed.error = "--download-origin takes an http:// or https:// address, such as http://127.0.0.1:8080";
                break;
            }
        } else if (arg == "--seed") {
            if (!value(text)) break;
            std::uint64_t seed = 0;
            auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (ec != std::errc() || ptr != text.data() + text.size()) {
                parsed.error = "--seed takes a whole number, not '" + Platform::EscapeControl(text) + "'";
                break;
            }
            o.seed = seed;
        } else if (arg == "--size") {
            if (!value(text)) break;
            if (!ParseSize(text, o.width, o.height)) {
                parsed.error = "--size takes WIDTHxHEIGHT in pixels (64 to 8192), not '" + Platform::EscapeControl(text) + "'";
                break;
            }
        } else {
            parsed.error = "unknown option '" + Platform::EscapeControl(arg) + "'";
            break;
        }
    }
    return parsed;
}
