#pragma once
// One star of the rating notice (NotifyRate): its picture lit (clRate) or unlit (clNormal),
// and the rating it stands for. The colours come from the notice's template; the picture
// is the Image of the child "imgIcon", or of the star's own object without one.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {
class Image;
}

namespace InHouseSDK {

class RateStartItem : public Platform::Component {
public:
    Platform::Image* imgIcon = nullptr;
    Platform::Color clNormal = Platform::Color::FromHex("#C9CCD6");
    Platform::Color clRate = Platform::Color::FromHex("#FFC83D");
    int point = 0;

    int Point() const { return point; }
    // This star stands for `p`; shown unlit.
    void InitData(int p);
    void SetRate(bool rate);

    std::string TypeName() const override { return "InHouseSDK.RateStartItem"; }

protected:
    void Awake() override;
};

} // namespace InHouseSDK
