#include "platform/render/Renderer.h"

#include <SDL.h>

#include "platform/core/Debug.h"

namespace Platform {

Renderer::Renderer(SDL_Surface* surface)
    : target{surface, SDL_CreateSoftwareRenderer(surface)},
      cache(target),
      runner(target),
      recorder(target, runner),
      shapes(target, cache, recorder),
      sprites(target, cache, recorder),
      texts(target, cache, recorder),
      readback(target) {
    if (!target.renderer)
        Debug::LogError(std::string("Cannot make the software renderer: ") + SDL_GetError());
    else
        SDL_SetRenderDrawBlendMode(target.renderer, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    ClearCaches(); // textures belong to the SDL renderer and must go first
    if (target.renderer) SDL_DestroyRenderer(target.renderer);
}

void Renderer::Retarget(SDL_Surface* surface) {
    cache.DropTextures();
    if (target.renderer) SDL_DestroyRenderer(target.renderer);
    target.surface = surface;
    target.renderer = SDL_CreateSoftwareRenderer(target.surface);
    if (target.renderer) SDL_SetRenderDrawBlendMode(target.renderer, SDL_BLENDMODE_BLEND);
    runner.ForgetQueue();
    recorder.Invalidate();
}

int Renderer::Width() const { return target.Width(); }
int Renderer::Height() const { return target.Height(); }

// ---------------------------------------------------------------- frame

void Renderer::BeginFrame() {
    DrawPendingFrame();
    pendingFrame = nullptr;
    recorder.Begin();
}

const std::vector<SDL_Rect>& Renderer::EndFrame() {
    const std::vector<SDL_Rect>& redrawn = recorder.End();
    cache.EndFrame();
    return redrawn;
}

void Renderer::DrawPendingFrame() const {
    if (!pendingFrame) return;
    auto draw = std::move(pendingFrame);
    pendingFrame = nullptr;
    draw();
}

void Renderer::ClearCaches() {
    recorder.ReleaseBackdrop();
    cache.Clear();
}

// ---------------------------------------------------------------- drawing

void Renderer::Clear(Color color) { shapes.Clear(color); }
void Renderer::FillRect(const Rect& rect, Color color) { shapes.FillRect(rect, color); }

void Renderer::DrawSprite(const Sprite& sprite, const Rect& rect, Color tint, bool sizeAnimated) {
    sprites.DrawSprite(sprite, rect, tint, sizeAnimated);
}
void Renderer::DrawSpriteCovering(const Sprite& sprite, const Rect& rect, Color tint) {
    sprites.DrawSpriteCovering(sprite, rect, tint);
}
void Renderer::DrawSliced(const Sprite& sprite, const Rect& rect, float borderScale, Color tint, bool fillCenter) {
    sprites.DrawSliced(sprite, rect, borderScale, tint, fillCenter);
}
void Renderer::DrawFilled(const Sprite* sprite, const Rect& rect, const FillParams& fill, Color tint) {
    shapes.DrawFilled(sprite, rect, fill, tint);
}

void Renderer::DrawPolyline(const std::vector<Vector2>& points, float thickness, Color color) {
    shapes.DrawPolyline(points, thickness, color);
}

void Renderer::DrawText(const std::string& utf8, const Rect& rect, const TextStyle& style) {
    texts.DrawText(utf8, rect, style);
}

// ---------------------------------------------------------------- read-back

Pixel Renderer::ReadPixelTopLeft(int column, int row) const {
    DrawPendingFrame();
    return readback.ReadPixelTopLeft(column, row);
}

Pixel Renderer::ReadPixel(int x, int y) const { return ReadPixelTopLeft(x, Height() - 1 - y); }

std::uint64_t Renderer::Checksum() const {
    DrawPendingFrame();
    return readback.Checksum();
}

bool Renderer::SavePNG(const std::string& path, std::string* why) const {
    DrawPendingFrame();
    return readback.SavePNG(path, why);
}

} // namespace Platform
