#include "sdk/services/AppOpenPolicy.h"

namespace InHouseSDK {

AppOpenPolicy::Step AppOpenPolicy::Next(bool allowed, bool onScreen, bool anotherUp, bool canShow,
                                        Clock::time_point now) const {
    if (!allowed || onScreen || anotherUp) return Step::Wait;
    return canShow && now < expireTime ? Step::Show : Step::Load;
}

} // namespace InHouseSDK
