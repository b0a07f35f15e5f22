#pragma once
// The exact solver's transposition table: per position a lower and an upper bound on its score,
// the column that was best there (or none) and how much search went into it. Buckets of two
// slots: the first keeps the entry with the most search behind it, the second takes every other
// newcomer, so the costly entries near the root of a long search survive the stream of cheap
// ones below. A key below 2^49 is first scrambled by a multiplication by an odd number modulo
// 2^49 (one to one); its high 21 bits (which depend on every bit of the key) pick the bucket and
// the slot keeps its low 32 bits,
// so the two together are the whole key and a hit is never another position's. 32 MB.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#if defined(__linux__)
#include <sys/mman.h>
#endif

class SolverTable {
public:
    static constexpr int NO_MOVE = 7;

    struct Entry {
        std::uint32_t key = 0;
        std::int8_t lower = 0; // the score is at least this
        std::int8_t upper = 0; // and at most this
        std::uint8_t move = NO_MOVE;
        std::uint8_t work = 0; // 0 for an empty slot, else 1 + log2 of the positions searched
    };
    static_assert(sizeof(Entry) == 8);

    SolverTable() : buckets_(static_cast<Bucket*>(std::aligned_alloc(HUGE_PAGE, BUCKETS * sizeof(Bucket)))) {
        if (!buckets_) throw std::bad_alloc();
#if defined(__linux__)
        // Every probe lands on a random bucket: with 2 MB pages the address lookups stay cached.
        madvise(buckets_.get(), BUCKETS * sizeof(Bucket), MADV_HUGEPAGE);
#endif
        std::memset(static_cast<void*>(buckets_.get()), 0, BUCKETS * sizeof(Bucket));
    }

    // Starts loading the bucket of `key`, for a Get or Put soon after.
    void Prefetch(std::uint64_t key) const { __builtin_prefetch(&buckets_[Scramble(key) >> (KEY_BITS - BUCKET_BITS)]); }

    // The entry of `key`, or nullptr.
    const Entry* Get(std::uint64_t key) const {
        const std::uint64_t h = Scramble(key);
        const Bucket& b = buckets_[h >> (KEY_BITS - BUCKET_BITS)];
        const auto k = static_cast<std::uint32_t>(h);
        for (const Entry& e : b.slots)
            if (e.work != 0 && e.key == k) return &e;
        return nullptr;
    }

    // Records bounds `lower`..`upper` for `key` (tightening those already kept), the best
    // column `move` and the positions searched, `nodes`.
    void Put(std::uint64_t key, int lower, int upper, int move, std::uint64_t nodes) {
        const std::uint64_t h = Scramble(key);
        Bucket& b = buckets_[h >> (KEY_BITS - BUCKET_BITS)];
        const auto k = static_cast<std::uint32_t>(h);
        const auto work = static_cast<std::uint8_t>(std::min<int>(std::bit_width(nodes | 1), 255));
        for (Entry& e : b.slots) {
            if (e.work != 0 && e.key == k) {
                e.lower = static_cast<std::int8_t>(std::max<int>(e.lower, lower));
                e.upper = static_cast<std::int8_t>(std::min<int>(e.upper, upper));
                e.move = static_cast<std::uint8_t>(move);
                e.work = std::max(e.work, work);
                return;
            }
        }
        const Entry entry{k, static_cast<std::int8_t>(lower), static_cast<std::int8_t>(upper),
                          static_cast<std::uint8_t>(move), work};
        if (work >= b.slots[0].work) {
            b.slots[0] = entry;
        } else {
            b.slots[1] = entry;
        }
    }

private:
    struct Bucket {
        Entry slots[2];
    };
    static constexpr int KEY_BITS = 49;
    static constexpr int BUCKET_BITS = 21;
    static constexpr std::size_t BUCKETS = std::size_t{1} << BUCKET_BITS;
    static constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;
    static_assert(BUCKET_BITS + 32 >= KEY_BITS, "the bucket and the slot's bits must cover the key");
    static std::uint64_t Scramble(std::uint64_t key) {
        return (key * 0x9E3779B97F4A7C15ull) & ((std::uint64_t{1} << KEY_BITS) - 1);
    }

    struct Free {
        void operator()(void* p) const { std::free(p); }
    };
    std::unique_ptr<Bucket[], Free> buckets_;
};
