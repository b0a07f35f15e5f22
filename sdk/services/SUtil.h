#pragma once
// Small helpers of the SDK.
#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace InHouseSDK {

class SUtil {
public:
    // Fisher-Yates shuffle in place with the shared random generator: a list of one element is
    // left alone; otherwise each position i from the first to the second-last swaps with a
    // position drawn from i (included) to the end.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        if (count <= 1) return;
        for (int i = 0; i < count - 1; ++i) {
            const int j = Platform::Random::Range(i, count);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }
};

} // namespace InHouseSDK
