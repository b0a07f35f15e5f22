/*
 * Turns text into SDL surfaces and sizes, keeping one open font per pixel size and face. Render
 * asks FaceFor which face can draw the whole text, then Get opens that face's file, looking up the
 * files and starting SDL_ttf on first need. Measure goes through Render, so the two agree on size,
 * and remembers its answers. All of this shares one unlocked state, and Clear empties it, which
 * also closes the fonts Get has handed out.
 */
#include "platform/render/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <tuple>

#include "platform/core/Debug.h"
#include "platform/storage/Resources.h"

namespace Platform {
namespace {

constexpr std::size_t kMeasureCacheLimit = 512;
// Must equal the number of FontFace values, since IndexOf uses a face's value directly as a
// position in arrays of this length.
constexpr int kFaces = 3;
// The size at which the display face is asked about its glyphs (any size answers the same).
constexpr int kProbeSize = 32;

int IndexOf(FontFace face) { return static_cast<int>(face); }

struct Fonts {
    std::map<std::pair<int, FontFace>, TTF_Font*> open;
    // Keyed by text, pixel size, requested face and wrap width. Alignment is left out because it
    // moves lines inside the block without changing its size.
    std::map<std::tuple<std::string, int, FontFace, int>, Vector2> measured;
    // Per face: the face's own file, and the file drawn (after the fallbacks).
    std::optional<std::string> own[kFaces];
    std::optional<std::string> files[kFaces];
    bool looked = false;
    bool warned = false;
    bool ttfStarted = false;

    ~Fonts() { CloseAll(); }
    // Fonts have to close before TTF_Quit shuts down the library they belong to. The flag pairs
    // TTF_Quit with a successful TTF_Init and makes a second call harmless.
    void CloseAll() {
        for (auto& [key, font] : open) TTF_CloseFont(font);
        open.clear();
        measured.clear();
        if (ttfStarted) TTF_Quit();
        ttfStarted = false;
    }
};

Fonts& State() {
    static Fonts fonts;
    return fonts;
}

// The packaged copy under the assets first, then the system's own.
std::optional<std::string> FindFace(const std::string& stem, const char* systemFolder) {
    if (auto file = Resources::FindFile("Fonts/" + stem, {".ttf"})) return file;
    std::error_code ec;
    const std::string system = std::string(systemFolder) + stem + ".ttf";
    // The error_code overload makes an unreadable path count as not found instead of throwing.
    if (std::filesystem::is_regular_file(system, ec)) return system;
    return std::nullopt;
}

// Searches once, then not again until Clear resets `looked`. `own` keeps what was really found,
// which ProvidesAll relies on; only `files` receives the fallbacks.
void LookUpFiles() {
    Fonts& s = State();
    if (s.looked) return;
    s.looked = true;
    s.own[IndexOf(FontFace::Regular)] = FindFace("DejaVuSans", "/usr/share/fonts/truetype/dejavu/");
    s.own[IndexOf(FontFace::Bold)] = FindFace("DejaVuSans-Bold", "/usr/share/fonts/truetype/dejavu/");
    s.own[IndexOf(FontFace::Display)] = FindFace("Quicksand-Bold", "/usr/share/fonts/truetype/quicksand/");
    for (int i = 0; i < kFaces; ++i) s.files[i] = s.own[i];
    // A missing bold face falls back to regular; a missing display face to bold.
    auto& bold = s.files[IndexOf(FontFace::Bold)];
    // Bold is settled before display because display copies it: with only the regular file
    // present, display ends up with regular too.
    if (!bold) bold = s.files[IndexOf(FontFace::Regular)];
    auto& display = s.files[IndexOf(FontFace::Display)];
    if (!display) display = bold;
}

bool StartTtf() {
    Fonts& s = State();
    if (s.ttfStarted) return true;
    if (TTF_Init() != 0) {
        if (!s.warned) Debug::LogWarning(std::string("Cannot start the font library: ") + TTF_GetError());
        s.warned = true;
        return false;
    }
    s.ttfStarted = true;
    return true;
}

// The next code point of `text` from `at`, which it moves past the sequence; nullopt for a
// broken or overlong sequence, a surrogate or a value past U+10FFFF.
std::optional<char32_t> NextCodePoint(const std::string& text, std::size_t& at) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // tests below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // Continuation bytes after the lead, and the lead's own bits of the value.
    int extra = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 and up only values past U+10FFFF, so
    // they are refused here along with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF)
        extra = 1;
    else if (lead >= 0xE0 && lead <= 0xEF)
        extra = 2;
    else if (lead >= 0xF0 && lead <= 0xF4)
        extra = 3;
    else
        return std::nullopt;
    // The mask keeps 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For C3 A9, 0xC3 & 0x1F is 3, and (3
    // << 6) | 0x29 gives U+00E9.
    char32_t value = lead & (0x3F >> extra);
    if (at + extra >= text.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(at + k);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Indexed by the count of extra bytes: E0 80 80 decodes to 0, below the 0x800 a three-byte
    // form must reach, so it is overlong. `at` has not moved on any failure.
    if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    at += static_cast<std::size_t>(extra) + 1;
    return value;
}

} // namespace

std::optional<std::string> FontCache::FileOf(FontFace face) {
    LookUpFiles();
    return State().files[IndexOf(face)];
}

bool FontCache::ProvidesAll(FontFace face, const std::string& utf8) {
    LookUpFiles();
    Fonts& s = State();
    const auto& own = s.own[IndexOf(face)];
    if (!own) return false; // never answered by a fallback's glyphs
    TTF_Font* font = Get(kProbeSize, face);
    if (!font) return false;
    // NextCodePoint does the advancing. It leaves `at` in place on bad input, so the loop has to
    // return there or it would never end.
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> code = NextCodePoint(utf8, at);
        if (!code) return false;
        if (*code < 0x20) continue; // line breaks and tabs are layout, not glyphs
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(*code))) return false;
    }
    return true;
}

