#pragma once
// A decoded picture, ready to be turned into a texture by any renderer.
//
// Sprites are found by resource path without extension (".png", ".jpg", ".jpeg" are
// tried in that order) and kept for the rest of the run, like the platform's loaded
// resources. A sprite may carry 9-slice borders in a side file "<name>.json":
// {"border": [left, bottom, right, top]} in pixels. A missing or undecodable picture
// is nullptr, never an error; a malformed side file only loses the borders.
// Decoding needs no window or video driver. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Math.h"

struct SDL_Surface;

namespace Platform {

class Sprite {
public:
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    };

    // A resource sprite, cached by path.
    static std::shared_ptr<const Sprite> Load(const std::string& resourcePath);
    // A picture file anywhere on disk (downloaded pictures); not cached, so a newer
    // download is read again. Its borders come from the file's path without extension + ".json".
    static std::shared_ptr<const Sprite> LoadFile(const std::string& filePath);
    // Takes ownership of `surface` (freed even when this fails); nullptr for a null surface.
    static std::shared_ptr<const Sprite> FromSurface(SDL_Surface* surface, std::string name, Border border);
    static std::shared_ptr<const Sprite> FromSurface(SDL_Surface* surface, std::string name);
    // Forgets the cached resource sprites (tests, asset reloads).
    static void ClearCache();

    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& Name() const { return name; }
    int Width() const;
    int Height() const;
    Vector2 Size() const { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    const Border& Borders() const { return border; }
    bool HasBorder() const { return !border.IsZero(); }
    // 32-bit ARGB pixels, decoded on first use; nullptr when they cannot be decoded.
    SDL_Surface* Surface() const;
    // No pixel is even partly transparent (looked at once, on first ask).
    bool IsOpaque() const;
    // Distinct for every sprite made during the run; renderers key their textures on it.
    std::uint64_t Serial() const { return serial; }

private:
    Sprite(SDL_Surface* surface, std::string name, Border border);
    // A picture to decode from `file` when first used.
    Sprite(std::string file, int width, int height, std::string name, Border border);

    mutable SDL_Surface* surface; // owned; null until decoded
    mutable std::string file;     // still to decode, when not empty
    int width = 0, height = 0;
    std::string name;
    Border border;
    std::uint64_t serial;
    mutable signed char opaque = -1; // unknown until asked
};

} // namespace Platform
