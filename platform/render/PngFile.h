#pragma once
// Writes a picture as a PNG file, replacing the file whole (written beside it, then renamed),
// so a reader never sees half a picture. The picture is made whole in memory first and every
// write, flush and close of the file is checked, so a full disk is a failure, never a cut file.
// A path that names something other than a regular file (a device, a FIFO) is refused.
// False, with the reason logged, on failure.
// Safe from any thread for a surface no other thread changes.
#include <string>

struct SDL_Surface;

namespace Platform {

class PngFile {
public:
    // With `why`, the reason goes there instead of the log.
    static bool Write(SDL_Surface* picture, const std::string& path, std::string* why = nullptr);
};

} // namespace Platform
