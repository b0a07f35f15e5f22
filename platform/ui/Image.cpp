#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace Platform {
namespace {

// The largest rectangle of the sprite's aspect centred in `area`.
Rect Fitted(const Rect& area, const Sprite& sprite) {
    // A 200 x 100 sprite has aspect 2. In a 100 x 100 area the ratio 1 is not above 2, so h
    // becomes 100 / 2 = 50 and y moves in by 25.
    const float aspect = static_cast<float>(sprite.Width()) / static_cast<float>(std::max(1, sprite.Height()));
    float w = area.width, h = area.height;
    if (w / std::max(h, 1e-6f) > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    return {area.x + (area.width - w) / 2, area.y + (area.height - h) / 2, w, h};
}

} // namespace

bool Image::SetSprite(const std::string& resourcePath) {
    sprite = resourcePath.empty() ? nullptr : Sprite::Load(resourcePath);
    return sprite != nullptr;
}

bool Image::SizeChanging(const Platform::Rect& area) {
    const long long now = Time::FrameCount();
    const Vector2 size{area.width, area.height};
    if (now != sizeFrame) {
        sizeBefore = lastSize;
        sizeFrame = now;
    }
    lastSize = size;
    return sizeBefore.x >= 0 && (sizeBefore.x != size.x || sizeBefore.y != size.y);
}

void Image::SetNativeSize() {
    if (sprite) Rect().SetSize(sprite->Size());
}

void Image::Draw(Renderer& renderer, float alpha) {
    Color tint = color;
    tint.a *= alpha;
    if (tint.a <= 0) return;
    Platform::Rect area = Rect().WorldRect();
    if (area.width <= 0 || area.height <= 0) return;
    const bool keepAspect = sprite && preserveAspect && type != Type::Sliced;
    if (keepAspect && type == Type::Simple && aspectMode == AspectMode::Cover) {
        renderer.DrawSpriteCovering(*sprite, area, tint);
        return;
    }
    if (keepAspect) area = Fitted(area, *sprite);

    switch (type) {
    case Type::Filled:
        renderer.DrawFilled(sprite.get(), area, {fillMethod, fillOrigin, fillClockwise, fillAmount}, tint);
        return;
    case Type::Sliced:
        if (sprite && sprite->HasBorder()) {
            const Vector2 scale = Rect().LossyScale();
            renderer.DrawSliced(*sprite, area, (std::abs(scale.x) + std::abs(scale.y)) / 2, tint, fillCenter);
            return;
        }
        break;
    case Type::Simple: break;
    }
    if (sprite)
        renderer.DrawSprite(*sprite, area, tint, SizeChanging(area));
    else
        renderer.FillRect(area, tint);
}

} // namespace Platform
