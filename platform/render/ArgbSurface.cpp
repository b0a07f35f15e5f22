#include "platform/render/ArgbSurface.h"

#include <SDL.h>

namespace Platform {

SDL_Surface* ToArgbSurface(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

} // namespace Platform
