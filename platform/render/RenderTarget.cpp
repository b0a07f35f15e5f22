#include "platform/render/RenderTarget.h"

namespace Platform {

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
void TextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

} // namespace Platform
