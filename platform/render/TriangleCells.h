#pragma once
// Triangles made safe for SDL's software renderer.
//
// SDL's software triangles read past their texture once a triangle's area nears a million
// pixels, so fills larger than a cell of kTriangleCell pixels each way, or reaching past the
// screen, are cut along a grid of such cells (and to the screen) before they are drawn.
#include <vector>

#include <SDL_render.h>

namespace Platform {

constexpr float kTriangleCell = 1024;

// The pixels a set of triangles may touch, with a pixel to spare on each side. `vertices` must
// not be empty.
SDL_Rect VertexBounds(const std::vector<SDL_Vertex>& vertices);

// The triangles (`indices`, three per triangle, into `vertices`) cut to the screen of `width` x
// `height` and along a grid of cells, each piece a fan around its middle (two triangles forming a
// rectangle would be drawn by SDL as a copy of whole texels). Both lists are replaced; they are
// empty when nothing lies on the screen. Texture coordinates are interpolated along the cuts, and
// an edge shared by two cells gets the same points on both sides, so no pixel is lost or drawn twice.
void CutTriangles(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, int width, int height);

} // namespace Platform
