#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/core/Debug.h"
#include "platform/render/FontCache.h"
#include "platform/render/Sprite.h"

namespace Platform {
namespace {

// Text textures live this many drawn frames after their last use: long enough for
// labels that blink or are hidden for a moment, short enough that a running clock
// does not pile up one texture per second value.
constexpr long long kTextLifetimeFrames = 90;
constexpr int kCapSegments = 16;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// An opaque picture drawn without translucency covers what is under it: copying skips
// the blending, which for the software renderer is most of the cost of a big picture.
void Tint(SDL_Texture* texture, Color tint, bool opaqueTexture = false) {
    SDL_SetTextureBlendMode(texture, opaqueTexture && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(tint.a));
}

// A point on the border of the square [-1, 1]^2 in direction `angle`.
Vector2 OnSquare(double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double m = std::max(std::abs(c), std::abs(s));
    return {static_cast<float>(c / m), static_cast<float>(s / m)};
}

bool IsOpaque(SDL_Surface* surface) {
    if (!surface || !surface->format) return false;
    if (surface->format->Amask == 0) return true;
    if (surface->format->BytesPerPixel != 4) return false;
    const Uint32 mask = surface->format->Amask;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    for (int row = 0; row < surface->h && opaque; ++row) {
        const auto* line = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + row * surface->pitch);
        for (int col = 0; col < surface->w; ++col)
            if ((line[col] & mask) != mask) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return opaque;
}

double Wrap2Pi(double a) {
    constexpr double tau = 2 * std::numbers::pi;
    a = std::fmod(a, tau);
    return a < 0 ? a + tau : a;
}

} // namespace

void Renderer::TextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

Renderer::Renderer(SDL_Renderer* renderer) : renderer(renderer) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    ClearCaches();  // textures belong to the SDL renderer and must go first
    SDL_DestroyRenderer(renderer);
}

int Renderer::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
}

int Renderer::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
}

// Opaque shapes skip blending: the software renderer then fills instead of mixing
// every pixel, which halves the cost of a full-screen background.
void Renderer::UseBlending(Color color) {
    SDL_SetRenderDrawBlendMode(renderer, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void Renderer::SetDrawColor(Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
}

void Renderer::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst) {
    if (!std::isfinite(dst.x) || !std::isfinite(dst.y) || !std::isfinite(dst.w) || !std::isfinite(dst.h)) return;
    const float W = static_cast<float>(Width()), H = static_cast<float>(Height());
    if (dst.x >= -W && dst.y >= -H && dst.x + dst.w <= 2 * W && dst.y + dst.h <= 2 * H) {
        SDL_RenderCopyF(renderer, texture, src, &dst);
        return;
    }
    const float x0 = std::max(dst.x, 0.0f), y0 = std::max(dst.y, 0.0f);
    const float x1 = std::min(dst.x + dst.w, W), y1 = std::min(dst.y + dst.h, H);
    if (x1 <= x0 || y1 <= y0 || dst.w <= 0 || dst.h <= 0) return;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
    const SDL_Rect whole{0, 0, tw, th};
    const SDL_Rect& s = src ? *src : whole;
    // Texture coordinates (0..1) of the visible part.
    auto u = [&](float x) { return (s.x + (x - dst.x) / dst.w * s.w) / tw; };
    auto v = [&](float y) { return (s.y + (y - dst.y) / dst.h * s.h) / th; };
    // The vertices carry the tint; the texture's own modulation is set aside for the draw.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    const SDL_Color tint{r, g, b, a};
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // A fan of four triangles around the centre: SDL would turn a two-triangle rectangle
    // back into a copy with whole-texel source bounds, and at this magnification a texel
    // is many pixels.
    const float xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
    const SDL_Vertex fan[5] = {{{xm, ym}, tint, {u(xm), v(ym)}},
                               {{x0, y0}, tint, {u(x0), v(y0)}},
                               {{x1, y0}, tint, {u(x1), v(y0)}},
                               {{x1, y1}, tint, {u(x1), v(y1)}},
                               {{x0, y1}, tint, {u(x0), v(y1)}}};
    const int indices[12] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1};
    SDL_RenderGeometry(renderer, texture, fan, 5, indices, 12);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
}

// ---------------------------------------------------------------- shapes

