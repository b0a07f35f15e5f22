#include "platform/render/Renderer.h"

#include "platform/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <tuple>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/Debug.h"
#include "platform/render/ArgbSurface.h"
#include "platform/render/FontCache.h"
#include "platform/render/Sprite.h"

namespace Platform {
namespace {

// Cached pictures live this many drawn frames after their last use: long enough for
// labels that blink or are hidden for a moment, short enough that a running clock
// does not pile up one text per second value, or a swelling picture one size per frame.
constexpr long long kCacheLifetimeFrames = 90;
// Beyond this many bytes of cached pictures, those unused for the longest go first: three
// screens' worth, within these bounds. Measured at the end of each screen's frame benchmark,
// the pictures in use come to 4 to 8 MB at 540 x 960, 9 to 31 MB at 1080 x 2340 (the result
// popup's rays are wider than the screen), 10 to 18 MB at 1920 x 1080 and 41 to 70 MB at
// 3840 x 2160 (33 MB a screen): never more than three screens' worth, nor 48 MB below 4K.
constexpr std::size_t kCacheBudgetMinBytes = 48u << 20;
constexpr std::size_t kCacheBudgetMaxBytes = 160u << 20;
constexpr std::size_t kCacheBudgetScreens = 3;
// More separate rectangles to redraw than this are redrawn as the one around them.
constexpr std::size_t kMaxRedrawAreas = 8;
constexpr int kCapSegments = 16;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// A point on the border of the square [-1, 1]^2 in direction `angle`.
Vector2 OnSquare(double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double m = std::max(std::abs(c), std::abs(s));
    return {static_cast<float>(c / m), static_cast<float>(s / m)};
}

double Wrap2Pi(double a) {
    constexpr double tau = 2 * std::numbers::pi;
    a = std::fmod(a, tau);
    return a < 0 ? a + tau : a;
}

// SDL's software renderer turns a float rectangle into pixels by truncation.
SDL_Rect Truncated(const SDL_FRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
    return out;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    SDL_UnionRect(&a, &b, &out);
    return out;
}

// The pixels a set of triangles may touch, with a pixel to spare on each side.
SDL_Rect VertexBounds(const std::vector<SDL_Vertex>& vertices) {
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    return {left, top, static_cast<int>(std::ceil(x1)) + 2 - left, static_cast<int>(std::ceil(y1)) + 2 - top};
}

// SDL's software triangles read past their texture once a triangle's area nears a million
// pixels; fills larger than a cell of this size are cut along a grid of such cells first.
constexpr float kTriangleCell = 1024;

// Where the edge a-b crosses `axis` (0: x, 1: y) = c. The end points are taken in one
// order whichever way the edge is walked, so the two cells an edge passes between get
// the very same point, and no pixel along the cut is lost or drawn twice.
SDL_Vertex Crossing(SDL_Vertex a, SDL_Vertex b, int axis, float c) {
    auto coord = [axis](const SDL_Vertex& v) { return axis == 0 ? v.position.x : v.position.y; };
    if (std::tie(a.position.x, a.position.y) > std::tie(b.position.x, b.position.y)) std::swap(a, b);
    const float t = (c - coord(a)) / (coord(b) - coord(a));
    SDL_Vertex out = a;
    out.position.x = axis == 0 ? c : a.position.x + (b.position.x - a.position.x) * t;
    out.position.y = axis == 1 ? c : a.position.y + (b.position.y - a.position.y) * t;
    out.tex_coord.x = a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t;
    out.tex_coord.y = a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t;
    return out;
}

// The part of a convex polygon on one side of `axis` = c (`above`: where the coordinate is >= c).
std::vector<SDL_Vertex> ClipPolygon(const std::vector<SDL_Vertex>& polygon, int axis, float c, bool above) {
    std::vector<SDL_Vertex> out;
    auto inside = [&](const SDL_Vertex& v) {
        const float p = axis == 0 ? v.position.x : v.position.y;
        return above ? p >= c : p <= c;
    };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const SDL_Vertex& a = polygon[i];
        const SDL_Vertex& b = polygon[(i + 1) % polygon.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) out.push_back(Crossing(a, b, axis, c));
    }
    return out;
}

// The triangles cut to the screen and along a grid of cells, each piece a fan around its
// middle (two triangles forming a rectangle would be drawn by SDL as a copy of whole texels).
void CutTriangles(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, int width, int height) {
    std::vector<SDL_Vertex> outVertices;
    std::vector<int> outIndices;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::vector<SDL_Vertex> triangle{vertices[static_cast<std::size_t>(indices[t])],
                                               vertices[static_cast<std::size_t>(indices[t + 1])],
                                               vertices[static_cast<std::size_t>(indices[t + 2])]};
        float x0 = triangle[0].position.x, x1 = x0, y0 = triangle[0].position.y, y1 = y0;
        for (const SDL_Vertex& v : triangle) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        const int c0 = std::max(0, static_cast<int>(std::floor(x0 / kTriangleCell)));
        const int c1 =
            std::min((width - 1) / static_cast<int>(kTriangleCell), static_cast<int>(std::floor(x1 / kTriangleCell)));
        const int r0 = std::max(0, static_cast<int>(std::floor(y0 / kTriangleCell)));
        const int r1 =
            std::min((height - 1) / static_cast<int>(kTriangleCell), static_cast<int>(std::floor(y1 / kTriangleCell)));
        for (int row = r0; row <= r1; ++row) {
            for (int col = c0; col <= c1; ++col) {
                const float left = col * kTriangleCell, top = row * kTriangleCell;
                const float right = std::min(left + kTriangleCell, static_cast<float>(width));
                const float bottom = std::min(top + kTriangleCell, static_cast<float>(height));
                std::vector<SDL_Vertex> piece = ClipPolygon(triangle, 0, left, true);
                piece = ClipPolygon(piece, 0, right, false);
                piece = ClipPolygon(piece, 1, top, true);
                piece = ClipPolygon(piece, 1, bottom, false);
                if (piece.size() < 3) continue;
                SDL_Vertex middle = piece[0];
                middle.position = {0, 0};
                middle.tex_coord = {0, 0};
                for (const SDL_Vertex& v : piece) {
                    middle.position.x += v.position.x / static_cast<float>(piece.size());
                    middle.position.y += v.position.y / static_cast<float>(piece.size());
                    middle.tex_coord.x += v.tex_coord.x / static_cast<float>(piece.size());
                    middle.tex_coord.y += v.tex_coord.y / static_cast<float>(piece.size());
                }
                const int centre = static_cast<int>(outVertices.size());
                outVertices.push_back(middle);
                outVertices.insert(outVertices.end(), piece.begin(), piece.end());
                const int n = static_cast<int>(piece.size());
                for (int k = 0; k < n; ++k)
                    outIndices.insert(outIndices.end(), {centre, centre + 1 + k, centre + 1 + (k + 1) % n});
            }
        }
    }
    vertices = std::move(outVertices);
    indices = std::move(outIndices);
}

