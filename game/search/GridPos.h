#pragma once

#include <cstdint>

// A cell of the board by coordinates: row 0..5 from the bottom, column 0..6 from the left.
struct GridPos {
    std::int32_t row = 0;
    std::int32_t col = 0;

    friend constexpr bool operator==(const GridPos&, const GridPos&) = default;
};
