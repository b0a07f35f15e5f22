#include "game/search/BitCount.h"

#include <gtest/gtest.h>

#include <random>

namespace {

int Naive(std::uint64_t v) {
    int n = 0;
    for (; v != 0; v >>= 1) n += static_cast<int>(v & 1);
    return n;
}

} // namespace

TEST(BitCount, CountsTheSetBits) {
    for (const std::uint64_t v : {std::uint64_t{0}, ~std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{1} << 63,
                                  std::uint64_t{0xAAAAAAAAAAAAAAAA}, std::uint64_t{0x1FFFFFFFFFFFF}}) {
        EXPECT_EQ(PopCount(v), Naive(v)) << std::hex << v;
    }
    std::mt19937_64 rng(5);
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t v = rng() & rng();
        ASSERT_EQ(PopCount(v), Naive(v)) << std::hex << v;
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
        if (bit_count::HAS_POPCNT) {
            ASSERT_EQ(bit_count::Hardware(v), Naive(v)) << std::hex << v;
        }
#endif
    }
}