void Renderer::Clear(Color color) {
    SetDrawColor({color.r, color.g, color.b, 1});
    SDL_RenderClear(renderer);
}

void Renderer::FillRect(const Rect& rect, Color color) {
    if (color.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    SetDrawColor(color);
    UseBlending(color);
    const SDL_FRect r{rect.x, FlipY(rect.y, rect.height), rect.width, rect.height};
    SDL_RenderFillRectF(renderer, &r);
}

// ---------------------------------------------------------------- sprites

SDL_Texture* Renderer::TextureFor(const Sprite& sprite) {
    const SpriteTexture* entry = SpriteTextureFor(sprite);
    return entry ? entry->texture.get() : nullptr;
}

const Renderer::SpriteTexture* Renderer::SpriteTextureFor(const Sprite& sprite) {
    // Sprites made in memory may have no name; their serial keeps them apart.
    std::string key = sprite.Name();
    if (key.empty()) key.append("#").append(std::to_string(sprite.Serial()));
    SpriteTexture& entry = spriteTextures[key];
    if (entry.texture && entry.serial == sprite.Serial()) return &entry;
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer, sprite.Surface()));
    entry.serial = sprite.Serial();
    if (!entry.texture) {
        Debug::LogWarning("Cannot make a texture for " + sprite.Name() + ": " + SDL_GetError());
        spriteTextures.erase(key);
        return nullptr;
    }
    entry.opaque = IsOpaque(sprite.Surface());
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    return &entry;
}

