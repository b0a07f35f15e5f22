#pragma once
// The exact solver's transposition table: per position a bound on its score, an upper bound
// (the search failed low or ended in the window) or a lower bound (it failed high). A slot
// keeps the low 32 bits of the key: with a prime number of slots above 2^17, the slot and
// those bits together tell every key below 2^49 apart, so a hit is never another position's.
// A new entry replaces the slot's old one. About 42 MB.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>

namespace solver_table {
constexpr bool IsPrime(std::size_t n) {
    for (std::size_t d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return n > 1;
}
constexpr std::size_t NextPrime(std::size_t n) { return IsPrime(n) ? n : NextPrime(n + 1); }
} // namespace solver_table

class SolverTable {
public:
    struct Bound {
        int value;
        bool lower; // a lower bound, else an upper bound
    };

    SolverTable()
        : keys_(static_cast<std::uint32_t*>(std::calloc(SIZE, sizeof(std::uint32_t)))),
          values_(static_cast<std::uint8_t*>(std::calloc(SIZE, 1))) {
        if (!keys_ || !values_) throw std::bad_alloc();
    }

    void Put(std::uint64_t key, int value, bool lower) {
        const std::size_t i = key % SIZE;
        keys_[i] = static_cast<std::uint32_t>(key);
        values_[i] = static_cast<std::uint8_t>((value + OFFSET) | (lower ? LOWER : 0));
    }

    std::optional<Bound> Get(std::uint64_t key) const {
        const std::size_t i = key % SIZE;
        const std::uint8_t v = values_[i];
        if (v == 0 || keys_[i] != static_cast<std::uint32_t>(key)) return std::nullopt;
        return Bound{(v & ~LOWER) - OFFSET, (v & LOWER) != 0};
    }

private:
    static constexpr std::size_t SIZE = solver_table::NextPrime(std::size_t{1} << 23);
    static_assert(SIZE > (std::size_t{1} << 17));
    // Scores lie in -21..21: stored as value + 32 (never 0, the empty slot), bit 6 for a lower bound.
    static constexpr int OFFSET = 32;
    static constexpr std::uint8_t LOWER = 64;

    struct Free {
        void operator()(void* p) const { std::free(p); }
    };
    std::unique_ptr<std::uint32_t[], Free> keys_;
    std::unique_ptr<std::uint8_t[], Free> values_;
};
