// The game played from the keyboard, end to end: the real executable, headless, driven by
// `key NAME` lines, with no tap at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace fs = std::filesystem;

namespace {

class KeyboardPlay : public GameFolderTest {
protected:
    KeyboardPlay() : GameFolderTest("fiar-keys-") {}

    GameRun Play(const std::string& script) {
        const fs::path file = folder / "script.txt";
        std::ofstream(file) << script;
        return RunCommand(std::string("FOURINROW_ADS='{\"interstitial\": {\"fill\": false}}' ") + FIAR_APP_BINARY +
                          " --headless --seed 5 --data-dir " + (folder / "data").string() + " --script " +
                          file.string() + " 2>&1");
    }
};

// The elements of `dump` lines by name (the last of a name wins): their rectangles from the top-left.
std::map<std::string, nlohmann::json> Elements(const std::string& out) {
    std::map<std::string, nlohmann::json> found;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] != '{') continue;
        const nlohmann::json element = nlohmann::json::parse(line, nullptr, false);
        if (element.is_object() && element.contains("name")) found[element["name"]] = element;
    }
    return found;
}

float CentreX(const nlohmann::json& element) {
    return element["rect"][0].get<float>() + element["rect"][2].get<float>() / 2;
}

// The board column (0..6) whose cells lie under the element's centre, or -1.
int ColumnUnder(const std::map<std::string, nlohmann::json>& elements, const std::string& name) {
    auto it = elements.find(name);
    if (it == elements.end()) return -1;
    const float x = CentreX(it->second);
    for (int col = 0; col < 7; ++col) {
        const nlohmann::json& cell = elements.at("CELL_GAME_5x" + std::to_string(col));
        if (x >= cell["rect"][0].get<float>() && x < cell["rect"][0].get<float>() + cell["rect"][2].get<float>())
            return col;
    }
    return -1;
}

// Menu to a two-player match by keys: the focus starts on 1 PLAYER, Down moves to 2 PLAYERS,
// Enter opens the match, and Enter closes the how-to-play popup of a fresh install by its
// default button.
const std::string kTwoPlayersByKeys = "wait 7\nkey Down\nkey Down\nkey Enter\nwait 1\nkey Enter\nwait 0.5\n";

std::string DigitMoves(const std::string& digits) {
    std::string script;
    for (char d : digits) script += std::string("key ") + d + "\nwait 0.6\n";
    return script;
}

} // namespace

TEST_F(KeyboardPlay, ATwoPlayerMatchPlayedByKeysEndsInWinAndEnterPlaysAgain) {
    // Every way of dropping: Enter at the centre, arrows and Space or Down, digits; a drop into a
    // full column and Escape change nothing. Player 1 fills column 4 (1-based) and wins.
    const std::string moves =
        "key Enter\nwait 0.6\n"            // highlight shown from the menu: P1 in col 4
        "key Right\nkey Space\nwait 0.6\n" // P2 col 5
        "key Left\nkey Down\nwait 0.6\n"   // P1 col 4
        "key Escape\nkey 5\nwait 0.6\n"    // P2 col 5
        "key 4\nwait 0.6\n"                // P1 col 4
        "key 5\nwait 0.6\n"                // P2 col 5
        "dump\n"
        "key 4\nwait 3\n"; // P1 col 4: four in a column
    GameRun run = Play(kTwoPlayersByKeys + moves + "dump\nkey Enter\nwait 1\ndump\n");
    ASSERT_EQ(run.status, 0) << run.out;
    const std::size_t win = run.out.find("\"text\":\"WIN!\"");
    ASSERT_NE(win, std::string::npos) << run.out;
    // Before the last drop (the only dump before the result) the highlight stood where the digit
    // 5 dropped, column 4 (0-based), with the marker of player 1, who was to move.
    const auto before = Elements(run.out.substr(0, win));
    EXPECT_EQ(ColumnUnder(before, "imgKeyColumn"), 4);
    EXPECT_EQ(ColumnUnder(before, "imgKeyMarker"), 4);
    // PLAY AGAIN by Enter: the result is gone from the last dump, and the match screen is back
    // with its highlight.
    EXPECT_EQ(run.out.find("\"text\":\"WIN!\"", win + 1), std::string::npos) << "the result popup closed";
    EXPECT_NE(run.out.find("\"name\":\"imgKeyColumn\"", win), std::string::npos);
}

TEST_F(KeyboardPlay, TheHintGlowsOverAnalysesBestColumnAndIsRecorded) {
    // Three positions, player 1 to move: a win at hand among losses, only losses (the slowest
    // is best, nearest the centre of three), two wins as fast (the nearer the centre is best).
    for (const std::string position : {"363767665174726121", "27227233256623", "61155412653734"}) {
        SCOPED_TRACE(position);
        const GameRun analysis = RunCommand(std::string(FIAR_APP_BINARY) + " analyse --exact " + position);
        ASSERT_EQ(analysis.status, 0);
        std::istringstream line(analysis.out);
        int side = 0;
        line >> side;
        // Wins by speed, then a draw, then losses by delay; full columns never.
        auto rank = [](const std::string& v) {
            if (v == "x") return -1000;
            const int n = std::stoi(v);
            return n > 0 ? 100 - n : n < 0 ? -100 - n : 0;
        };
        std::vector<std::string> values(7);
        for (auto& value : values) line >> value;
        int best = -1, bestRank = -1000;
        for (const int c : {3, 2, 4, 1, 5, 0, 6})
            if (rank(values[c]) > bestRank) best = c, bestRank = rank(values[c]);
        ASSERT_GE(best, 0) << analysis.out;

        fs::remove_all(folder / "data");
        GameRun run = Play(kTwoPlayersByKeys + DigitMoves(position) + "key h\nwait 0.3\ndump\nwait 2\ndump\n");
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(ColumnUnder(Elements(run.out), "imgHintDisc"), best);
        const std::size_t first = run.out.find("\"name\":\"imgHintDisc\"");
        EXPECT_EQ(run.out.find("\"name\":\"imgHintDisc\"", first + 1), std::string::npos) << "the glow is short";
        std::ifstream events(folder / "data" / "analytics" / "events.jsonl");
        const std::string log((std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>());
        EXPECT_NE(log.find("\"name\":\"m_hint\""), std::string::npos);
    }
}

TEST_F(KeyboardPlay, AnUnknownKeyNameStopsTheScriptWithTheNamesItTakes) {
    GameRun run = Play("key F13\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.Shows("no key is named 'F13'")) << run.out;
}
