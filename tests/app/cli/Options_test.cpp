// The game's command line, read by the one parser the `analyse` command shares.
#include "app/cli/Options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What a command line sets, as one comparable line.
std::string Summary(const Options& o) {
    std::ostringstream s;
    s << (o.headless ? "headless " : "") << (o.demo ? "demo " : "") << (o.developer ? "developer " : "")
      << (o.help ? "help " : "") << (o.version ? "version " : "");
    if (!o.script.empty()) s << "script=" << o.script << ' ';
    if (o.seed) s << "seed=" << *o.seed << ' ';
    if (!o.dataDir.empty()) s << "data=" << o.dataDir << ' ';
    if (!o.cacheDir.empty()) s << "cache=" << o.cacheDir << ' ';
    if (!o.assetsDir.empty()) s << "assets=" << o.assetsDir << ' ';
    if (!o.downloadOrigin.empty()) s << "origin=" << o.downloadOrigin << ' ';
    if (o.width != 540 || o.height != 960) s << "size=" << o.width << 'x' << o.height << ' ';
    std::string text = s.str();
    if (!text.empty()) text.pop_back();
    return text;
}

TEST(Options, EachOptionTakesItsValueBothWays) {
    struct Case {
        std::vector<std::string> args;
        std::string summary;
    };
    const Case cases[] = {
        {{}, ""},
        {{"--headless", "--script", "s.txt"}, "headless script=s.txt"},
        {{"--script=s.txt", "--headless"}, "headless script=s.txt"},
        {{"--seed", "18446744073709551615"}, "seed=18446744073709551615"},
        {{"--seed=0"}, "seed=0"},
        {{"--data-dir", "/tmp/d", "--cache-dir=/tmp/c", "--assets", "a"}, "data=/tmp/d cache=/tmp/c assets=a"},
        {{"--data-dir=/tmp/with=sign"}, "data=/tmp/with=sign"},
        {{"--size", "64x8192"}, "size=64x8192"},
        {{"--size=1080x1920"}, "size=1080x1920"},
        {{"--download-origin=http://127.0.0.1:8080"}, "origin=http://127.0.0.1:8080"},
        {{"--demo", "--developer"}, "demo developer"},
        {{"-h"}, "help"},
        {{"--help"}, "help"},
        {{"--version"}, "version"},
        // A unique prefix stands for the option, as with every GNU program.
        {{"--head", "--see", "7"}, "headless seed=7"},
        // A value may start with a dash: it belongs to the option before it.
        {{"--script", "-odd-name.txt"}, "script=-odd-name.txt"},
        // The last of a repeated option wins.
        {{"--seed", "1", "--seed", "2"}, "seed=2"},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = ParseOptions(c.args);
        std::string shown;
        for (const std::string& a : c.args) shown += "[" + a + "]";
        EXPECT_EQ(parsed.error, "") << shown;
        EXPECT_EQ(Summary(parsed.options), c.summary) << shown;
    }
}

TEST(Options, BadCommandLinesAreRefusedWithOneLineNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--de"}, "ambiguous option '--de' (--demo, --developer)"},
        {{"--seed"}, "--seed needs a value"},
        {{"--headless", "--script"}, "--script needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--seed", "-1"}, "--seed takes a whole number, not '-1'"},
        {{"--seed="}, "--seed takes a whole number, not ''"},
        {{"--seed", "12abc"}, "--seed takes a whole number, not '12abc'"},
        {{"--seed", "18446744073709551616"}, "--seed takes a whole number, not '18446744073709551616'"},
        {{"--size", "63x100"}, "--size takes WIDTHxHEIGHT in pixels (64 to 8192), not '63x100'"},
        {{"--size=100"}, "--size takes WIDTHxHEIGHT in pixels (64 to 8192), not '100'"},
        {{"--data-dir="}, "--data-dir needs a path, not an empty value"},
        {{"--assets", ""}, "--assets needs a path, not an empty value"},
        {{"--download-origin", "ftp://x"},
         "--download-origin takes an http:// or https:// address, such as http://127.0.0.1:8080"},
        {{"--download-origin", "httpx://h"},
         "--download-origin takes an http:// or https:// address, such as http://127.0.0.1:8080"},
        {{"--download-origin", "http:h"},
         "--download-origin takes an http:// or https:// address, such as http://127.0.0.1:8080"},
        {{"play"}, "unexpected argument 'play'"},
        {{"--headless", "analyse"}, "unexpected argument 'analyse'"},
        {{"--x\x1b[2J"}, "unknown option '--x\\x1b[2J'"},
        {{"--=5"}, "unknown option '--'"},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = ParseOptions(c.args);
        std::string shown;
        for (const std::string& a : c.args) shown += "[" + a + "]";
        EXPECT_EQ(parsed.error, c.error) << shown;
    }
}

// A variable the game reads but the help leaves out is one nobody finds.
TEST(Options, HelpDescribesEveryOptionAndEveryVariableTheGameReads) {
    const std::string help = HelpText();
    const std::filesystem::path source = std::filesystem::path(FIAR_SOURCE_ASSETS).parent_path();
    std::set<std::string> variables;
    const std::regex literal("\"((FOURINROW|FIAR)_[A-Z_]+)\"");
    for (const char* layer : {"platform", "framework", "sdk", "game", "app"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(source / layer)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            std::ifstream file(entry.path());
            const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
                variables.insert((*it)[1]);
        }
    }
    EXPECT_GE(variables.size(), 10u) << "the source tree was not found under " << source;
    for (const std::string& name : variables) {
        EXPECT_NE(help.find("\n  " + name + " "), std::string::npos) << name << " is not in --help";
    }
    for (const char* option :
         {"--headless", "--script FILE", "--seed N", "--data-dir DIR", "--cache-dir DIR", "--assets DIR", "--size WxH",
          "--download-origin URL", "--demo", "--developer", "-h, --help", "--version"}) {
        EXPECT_NE(help.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    }
    std::istringstream lines(help);
    for (std::string lineText; std::getline(lines, lineText);) EXPECT_LE(lineText.size(), 100u) << lineText;
    EXPECT_EQ(VersionText(), "fourinrow 1.0.0\n");
}

} // namespace
