#pragma once
// Command-line options of the game's executable, read by the one parser (CommandLine) that
// the `analyse` command uses too.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool headless = false;
    std::string script; // automation script, headless or windowed
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string cacheDir;
    std::string assetsDir;
    std::string downloadOrigin; // the SDK's downloads go to this server instead (automation)
    int width = 540;
    int height = 960;
    bool demo = false;      // the widget demo screen instead of the game
    bool developer = false; // the developer console: hold the bottom-left corner for 5 s
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    Options options;
    std::string error; // one line; empty when the command line was understood
};

// `args` are the words after the program name.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

// The synopsis: what follows an error line.
const char* UsageText();
// --help: the synopsis, every option and every environment variable, one line each.
std::string HelpText();
// --version: "fourinrow 1.0.0".
std::string VersionText();
