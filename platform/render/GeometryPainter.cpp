#include "platform/render/GeometryPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/SdlRects.h"
#include "platform/render/Sprite.h"
#include "platform/render/TriangleCells.h"

namespace Platform {
namespace {

using SdlRects::Truncated;

constexpr int kCapSegments = 16;

// A point on the border of the square [-1, 1]^2 in direction `angle`.
Vector2 OnSquare(double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double m = std::max(std::abs(c), std::abs(s));
    return {static_cast<float>(c / m), static_cast<float>(s / m)};
}

double Wrap2Pi(double a) {
    constexpr double tau = 2 * std::numbers::pi;
    a = std::fmod(a, tau);
    return a < 0 ? a + tau : a;
}

} // namespace

GeometryPainter::GeometryPainter(const RenderTarget& target, RenderCache& cache, FrameRecorder& recorder)
    : target(target), cache(cache), recorder(recorder) {}

void GeometryPainter::Clear(Color color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Clear;
    c.bounds = {0, 0, target.Width(), target.Height()};
    c.colour = ToSdl({color.r, color.g, color.b, 1});
    c.blend = SDL_BLENDMODE_NONE;
    c.opaque = true;
    recorder.Submit(std::move(c));
}

void GeometryPainter::FillRect(const Rect& rect, Color color) {
    if (rect.width <= 0 || rect.height <= 0) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Fill;
    c.colour = ToSdl(color);
    if (c.colour.a == 0) return; // blends to nothing
    c.area = {rect.x, target.FlipY(rect.y, rect.height), rect.width, rect.height};
    // Opaque shapes skip blending: the software renderer then fills instead of mixing.
    c.blend = color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    c.bounds = Truncated(c.area);
    c.opaque = color.a >= 1;
    recorder.Submit(std::move(c));
}

void GeometryPainter::DrawFilled(const Sprite* sprite, const Rect& rect, const FillParams& fill, Color tint) {
    const float amount = Clamp01(fill.amount);
    if (amount <= 0 || tint.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    SDL_Texture* texture = sprite ? cache.FillTextureFor(*sprite) : nullptr;
    if (sprite && !texture) return;
    const SDL_Color colour = ToSdl(tint);
    // (nx, ny) in the rectangle's normalised square [-1, 1]^2, y up.
    auto vertex = [&](Vector2 n) {
        const float x = rect.x + (n.x + 1) * 0.5f * rect.width;
        const float y = rect.y + (n.y + 1) * 0.5f * rect.height;
        return SDL_Vertex{
            {x, static_cast<float>(target.Height()) - y}, colour, {(n.x + 1) * 0.5f, 1 - (n.y + 1) * 0.5f}};
    };
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    if (fill.method == FillMethod::Radial360) {
        constexpr double pi = std::numbers::pi;
        const double starts[4] = {-pi / 2, 0, pi / 2, pi}; // bottom, right, top, left
        const double start = starts[std::clamp(fill.origin, 0, 3)];
        const double direction = fill.clockwise ? -1.0 : 1.0; // y up: clockwise turns the angle down
        const double sweep = 2 * pi * amount;
        // The wedge inside the square: its start, the corners it passes, its end.
        std::vector<double> along{0};
        std::vector<double> corners;
        for (double corner : {pi / 4, 3 * pi / 4, -3 * pi / 4, -pi / 4}) {
            const double t = Wrap2Pi((corner - start) * direction);
            if (t > 0 && t < sweep) corners.push_back(t);
        }
        std::sort(corners.begin(), corners.end());
        along.insert(along.end(), corners.begin(), corners.end());
        along.push_back(sweep);
        vertices.push_back(vertex({0, 0}));
        for (double t : along) vertices.push_back(vertex(OnSquare(start + direction * t)));
        for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    } else {
        Vector2 lo{-1, -1}, hi{1, 1};
        const float cut = amount * 2 - 1; // where the visible part ends, from its origin
        if (fill.method == FillMethod::Horizontal) {
            if (fill.origin == 1)
                lo.x = -cut;
            else
                hi.x = cut;
        } else {
            if (fill.origin == 1)
                lo.y = -cut;
            else
                hi.y = cut;
        }
        vertices = {vertex(lo), vertex({hi.x, lo.y}), vertex(hi), vertex({lo.x, hi.y})};
        indices = {0, 1, 2, 0, 2, 3};
    }
    const auto [xLow, xHigh] = std::minmax_element(
        vertices.begin(), vertices.end(), [](const auto& a, const auto& b) { return a.position.x < b.position.x; });
    const auto [yLow, yHigh] = std::minmax_element(
        vertices.begin(), vertices.end(), [](const auto& a, const auto& b) { return a.position.y < b.position.y; });
    if (xLow->position.x < 0 || yLow->position.y < 0 || xHigh->position.x > static_cast<float>(target.Width()) ||
        yHigh->position.y > static_cast<float>(target.Height()) ||
        xHigh->position.x - xLow->position.x > kTriangleCell || yHigh->position.y - yLow->position.y > kTriangleCell) {
        CutTriangles(vertices, indices, target.Width(), target.Height());
        if (indices.empty()) return;
    }
    DrawCommand c;
    c.kind = DrawCommand::Kind::Geometry;
    c.texture = texture;
    c.textureId = sprite ? sprite->Serial() : 0;
    c.colour = colour;
    c.blend = texture || tint.a < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    c.bounds = VertexBounds(vertices);
    c.vertices = std::move(vertices);
    c.indices = std::move(indices);
    recorder.Submit(std::move(c));
}

void GeometryPainter::DrawPolyline(const std::vector<Vector2>& points, float thickness, Color color) {
    if (points.empty() || color.a <= 0) return;
    const float half = std::max(thickness, 1.0f) * 0.5f;
    const SDL_Color c = ToSdl(color);
    const float height = static_cast<float>(target.Height());
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    auto add = [&](Vector2 p) {
        vertices.push_back(SDL_Vertex{{p.x, height - p.y}, c, {0, 0}});
        return static_cast<int>(vertices.size()) - 1;
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector2 a = points[i], b = points[i + 1];
        const Vector2 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        if (length <= 0) continue;
        const Vector2 n{-d.y / length * half, d.x / length * half};
        const int q = add(a + n);
        add(b + n);
        add(b - n);
        add(a - n);
        indices.insert(indices.end(), {q, q + 1, q + 2, q, q + 2, q + 3});
    }
    for (Vector2 p : points) {
        const int centre = add(p);
        for (int k = 0; k < kCapSegments; ++k) {
            const double angle = 2 * std::numbers::pi * k / kCapSegments;
            add(p + Vector2{static_cast<float>(std::cos(angle)) * half, static_cast<float>(std::sin(angle)) * half});
        }
        for (int k = 0; k < kCapSegments; ++k)
            indices.insert(indices.end(), {centre, centre + 1 + k, centre + 1 + (k + 1) % kCapSegments});
    }
    DrawCommand line;
    line.kind = DrawCommand::Kind::Geometry;
    line.colour = ToSdl(color);
    line.blend = color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    line.bounds = VertexBounds(vertices);
    line.vertices = std::move(vertices);
    line.indices = std::move(indices);
    recorder.Submit(std::move(line));
}

} // namespace Platform
