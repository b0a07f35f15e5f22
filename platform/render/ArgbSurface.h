#pragma once
// The one pixel layout the renderer and sprites draw from: 32-bit ARGB.
struct SDL_Surface;

namespace Platform {

// Takes `surface` and returns it in 32-bit ARGB: itself when it is laid out so already, else a
// converted copy (the original is freed). nullptr when `surface` is nullptr or the conversion
// fails, the original freed then too.
SDL_Surface* ToArgbSurface(SDL_Surface* surface);

} // namespace Platform
