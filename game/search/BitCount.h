#pragma once

// Population count of a 64-bit mask: the processor's instruction where it has one (checked once,
// at run time, so one build runs everywhere), else the portable std::popcount.

#include <bit>
#include <cstdint>

namespace bit_count {

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
[[gnu::target("popcnt")]] inline int Hardware(std::uint64_t v) { return __builtin_popcountll(v); }

inline const bool HAS_POPCNT = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") != 0;
}();
#endif

} // namespace bit_count

inline int PopCount(std::uint64_t v) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    if (bit_count::HAS_POPCNT) return bit_count::Hardware(v);
#endif
    // Elsewhere std::popcount already compiles to the processor's instruction when it has one.
    return std::popcount(v);
}
