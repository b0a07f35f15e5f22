#pragma once
// Checks a script's `dump` output: every element's rectangle lies inside a w x h window, except
// the pictures that bleed beyond the layout on purpose (backgrounds, glows, shadows, rays).
// Returns how many rectangles were checked, so a caller can tell that the screens it meant to
// reach were dumped.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

inline int ExpectDumpInsideWindow(const std::string& dump, int w, int h) {
    static const std::vector<std::string> bleeds = {"imgBackground", "imgBoardGlow", "imgBoardShadow",
                                                    "imgRays",       "imgGlow",      "Shadow"};
    int checked = 0;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '{') continue;
        const nlohmann::json row = nlohmann::json::parse(line);
        if (std::find(bleeds.begin(), bleeds.end(), row.value("name", "")) != bleeds.end()) continue;
        const auto& r = row["rect"];
        const int x = r[0], y = r[1], rw = r[2], rh = r[3];
        EXPECT_TRUE(x >= 0 && y >= 0 && x + rw <= w && y + rh <= h) << line;
        ++checked;
    }
    return checked;
}
