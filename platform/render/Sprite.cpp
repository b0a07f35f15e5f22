#include "platform/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/render/ArgbSurface.h"
#include "platform/render/PictureDecoder.h"
#include "platform/storage/Resources.h"

namespace Platform {
namespace {

std::map<std::string, std::shared_ptr<const Sprite>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Sprite>> cache;
    return cache;
}

// Counts from 1, so 0 is free to mean "no sprite" in a key.
std::uint64_t NextSerial() {
    static std::uint64_t next = 1;
    return next++;
}

// A missing file or a missing "border" key gives zero borders silently; malformed content gives
// zero borders with a warning. The numbers keep file order, so [12, 8, 10, 6] means left 12,
// bottom 8, right 10, top 6.
Sprite::Border ReadBorder(const std::string& jsonPath) {
    std::ifstream in(jsonPath);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    // The false turns parse exceptions off; bad JSON comes back as a discarded value, tested
    // below.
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

// Whether a surface has no way to be translucent: true-colour pixels without alpha or a colour
// key (a JPEG, an RGB PNG), so drawing it needs no look at its pixels.
bool HasNoAlpha(const SDL_Surface* surface) {
    return surface->format->BytesPerPixel >= 3 && surface->format->Amask == 0 &&
           !SDL_HasColorKey(const_cast<SDL_Surface*>(surface));
}

// The picture as the file has it (warned about when it does not decode).
SDL_Surface* DecodeAsStored(const std::string& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) Debug::LogWarning("Cannot decode picture " + file + ": " + IMG_GetError());
    return raw;
}

// The picture as ARGB; `opaque` set to 1 when it has no alpha to look at.
SDL_Surface* Decode(const std::string& file, signed char& opaque) {
    SDL_Surface* raw = DecodeAsStored(file);
    if (!raw) return nullptr;
    if (HasNoAlpha(raw)) opaque = 1;
    return ToArgbSurface(raw);
}

// The size in a PNG or JPEG file's header, or nothing when the file starts as neither does (or
// a JPEG's size is not in its first 64 KiB): such a picture is decoded at once instead.
std::optional<std::pair<int, int>> HeaderSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    if (head[0] == 0xFF && head[1] == 0xD8) { // a JPEG: its size is in the frame header, after the tables
        std::vector<std::uint8_t> bytes(head, head + sizeof head);
        bytes.resize(64 * 1024);
        in.read(reinterpret_cast<char*>(bytes.data() + sizeof head),
                static_cast<std::streamsize>(bytes.size() - sizeof head));
        bytes.resize(sizeof head + static_cast<std::size_t>(in.gcount()));
        const std::optional<PictureDecoder::Size> size = PictureDecoder::ReadSize(bytes);
        if (!size || size->width > 1 << 16 || size->height > 1 << 16) return std::nullopt;
        return std::pair{size->width, size->height};
    }
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature, signature + 8, head) ||
        std::string_view(reinterpret_cast<char*>(head + 12), 4) != "IHDR")
        return std::nullopt;
    auto word = [&](int at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | head[at + 3];
    };
    const std::uint32_t w = word(16), h = word(20);
    if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return std::nullopt;
    return std::pair{static_cast<int>(w), static_cast<int>(h)};
}

std::string WithoutExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/pic" stays whole, "a.b/pic.png"
    // becomes "a.b/pic".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

} // namespace

// Takes over the surface, which must not be null because its size is read here.
Sprite::Sprite(SDL_Surface* surface, std::string name, Border border)
    : surface(surface),
      width(surface->w),
      height(surface->h),
      name(std::move(name)),
      border(border),
      serial(NextSerial()) {}

Sprite::Sprite(std::string file, int width, int height, std::string name, Border border)
    : surface(nullptr),
      file(std::move(file)),
      width(width),
      height(height),
      name(std::move(name)),
      border(border),
      serial(NextSerial()) {}

SDL_Surface* Sprite::Surface() const {
    if (surface || file.empty()) return surface;
    SDL_Surface* decoded = Decode(file, opaque);
    if (decoded && (decoded->w != width || decoded->h != height)) {
        Debug::LogWarning("Picture " + file + " is not the size its header gives");
        SDL_FreeSurface(decoded);
        decoded = nullptr;
    }
    if (!decoded) {
        file.clear(); // warned once; drawn as nothing
        return nullptr;
    }
    surface = decoded;
    file.clear();
    return surface;
}

Sprite::~Sprite() { SDL_FreeSurface(surface); }

bool Sprite::IsOpaque() const {
    if (opaque >= 0) return opaque != 0;
    SDL_Surface* surface = Surface();
    // Not stored in `opaque`, since there were no pixels to judge.
    if (!surface) return false;
    bool all = true;
    const Uint32 mask = surface->format->Amask;
    // A format without alpha bits skips the scan and counts as opaque.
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

int Sprite::Width() const { return width; }
int Sprite::Height() const { return height; }

std::shared_ptr<const Sprite> Sprite::FromSurface(SDL_Surface* surface, std::string name, Border border) {
    const bool noAlpha = surface && HasNoAlpha(surface);
    surface = ToArgbSurface(surface);
    if (!surface) return nullptr;
    auto* sprite = new Sprite(surface, std::move(name), border);
    if (noAlpha) sprite->opaque = 1;
    return std::shared_ptr<const Sprite>(sprite);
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
    const std::optional<std::pair<int, int>> size = HeaderSize(*file);
    SDL_Surface* surface = nullptr;
    if (!size) {
        surface = DecodeAsStored(*file);
        if (!surface) return nullptr;
    }
    Border border;
    if (std::optional<std::string> side = Resources::FindFile(resourcePath, {".json"})) border = ReadBorder(*side);
    std::shared_ptr<const Sprite> sprite =
        size ? std::shared_ptr<const Sprite>(new Sprite(*file, size->first, size->second, resourcePath, border))
             : FromSurface(surface, resourcePath, border);
    if (sprite) cache[resourcePath] = sprite;
    return sprite;
}

std::shared_ptr<const Sprite> Sprite::LoadFile(const std::string& filePath) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(filePath, ec)) return nullptr;
    SDL_Surface* surface = DecodeAsStored(filePath);
    if (!surface) return nullptr;
    return FromSurface(surface, filePath, ReadBorder(WithoutExtension(filePath) + ".json"));
}

// Sprites still held elsewhere stay valid; loading the path again makes a new one with a new
// serial, so pictures keyed on the old serial are not mistaken for it.
void Sprite::ClearCache() { Cache().clear(); }

} // namespace Platform
