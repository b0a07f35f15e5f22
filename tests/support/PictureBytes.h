/*
 * Fills an SDL surface with one colour, has SDL_image write it into an oversized buffer, then cuts
 * the buffer to the bytes written.
 */
#pragma once
// Encodes small test pictures in memory: a PNG or a JPEG of a given size and colour.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

enum class PictureKind { Png, Jpeg };

inline std::vector<std::uint8_t> EncodePicture(PictureKind kind, int width, int height,
                                               std::uint32_t argb = 0xff2080c0) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) throw std::runtime_error(SDL_GetError());
    SDL_FillRect(surface, nullptr, argb);
    // SDL_RWFromMem cannot grow the buffer, so it starts at raw pixel size plus 4096 spare: 10 x
    // 10 gives 4496 bytes.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4 + 4096);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    const int failed = kind == PictureKind::Png ? IMG_SavePNG_RW(surface, out, 0) : IMG_SaveJPG_RW(surface, out, 0, 90);
    // The write position is the encoded size; the 0 passed above keeps the stream open until it is
    // read.
    const Sint64 used = SDL_RWtell(out);
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    if (failed != 0 || used <= 0) throw std::runtime_error("cannot encode a test picture");
    bytes.resize(static_cast<std::size_t>(used));
    return bytes;
}
