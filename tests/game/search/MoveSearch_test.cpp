#include "game/search/MoveSearch.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/rules/SeededRandomSource.h"
#include "game/search/ReferenceSearch.h"

namespace {

constexpr CellState U1 = CellState::User1;
constexpr CellState U2 = CellState::User2;
constexpr std::int32_t MAX = MoveSearch::MAX_SCORE;
constexpr std::int32_t MIN = MoveSearch::MIN_SCORE;

// A seeded source that also counts what was drawn.
class CountingRandom final : public IRandomSource {
public:
    explicit CountingRandom(std::uint32_t seed) : inner_(seed) {}
    std::int32_t Range(std::int32_t a, std::int32_t b) override {
        ++draws;
        return inner_.Range(a, b);
    }
    float Range(float a, float b) override {
        ++draws;
        return inner_.Range(a, b);
    }
    int draws = 0;

private:
    SeededRandomSource inner_;
};

// Plays 1-based column digits alternately from `first`.
struct Position {
    BoardGrid grid;
    ReferenceSearch reference;
    CellState toMove = U1;
};

Position Play(const std::string& moves, CellState first = U1) {
    Position p;
    p.toMove = first;
    for (const char m : moves) {
        EXPECT_TRUE(p.grid.Drop(m - '1', p.toMove)) << moves;
        p.reference.Drop(m - '1', p.toMove);
        p.toMove = OtherSide(p.toMove);
    }
    return p;
}

Position Place(const std::vector<std::pair<int, CellState>>& drops, CellState toMove) {
    Position p;
    for (const auto& [col, side] : drops) {
        EXPECT_TRUE(p.grid.Drop(col, side));
        p.reference.Drop(col, side);
    }
    p.toMove = toMove;
    return p;
}

MoveSearch::ColumnScores Scores(std::initializer_list<std::int32_t> values) {
    MoveSearch::ColumnScores scores{};
    int col = 0;
    for (const std::int32_t v : values) scores[col++] = v;
    return scores;
}

// How often each column is chosen by FindBestMove over `runs` seeds.
std::map<int, int> Choices(const BoardGrid& grid, CellState side, int runs) {
    std::map<int, int> count;
    for (int seed = 0; seed < runs; ++seed) {
        SeededRandomSource random(static_cast<std::uint32_t>(seed));
        ++count[MoveSearch::FindBestMove(grid, side, random)];
    }
    return count;
}

// A random position of a match still going on: no line, board not full; either side to move.
Position RandomReachable(std::mt19937& rng) {
    Position p;
    p.toMove = rng() % 2 ? U1 : U2;
    const int target = static_cast<int>(rng() % 42);
    while (p.grid.NumMove() < target) {
        int tried = 0;
        bool placed = false;
        for (; tried < 14 && !placed; ++tried) {
            const int col = static_cast<int>(rng() % 7);
            const std::optional<GridPos> cell = p.grid.Drop(col, p.toMove);
            if (!cell) continue;
            std::vector<GridPos> line;
            if (p.grid.IsFinishGame(*cell, line)) {
                p.grid.Lift(col);
                continue;
            }
            p.reference.Drop(col, p.toMove);
            placed = true;
        }
        if (!placed) break;
        p.toMove = OtherSide(p.toMove);
    }
    return p;
}

// A position from a match of the medium computer against itself, stopped at a random length while
// it still goes on: threats get answered, so the root candidates are close and ties are common.
Position MatchReachable(std::mt19937& rng, IRandomSource& random) {
    for (;;) {
        Position p;
        p.toMove = rng() % 2 ? U1 : U2;
        const int target = static_cast<int>(rng() % 40);
        bool over = false;
        while (p.grid.NumMove() < target && !over) {
            const std::int32_t col = MoveSearch::FindMove(p.grid, p.toMove, LevelAI::Medium, random);
            const std::optional<GridPos> cell = p.grid.Drop(col, p.toMove);
            std::vector<GridPos> line;
            over = p.grid.IsFinishGame(*cell, line);
            p.reference.Drop(col, p.toMove);
            p.toMove = OtherSide(p.toMove);
        }
        if (!over) return p;
    }
}

} // namespace

