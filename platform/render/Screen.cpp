#include "platform/render/Screen.h"

namespace Platform {
namespace {

int width = 540;
int height = 960;

} // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }
Vector2 Screen::Size() { return {static_cast<float>(width), static_cast<float>(height)}; }

void Screen::SetSize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
}

} // namespace Platform
