#pragma once
// Readable pixels in test failures: rgba(255,0,0,255) instead of raw bytes.
#include <ostream>

#include "platform/render/Renderer.h"

namespace Platform {
inline std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "rgba(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}
} // namespace Platform
