#pragma once

// What one root search of the computer opponent has learnt about the positions it met: for each,
// bounds on its value and the move that decided it. Columns commute, so the same position is met
// again and again under different move orders and under different root candidates; a node whose
// bounds already settle its window is not searched again.
//
// A position's value here depends on how many discs the search has placed (wins are scored by
// their depth), which the position itself fixes only within one root search: entries from an
// earlier search are told apart by a search number kept with each, and never match. The table is
// direct-mapped; a newer position simply takes the slot of an older one.

#include <array>
#include <cstdint>
#include <limits>

class SearchTable {
public:
    static constexpr int INDEX_BITS = 10;
    static constexpr std::int32_t NO_MOVE = 7;

    struct Entry {
        std::int32_t lower;
        std::int32_t upper;
        std::int32_t move; // NO_MOVE when none is known
    };

    // Starts a new root search: what earlier ones stored no longer matches.
    void NewSearch() {
        if (++search_ == SEARCH_LIMIT) {
            slots_.fill({});
            search_ = 1;
        }
    }

    // Bounds known for the position `key` (SearchBoard::Key), or the whole range and no move.
    Entry Find(std::uint64_t key) const {
        const Slot& s = slots_[Index(key)];
        if ((s.tag & ~MOVE_FIELD) != Tag(key))
            return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), NO_MOVE};
        return {s.lower, s.upper, static_cast<std::int32_t>((s.tag & MOVE_FIELD) >> KEY_BITS)};
    }

    // Records bounds for `key`, narrowed by those already held for it.
    void Store(std::uint64_t key, std::int32_t lower, std::int32_t upper, std::int32_t move) {
        Slot& s = slots_[Index(key)];
        if ((s.tag & ~MOVE_FIELD) == Tag(key)) {
            if (s.lower > lower) lower = s.lower;
            if (s.upper < upper) upper = s.upper;
        }
        s = {Tag(key) | (static_cast<std::uint64_t>(move) << KEY_BITS), lower, upper};
    }

private:
    // A key is 7 columns of 7 bits; then 3 bits of move and the search number.
    static constexpr int KEY_BITS = 49;
    static constexpr int MOVE_BITS = 3;
    static constexpr std::uint64_t MOVE_FIELD = ((std::uint64_t{1} << MOVE_BITS) - 1) << KEY_BITS;
    static constexpr std::uint32_t SEARCH_LIMIT = 1u << (64 - KEY_BITS - MOVE_BITS);
    static constexpr std::size_t SIZE = std::size_t{1} << INDEX_BITS;

    static std::size_t Index(std::uint64_t key) {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - INDEX_BITS));
    }
    std::uint64_t Tag(std::uint64_t key) const {
        return key | (static_cast<std::uint64_t>(search_) << (KEY_BITS + MOVE_BITS));
    }

    struct Slot {
        std::uint64_t tag;
        std::int32_t lower;
        std::int32_t upper;
    };
    std::array<Slot, SIZE> slots_{};
    // 0 is never a search number, so the zeroed table matches nothing.
    std::uint32_t search_ = 0;
};
