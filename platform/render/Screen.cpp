/*
 * Keeps one surface size and two reserved edge heights for the whole process; setters refuse or
 * zero bad values, getters read what is stored.
 */
#include "platform/render/Screen.h"

namespace Platform {
namespace {

int width = 540;
int height = 960;
float reservedTop = 0;
float reservedBottom = 0;

} // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }
Vector2 Screen::Size() { return {static_cast<float>(width), static_cast<float>(height)}; }

void Screen::SetSize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
}

void Screen::SetReservedEdges(float top, float bottom) {
    reservedTop = top > 0 ? top : 0;
    reservedBottom = bottom > 0 ? bottom : 0;
}
// Checked on reading, so a later SetSize counts: at height 960, edges 100 and 900 read as 100 and
// 0.
float Screen::ReservedTop() { return reservedTop < height ? reservedTop : 0; }
float Screen::ReservedBottom() { return reservedTop + reservedBottom < height ? reservedBottom : 0; }

} // namespace Platform
