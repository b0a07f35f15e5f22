#include "platform/render/DrawCommand.h"

namespace Platform {
namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool SameColour(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

} // namespace

bool DrawCommand::SameAs(const DrawCommand& o) const {
    if (kind != o.kind || blend != o.blend || !SameColour(colour, o.colour) || !SameRect(bounds, o.bounds))
        return false;
    switch (kind) {
    case Kind::Clear: return true;
    case Kind::Fill: return area.x == o.area.x && area.y == o.area.y && area.w == o.area.w && area.h == o.area.h;
    case Kind::Copy:
    case Kind::Stretch: return sourceId == o.sourceId && SameRect(src, o.src) && SameRect(dst, o.dst);
    case Kind::Geometry:
        if (textureId != o.textureId || indices != o.indices || vertices.size() != o.vertices.size()) return false;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const SDL_Vertex &a = vertices[i], &b = o.vertices[i];
            if (a.position.x != b.position.x || a.position.y != b.position.y || a.tex_coord.x != b.tex_coord.x ||
                a.tex_coord.y != b.tex_coord.y || !SameColour(a.color, b.color))
                return false;
        }
        return true;
    }
    return false;
}

} // namespace Platform