// The choice is made for the text as a whole, so one missing glyph sends all of it to Bold and no
// line mixes two faces.
FontFace FontCache::FaceFor(FontFace face, const std::string& utf8) {
    if (face != FontFace::Display) return face;
    return ProvidesAll(FontFace::Display, utf8) ? FontFace::Display : FontFace::Bold;
}

TTF_Font* FontCache::Get(int pixelSize, FontFace face) {
    if (pixelSize <= 0) return nullptr;
    Fonts& s = State();
    const auto key = std::make_pair(pixelSize, face);
    if (auto it = s.open.find(key); it != s.open.end()) return it->second;
    const auto file = FileOf(face);
    if (!file) {
        if (!s.warned) Debug::LogWarning("No font found: install fonts-dejavu-core or add assets/Fonts/DejaVuSans.ttf");
        s.warned = true;
        return nullptr;
    }
    if (!StartTtf()) return nullptr;
    // SDL_ttf sizes fonts in points at 72 DPI by default, which makes one point one pixel. The
    // font opened here belongs to the cache, so callers must not close it.
    TTF_Font* font = TTF_OpenFont(file->c_str(), pixelSize);
    if (!font) {
        Debug::LogWarning("Cannot open font " + *file + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    s.open[key] = font;
    return font;
}

SDL_Surface* FontCache::Render(const std::string& utf8, int pixelSize, FontFace face, int wrapWidth, int horizontal) {
    if (utf8.empty()) return nullptr;
    TTF_Font* font = Get(pixelSize, FaceFor(face, utf8));
    if (!font) return nullptr;
    // The alignment is stored in the font, which all callers of this size and face share, so it is
    // set before every render.
    TTF_SetFontWrappedAlign(font, horizontal == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                  : horizontal == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                    : TTF_WRAPPED_ALIGN_LEFT);
    const SDL_Color white{255, 255, 255, 255};
    // A negative width would turn into a huge unsigned one; clamped to 0 it means breaking only at
    // newlines.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
    return surface; // null for text of no width (only spaces or newlines)
}

Vector2 FontCache::Measure(const std::string& utf8, int pixelSize, FontFace face, int wrapWidth) {
    if (utf8.empty() || pixelSize <= 0) return {0, 0};
    Fonts& s = State();
    const auto key = std::make_tuple(utf8, pixelSize, face, wrapWidth);
    if (auto it = s.measured.find(key); it != s.measured.end()) return it->second;
    Vector2 size{0, 0};
    if (SDL_Surface* surface = Render(utf8, pixelSize, face, wrapWidth, 0)) {
        size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
        SDL_FreeSurface(surface);
    }
    // The whole cache is dropped when full, before the new entry goes in, so it never holds more
    // than the limit.
    if (s.measured.size() >= kMeasureCacheLimit) s.measured.clear();
    s.measured[key] = size;
    return size;
}

// `looked` and `warned` are reset too, so the next use searches again and may warn again.
void FontCache::Clear() {
    Fonts& s = State();
    s.CloseAll();
    s.looked = false;
    for (int i = 0; i < kFaces; ++i) s.own[i].reset(), s.files[i].reset();
    s.warned = false;
}

} // namespace Platform
