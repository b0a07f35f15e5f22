#include "standins/ads/StandInUi.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/TextStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Platform {

GameObject* StandInUi::Canvas(const std::string& name, int sortingOrder, bool scaled) {
    GameObject* root = GameObject::Create(name);
    auto* canvas = root->AddComponent<Platform::Canvas>();
    canvas->sortingOrder = sortingOrder;
    if (scaled) {
        auto* scaler = root->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080, 1920};
        scaler->matchWidthOrHeight = 0.5f;
        scaler->Apply();
    }
    SceneManager::DontDestroyOnLoad(root);
    return root;
}

GameObject* StandInUi::Rect(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 pivot, Vector2 size, Vector2 position) {
    GameObject* object = GameObject::Create(name, parent);
    RectTransform& rect = object->Rect();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return object;
}

GameObject* StandInUi::Fill(const std::string& name, GameObject* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->Rect().Stretch();
    return object;
}

void StandInUi::Paint(GameObject& object, Color color, bool blocksTouches) {
    auto* image = object.AddComponent<Image>();
    image->color = color;
    image->raycastTarget = blocksTouches;
}

Text* StandInUi::Label(GameObject* parent, const std::string& text, float fontSize, Color color, bool bold,
                       int alignment) {
    auto* label = parent->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->alignment = static_cast<TextAnchor>(alignment);
    return label;
}

GameObject* StandInUi::Button(const std::string& name, GameObject* parent, const std::string& caption, Color color,
                              Color textColor, float fontSize, std::function<void()> onClick) {
    GameObject* object = GameObject::Create(name, parent);
    Paint(*object, color, true);
    auto* button = object->AddComponent<Platform::Button>();
    button->onClick.AddListener(std::move(onClick));
    if (caption.empty()) return object;
    GameObject* text = Fill(name + "Text", object);
    Label(text, caption, fontSize, textColor, true, static_cast<int>(TextAnchor::MiddleCenter));
    return object;
}

} // namespace Platform
