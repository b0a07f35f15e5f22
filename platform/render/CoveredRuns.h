#pragma once
// Per row of a picture, the runs of columns that hold a pixel that is not fully transparent:
// what a blended draw of the picture has to visit. Gaps shorter than `MIN_GAP` are kept inside
// a run, so a run costs more than the few clear pixels it would skip.
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace Platform {

class CoveredRuns {
public:
    static constexpr int MIN_GAP = 16;

    // The runs of `picture` (32-bit pixels, alpha in the top byte).
    explicit CoveredRuns(const SDL_Surface& picture);

    struct Run {
        std::uint16_t begin, end; // columns [begin, end)
    };
    // The runs of row `row`, left to right.
    const Run* RowBegin(int row) const { return runs.data() + rowStart[static_cast<std::size_t>(row)]; }
    const Run* RowEnd(int row) const { return runs.data() + rowStart[static_cast<std::size_t>(row) + 1]; }

private:
    std::vector<Run> runs;
    std::vector<std::uint32_t> rowStart; // rows + 1 offsets into `runs`
};

} // namespace Platform
