#include "platform/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/storage/Resources.h"

namespace Platform {
namespace {

std::map<std::string, std::shared_ptr<const Sprite>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Sprite>> cache;
    return cache;
}

std::uint64_t NextSerial() {
    static std::uint64_t next = 1;
    return next++;
}

Sprite::Border ReadBorder(const std::string& jsonPath) {
    std::ifstream in(jsonPath);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    const auto warn = [&] {
        Debug::LogWarning("Sprite side file " + jsonPath + " needs {\"border\": [left, bottom, right, top]}");
        return Sprite::Border{};
    };
    if (doc.is_discarded() || !doc.is_object()) return warn();
    auto it = doc.find("border");
    if (it == doc.end()) return {};
    if (!it->is_array() || it->size() != 4) return warn();
    for (auto& v : *it)
        if (!v.is_number() || v.get<double>() < 0) return warn();
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

SDL_Surface* Decode(const std::string& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) {
        Debug::LogWarning("Cannot decode picture " + file + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return converted;
}

std::string WithoutExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

} // namespace

Sprite::Sprite(SDL_Surface* surface, std::string name, Border border)
    : surface(surface), name(std::move(name)), border(border), serial(NextSerial()) {}

Sprite::~Sprite() { SDL_FreeSurface(surface); }

bool Sprite::IsOpaque() const {
    if (opaque >= 0) return opaque != 0;
    bool all = true;
    const Uint32 mask = surface->format->Amask;
    if (mask != 0) {
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        for (int row = 0; row < surface->h && all; ++row) {
            const auto* line =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + row * surface->pitch);
            for (int col = 0; col < surface->w; ++col)
                if ((line[col] & mask) != mask) {
                    all = false;
                    break;
                }
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    opaque = all ? 1 : 0;
    return all;
}

int Sprite::Width() const { return surface->w; }
int Sprite::Height() const { return surface->h; }

std::shared_ptr<const Sprite> Sprite::FromSurface(SDL_Surface* surface, std::string name, Border border) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!converted) return nullptr;
        surface = converted;
    }
    return std::shared_ptr<const Sprite>(new Sprite(surface, std::move(name), border));
}

std::shared_ptr<const Sprite> Sprite::FromSurface(SDL_Surface* surface, std::string name) {
    return FromSurface(surface, std::move(name), Border{});
}

std::shared_ptr<const Sprite> Sprite::Load(const std::string& resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    // Misses are not remembered: a picture may be added later (tests, downloads into assets).
    std::optional<std::string> file = Resources::FindFile(resourcePath, {".png", ".jpg", ".jpeg"});
    if (!file) return nullptr;
    SDL_Surface* surface = Decode(*file);
    if (!surface) return nullptr;
    Border border;
    if (std::optional<std::string> side = Resources::FindFile(resourcePath, {".json"})) border = ReadBorder(*side);
    auto sprite = FromSurface(surface, resourcePath, border);
    if (sprite) cache[resourcePath] = sprite;
    return sprite;
}

std::shared_ptr<const Sprite> Sprite::LoadFile(const std::string& filePath) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(filePath, ec)) return nullptr;
    SDL_Surface* surface = Decode(filePath);
    if (!surface) return nullptr;
    return FromSurface(surface, filePath, ReadBorder(WithoutExtension(filePath) + ".json"));
}

void Sprite::ClearCache() { Cache().clear(); }

} // namespace Platform
