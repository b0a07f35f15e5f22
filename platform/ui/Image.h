#pragma once
// A picture, or a plain coloured rectangle when it has no sprite.
//
// Simple stretches the sprite over the rectangle, or with preserveAspect keeps the
// sprite's aspect and, by aspectMode, fits it inside the rectangle (Fit) or covers the
// rectangle with its middle part, cutting off the rest (Cover); Sliced keeps the sprite's 9-slice borders at their size in
// UI units (a border pixel is one UI unit); Filled shows part of it, by fillMethod,
// fillOrigin, fillClockwise and fillAmount (clamped to 0..1). The radial default
// starts at the bottom and runs clockwise. A sprite without borders draws Sliced
// as Simple.
#include <memory>
#include <string>

#include "platform/render/FillParams.h"
#include "platform/ui/Graphic.h"

namespace Platform {

class Sprite;

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    using FillMethod = Platform::FillMethod;
    // Values for fillOrigin.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    std::shared_ptr<const Sprite> sprite; // none = plain colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Cover applies to Simple images; Filled ones always fit.
    enum class AspectMode { Fit, Cover };
    AspectMode aspectMode = AspectMode::Fit;
    bool fillCenter = true; // Sliced: draw the middle part

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

    // Loads the sprite by resource path; a missing one leaves no sprite (plain colour).
    // Returns whether a sprite was found.
    bool SetSprite(const std::string& resourcePath);
    // Sizes the rectangle to the sprite's pixel size in UI units.
    void SetNativeSize();

    void Draw(Renderer& renderer, float alpha) override;

private:
    // Whether the drawn size differs from the one of the last frame drawn before this one:
    // a swelling or shrinking picture is then stretched from a few cached sizes instead of
    // being scaled anew at each. Decided once per frame, so a frame drawn again is the same.
    bool SizeChanging(const Platform::Rect& area);

    float fillAmount = 1;
    Vector2 lastSize{-1, -1};   // drawn size in the frame `sizeFrame`
    Vector2 sizeBefore{-1, -1}; // drawn size in the frame before that one was drawn
    long long sizeFrame = -1;
};

} // namespace Platform
