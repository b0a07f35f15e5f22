#include "platform/render/TriangleCells.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Platform {
namespace {

// Where the edge a-b crosses `axis` (0: x, 1: y) = c. The end points are taken in one
// order whichever way the edge is walked, so the two cells an edge passes between get
// the very same point, and no pixel along the cut is lost or drawn twice.
SDL_Vertex Crossing(SDL_Vertex a, SDL_Vertex b, int axis, float c) {
    auto coord = [axis](const SDL_Vertex& v) { return axis == 0 ? v.position.x : v.position.y; };
    if (std::tie(a.position.x, a.position.y) > std::tie(b.position.x, b.position.y)) std::swap(a, b);
    const float t = (c - coord(a)) / (coord(b) - coord(a));
    SDL_Vertex out = a;
    out.position.x = axis == 0 ? c : a.position.x + (b.position.x - a.position.x) * t;
    out.position.y = axis == 1 ? c : a.position.y + (b.position.y - a.position.y) * t;
    out.tex_coord.x = a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t;
    out.tex_coord.y = a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t;
    return out;
}

// The part of a convex polygon on one side of `axis` = c (`above`: where the coordinate is >= c).
std::vector<SDL_Vertex> ClipPolygon(const std::vector<SDL_Vertex>& polygon, int axis, float c, bool above) {
    std::vector<SDL_Vertex> out;
    auto inside = [&](const SDL_Vertex& v) {
        const float p = axis == 0 ? v.position.x : v.position.y;
        return above ? p >= c : p <= c;
    };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const SDL_Vertex& a = polygon[i];
        const SDL_Vertex& b = polygon[(i + 1) % polygon.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) out.push_back(Crossing(a, b, axis, c));
    }
    return out;
}

} // namespace

SDL_Rect VertexBounds(const std::vector<SDL_Vertex>& vertices) {
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    return {left, top, static_cast<int>(std::ceil(x1)) + 2 - left, static_cast<int>(std::ceil(y1)) + 2 - top};
}

void CutTriangles(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, int width, int height) {
    std::vector<SDL_Vertex> outVertices;
    std::vector<int> outIndices;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::vector<SDL_Vertex> triangle{vertices[static_cast<std::size_t>(indices[t])],
                                               vertices[static_cast<std::size_t>(indices[t + 1])],
                                               vertices[static_cast<std::size_t>(indices[t + 2])]};
        float x0 = triangle[0].position.x, x1 = x0, y0 = triangle[0].position.y, y1 = y0;
        for (const SDL_Vertex& v : triangle) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        const int c0 = std::max(0, static_cast<int>(std::floor(x0 / kTriangleCell)));
        const int c1 =
            std::min((width - 1) / static_cast<int>(kTriangleCell), static_cast<int>(std::floor(x1 / kTriangleCell)));
        const int r0 = std::max(0, static_cast<int>(std::floor(y0 / kTriangleCell)));
        const int r1 =
            std::min((height - 1) / static_cast<int>(kTriangleCell), static_cast<int>(std::floor(y1 / kTriangleCell)));
        for (int row = r0; row <= r1; ++row) {
            for (int col = c0; col <= c1; ++col) {
                const float left = col * kTriangleCell, top = row * kTriangleCell;
                const float right = std::min(left + kTriangleCell, static_cast<float>(width));
                const float bottom = std::min(top + kTriangleCell, static_cast<float>(height));
                std::vector<SDL_Vertex> piece = ClipPolygon(triangle, 0, left, true);
                piece = ClipPolygon(piece, 0, right, false);
                piece = ClipPolygon(piece, 1, top, true);
                piece = ClipPolygon(piece, 1, bottom, false);
                if (piece.size() < 3) continue;
                SDL_Vertex middle = piece[0];
                middle.position = {0, 0};
                middle.tex_coord = {0, 0};
                for (const SDL_Vertex& v : piece) {
                    middle.position.x += v.position.x / static_cast<float>(piece.size());
                    middle.position.y += v.position.y / static_cast<float>(piece.size());
                    middle.tex_coord.x += v.tex_coord.x / static_cast<float>(piece.size());
                    middle.tex_coord.y += v.tex_coord.y / static_cast<float>(piece.size());
                }
                const int centre = static_cast<int>(outVertices.size());
                outVertices.push_back(middle);
                outVertices.insert(outVertices.end(), piece.begin(), piece.end());
                const int n = static_cast<int>(piece.size());
                for (int k = 0; k < n; ++k)
                    outIndices.insert(outIndices.end(), {centre, centre + 1 + k, centre + 1 + (k + 1) % n});
            }
        }
    }
    vertices = std::move(outVertices);
    indices = std::move(outIndices);
}

} // namespace Platform
