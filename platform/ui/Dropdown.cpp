/*
 * Keeps a chosen index and its caption in step with a list of options, and builds the pop-up list
 * only while it is open. Index changes all pass through Set, which clamps, refreshes the caption
 * and then tells the listeners if asked. A click toggles between Show and Hide; the item buttons
 * and the blocker behind them lead back to SetValue and Hide. The list reference doubles as the
 * open state.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TemplateScope.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

GameObject& RootOf(GameObject& object) {
    GameObject* root = &object;
    while (root->Parent()) root = root->Parent();
    return *root;
}

} // namespace

int Dropdown::Clamped(int index) const {
    // Without this the upper bound would be -1, below the lower one, which std::clamp does not
    // allow. With three options, 7 becomes 2 and -4 becomes 0.
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::Set(int index, bool notify) {
    const int next = Clamped(index);
    // Compared after clamping: with three options and value 2, a request for 9 is no change and
    // raises no event.
    const bool changed = next != value;
    value = next;
    // Runs even when the index is unchanged, because the text behind it may differ, and before the
    // listeners, so they see the new caption.
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value);
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    Set(value, false);
}

void Dropdown::ClearOptions() {
    options.clear();
    Set(0, false);
}

void Dropdown::RefreshShownValue() {
    // Options is a public field and may have shrunk since the value was set, so the index is
    // clamped again before use.
    if (Text* caption = captionText.Get())
        caption->text = options.empty() ? std::string() : options[static_cast<std::size_t>(Clamped(value))];
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable() || options.empty()) return;
    GameObject& root = RootOf(gameObject());
    const Vector2 rootScale = root.Rect().LossyScale();
    // World pixels per UI unit. A zero scale becomes 1 because the width below is divided by it.
    const Vector2 unit{rootScale.x != 0 ? rootScale.x : 1, rootScale.y != 0 ? rootScale.y : 1};

    // Created before the panel, so as the earlier sibling it lies under the list and gets only the
    // taps beside it.
    GameObject* shade = GameObject::Create("Blocker", &root);
    shade->Rect().Stretch();
    auto* shadeImage = shade->AddComponent<Image>();
    shadeImage->color = Color::Clear();
    auto* shadeButton = shade->AddComponent<Button>();
    shadeButton->transition = SelectableTransition::None;
    // The listeners hold a reference instead of a bare this pointer, so they can check that the
    // dropdown still exists.
    ObjectRef<Dropdown> self(this);
    shadeButton->onClick.AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });
    blocker = shade;

    const Platform::Rect own = Rect().WorldRect();
    const float height = itemHeight * static_cast<float>(options.size());
    GameObject* panel = GameObject::Create("Dropdown List", &root);
    RectTransform& panelRect = panel->Rect();
    panelRect.sizeDelta = {own.width / unit.x, height};
    // Five items of 40 units at scale 2 need 400 pixels: a dropdown whose lower edge is 500 above
    // the root's has room, one at 300 does not.
    const bool roomBelow = own.y - height * unit.y >= root.Rect().WorldRect().y;
    // The pivot is the list's edge that touches the dropdown, so the list grows away from it, down
    // or up.
    panelRect.pivot = roomBelow ? Vector2{0.5f, 1} : Vector2{0.5f, 0};
    panelRect.SetPosition(Vector2{own.Center().x, roomBelow ? own.y : own.yMax()});
    panel->AddComponent<Image>()->color = listColor;
    list = panel;

    float fontSize = itemFontSize;
    if (fontSize <= 0) fontSize = captionText ? captionText->fontSize : 24;
    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + options[i], panel);
        RectTransform& r = item->Rect();
        r.anchorMin = {0, 1};
        r.anchorMax = {1, 1};
        r.pivot = {0.5f, 1};
        r.sizeDelta = {0, itemHeight};
        // Offsets run down from the panel's top edge: with height 40, item 2 sits at -80.
        r.anchoredPosition = {0, -itemHeight * static_cast<float>(i)};
        item->AddComponent<Image>()->color = static_cast<int>(i) == value ? selectedItemColor : itemColor;
        const int index = static_cast<int>(i);
        item->AddComponent<Button>()->onClick.AddListener([self, index] {
            if (Dropdown* d = self.Get()) {
                d->SetValue(index);
                d->Hide();
            }
        });
        GameObject* label = GameObject::Create("Label", item);
        label->Rect().Stretch();
        label->Rect().SetOffsetMin({10, 0});
        label->Rect().SetOffsetMax({-10, 0});
        auto* text = label->AddComponent<Text>();
        text->text = options[i];
        text->fontSize = fontSize;
        text->alignment = TextAnchor::MiddleLeft;
        text->wrap = false;
        text->color = itemTextColor;
    }
}

void Dropdown::Hide() {
    // The list may be closing from inside one of its own buttons' handlers: hide it now,
    // free it after the frame.
    for (ObjectRef<GameObject>* part : {&list, &blocker}) {
        // Clearing the references makes IsExpanded false at once, and a second Hide finds nothing
        // to do.
        if (GameObject* object = part->Get()) {
            object->SetActive(false);
            GameObject::Destroy(object);
        }
        *part = ObjectRef<GameObject>();
    }
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    // Options set directly while disabled may have left the index out of range; this corrects it
    // without an event.
    Set(value, false);
}

void Dropdown::OnDisable() {
    // The pop-up hangs under the root, not under this object, so disabling the dropdown would not
    // hide it.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::ResolveReferences(const nlohmann::json& properties, const TemplateScope& scope) {
    Selectable::ResolveReferences(properties, scope);
    scope.Resolve(properties, "captionText", captionText);
}

void Dropdown::Start() { RefreshShownValue(); }

} // namespace Platform