void Renderer::DrawTexture(SDL_Texture* texture, const Rect& rect, Color tint) {
    if (!texture || tint.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    Tint(texture, tint);
    Copy(texture, nullptr, {rect.x, FlipY(rect.y, rect.height), rect.width, rect.height});
}

void Renderer::DrawSprite(const Sprite& sprite, const Rect& rect, Color tint) {
    if (tint.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    const SpriteTexture* entry = SpriteTextureFor(sprite);
    if (!entry) return;
    Tint(entry->texture.get(), tint, entry->opaque);
    Copy(entry->texture.get(), nullptr, {rect.x, FlipY(rect.y, rect.height), rect.width, rect.height});
}

void Renderer::DrawSpriteCovering(const Sprite& sprite, const Rect& rect, Color tint) {
    if (tint.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    const SpriteTexture* entry = SpriteTextureFor(sprite);
    if (!entry) return;
    SDL_Texture* texture = entry->texture.get();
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
    Tint(texture, tint, entry->opaque);
    Copy(texture, &src, {rect.x, FlipY(rect.y, rect.height), rect.width, rect.height});
}

void Renderer::DrawSliced(const Sprite& sprite, const Rect& rect, float borderScale, Color tint, bool fillCenter) {
    if (tint.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    const SpriteTexture* entry = SpriteTextureFor(sprite);
    if (!entry) return;
    SDL_Texture* texture = entry->texture.get();
    Tint(texture, tint, entry->opaque);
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
    // overflow (Copy cuts such pieces to the target).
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
            Copy(texture, &src, dst);
        }
    }
}

void Renderer::DrawFilled(const Sprite* sprite, const Rect& rect, const FillParams& fill, Color tint) {
    const float amount = Clamp01(fill.amount);
    if (amount <= 0 || tint.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    SDL_Texture* texture = sprite ? TextureFor(*sprite) : nullptr;
    if (sprite && !texture) return;
    if (texture) Tint(texture, Color::White());  // the vertices carry the tint
    else UseBlending(tint);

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
        const double starts[4] = {-pi / 2, 0, pi / 2, pi};  // bottom, right, top, left
        const double start = starts[std::clamp(fill.origin, 0, 3)];
        const double direction = fill.clockwise ? -1.0 : 1.0;  // y up: clockwise turns the angle down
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
        const float cut = amount * 2 - 1;  // where the visible part ends, from its origin
        if (fill.method == FillMethod::Horizontal) {
            if (fill.origin == 1) lo.x = -cut;
            else hi.x = cut;
        } else {
            if (fill.origin == 1) lo.y = -cut;
            else hi.y = cut;
        }
        vertices = {vertex(lo), vertex({hi.x, lo.y}), vertex(hi), vertex({lo.x, hi.y})};
        indices = {0, 1, 2, 0, 2, 3};
    }
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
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
    UseBlending(color);
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// ---------------------------------------------------------------- text

const Renderer::TextTexture* Renderer::TextTextureFor(const std::string& utf8, const TextStyle& style, int wrapWidth) {
    const int horizontal = HorizontalIndex(style.alignment);
    TextKey key{utf8, style.pixelSize, style.bold, wrapWidth, wrapWidth > 0 || utf8.find('\n') != std::string::npos ? horizontal : 0};
    auto it = textTextures.find(key);
    if (it == textTextures.end()) {
        SDL_Surface* surface = FontCache::Render(utf8, style.pixelSize, style.bold, wrapWidth, horizontal);
        if (!surface) return nullptr;
        TextTexture entry;
        entry.texture.reset(SDL_CreateTextureFromSurface(renderer, surface));
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
        if (!entry.texture) return nullptr;
        it = textTextures.emplace(std::move(key), std::move(entry)).first;
    }
    it->second.lastUsed = frame;
    return &it->second;
}

void Renderer::DrawText(const std::string& utf8, const Rect& rect, const TextStyle& style) {
    if (utf8.empty() || style.pixelSize <= 0) return;
    const int wrapWidth = style.wrap ? WrapWidthFor(rect.width) : 0;
    const TextTexture* text = TextTextureFor(utf8, style, wrapWidth);
    if (!text) return;
    const float w = static_cast<float>(text->width), h = static_cast<float>(text->height);
    const int hi = HorizontalIndex(style.alignment), vi = VerticalIndex(style.alignment);
    float x = hi == 0 ? rect.x : hi == 1 ? rect.x + (rect.width - w) / 2 : rect.xMax() - w;
    float y = vi == 0 ? rect.yMax() - h : vi == 1 ? rect.y + (rect.height - h) / 2 : rect.y;
    // Whole pixels keep the glyphs as sharp as they were rasterised.
    x = std::round(x);
    y = std::round(y);
    SDL_Texture* texture = text->texture.get();
    auto stamp = [&](Vector2 offset, Color colour) { DrawTexture(texture, {x + offset.x, y + offset.y, w, h}, colour); };
    if (style.shadowOffset != Vector2{0, 0}) stamp(style.shadowOffset, style.shadowColor);
    if (style.outlineWidth > 0) {
        const float o = style.outlineWidth;
        for (Vector2 d : {Vector2{-o, 0}, Vector2{o, 0}, Vector2{0, -o}, Vector2{0, o}, Vector2{-o, -o},
                          Vector2{o, -o}, Vector2{-o, o}, Vector2{o, o}})
            stamp(d, style.outlineColor);
    }
    stamp({0, 0}, style.color);
}

// ---------------------------------------------------------------- frame

void Renderer::Present() { SDL_RenderPresent(renderer); }

void Renderer::EndFrame() {
    ++frame;
    std::erase_if(textTextures, [&](const auto& entry) { return frame - entry.second.lastUsed > kTextLifetimeFrames; });
}

void Renderer::ClearCaches() {
    spriteTextures.clear();
    textTextures.clear();
}

// ---------------------------------------------------------------- read-back

Pixel Renderer::ReadPixelTopLeft(int column, int row) const {
    if (column < 0 || row < 0 || column >= Width() || row >= Height()) return {0, 0, 0, 0};
    Uint32 value = 0;
    const SDL_Rect r{column, row, 1, 1};
    if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, &value, 4) != 0) return {0, 0, 0, 0};
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value), 255};
}

Pixel Renderer::ReadPixel(int x, int y) const { return ReadPixelTopLeft(x, Height() - 1 - y); }

bool Renderer::SavePNG(const std::string& path) const {
    const int w = Width(), h = Height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        Debug::LogError(std::string("Screenshot failed: ") + SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (ok) {
        // A window's back buffer may read back with alpha 0; the screen is opaque.
        for (int row = 0; row < h; ++row) {
            auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + row * shot->pitch);
            for (int col = 0; col < w; ++col) line[col] |= 0xFF000000u;
        }
        ok = IMG_SavePNG(shot, path.c_str()) == 0;
    }
    if (!ok) Debug::LogError("Screenshot " + path + " failed: " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace Platform
