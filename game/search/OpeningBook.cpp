#include "game/search/OpeningBook.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr unsigned char MAGIC[4] = {'C', '4', 'B', 'K'};
constexpr std::size_t HEADER = 8;
} // namespace

OpeningBook::OpeningBook(std::span<const unsigned char> bytes) {
    if (bytes.size() < HEADER || std::memcmp(bytes.data(), MAGIC, 4) != 0 || (bytes.size() - HEADER) % 8 != 0) return;
    entries_ = bytes.data() + HEADER;
    count_ = (bytes.size() - HEADER) / 8;
    depth_ = bytes[4];
}

std::uint64_t OpeningBook::At(std::size_t i) const {
    std::uint64_t v = 0;
    for (int b = 7; b >= 0; --b) v = v << 8 | entries_[i * 8 + b];
    return v;
}

std::optional<int> OpeningBook::Find(const SolverPosition& p) const {
    if (p.discs > depth_ || count_ == 0) return std::nullopt;
    const std::uint64_t key = p.SymmetricKey();
    std::size_t lo = 0, hi = count_;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const std::uint64_t k = At(mid) >> 8;
        if (k == key) return static_cast<int>(At(mid) & 0xff) - 64;
        if (k < key) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return std::nullopt;
}

std::vector<unsigned char> OpeningBook::Write(int depth, std::vector<std::uint64_t> entries) {
    std::sort(entries.begin(), entries.end());
    std::vector<unsigned char> bytes(MAGIC, MAGIC + 4);
    bytes.push_back(static_cast<unsigned char>(depth));
    bytes.resize(HEADER, 0);
    for (const std::uint64_t e : entries)
        for (int b = 0; b < 8; ++b) bytes.push_back(static_cast<unsigned char>(e >> (8 * b)));
    return bytes;
}