TEST(MoveSearchExamples, EmptyBoardOpensInColumnTwoOrFour) {
    const BoardGrid empty;
    EXPECT_EQ(MoveSearch::ScoreColumns(empty, U2), Scores({-39, -39, -37, -40, -37, -39, -39}));
    const std::map<int, int> count = Choices(empty, U2, 1000);
    EXPECT_EQ(count.size(), 2u);
    EXPECT_NEAR(count.at(2), 500, 80);
    EXPECT_NEAR(count.at(4), 500, 80);
}

TEST(MoveSearchExamples, AnswersACentreDiscInTheCentre) {
    const Position p = Play("4");
    EXPECT_EQ(MoveSearch::ScoreColumns(p.grid, U2), Scores({-48, -45, -43, -34, -43, -45, -48}));
    EXPECT_EQ(Choices(p.grid, U2, 50), (std::map<int, int>{{3, 50}}));
}

TEST(MoveSearchExamples, BlocksAnOpenThree) {
    const Position p = Place({{0, U1}, {1, U1}, {2, U1}}, U2);
    const std::int32_t lost = MIN + 1;
    EXPECT_EQ(MoveSearch::ScoreColumns(p.grid, U2), Scores({lost, lost, lost, -63, lost, lost, lost}));
    EXPECT_EQ(Choices(p.grid, U2, 50), (std::map<int, int>{{3, 50}}));
}

TEST(MoveSearchExamples, TakesAnImmediateWin) {
    // User2 holds three in column 5, User1 three in row 0.
    const Position p = Place({{5, U2}, {5, U2}, {5, U2}, {0, U1}, {1, U1}, {2, U1}}, U2);
    const MoveSearch::ColumnScores scores = MoveSearch::ScoreColumns(p.grid, U2);
    EXPECT_EQ(scores[5], MAX);
    EXPECT_EQ(Choices(p.grid, U2, 50), (std::map<int, int>{{5, 50}}));
    // The same position searched for User1: its own win in column 3 scores the lowest value.
    EXPECT_EQ(MoveSearch::ScoreColumns(p.grid, U1)[3], MIN);
}

TEST(MoveSearchEndgame, PrefersALaterLossToAFullBoard) {
    // Two cells left (columns 4 and 6). After User2 takes column 4 the person completes a line in
    // column 6; after User2 takes column 6 the board fills with no line, which the search, reading
    // the committed disc count, leaves at the start value.
    const Position p = Play("4657411346632466635134773114223122552757", U2);
    const MoveSearch::ColumnScores scores = MoveSearch::ScoreColumns(p.grid, U2);
    EXPECT_EQ(scores[4], MIN + 1);
    EXPECT_EQ(scores[6], MIN);
    EXPECT_EQ(Choices(p.grid, U2, 50), (std::map<int, int>{{4, 50}}));
}

TEST(MoveSearchEndgame, AllCandidatesAtTheStartValueStillGiveAColumn) {
    // Two cells left, in columns 2 and 4, and no line for anyone: both score -2147483648 and the
    // tosses alone decide; when neither toss takes a candidate the first column with room is played.
    const Position split = Play("7461673374563656674221772241234425115135", U2);
    EXPECT_EQ(
        MoveSearch::ScoreColumns(split.grid, U2),
        (MoveSearch::ColumnScores{std::nullopt, std::nullopt, MIN, std::nullopt, MIN, std::nullopt, std::nullopt}));
    const std::map<int, int> count = Choices(split.grid, U2, 2000);
    EXPECT_EQ(count.size(), 2u);
    EXPECT_NEAR(count.at(2), 1000, 120);
    EXPECT_NEAR(count.at(4), 1000, 120);

    // Both cells in column 3: one candidate; a toss of 0 leaves it untaken, yet it is played.
    const Position stacked = Play("3472216635315273636453152562547711477612", U2);
    EXPECT_EQ(Choices(stacked.grid, U2, 100), (std::map<int, int>{{3, 100}}));
}

