// The SDK's popups, toast, container and toggle, built from their templates.
#include <gtest/gtest.h>

#include <optional>

#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "sdk/SdkUiFixture.h"
#include "sdk/core/popups/ForceDialog.h"
#include "sdk/core/popups/SContainer.h"
#include "sdk/core/popups/SToggleButton.h"
#include "sdk/core/popups/ToastMessage.h"

using namespace InHouseSDK;

namespace {

// The tests build single elements under the fixture's canvas and do not call StartSdk, so each
// test has to call Init on its element and, where it wants analytics records, bring up the bus as
// well.
class SdkPopupsTest : public SdkUiFixture {
protected:
    // Returns the T on the template's root object. A failure is reported with the path but does
    // not end the test, because gtest's ASSERT macros need a function returning void; callers must
    // therefore check the result for null.
    template <class T>
    T* Make(const char* path, Platform::GameObject* parent) {
        auto prefab = Platform::Template::Load(path);
        EXPECT_NE(prefab, nullptr) << path;
        if (!prefab) return nullptr;
        Platform::GameObject* object = prefab->Instantiate(parent);
        T* element = object->GetComponent<T>();
        EXPECT_NE(element, nullptr) << path;
        return element;
    }
    ToastMessage* MakeToast() {
        ToastMessage* toast = Make<ToastMessage>(SManager::TEMPLATE_TOAST_VERTICAL, canvas);
        if (toast) toast->Init();
        return toast;
    }
    static float PanelY(const ToastMessage& toast) { return toast.pContainer.Get()->Rect().LocalPosition().y; }
    static float TextAlpha(const ToastMessage& toast) { return toast.tmpMessage.Get()->Alpha(); }
    // The text and its background fade on different schedules, so each needs its own reading.
    static float BackgroundAlpha(const ToastMessage& toast) {
        return toast.pContainer.Get()->GetComponent<Platform::Image>()->Alpha();
    }
};

} // namespace

TEST_F(SdkPopupsTest, ASecondShowRestartsTheAppearAnimationAndItEndsAtExactlyOne) {
    auto* popup = Make<ForceDialog>(SManager::TEMPLATE_FORCE_EN, canvas);
    ASSERT_NE(popup, nullptr);
    popup->Init();
    EXPECT_TRUE(popup->IsHide());
    // A hidden popup is both transparent and open to touches, so that it does not block what lies
    // under it.
    EXPECT_EQ(popup->CanvasGroup()->alpha, 0.0f);
    EXPECT_FALSE(popup->CanvasGroup()->blocksRaycasts);
    ForceUpdateModel record;
    record.AppUrl = "https://example.org";
    popup->Show(Payload(record));
    Advance(0.3);
    Platform::GameObject* panel = popup->pContainer.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->Rect().localScale.x, 0.9f);
    popup->Show(Payload(record));
    // No frame has run since the second Show, so the call itself must have put the scale back to
    // 0.9; an animation that merely carried on would still be above it.
    EXPECT_EQ(panel->Rect().localScale.x, 0.9f);
    Advance(0.5);
    // The panel overshoots on its way: 0.9 at the start, 1.1 after 0.5 s, then back to 1. A value
    // read in the middle of a tween carries rounding, hence the tolerance.
    EXPECT_NEAR(panel->Rect().localScale.x, 1.1f, 1e-4);
    Advance(0.6);
    // This is 1.1 s after the second Show. The comparison is exact because the end value has to be
    // reached, not just approached.
    EXPECT_EQ(panel->Rect().localScale.x, 1.0f);
    EXPECT_EQ(popup->CanvasGroup()->alpha, 1.0f);
    EXPECT_TRUE(popup->CanvasGroup()->blocksRaycasts);
    // Stopped half-way, the panel still settles at 1.
    popup->Show(Payload(record));
    // Show has just set the scale to 0.9 and no frame has followed, so a scale of 1 can only come
    // from what the animation does when it is killed.
    Platform::TweenManager::Kill(popup->AnimationId());
    EXPECT_EQ(panel->Rect().localScale.x, 1.0f);
}

TEST_F(SdkPopupsTest, AForceRecordWithoutAnAddressHidesTheDialogAndIsStillRecorded) {
    // The dialog reports through the bus, which has to exist and have a listener before the first
    // Show or the record would go unseen.
    InHouseSDK::SListenerManager::Instance().Init(false);
    InHouseSDK::SListenerManager::Instance().Register(
        SListenType::ANALYTIS_RECORD,
        Listener::FromFunction(this, 2, [this](const Payload& v) { records.push_back(v.GetOr(std::string())); }));
    auto* popup = Make<ForceDialog>(SManager::TEMPLATE_FORCE_EN, canvas);
    ASSERT_NE(popup, nullptr);
    popup->Init();
    ForceUpdateModel blank;
    // A space and a tab trim down to nothing, which counts as having no address.
    blank.AppUrl = " \t ";
    popup->Show(Payload(blank));
    EXPECT_TRUE(popup->IsHide());
    // A payload of another type leaves the dialog without a record and hidden, the same outcome
    // for the player as a blank address.
    popup->Show(Payload("not a record"));
    EXPECT_TRUE(popup->IsHide());
    EXPECT_FALSE(popup->Record().has_value());
    popup->OnClickedDownloadButton(); // no record: nothing opens
    // There is one record for each Show, even though the dialog stayed hidden both times. The
    // button press adds no s_force_download because there was no address to open.
    EXPECT_EQ(records, (std::vector<std::string>{"s_force_show", "s_force_show"}));
    EXPECT_TRUE(links.empty());
}

