#pragma once
// One recorded drawing operation, and the colour it carries.
//
// The drawing calls turn into these; a frame is the list of them. Two commands that are the
// same (SameAs) change the same pixels the same way: pictures are compared by the id of what
// they show, never by address, so a picture dropped from a cache and made again reads as new.
#include <cmath>
#include <cstdint>
#include <vector>

#include <SDL_blendmode.h>
#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>

#include "platform/core/Math.h"

struct SDL_Surface;

namespace Platform {

struct DrawCommand {
    enum class Kind : std::uint8_t { Clear, Fill, Copy, Stretch, Geometry };
    Kind kind = Kind::Copy;
    SDL_Rect bounds{}; // every pixel it may change, SDL coordinates
    // Copy: `source` part `src` to `dst` (the same size); what the source shows is `sourceId`.
    // Stretch: the same, `src` stretched to `dst` texel by nearest texel.
    SDL_Surface* source = nullptr;
    std::uint64_t sourceId = 0;
    SDL_Rect src{}, dst{};
    // Fill
    SDL_FRect area{};
    // Geometry
    SDL_Texture* texture = nullptr;
    std::uint64_t textureId = 0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // All
    SDL_Color colour{};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool opaque = false; // covers every pixel of `bounds` with full alpha

    bool SameAs(const DrawCommand& other) const;
};

// In the header: the diff compares every command of every frame, so the comparison is inlined.
inline bool DrawCommand::SameAs(const DrawCommand& o) const {
    auto sameRect = [](const SDL_Rect& a, const SDL_Rect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    };
    auto sameColour = [](const SDL_Color& a, const SDL_Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    if (kind != o.kind || blend != o.blend || !sameColour(colour, o.colour) || !sameRect(bounds, o.bounds))
        return false;
    switch (kind) {
    case Kind::Clear: return true;
    case Kind::Fill: return area.x == o.area.x && area.y == o.area.y && area.w == o.area.w && area.h == o.area.h;
    case Kind::Copy:
    case Kind::Stretch: return sourceId == o.sourceId && sameRect(src, o.src) && sameRect(dst, o.dst);
    case Kind::Geometry:
        if (textureId != o.textureId || indices != o.indices || vertices.size() != o.vertices.size()) return false;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const SDL_Vertex &a = vertices[i], &b = o.vertices[i];
            if (a.position.x != b.position.x || a.position.y != b.position.y || a.tex_coord.x != b.tex_coord.x ||
                a.tex_coord.y != b.tex_coord.y || !sameColour(a.color, b.color))
                return false;
        }
        return true;
    }
    return false;
}

// A colour as a command carries it: each channel clamped to [0, 1] and rounded to 8 bits.
inline SDL_Color ToSdl(Color c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

} // namespace Platform