// A row of 32-bit pixels of a surface.
Uint32* PixelRow(SDL_Surface* surface, int row) {
    return static_cast<Uint32*>(static_cast<void*>(static_cast<Uint8*>(surface->pixels) + row * surface->pitch));
}

// v / 255 for v <= 255 * 255, in each 16-bit half of `lanes` at once (exact to within one).
constexpr Uint32 Div255Lanes(Uint32 lanes) {
    return ((lanes + 0x00010001u + ((lanes >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// `count` ARGB pixels over 32-bit pixels of the same layout: tinted by `tint` (each channel
// times the tint's, alpha too), then blended by their alpha (`blend`) or copied. The arithmetic
// of SDL's blits; with SSE2, four pixels at a time in 16-bit lanes.
void BlendSpan(const Uint32* from, Uint32* to, int count, SDL_Color tint, bool blend, Uint32 alphaMask) {
    int i = 0;
#if defined(__SSE2__)
    if (blend) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i one = _mm_set1_epi16(1);
        const __m128i full = _mm_set1_epi16(255);
        const __m128i tints = _mm_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
        const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
        const __m128i keep = _mm_set1_epi32(static_cast<int>(alphaMask));
        auto div255 = [&](__m128i v) {
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
        };
        // Two pixels in 16-bit lanes: source over destination.
        auto mix = [&](__m128i s, __m128i d) {
            if (!plain) s = div255(_mm_mullo_epi16(s, tints));
            const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
            return div255(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
        };
        for (; i + 4 <= count; i += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF) continue; // all clear
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
            const __m128i lo = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
            const __m128i hi = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
            const __m128i rgb =
                _mm_andnot_si128(_mm_set1_epi32(static_cast<int>(0xFF000000u)), _mm_packus_epi16(lo, hi));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_or_si128(rgb, _mm_and_si128(d, keep)));
        }
    }
#endif
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    for (; i < count; ++i) {
        Uint32 s = from[i];
        Uint32 a = s >> 24;
        if (!plain) {
            const Uint32 rb = Div255Lanes(((s >> 16) & 0xFF) * tint.r << 16 | (s & 0xFF) * tint.b);
            const Uint32 g = Div255Lanes(((s >> 8) & 0xFF) * tint.g) << 8;
            a = Div255Lanes(a * tint.a);
            s = rb | g;
        }
        if (!blend) {
            to[i] = alphaMask | (s & 0x00FFFFFFu);
            continue;
        }
        const Uint32 d = to[i];
        const Uint32 rb = Div255Lanes((s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * (255 - a));
        const Uint32 g = Div255Lanes(((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * (255 - a)) << 8;
        to[i] = (d & alphaMask) | rb | g;
    }
}

// Adds `area` to the rectangles to redraw, merging those that overlap.
void AddArea(std::vector<SDL_Rect>& areas, SDL_Rect area) {
    if (Empty(area)) return;
    for (std::size_t i = 0; i < areas.size();) {
        if (SDL_HasIntersection(&areas[i], &area)) {
            area = Union(area, areas[i]);
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    areas.push_back(area);
    if (areas.size() > kMaxRedrawAreas) {
        SDL_Rect all = areas[0];
        for (const SDL_Rect& r : areas) all = Union(all, r);
        areas.assign(1, all);
    }
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool SameColour(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

} // namespace

void Renderer::SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
void Renderer::TextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

bool Renderer::Command::SameAs(const Command& o) const {
    if (kind != o.kind || blend != o.blend || !SameColour(colour, o.colour) || !SameRect(bounds, o.bounds))
        return false;
    switch (kind) {
    case Kind::Clear: return true;
    case Kind::Fill: return area.x == o.area.x && area.y == o.area.y && area.w == o.area.w && area.h == o.area.h;
    case Kind::Copy:
    case Kind::Stretch: return sourceId == o.sourceId && SameRect(src, o.src) && SameRect(dst, o.dst);
    case Kind::Geometry:
        if (textureId != o.textureId || indices != o.indices || vertices.size() != o.vertices.size()) return false;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const SDL_Vertex &a = vertices[i], &b = o.vertices[i];
            if (a.position.x != b.position.x || a.position.y != b.position.y || a.tex_coord.x != b.tex_coord.x ||
                a.tex_coord.y != b.tex_coord.y || !SameColour(a.color, b.color))
                return false;
        }
        return true;
    }
    return false;
}

Renderer::Renderer(SDL_Surface* target) : target(target), renderer(SDL_CreateSoftwareRenderer(target)) {
    if (!renderer)
        Debug::LogError(std::string("Cannot make the software renderer: ") + SDL_GetError());
    else
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    ClearCaches(); // textures belong to the SDL renderer and must go first
    if (renderer) SDL_DestroyRenderer(renderer);
}

void Renderer::Retarget(SDL_Surface* surface) {
    fillTextures.clear();
    if (renderer) SDL_DestroyRenderer(renderer);
    target = surface;
    renderer = SDL_CreateSoftwareRenderer(target);
    if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    rendererQueued = false;
    drawnValid = false;
    DropBackdrop();
}

int Renderer::Width() const { return target ? target->w : 0; }
int Renderer::Height() const { return target ? target->h : 0; }

// ---------------------------------------------------------------- frame

void Renderer::BeginFrame() {
    DrawPendingFrame();
    pendingFrame = nullptr;
    recording = true;
    commands.clear();
}

const std::vector<SDL_Rect>& Renderer::EndFrame() {
    recording = false;
    redrawn.clear();
    const SDL_Rect screen{0, 0, Width(), Height()};
    // The commands this frame shares, from the start, with the last one.
    std::size_t head = 0;
    if (drawnValid)
        while (head < drawn.size() && head < commands.size() && commands[head].SameAs(drawn[head])) ++head;
    if (!drawnValid) {
        redrawn.push_back(screen);
    } else if (drawn.size() == commands.size()) {
        for (std::size_t i = head; i < commands.size(); ++i) {
            if (commands[i].SameAs(drawn[i])) continue;
            AddArea(redrawn, drawn[i].bounds);
            AddArea(redrawn, commands[i].bounds);
        }
    } else {
        // Something appeared or went: what lies between the common start and end is new.
        std::size_t tail = 0;
        while (tail < drawn.size() - head && tail < commands.size() - head &&
               commands[commands.size() - 1 - tail].SameAs(drawn[drawn.size() - 1 - tail]))
            ++tail;
        for (std::size_t i = head; i < drawn.size() - tail; ++i) AddArea(redrawn, drawn[i].bounds);
        for (std::size_t i = head; i < commands.size() - tail; ++i) AddArea(redrawn, commands[i].bounds);
    }
    for (SDL_Rect& area : redrawn) area = Intersection(area, screen);
    std::erase_if(redrawn, Empty);

    // What lies under an animation that runs over a still picture (a popup over its screen, a
    // falling disc in the board) is composed once, into the backdrop, and copied back from it.
    if (backdropCount > commands.size() || !std::equal(backdropPrefix.begin(), backdropPrefix.end(), commands.begin(),
                                                       [](const Command& a, const Command& b) { return a.SameAs(b); }))
        DropBackdrop();
    const bool stillUnder = !redrawn.empty() && head == lastHead && head > backdropCount && head < commands.size() &&
                            commands[0].opaque && Contains(commands[0].bounds, screen);
    lastHead = head;
    if (stillUnder && BuildBackdrop(head)) {
        redrawn.assign(1, screen);
    } else {
        Redraw(redrawn);
    }
    drawn = std::move(commands);
    commands.clear();
    drawnValid = true;
    ++frame;
    Evict();
    return redrawn;
}

void Renderer::DropBackdrop() {
    backdropCount = 0;
    backdropPrefix.clear();
}

// Draws the frame whole, keeping a copy of the screen after its first `count` commands.
bool Renderer::BuildBackdrop(std::size_t count) {
    if (!backdrop || backdrop->w != Width() || backdrop->h != Height() ||
        backdrop->format->format != target->format->format) {
        backdrop.reset(SDL_CreateRGBSurfaceWithFormat(0, Width(), Height(), 32, target->format->format));
        if (!backdrop) return false;
        SDL_SetSurfaceBlendMode(backdrop.get(), SDL_BLENDMODE_NONE);
        SDL_SetSurfaceBlendMode(target, SDL_BLENDMODE_NONE);
    }
    const SDL_Rect screen{0, 0, Width(), Height()};
    for (std::size_t i = 0; i < count; ++i) Run(commands[i], screen);
    if (rendererQueued) SDL_RenderFlush(renderer);
    rendererQueued = false;
    SDL_SetClipRect(target, nullptr);
    SDL_SetClipRect(backdrop.get(), nullptr);
    SDL_Rect all = screen;
    SDL_BlitSurface(target, nullptr, backdrop.get(), &all);
    for (std::size_t i = count; i < commands.size(); ++i) Run(commands[i], screen);
    if (rendererQueued) SDL_RenderFlush(renderer);
    rendererQueued = false;
    SetClip(nullptr);
    backdropCount = count;
    backdropPrefix.assign(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(count));
    return true;
}

void Renderer::DrawPendingFrame() const {
    if (!pendingFrame) return;
    auto draw = std::move(pendingFrame);
    pendingFrame = nullptr;
    draw();
}

void Renderer::Redraw(const std::vector<SDL_Rect>& areas) {
    for (const SDL_Rect& area : areas) {
        // Whatever lies under the last opaque command covering the area is not seen.
        std::size_t first = 0;
        for (std::size_t i = commands.size(); i-- > 0;)
            if (commands[i].opaque && Contains(commands[i].bounds, area)) {
                first = i;
                break;
            }
        if (first < backdropCount) {
            // The backdrop holds the screen as the first commands leave it.
            if (rendererQueued) SDL_RenderFlush(renderer);
            rendererQueued = false;
            SDL_SetClipRect(target, &area);
            SDL_Rect from = area, to = area;
            SDL_BlitSurface(backdrop.get(), &from, target, &to);
            first = backdropCount;
        }
        for (std::size_t i = first; i < commands.size(); ++i)
            if (SDL_HasIntersection(&commands[i].bounds, &area)) Run(commands[i], area);
    }
    if (rendererQueued) SDL_RenderFlush(renderer);
    rendererQueued = false;
    SetClip(nullptr);
}

void Renderer::SetClip(const SDL_Rect* clip) {
    if (renderer) SDL_RenderSetClipRect(renderer, clip);
    SDL_SetClipRect(target, clip);
}

void Renderer::Submit(Command command) {
    const SDL_Rect screen{0, 0, Width(), Height()};
    if (!SDL_HasIntersection(&command.bounds, &screen)) return;
    if (recording) {
        commands.push_back(std::move(command));
        return;
    }
    // Drawn at once: the target no longer shows the last recorded frame.
    drawnValid = false;
    Run(command, screen);
    if (rendererQueued) SDL_RenderFlush(renderer);
    rendererQueued = false;
    SetClip(nullptr);
}

void Renderer::Run(const Command& c, const SDL_Rect& clip) {
    switch (c.kind) {
    case Command::Kind::Clear:
    case Command::Kind::Copy:
        if (rendererQueued) SDL_RenderFlush(renderer);
        rendererQueued = false;
        SDL_SetClipRect(target, &clip);
        if (c.kind == Command::Kind::Clear) {
            SDL_FillRect(target, &clip, SDL_MapRGBA(target->format, c.colour.r, c.colour.g, c.colour.b, 255));
        } else {
            // SDL's blit for a tinted, blended picture goes pixel by pixel through its slowest
            // path, and an untinted one a pixel at a time: blends are done four at a time here.
            if (c.blend == SDL_BLENDMODE_BLEND && CanBlendInto(*c.source)) {
                StretchInto(c, clip);
                return;
            }
            SDL_SetSurfaceColorMod(c.source, c.colour.r, c.colour.g, c.colour.b);
            SDL_SetSurfaceAlphaMod(c.source, c.colour.a);
            SDL_SetSurfaceBlendMode(c.source, c.blend);
            SDL_Rect src = c.src, dst = c.dst;
            SDL_BlitSurface(c.source, &src, target, &dst);
        }
        return;
    case Command::Kind::Stretch:
        if (rendererQueued) SDL_RenderFlush(renderer);
        rendererQueued = false;
        StretchInto(c, clip);
        return;
    case Command::Kind::Fill:
        if (!renderer) return;
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_SetRenderDrawColor(renderer, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        SDL_SetRenderDrawBlendMode(renderer, c.blend);
        SDL_RenderFillRectF(renderer, &c.area);
        rendererQueued = true;
        return;
    case Command::Kind::Geometry:
        if (!renderer) return;
        SDL_RenderSetClipRect(renderer, &clip);
        if (c.texture) {
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, c.blend);
        }
        SDL_RenderGeometry(renderer, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                           c.indices.data(), static_cast<int>(c.indices.size()));
        rendererQueued = true;
        return;
    }
}

void Renderer::Evict() {
    auto expired = [&](const auto& entry) { return frame - entry.second.lastUsed > kCacheLifetimeFrames; };
    auto forget = [&](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (expired(*it)) {
                cachedBytes -= static_cast<std::size_t>(it->second.surface->pitch) * it->second.surface->h;
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    forget(scaled);
    forget(filtered);
    forget(texts);
    std::erase_if(fillTextures, expired);
    // Over budget: the scaled pictures unused for longest go first (never this frame's).
    const std::size_t screenBytes = static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()) * 4;
    const std::size_t budget =
        std::clamp(kCacheBudgetScreens * screenBytes, kCacheBudgetMinBytes, kCacheBudgetMaxBytes);
    while (cachedBytes > budget) {
        auto older = [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; };
        auto oldScaled = std::min_element(scaled.begin(), scaled.end(), older);
        auto oldFiltered = std::min_element(filtered.begin(), filtered.end(), older);
        const long long scaledAge = oldScaled == scaled.end() ? frame : oldScaled->second.lastUsed;
        const long long filteredAge = oldFiltered == filtered.end() ? frame : oldFiltered->second.lastUsed;
        if (std::min(scaledAge, filteredAge) >= frame - 1) break;
        auto drop = [&](auto& cache, auto it) {
            cachedBytes -= static_cast<std::size_t>(it->second.surface->pitch) * it->second.surface->h;
            cache.erase(it);
        };
        if (scaledAge <= filteredAge)
            drop(scaled, oldScaled);
        else
            drop(filtered, oldFiltered);
    }
}

void Renderer::ClearCaches() {
    DropBackdrop();
    backdrop.reset();
    scaled.clear();
    filtered.clear();
    texts.clear();
    fillTextures.clear();
    cachedBytes = 0;
}

// ---------------------------------------------------------------- shapes

void Renderer::Clear(Color color) {
    Command c;
    c.kind = Command::Kind::Clear;
    c.bounds = {0, 0, Width(), Height()};
    c.colour = ToSdl({color.r, color.g, color.b, 1});
    c.blend = SDL_BLENDMODE_NONE;
    c.opaque = true;
    Submit(std::move(c));
}

void Renderer::FillRect(const Rect& rect, Color color) {
    if (rect.width <= 0 || rect.height <= 0) return;
    Command c;
    c.kind = Command::Kind::Fill;
    c.colour = ToSdl(color);
    if (c.colour.a == 0) return; // blends to nothing
    c.area = {rect.x, FlipY(rect.y, rect.height), rect.width, rect.height};
    // Opaque shapes skip blending: the software renderer then fills instead of mixing.
    c.blend = color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    c.bounds = Truncated(c.area);
    c.opaque = color.a >= 1;
    Submit(std::move(c));
}

// ---------------------------------------------------------------- sprites

const Renderer::Cached* Renderer::ScaledFor(const Sprite& sprite, const SDL_Rect& src, int width, int height) {
    const ScaledKey key{sprite.Serial(), src.x, src.y, src.w, src.h, width, height};
    auto it = scaled.find(key);
    if (it == scaled.end()) {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!picture) return nullptr;
        SDL_Rect part = src;
        // What SDL's renderer does for every scaled copy, done once.
        if (SDL_SoftStretchLinear(sprite.Surface(), &part, picture, nullptr) != 0) {
            SDL_FreeSurface(picture);
            return nullptr;
        }
        Cached entry;
        entry.surface.reset(picture);
        entry.id = (nextId++ << 1) | 1; // odd: a sprite's own pixels are even
        cachedBytes += static_cast<std::size_t>(picture->pitch) * picture->h;
        it = scaled.emplace(key, std::move(entry)).first;
    }
    it->second.lastUsed = frame;
    return &it->second;
}

void Renderer::CopySprite(const Sprite& sprite, const SDL_Rect* part, const SDL_FRect& dstF, Color tint,
                          bool sizeAnimated) {
    const SDL_Color colour = ToSdl(tint);
    if (colour.a == 0) return;     // blends to nothing
    if (!sprite.Surface()) return; // undecodable
    SDL_Rect src{0, 0, sprite.Width(), sprite.Height()};
    if (part && !SDL_IntersectRect(part, &src, &src)) return;
    if (!std::isfinite(dstF.x) || !std::isfinite(dstF.y) || !std::isfinite(dstF.w) || !std::isfinite(dstF.h)) return;
    const float W = static_cast<float>(Width()), H = static_cast<float>(Height());
    const SDL_FRect screen{0, 0, W, H};
    if (!SDL_HasIntersectionF(&dstF, &screen)) return;
    // An opaque picture drawn without translucency covers what is under it: copied, not blended.
    const bool opaque = tint.a >= 1 && sprite.IsOpaque();
    if (IsHuge(dstF)) {
        CopyHuge(sprite, src, dstF, colour, opaque);
        return;
    }
    const SDL_Rect dst = Truncated(dstF);
    if (sizeAnimated && !Empty(dst) && (dst.w != src.w || dst.h != src.h)) {
        CopyStretched(sprite, src, dst, colour, opaque);
        return;
    }
    CopyScaled(sprite, src, dst, colour, opaque);
}

// The picture scaled (once, linearly) to the first of a ladder of sizes, steps of 2^(1/4)
// from its own, at or above the size drawn, and stretched from there to that size at draw
// time, texel by nearest texel: a downscale by less than a fifth, which a moving picture
// does not show. An element swelling for as long as it is up then keeps a couple of cached
// pictures instead of making one per frame.
void Renderer::CopyStretched(const Sprite& sprite, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color colour,
                             bool opaque) {
    const double ratio = std::max(static_cast<double>(dst.w) / src.w, static_cast<double>(dst.h) / src.h);
    const double step = std::pow(2.0, std::ceil(4 * std::log2(ratio) - 1e-9) / 4);
    const int w = std::max(1, static_cast<int>(std::lround(src.w * step)));
    const int h = std::max(1, static_cast<int>(std::lround(src.h * step)));
    if (w == dst.w && h == dst.h) {
        CopyScaled(sprite, src, dst, colour, opaque);
        return;
    }
    Command c;
    c.kind = Command::Kind::Stretch;
    c.colour = colour;
    c.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    c.opaque = opaque;
    c.dst = dst;
    c.bounds = dst;
    if (w == src.w && h == src.h) {
        c.source = sprite.Surface();
        c.sourceId = sprite.Serial() << 1;
        c.src = src;
    } else {
        const Cached* picture = ScaledFor(sprite, src, w, h);
        if (!picture) return;
        c.source = picture->surface.get();
        c.sourceId = picture->id;
        c.src = {0, 0, w, h};
    }
    Submit(std::move(c));
}

bool Renderer::CanBlendInto(const SDL_Surface& source) const {
    const SDL_PixelFormat* f = target->format;
    return source.format->format == SDL_PIXELFORMAT_ARGB8888 && f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u &&
           f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu;
}

// Draws a Stretch command (or a Copy, its source the same size) inside `clip`: each target pixel takes the source texel under its
// centre, tinted and blended as SDL's blits do. Targets of another layout than 32-bit ARGB
// go through SDL's own nearest scaled blit.
void Renderer::StretchInto(const Command& c, const SDL_Rect& clip) {
    SDL_Rect area = Intersection(Intersection(c.dst, clip), {0, 0, Width(), Height()});
    if (Empty(area)) return;
    const SDL_PixelFormat* f = target->format;
    if (!CanBlendInto(*c.source)) {
        SDL_SetClipRect(target, &clip);
        SDL_SetSurfaceColorMod(c.source, c.colour.r, c.colour.g, c.colour.b);
        SDL_SetSurfaceAlphaMod(c.source, c.colour.a);
        SDL_SetSurfaceBlendMode(c.source, c.blend);
        SDL_Rect src = c.src, dst = c.dst;
        SDL_BlitScaled(c.source, &src, target, &dst);
        return;
    }
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    stretchColumns.resize(static_cast<std::size_t>(area.w));
    for (int x = 0; x < area.w; ++x) {
        const long long offset = 2LL * (area.x + x - c.dst.x) + 1;
        stretchColumns[static_cast<std::size_t>(x)] = c.src.x + static_cast<int>(offset * c.src.w / (2LL * c.dst.w));
    }
    stretchRow.resize(static_cast<std::size_t>(area.w));
    for (int y = 0; y < area.h; ++y) {
        const long long offset = 2LL * (area.y + y - c.dst.y) + 1;
        const int row = c.src.y + static_cast<int>(offset * c.src.h / (2LL * c.dst.h));
        const Uint32* from = PixelRow(c.source, row);
        for (int x = 0; x < area.w; ++x)
            stretchRow[static_cast<std::size_t>(x)] = from[stretchColumns[static_cast<std::size_t>(x)]];
        BlendSpan(stretchRow.data(), PixelRow(target, area.y + y) + area.x, area.w, c.colour,
                  c.blend == SDL_BLENDMODE_BLEND, f->Amask);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

bool Renderer::IsHuge(const SDL_FRect& dst) const {
    const float W = static_cast<float>(Width()), H = static_cast<float>(Height());
    return dst.x < -W || dst.y < -H || dst.x + dst.w > 2 * W || dst.y + dst.h > 2 * H;
}

void Renderer::CopyScaled(const Sprite& sprite, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color colour,
                          bool opaque) {
    if (Empty(dst) || Empty(src)) return;
    Command c;
    c.kind = Command::Kind::Copy;
    c.colour = colour;
    c.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    c.opaque = opaque;
    c.dst = dst;
    c.bounds = dst;
    if (src.w == dst.w && src.h == dst.h) {
        c.source = sprite.Surface();
        c.sourceId = sprite.Serial() << 1;
        c.src = src;
    } else {
        const Cached* picture = ScaledFor(sprite, src, dst.w, dst.h);
        if (!picture) return;
        c.source = picture->surface.get();
        c.sourceId = picture->id;
        c.src = {0, 0, dst.w, dst.h};
    }
    Submit(std::move(c));
}

// A destination reaching more than the screen's own size past an edge (a background fitted
// to a wide window, a tiny picture stretched over everything). Scaling it whole would take a
// picture of the whole destination (gigabytes for an element of 100000 x 100000), and SDL's
// textured triangles, the other way to draw part of a stretch, read past their texture at
// such sizes. So the source is cut to the texels that show, with one more on each side for
// the linear filter, and only that part is scaled (a picture about the screen's size) and
// copied. Where a texel covers more than half the screen even that part would be huge: the
// visible pixels are then filtered one by one from the few texels they lie between.
void Renderer::CopyHuge(const Sprite& sprite, const SDL_Rect& s, const SDL_FRect& dst, SDL_Color colour, bool opaque) {
    const double W = Width(), H = Height();
    const double x0 = std::max<double>(dst.x, 0), y0 = std::max<double>(dst.y, 0);
    const double x1 = std::min<double>(static_cast<double>(dst.x) + dst.w, W);
    const double y1 = std::min<double>(static_cast<double>(dst.y) + dst.h, H);
    if (x1 <= x0 || y1 <= y0 || dst.w <= 0 || dst.h <= 0 || Empty(s)) return;
    const double kx = dst.w / s.w, ky = dst.h / s.h; // pixels per texel
    // The texels from `first` (of `count`) whose pixels reach [from, to), one more each side.
    auto cut = [](double from, double to, double origin, double k, int first, int count) {
        const double a = std::floor((from - origin) / k) - 1, b = std::ceil((to - origin) / k) + 1;
        const int lo = static_cast<int>(std::clamp<double>(a, 0, count));
        const int hi = static_cast<int>(std::clamp<double>(b, 0, count));
        return std::pair{first + lo, hi - lo};
    };
    const auto [cx, cw] = cut(x0, x1, dst.x, kx, s.x, s.w);
    const auto [cy, ch] = cut(y0, y1, dst.y, ky, s.y, s.h);
    if (cw <= 0 || ch <= 0) return;
    const SDL_FRect part{static_cast<float>(dst.x + (cx - s.x) * kx), static_cast<float>(dst.y + (cy - s.y) * ky),
                         static_cast<float>(cw * kx), static_cast<float>(ch * ky)};
    if (!IsHuge(part)) {
        CopyScaled(sprite, {cx, cy, cw, ch}, Truncated(part), colour, opaque);
        return;
    }
    const SDL_Rect visible{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                           static_cast<int>(std::ceil(x1) - std::floor(x0)),
                           static_cast<int>(std::ceil(y1) - std::floor(y0))};
    const Cached* picture = FilteredFor(sprite, s, dst, visible);
    if (!picture) return;
    Command c;
    c.kind = Command::Kind::Copy;
    c.colour = colour;
    c.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    c.opaque = opaque;
    c.source = picture->surface.get();
    c.sourceId = picture->id;
    c.src = {0, 0, visible.w, visible.h};
    c.dst = visible;
    c.bounds = visible;
    Submit(std::move(c));
}

// The pixels `visible` of the sprite's part `s` stretched to `dst`, filtered linearly between
// texel centres (edges clamped), as SDL's linear stretch does.
const Renderer::Cached* Renderer::FilteredFor(const Sprite& sprite, const SDL_Rect& s, const SDL_FRect& dst,
                                              const SDL_Rect& visible) {
    auto fixed = [](float v) { return std::llround(static_cast<double>(v) * 256); };
    const FilteredKey key{sprite.Serial(), s.x,          s.y,       s.w,       s.h,       fixed(dst.x), fixed(dst.y),
                          fixed(dst.w),    fixed(dst.h), visible.x, visible.y, visible.w, visible.h};
    auto it = filtered.find(key);
    if (it == filtered.end()) {
        SDL_Surface* from = sprite.Surface();
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, visible.w, visible.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!picture || !from) {
            SDL_FreeSurface(picture);
            return nullptr;
        }
        // Per column (row): the two texels it lies between and the weight of the second, of 256.
        struct Tap {
            int a, b, weight;
        };
        auto taps = [](int count, int start, double origin, double k, int first, int texels) {
            std::vector<Tap> out(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                const double t = std::clamp((start + i + 0.5 - origin) / k - 0.5, 0.0, texels - 1.0);
                const int a = static_cast<int>(t);
                out[static_cast<std::size_t>(i)] = {first + a, first + std::min(a + 1, texels - 1),
                                                    static_cast<int>((t - a) * 256)};
            }
            return out;
        };
        const std::vector<Tap> columns = taps(visible.w, visible.x, dst.x, dst.w / s.w, s.x, s.w);
        const std::vector<Tap> rows = taps(visible.h, visible.y, dst.y, dst.h / s.h, s.y, s.h);
        auto texel = [from](int x, int y) {
            return static_cast<const Uint32*>(
                static_cast<const void*>(static_cast<const Uint8*>(from->pixels) + y * from->pitch))[x];
        };
        auto mix = [](Uint32 p, Uint32 q, int w) {
            Uint32 out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const int a = static_cast<int>((p >> shift) & 0xFF), b = static_cast<int>((q >> shift) & 0xFF);
                out |= static_cast<Uint32>((a * (256 - w) + b * w + 128) >> 8) << shift;
            }
            return out;
        };
        for (int y = 0; y < visible.h; ++y) {
            const Tap& row = rows[static_cast<std::size_t>(y)];
            auto* line =
                static_cast<Uint32*>(static_cast<void*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch));
            for (int x = 0; x < visible.w; ++x) {
                const Tap& col = columns[static_cast<std::size_t>(x)];
                line[x] = mix(mix(texel(col.a, row.a), texel(col.b, row.a), col.weight),
                              mix(texel(col.a, row.b), texel(col.b, row.b), col.weight), row.weight);
            }
        }
        Cached entry;
        entry.surface.reset(picture);
        entry.id = (nextId++ << 1) | 1;
        cachedBytes += static_cast<std::size_t>(picture->pitch) * picture->h;
        it = filtered.emplace(key, std::move(entry)).first;
    }
    it->second.lastUsed = frame;
    return &it->second;
}

void Renderer::DrawSprite(const Sprite& sprite, const Rect& rect, Color tint, bool sizeAnimated) {
    if (tint.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    CopySprite(sprite, nullptr, {rect.x, FlipY(rect.y, rect.height), rect.width, rect.height}, tint, sizeAnimated);
}

void Renderer::DrawSpriteCovering(const Sprite& sprite, const Rect& rect, Color tint) {
    if (tint.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    const int w = sprite.Width(), h = sprite.Height();
    if (w <= 0 || h <= 0) return;
    // The middle part of the picture with the rect's aspect, in whole texels: the
    // rounding changes the aspect by less than a texel's worth.
    const double aspect = static_cast<double>(rect.width) / rect.height;
    SDL_Rect src{0, 0, w, h};
    if (static_cast<double>(w) / h > aspect)
        src.w = std::clamp(static_cast<int>(std::lround(h * aspect)), 1, w);
    else
        src.h = std::clamp(static_cast<int>(std::lround(w / aspect)), 1, h);
    src.x = (w - src.w) / 2;
    src.y = (h - src.h) / 2;
    CopySprite(sprite, &src, {rect.x, FlipY(rect.y, rect.height), rect.width, rect.height}, tint);
}

void Renderer::DrawSliced(const Sprite& sprite, const Rect& rect, float borderScale, Color tint, bool fillCenter) {
    if (tint.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    const int w = sprite.Width(), h = sprite.Height();
    const Sprite::Border& b = sprite.Borders();
    const int L = std::clamp(static_cast<int>(std::lround(b.left)), 0, w);
    const int R = std::clamp(static_cast<int>(std::lround(b.right)), 0, w - L);
    const int T = std::clamp(static_cast<int>(std::lround(b.top)), 0, h);
    const int B = std::clamp(static_cast<int>(std::lround(b.bottom)), 0, h - T);

    float ld = L * borderScale, rd = R * borderScale, td = T * borderScale, bd = B * borderScale;
    if (ld + rd > rect.width && ld + rd > 0) {
        const float k = rect.width / (ld + rd);
        ld *= k;
        rd *= k;
    }
    if (td + bd > rect.height && td + bd > 0) {
        const float k = rect.height / (td + bd);
        td *= k;
        bd *= k;
    }
    // The pieces meet on whole pixels: each cut is rounded once and shared by the pieces on
    // both sides of it. Placed one by one at fractional positions, the renderer would round
    // each piece's position and size apart, leaving a one-pixel gap (the hairline seams of
    // non-integer canvas scales). Source cuts are whole texels, and all nine pieces come
    // from one picture, so what a linear filter reads across a cut is the picture's own
    // neighbouring texel, as if it were drawn whole.
    // Rounded in float, not converted to int: an element far larger than the screen must not
    // overflow (CopySprite cuts such pieces to the screen).
    auto pixel = [](float v) { return std::round(v); };
    const float top = static_cast<float>(Height());
    // Source columns/rows in SDL order (top row first); destination edges in SDL pixels too.
    const std::array<int, 4> sx{0, L, w - R, w};
    const std::array<int, 4> sy{0, T, h - B, h};
    const std::array<float, 4> dx{pixel(rect.x), pixel(rect.x + ld), pixel(rect.xMax() - rd), pixel(rect.xMax())};
    const std::array<float, 4> dy{top - pixel(rect.yMax()), top - pixel(rect.yMax() - td), top - pixel(rect.y + bd),
                                  top - pixel(rect.y)};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (!fillCenter && row == 1 && col == 1) continue;
            const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            CopySprite(sprite, &src, dst, tint);
        }
    }
}

SDL_Texture* Renderer::FillTextureFor(const Sprite& sprite) {
    if (!renderer || !sprite.Surface()) return nullptr;
    FillTexture& entry = fillTextures[sprite.Serial()];
    entry.lastUsed = frame;
    if (entry.texture) return entry.texture.get();
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer, sprite.Surface()));
    if (!entry.texture) {
        Debug::LogWarning("Cannot make a texture for " + sprite.Name() + ": " + SDL_GetError());
        fillTextures.erase(sprite.Serial());
        return nullptr;
    }
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    return entry.texture.get();
}

void Renderer::DrawFilled(const Sprite* sprite, const Rect& rect, const FillParams& fill, Color tint) {
    const float amount = Clamp01(fill.amount);
    if (amount <= 0 || tint.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    SDL_Texture* texture = sprite ? FillTextureFor(*sprite) : nullptr;
    if (sprite && !texture) return;
    const SDL_Color colour = ToSdl(tint);
    // (nx, ny) in the rectangle's normalised square [-1, 1]^2, y up.
    auto vertex = [&](Vector2 n) {
        const float x = rect.x + (n.x + 1) * 0.5f * rect.width;
        const float y = rect.y + (n.y + 1) * 0.5f * rect.height;
        return SDL_Vertex{{x, static_cast<float>(Height()) - y}, colour, {(n.x + 1) * 0.5f, 1 - (n.y + 1) * 0.5f}};
    };
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    if (fill.method == FillMethod::Radial360) {
        constexpr double pi = std::numbers::pi;
        const double starts[4] = {-pi / 2, 0, pi / 2, pi}; // bottom, right, top, left
        const double start = starts[std::clamp(fill.origin, 0, 3)];
        const double direction = fill.clockwise ? -1.0 : 1.0; // y up: clockwise turns the angle down
        const double sweep = 2 * pi * amount;
        // The wedge inside the square: its start, the corners it passes, its end.
        std::vector<double> along{0};
        std::vector<double> corners;
        for (double corner : {pi / 4, 3 * pi / 4, -3 * pi / 4, -pi / 4}) {
            const double t = Wrap2Pi((corner - start) * direction);
            if (t > 0 && t < sweep) corners.push_back(t);
        }
        std::sort(corners.begin(), corners.end());
        along.insert(along.end(), corners.begin(), corners.end());
        along.push_back(sweep);
        vertices.push_back(vertex({0, 0}));
        for (double t : along) vertices.push_back(vertex(OnSquare(start + direction * t)));
        for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    } else {
        Vector2 lo{-1, -1}, hi{1, 1};
        const float cut = amount * 2 - 1; // where the visible part ends, from its origin
        if (fill.method == FillMethod::Horizontal) {
            if (fill.origin == 1)
                lo.x = -cut;
            else
                hi.x = cut;
        } else {
            if (fill.origin == 1)
                lo.y = -cut;
            else
                hi.y = cut;
        }
        vertices = {vertex(lo), vertex({hi.x, lo.y}), vertex(hi), vertex({lo.x, hi.y})};
        indices = {0, 1, 2, 0, 2, 3};
    }
    const auto [xLow, xHigh] = std::minmax_element(
        vertices.begin(), vertices.end(), [](const auto& a, const auto& b) { return a.position.x < b.position.x; });
    const auto [yLow, yHigh] = std::minmax_element(
        vertices.begin(), vertices.end(), [](const auto& a, const auto& b) { return a.position.y < b.position.y; });
    if (xLow->position.x < 0 || yLow->position.y < 0 || xHigh->position.x > static_cast<float>(Width()) ||
        yHigh->position.y > static_cast<float>(Height()) || xHigh->position.x - xLow->position.x > kTriangleCell ||
        yHigh->position.y - yLow->position.y > kTriangleCell) {
        CutTriangles(vertices, indices, Width(), Height());
        if (indices.empty()) return;
    }
    Command c;
    c.kind = Command::Kind::Geometry;
    c.texture = texture;
    c.textureId = sprite ? sprite->Serial() : 0;
    c.colour = colour;
    c.blend = texture || tint.a < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    c.bounds = VertexBounds(vertices);
    c.vertices = std::move(vertices);
    c.indices = std::move(indices);
    Submit(std::move(c));
}

// ---------------------------------------------------------------- lines

void Renderer::DrawPolyline(const std::vector<Vector2>& points, float thickness, Color color) {
    if (points.empty() || color.a <= 0) return;
    const float half = std::max(thickness, 1.0f) * 0.5f;
    const SDL_Color c = ToSdl(color);
    const float height = static_cast<float>(Height());
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    auto add = [&](Vector2 p) {
        vertices.push_back(SDL_Vertex{{p.x, height - p.y}, c, {0, 0}});
        return static_cast<int>(vertices.size()) - 1;
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector2 a = points[i], b = points[i + 1];
        const Vector2 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        if (length <= 0) continue;
        const Vector2 n{-d.y / length * half, d.x / length * half};
        const int q = add(a + n);
        add(b + n);
        add(b - n);
        add(a - n);
        indices.insert(indices.end(), {q, q + 1, q + 2, q, q + 2, q + 3});
    }
    for (Vector2 p : points) {
        const int centre = add(p);
        for (int k = 0; k < kCapSegments; ++k) {
            const double angle = 2 * std::numbers::pi * k / kCapSegments;
            add(p + Vector2{static_cast<float>(std::cos(angle)) * half, static_cast<float>(std::sin(angle)) * half});
        }
        for (int k = 0; k < kCapSegments; ++k)
            indices.insert(indices.end(), {centre, centre + 1 + k, centre + 1 + (k + 1) % kCapSegments});
    }
    Command line;
    line.kind = Command::Kind::Geometry;
    line.colour = ToSdl(color);
    line.blend = color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    line.bounds = VertexBounds(vertices);
    line.vertices = std::move(vertices);
    line.indices = std::move(indices);
    Submit(std::move(line));
}

// ---------------------------------------------------------------- text

const Renderer::Cached* Renderer::TextFor(const std::string& utf8, const TextStyle& style, int wrapWidth) {
    const int horizontal = HorizontalIndex(style.alignment);
    TextKey key{utf8, style.pixelSize, style.face, wrapWidth,
                wrapWidth > 0 || utf8.find('\n') != std::string::npos ? horizontal : 0};
    auto it = texts.find(key);
    if (it == texts.end()) {
        SDL_Surface* surface =
            ToArgbSurface(FontCache::Render(utf8, style.pixelSize, style.face, wrapWidth, horizontal));
        if (!surface) return nullptr;
        Cached entry;
        entry.surface.reset(surface);
        entry.id = (nextId++ << 1) | 1;
        cachedBytes += static_cast<std::size_t>(surface->pitch) * surface->h;
        it = texts.emplace(std::move(key), std::move(entry)).first;
    }
    it->second.lastUsed = frame;
    return &it->second;
}

void Renderer::DrawText(const std::string& utf8, const Rect& rect, const TextStyle& style) {
    if (utf8.empty() || style.pixelSize <= 0) return;
    const int wrapWidth = style.wrap ? WrapWidthFor(rect.width) : 0;
    const Cached* text = TextFor(utf8, style, wrapWidth);
    if (!text) return;
    SDL_Surface* surface = text->surface.get();
    const float w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
    const int hi = HorizontalIndex(style.alignment), vi = VerticalIndex(style.alignment);
    float x = hi == 0 ? rect.x : hi == 1 ? rect.x + (rect.width - w) / 2 : rect.xMax() - w;
    float y = vi == 0 ? rect.yMax() - h : vi == 1 ? rect.y + (rect.height - h) / 2 : rect.y;
    // Whole pixels keep the glyphs as sharp as they were rasterised.
    x = std::round(x);
    y = std::round(y);
    const SDL_FRect screen{0, 0, static_cast<float>(Width()), static_cast<float>(Height())};
    auto stamp = [&](Vector2 offset, Color tint) {
        const SDL_Color colour = ToSdl(tint);
        if (tint.a <= 0 || colour.a == 0) return;
        const SDL_FRect dstF{x + offset.x, FlipY(y + offset.y, h), w, h};
        if (!std::isfinite(dstF.x) || !std::isfinite(dstF.y) || !SDL_HasIntersectionF(&dstF, &screen)) return;
        if (dstF.x < -2 * screen.w || dstF.y < -2 * screen.h) return; // cannot reach the screen
        Command c;
        c.kind = Command::Kind::Copy;
        c.colour = colour;
        c.blend = SDL_BLENDMODE_BLEND;
        c.source = surface;
        c.sourceId = text->id;
        c.src = {0, 0, surface->w, surface->h};
        c.dst = Truncated(dstF);
        c.bounds = c.dst;
        Submit(std::move(c));
    };
    if (style.shadowOffset != Vector2{0, 0}) stamp(style.shadowOffset, style.shadowColor);
    if (style.outlineWidth > 0) {
        const float o = style.outlineWidth;
        for (Vector2 d : {Vector2{-o, 0}, Vector2{o, 0}, Vector2{0, -o}, Vector2{0, o}, Vector2{-o, -o}, Vector2{o, -o},
                          Vector2{-o, o}, Vector2{o, o}})
            stamp(d, style.outlineColor);
    }
    stamp({0, 0}, style.color);
}

// ---------------------------------------------------------------- read-back

Pixel Renderer::ReadPixelTopLeft(int column, int row) const {
    DrawPendingFrame();
    if (column < 0 || row < 0 || column >= Width() || row >= Height()) return {0, 0, 0, 0};
    Uint32 value = 0;
    const SDL_Rect r{column, row, 1, 1};
    if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, &value, 4) != 0) return {0, 0, 0, 0};
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value), 255};
}

Pixel Renderer::ReadPixel(int x, int y) const { return ReadPixelTopLeft(x, Height() - 1 - y); }

std::uint64_t Renderer::Checksum() const {
    DrawPendingFrame();
    // FNV-1a over the rows, read in bands so a huge screen needs no copy of its own size.
    std::uint64_t hash = 1469598103934665603ull;
    const int w = Width(), h = Height();
    constexpr int kBand = 64;
    std::vector<Uint32> rows(static_cast<std::size_t>(w) * kBand);
    for (int top = 0; top < h; top += kBand) {
        const SDL_Rect band{0, top, w, std::min(kBand, h - top)};
        if (SDL_RenderReadPixels(renderer, &band, SDL_PIXELFORMAT_ARGB8888, rows.data(), w * 4) != 0) return 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(w) * static_cast<std::size_t>(band.h); ++i) {
            hash ^= rows[i] & 0x00FFFFFFu; // the screen is opaque, whatever alpha reads back
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

bool Renderer::SavePNG(const std::string& path, std::string* why) const {
    DrawPendingFrame();
    const int w = Width(), h = Height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    std::string reason = ok ? "" : SDL_GetError();
    if (ok) {
        // A window's back buffer may read back with alpha 0; the screen is opaque.
        for (int row = 0; row < h; ++row) {
            auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + row * shot->pitch);
            for (int col = 0; col < w; ++col) line[col] |= 0xFF000000u;
        }
        ok = PngFile::Write(shot, path, &reason);
    }
    SDL_FreeSurface(shot);
    if (!ok && why) *why = reason;
    if (!ok && !why) Debug::LogError("Screenshot " + path + " failed: " + reason);
    return ok;
}

} // namespace Platform