TEST_F(SdkPopupsTest, AToastShowsItsTextTrimmedRisesThenFadesThenGoes) {
    ToastMessage* toast = MakeToast();
    ASSERT_NE(toast, nullptr);
    const float bottom = toast->DefaultPosY();
    EXPECT_FALSE(toast->pContainer.Get()->ActiveSelf());
    // The text starts with spaces and a no-break space (U+00A0) and ends with a newline and a
    // space; a trim that knew only ASCII white space would stop at the no-break space.
    toast->ShowMesage("  \u00a0Saved!\n ");
    EXPECT_EQ(toast->tmpMessage.Get()->text, "Saved!");
    EXPECT_TRUE(toast->pContainer.Get()->ActiveSelf());
    Advance(1.5);
    // With the default arguments the panel has risen by 30 after 1.5 s, and the fade has not
    // begun.
    EXPECT_NEAR(PanelY(*toast), bottom + 30, 1e-3);
    EXPECT_NEAR(BackgroundAlpha(*toast), 1.0f, 1e-3);
    Advance(0.9);
    // At 2.4 s the text is already invisible while the background can still be seen.
    EXPECT_NEAR(TextAlpha(*toast), 0.0f, 1e-4);
    EXPECT_GT(BackgroundAlpha(*toast), 0.0f);
    Advance(0.1);
    // At 2.5 s the panel is still active; it is switched off within the next two frames, so code
    // that waits for a toast to go must allow for them.
    EXPECT_TRUE(toast->pContainer.Get()->ActiveSelf());
    Step(2);
    EXPECT_FALSE(toast->pContainer.Get()->ActiveSelf());
    // The toast never takes a touch.
    EXPECT_FALSE(toast->pContainer.Get()->GetComponent<Platform::Image>()->raycastTarget);
}

TEST_F(SdkPopupsTest, ASecondToastDuringTheFadeStartsAgainFromTheBottomAtFullAlpha) {
    ToastMessage* toast = MakeToast();
    ASSERT_NE(toast, nullptr);
    toast->ShowMesage("first");
    // After 2 s the toast is between full alpha (1.5 s) and invisible text (2.4 s), so the second
    // call interrupts a running fade.
    Advance(2.0);
    ASSERT_LT(TextAlpha(*toast), 1.0f);
    toast->ShowMesage("second", 1.0f, 60.0f);
    EXPECT_EQ(toast->tmpMessage.Get()->text, "second");
    // Text, alphas and height are all reset inside the call, before another frame runs.
    EXPECT_EQ(TextAlpha(*toast), 1.0f);
    EXPECT_EQ(BackgroundAlpha(*toast), 1.0f);
    EXPECT_FLOAT_EQ(PanelY(*toast), toast->DefaultPosY());
    Advance(1.0);
    EXPECT_NEAR(PanelY(*toast), toast->DefaultPosY() + 60, 1e-3);
    // It is now 3 s since the first toast, whose own fade would have switched the panel off after
    // about 2.5 s. A panel that is still active shows that the old animation no longer acts on it.
    EXPECT_TRUE(toast->pContainer.Get()->ActiveSelf());
}

TEST_F(SdkPopupsTest, TheContainerTakesTheReferenceSizeOnlyUnderAScalingCanvas) {
    auto* container = Make<SContainer>(SManager::TEMPLATE_CONTAINER, canvas);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->gameObject().Name(), "SDK_CONTAINER");
    // This size differs from the 1080 x 1920 reference size, so an unwanted write under the
    // constant pixel size would show.
    container->Rect().sizeDelta = {300, 200};
    auto* scaler = canvas->GetComponent<Platform::CanvasScaler>();
    scaler->uiScaleMode = Platform::CanvasScaler::ScaleMode::ConstantPixelSize;
    container->Init();
    EXPECT_EQ(container->Rect().sizeDelta, (Platform::Vector2{300, 200}));
    scaler->uiScaleMode = Platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    container->Init();
    EXPECT_EQ(container->Rect().sizeDelta, (Platform::Vector2{1080, 1920}));
}

TEST_F(SdkPopupsTest, SwitchingAToggleTwiceBringsBackTheLookItStartedWith) {
    // The component refers to its two objects by child name, and the references are resolved when
    // the template is instantiated.
    auto prefab =
        Platform::Template::Parse(R"({"components": [{"type": "SToggleButton", "gEnable": "On", "gDisable": "Off"}],
        "children": [{"name": "On"}, {"name": "Off"}]})",
                                  "test/toggle");
    ASSERT_NE(prefab, nullptr);
    auto* toggle = prefab->Instantiate(canvas)->GetComponent<SToggleButton>();
    ASSERT_NE(toggle, nullptr);
    toggle->Init(true);
    EXPECT_TRUE(toggle->gEnable.Get()->ActiveSelf());
    EXPECT_FALSE(toggle->gDisable.Get()->ActiveSelf());
    toggle->SwitchState();
    EXPECT_FALSE(toggle->IsEnable());
    EXPECT_FALSE(toggle->gEnable.Get()->ActiveSelf());
    EXPECT_TRUE(toggle->gDisable.Get()->ActiveSelf());
    toggle->SwitchState();
    EXPECT_TRUE(toggle->IsEnable());
    EXPECT_TRUE(toggle->gEnable.Get()->ActiveSelf());
    EXPECT_FALSE(toggle->gDisable.Get()->ActiveSelf());
    // Unlike SwitchState this touches neither object, so the state now says off while the "On"
    // object stays visible.
    toggle->SetIsEnable(false); // the state only
    EXPECT_TRUE(toggle->gEnable.Get()->ActiveSelf());
}
