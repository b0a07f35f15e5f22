/*
 * Saves a surface through SDL_image under a temporary name, and only a completely written file
 * takes the final path.
 */
#include "platform/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "platform/core/Debug.h"

namespace Platform {

bool PngFile::Write(SDL_Surface* picture, const std::string& path) {
    if (!picture) return false;
    // The suffix keeps the temporary in the target's own directory, since a rename cannot cross
    // file systems.
    const std::string temporary = path + ".part";
    if (IMG_SavePNG(picture, temporary.c_str()) != 0) {
        Debug::LogError("Cannot write the picture " + path + ": " + SDL_GetError());
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        Debug::LogError("Cannot write the picture " + path);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace Platform