TEST(MoveSearchEndgame, TheBoardIsFullOnlyAtTheFortySecondDisc) {
    // Row by row, no line anywhere: five discs in every column, then the top row but for column 7.
    const std::string cols = "123456712345671234567123456712345671234567";
    const std::string sides = "122121221211121122122221211122112222111211";
    BoardGrid grid;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        if (i == 35) {
            EXPECT_FALSE(grid.IsFull()) << "five discs in every column";
            for (const LevelAI level : {LevelAI::Easy, LevelAI::Medium, LevelAI::Hard}) {
                SeededRandomSource random(4);
                const std::int32_t col = MoveSearch::FindMove(grid, U2, level, random);
                ASSERT_GE(col, 0) << static_cast<int>(level);
                EXPECT_FALSE(grid.IsColumnFull(col)) << static_cast<int>(level) << " chose full column " << col;
            }
        }
        ASSERT_TRUE(grid.Drop(cols[i] - '1', sides[i] == '1' ? U1 : U2).has_value()) << i;
        EXPECT_EQ(grid.IsFull(), i == cols.size() - 1) << "after disc " << i + 1;
    }
}

TEST(MoveSearchEndgame, FullBoardGivesNoMoveWithoutDrawing) {
    const Position full = Play("135675655751437474563267367431634411222212");
    ASSERT_TRUE(full.grid.IsFull());
    CountingRandom random(1);
    EXPECT_EQ(MoveSearch::RandomMove(full.grid, random), MoveSearch::NO_MOVE);
    EXPECT_EQ(MoveSearch::FindBestMove(full.grid, U2, random), MoveSearch::NO_MOVE);
    for (const LevelAI level : {LevelAI::None, LevelAI::Easy, LevelAI::Medium, LevelAI::Hard}) {
        EXPECT_EQ(MoveSearch::FindMove(full.grid, U2, level, random), MoveSearch::NO_MOVE);
    }
    EXPECT_EQ(random.draws, 0);
    EXPECT_EQ(MoveSearch::ScoreColumns(full.grid, U2), MoveSearch::ColumnScores{});
}

TEST(MoveSearchChoice, TiesAndTossesFollowColumnOrder) {
    // Three columns tie for best: the last is played with probability 1/2, the others 1/4 each.
    const MoveSearch::ColumnScores scores = Scores({5, 1, 5, 5, 2, 0, -3});
    std::map<int, int> count;
    int draws = 0;
    for (int seed = 0; seed < 4000; ++seed) {
        CountingRandom random(static_cast<std::uint32_t>(seed));
        ++count[MoveSearch::ChooseColumn(scores, U2, random)];
        draws += random.draws;
    }
    EXPECT_EQ(count.size(), 3u);
    EXPECT_NEAR(count[0], 1000, 120);
    EXPECT_NEAR(count[2], 1000, 120);
    EXPECT_NEAR(count[3], 2000, 150);
    // One toss for the first (better than the start), one per tie, none for worse candidates.
    EXPECT_EQ(draws, 3 * 4000);
}

TEST(MoveSearchLevels, RandomShareByLevel) {
    // From the empty board the search plays column 2 or 4; random columns land elsewhere 5 times
    // in 7, so the share of other columns tells how often a level plays at random.
    const BoardGrid empty;
    const auto otherShare = [&](LevelAI level, int runs) {
        SeededRandomSource random(9);
        int other = 0;
        for (int i = 0; i < runs; ++i) {
            const std::int32_t col = MoveSearch::FindMove(empty, U2, level, random);
            if (col != 2 && col != 4) ++other;
        }
        return static_cast<double>(other) / runs;
    };
    EXPECT_NEAR(otherShare(LevelAI::Easy, 1000), 0.70 * 5 / 7, 0.05);
    EXPECT_NEAR(otherShare(LevelAI::Medium, 1000), 0.30 * 5 / 7, 0.05);
    EXPECT_EQ(otherShare(LevelAI::Hard, 100), 0.0);
    EXPECT_EQ(otherShare(LevelAI::None, 100), 0.0);
}

// Hands out the given integers in order, then the low end of each range; records every range asked.
class ScriptedRandom final : public IRandomSource {
public:
    explicit ScriptedRandom(std::vector<std::int32_t> values) : values_(std::move(values)) {}
    std::int32_t Range(std::int32_t a, std::int32_t b) override {
        asked.emplace_back(a, b);
        return next_ < values_.size() ? values_[next_++] : a;
    }
    float Range(float a, float) override { return a; }
    std::vector<std::pair<std::int32_t, std::int32_t>> asked;

private:
    std::vector<std::int32_t> values_;
    std::size_t next_ = 0;
};

