#pragma once
// Writes a picture as a PNG file, replacing the file whole (written beside it, then renamed),
// so a reader never sees half a picture. False, with the reason logged, on failure.
// Safe from any thread for a surface no other thread changes.
#include <string>

struct SDL_Surface;

namespace Platform {

class PngFile {
public:
    static bool Write(SDL_Surface* picture, const std::string& path);
};

} // namespace Platform
