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

constexpr const char* kSystemFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr std::size_t kMeasureCacheLimit = 512;

struct Fonts {
    std::map<std::pair<int, bool>, TTF_Font*> open;
    std::map<std::tuple<std::string, int, bool, int>, Vector2> measured;
    std::optional<std::string> files[2];  // regular, bold
    bool looked = false;
    bool warned = false;
    bool ttfStarted = false;

    ~Fonts() { CloseAll(); }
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

std::optional<std::string> FindFace(const std::string& stem) {
    if (auto file = Resources::FindFile("Fonts/" + stem, {".ttf"})) return file;
    std::error_code ec;
    const std::string system = kSystemFolder + stem + ".ttf";
    if (std::filesystem::is_regular_file(system, ec)) return system;
    return std::nullopt;
}

const std::optional<std::string>& FaceFile(bool bold) {
    Fonts& s = State();
    if (!s.looked) {
        s.looked = true;
        s.files[0] = FindFace("DejaVuSans");
        s.files[1] = FindFace("DejaVuSans-Bold");
        if (!s.files[1]) s.files[1] = s.files[0];  // a missing bold face falls back to regular
    }
    return s.files[bold ? 1 : 0];
}

} // namespace

TTF_Font* FontCache::Get(int pixelSize, bool bold) {
    if (pixelSize <= 0) return nullptr;
    Fonts& s = State();
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = s.open.find(key); it != s.open.end()) return it->second;
    const auto& file = FaceFile(bold);
    if (!file) {
        if (!s.warned) Debug::LogWarning("No font found: install fonts-dejavu-core or add assets/Fonts/DejaVuSans.ttf");
        s.warned = true;
        return nullptr;
    }
    if (!s.ttfStarted) {
        if (TTF_Init() != 0) {
            if (!s.warned) Debug::LogWarning(std::string("Cannot start the font library: ") + TTF_GetError());
            s.warned = true;
            return nullptr;
        }
        s.ttfStarted = true;
    }
    TTF_Font* font = TTF_OpenFont(file->c_str(), pixelSize);
    if (!font) {
        Debug::LogWarning("Cannot open font " + *file + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    s.open[key] = font;
    return font;
}

SDL_Surface* FontCache::Render(const std::string& utf8, int pixelSize, bool bold, int wrapWidth, int horizontal) {
    if (utf8.empty()) return nullptr;
    TTF_Font* font = Get(pixelSize, bold);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, horizontal == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                  : horizontal == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                    : TTF_WRAPPED_ALIGN_LEFT);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
    return surface;  // null for text of no width (only spaces or newlines)
}

Vector2 FontCache::Measure(const std::string& utf8, int pixelSize, bool bold, int wrapWidth) {
    if (utf8.empty() || pixelSize <= 0) return {0, 0};
    Fonts& s = State();
    const auto key = std::make_tuple(utf8, pixelSize, bold, wrapWidth);
    if (auto it = s.measured.find(key); it != s.measured.end()) return it->second;
    Vector2 size{0, 0};
    if (SDL_Surface* surface = Render(utf8, pixelSize, bold, wrapWidth, 0)) {
        size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
        SDL_FreeSurface(surface);
    }
    if (s.measured.size() >= kMeasureCacheLimit) s.measured.clear();
    s.measured[key] = size;
    return size;
}

void FontCache::Clear() {
    Fonts& s = State();
    s.CloseAll();
    s.looked = false;
    s.warned = false;
}

} // namespace Platform