TEST(MoveSearchLevels, RandomShareBoundaries) {
    // The first draw in [0, 100) decides: below the level's share a random column (the next draw,
    // 0, names column 0), from it on the search (column 2 from the empty board with tosses of 0).
    struct Case {
        LevelAI level;
        std::int32_t draw;
        bool random;
    };
    const Case cases[] = {
        {LevelAI::Easy, 0, true},     {LevelAI::Easy, 69, true},    {LevelAI::Easy, 70, false},
        {LevelAI::Easy, 99, false},   {LevelAI::Medium, 0, true},   {LevelAI::Medium, 29, true},
        {LevelAI::Medium, 30, false}, {LevelAI::Medium, 99, false}, {LevelAI::Hard, 0, false},
    };
    const BoardGrid empty;
    for (const Case& c : cases) {
        ScriptedRandom random({c.draw, 0});
        const std::int32_t col = MoveSearch::FindMove(empty, U2, c.level, random);
        const bool drewShare = !random.asked.empty() && random.asked.front() == std::make_pair(0, 100);
        EXPECT_EQ(col == 0, c.random) << static_cast<int>(c.level) << " draw " << c.draw << " played " << col;
        EXPECT_EQ(drewShare, c.level != LevelAI::Hard) << static_cast<int>(c.level) << " draw " << c.draw;
    }
}

TEST(MoveSearchLevels, NoneDrawsLikeHard) {
    const Position p = Play("4435");
    CountingRandom hard(5);
    CountingRandom none(5);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(MoveSearch::FindMove(p.grid, U2, LevelAI::Hard, hard),
                  MoveSearch::FindMove(p.grid, U2, LevelAI::None, none));
    }
    EXPECT_EQ(hard.draws, none.draws);
}

TEST(MoveSearchLevels, RandomMoveSkipsFullColumns) {
    // Columns 0, 1, 3, 5 and 6 full, no line anywhere.
    const Position p = Play("111111222222444444666666777777");
    SeededRandomSource random(8);
    std::map<int, int> count;
    for (int i = 0; i < 700; ++i) ++count[MoveSearch::RandomMove(p.grid, random)];
    EXPECT_EQ(count.size(), 2u);
    EXPECT_GT(count[2], 250);
    EXPECT_GT(count[4], 250);
}

TEST(MoveSearchEquivalence, RootScoresAndChoicesMatchTheRulesAsWritten) {
    std::mt19937 rng(31337);
    std::vector<Position> positions;
    positions.push_back(Play(""));
    positions.back().toMove = U2;
    positions.push_back(Play("4"));
    positions.push_back(Place({{0, U1}, {1, U1}, {2, U1}}, U2));
    for (int i = 0; i < 2000; ++i) positions.push_back(RandomReachable(rng));
    SeededRandomSource matchRandom(4242);
    for (int i = 0; i < 300; ++i) positions.push_back(MatchReachable(rng, matchRandom));

    int index = 0;
    for (Position& p : positions) {
        const std::string where = "position " + std::to_string(index++) + " (" + std::to_string(p.grid.NumMove()) +
                                  " discs, side " + std::to_string(static_cast<int>(p.toMove)) + ")";
        const auto expected = p.reference.RootScores(p.toMove);
        ASSERT_EQ(MoveSearch::ScoreColumns(p.grid, p.toMove), expected) << where;
        CountingRandom fast(static_cast<std::uint32_t>(index));
        CountingRandom plain(static_cast<std::uint32_t>(index));
        const std::int32_t chosen = MoveSearch::FindBestMove(p.grid, p.toMove, fast);
        const int written = ReferenceSearch::ChooseColumn(expected, p.toMove, plain);
        if (written >= 0) {
            ASSERT_EQ(chosen, written) << where;
        } else {
            ASSERT_FALSE(p.grid.IsColumnFull(chosen)) << where;
        }
        ASSERT_EQ(fast.draws, plain.draws) << where;
    }
}
