/*
 * Tints the image that Awake finds; until there is one, InitData and SetRate colour nothing,
 * though InitData still stores the rating the star stands for.
 */
#include "sdk/services/RateStartItem.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace InHouseSDK {

void RateStartItem::Awake() {
    Platform::GameObject* icon = gameObject().FindChild("imgIcon");
    imgIcon = icon ? icon->GetComponent<Platform::Image>() : gameObject().GetComponent<Platform::Image>();
}

void RateStartItem::InitData(int p) {
    point = p;
    SetRate(false);
}

void RateStartItem::SetRate(bool rate) {
    if (imgIcon) imgIcon->color = rate ? clRate : clNormal;
}

} // namespace InHouseSDK
