#include "platform/render/RenderCache.h"

#include <SDL.h>

#include <algorithm>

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

} // namespace

RenderCache::RenderCache(const RenderTarget& target) : target(target) {}

void RenderCache::EndFrame() {
    ++frame;
    Evict();
}

void RenderCache::Evict() {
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
    const std::size_t screenBytes =
        static_cast<std::size_t>(target.Width()) * static_cast<std::size_t>(target.Height()) * 4;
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

void RenderCache::Clear() {
    scaled.clear();
    filtered.clear();
    texts.clear();
    fillTextures.clear();
    cachedBytes = 0;
}

const RenderCache::Cached* RenderCache::ScaledFor(const Sprite& sprite, const SDL_Rect& src, int width, int height) {
    const ScaledKey key{sprite.Serial(), src.x, src.y, src.w, src.h, width, height};
    auto it = scaled.find(key);
    if (it == scaled.end()) {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!picture) return nullptr;
        SDL_Rect part = src;
        // What SDL's target.renderer does for every scaled copy, done once.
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

// The pixels `visible` of the sprite's part `s` stretched to `dst`, filtered linearly between
// texel centres (edges clamped), as SDL's linear stretch does.
const RenderCache::Cached* RenderCache::FilteredFor(const Sprite& sprite, const SDL_Rect& s, const SDL_FRect& dst,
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

SDL_Texture* RenderCache::FillTextureFor(const Sprite& sprite) {
    if (!target.renderer || !sprite.Surface()) return nullptr;
    FillTexture& entry = fillTextures[sprite.Serial()];
    entry.lastUsed = frame;
    if (entry.texture) return entry.texture.get();
    entry.texture.reset(SDL_CreateTextureFromSurface(target.renderer, sprite.Surface()));
    if (!entry.texture) {
        Debug::LogWarning("Cannot make a texture for " + sprite.Name() + ": " + SDL_GetError());
        fillTextures.erase(sprite.Serial());
        return nullptr;
    }
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    return entry.texture.get();
}

const RenderCache::Cached* RenderCache::TextFor(const std::string& utf8, const TextStyle& style, int wrapWidth) {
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

} // namespace Platform
