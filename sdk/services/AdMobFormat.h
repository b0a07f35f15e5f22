#pragma once
// One ad format of the AdMob adapter (banner, interstitial, rewarded, app-open): the one ad of
// the format the adapter holds, at most one at a time, and whether it is on screen. A new load
// destroys the ad before it, and an ad that arrives replaces (and destroys) whatever is held by
// then. Main thread.
#include <memory>
#include <utility>

namespace InHouseSDK {

template <class Ad>
class AdMobFormat {
public:
    // A full-screen ad of this format is on screen: from its show to its close or failure.
    bool onScreen = false;

    Ad* operator->() const { return ad.get(); }
    Ad& operator*() const { return *ad; }
    explicit operator bool() const { return ad != nullptr; }

    // Destroys the ad held, if any, and forgets it (a new load starts).
    void Destroy() {
        if (ad) ad->Destroy();
        ad.reset();
    }
    // Forgets the ad held without destroying it (a format without a unit id).
    void Forget() { ad.reset(); }
    // Holds `fresh`, destroying another ad held until now.
    void Keep(std::shared_ptr<Ad> fresh) {
        if (ad && ad != fresh) ad->Destroy();
        ad = std::move(fresh);
    }
    // A full-screen ad is held and the ads SDK would show it now.
    bool CanShow() const { return ad && ad->CanShowAd(); }

private:
    std::shared_ptr<Ad> ad;
};

} // namespace InHouseSDK
