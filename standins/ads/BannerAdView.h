#pragma once
// What a loaded test banner draws: a strip of the banner's size at its position code,
// over the game's UI, marked as a test ad. A tap on it counts as a click (and only
// that); the keyboard's focus never reaches it (its button has "keyNavigation" off in the
// template). The banner's size is in points (AdSize: a 360th of an upright window's width, a
// pixel on a wider one), so a resized window gets the strip, its badge and its labels laid out
// again at the next frame; a full-width banner is sized again for the new screen. Built from the template "Platform/TestBanner" (its root is "TestBanner"), whose
// rectangles this view sizes for the banner. Main thread; the banner object owns the view's
// lifetime through Destroy().
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Screen.h"
#include "standins/ads/AdPosition.h"
#include "standins/ads/AdSize.h"

namespace Platform {

class RectTransform;
class Text;

class BannerAdView : public Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Platform/TestBanner";
    static constexpr const char* STRIP = "TestBannerAd";

    // The banner on screen; nullptr when its template or a child it needs is missing (logged).
    static BannerAdView* Open(const std::string& unitId, AdSize size, AdPosition position, bool testDevice,
                              std::function<void()> onClick);
    std::string TypeName() const override { return "BannerAdView"; }

protected:
    // While shown, a banner at the top or bottom keeps that edge for itself, so the game's
    // canvas (fitted to the safe area) is laid out clear of it.
    void OnEnable() override { Screen::SetReservedEdges(reservedTop, reservedBottom); }
    void OnDisable() override { Screen::SetReservedEdges(0, 0); }
    void Update() override;

private:
    // Finds the template's children; false when one is missing.
    bool Bind(std::function<void()> onClick);
    // Sizes the strip and its parts, and writes the caption, for the screen's present size.
    void Layout();

    AdSize size;
    AdPosition position = AdPosition::Top;
    std::string unitId;
    bool testDevice = false;
    RectTransform* strip = nullptr;
    RectTransform* face = nullptr;
    RectTransform* badge = nullptr;
    RectTransform* captionArea = nullptr;
    Text* badgeLabel = nullptr;
    Text* caption = nullptr;
    int laidOutWidth = -1; // the screen size Layout() last ran for
    int laidOutHeight = -1;
    float reservedTop = 0;
    float reservedBottom = 0;
};

} // namespace Platform
