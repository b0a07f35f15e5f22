#pragma once
// Rectangle arithmetic in SDL's pixels, shared by the renderer's parts.
#include <SDL_rect.h>

namespace Platform::SdlRects {

// SDL's software renderer turns a float rectangle into pixels by truncation.
inline SDL_Rect Truncated(const SDL_FRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

inline bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

inline bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Empty (all zeros) when they do not meet.
inline SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
    return out;
}

inline SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    SDL_UnionRect(&a, &b, &out);
    return out;
}

} // namespace Platform::SdlRects
