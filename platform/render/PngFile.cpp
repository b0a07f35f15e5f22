#include "platform/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <cstdint>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/storage/FileSystem.h"

namespace Platform {
namespace {

// An SDL stream that appends to a byte vector, so the PNG is made whole in memory first.
SDL_RWops* VectorWriter(std::vector<std::uint8_t>& out) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->hidden.unknown.data1 = &out;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // Only "where am I" is asked; the writer never goes back.
        const auto size =
            static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
        return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? size : -1;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto& bytes = *static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), from, from + size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

} // namespace

bool PngFile::Write(SDL_Surface* picture, const std::string& path, std::string* why) {
    const auto fail = [&](const std::string& reason) {
        if (why)
            *why = reason;
        else
            Debug::LogError("Cannot write the picture " + path + ": " + reason);
        return false;
    };
    if (!picture) return fail("no picture");
    // A device or a FIFO at the path would be replaced by the rename, not written to.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return fail("it is not a regular file");
    std::vector<std::uint8_t> bytes;
    SDL_RWops* stream = VectorWriter(bytes);
    if (!stream || IMG_SavePNG_RW(picture, stream, 1) != 0 || bytes.empty()) return fail(SDL_GetError());
    // Every write, flush and close is checked there: a full disk is a failure, never a cut file.
    std::string writeError;
    if (!FileSystem::WriteAllBytesAtomic(path, bytes, &writeError)) return fail(writeError);
    return true;
}

} // namespace Platform
