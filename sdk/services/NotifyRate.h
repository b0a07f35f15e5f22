#pragma once
// The star-rating notice: a row of stars, a decline button (btnNo) and a rate button
// (btnRate), on a panel (gContainer) that bounces in. A rating of 4 or more marks the game
// rated and sends the player on, early in the app's life (fewer than 3 starts) to the
// store's in-app review when it is prepared, otherwise to the store's rating page; a lower
// rating is only recorded. The buttons stay locked until a star is chosen.
//
// A notice of the game's UI framework, opened through UIManager::ShowNotify; its template
// is "Prefabs/UI/Notify/InHouseSDK.NotifyRate". The stars are the template's RateStartItem
// children, left to right, each a button. Main thread only.
#include <string>
#include <vector>

#include "framework/ui/BaseElement.h"
#include "sdk/services/RateStartItem.h"

namespace Platform {
class Button;
class GameObject;
} // namespace Platform

namespace InHouseSDK {

class NotifyRate : public BaseNotify {
public:
    static constexpr int RATE_GOOD = 4;     // from here on the game is marked rated
    static constexpr int REVIEW_STARTS = 3; // app starts below which the in-app review is used

    Platform::GameObject* gContainer = nullptr;
    Platform::Button* btnNo = nullptr;
    Platform::Button* btnRate = nullptr;
    std::vector<RateStartItem*> startItems;
    RateStartItem* curStartItem = nullptr;

    void Init() override;
    void Show(const Payload& data) override;
    void Hide() override;

    void OnClickedStarItem(RateStartItem* v);
    void OnClickedOkButton();
    void OnClickedNoButton();

    std::string TypeName() const override { return "InHouseSDK.NotifyRate"; }

protected:
    void Awake() override;

private:
    std::string AnimationId() const { return std::to_string(InstanceId()); }
};

} // namespace InHouseSDK
