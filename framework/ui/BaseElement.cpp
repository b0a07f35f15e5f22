#include "framework/ui/BaseElement.h"

#include "platform/core/GameObject.h"

void BaseElement::Init() {
    gameObject().SetActive(true);
    Rect().Stretch();
    canvasGroup = gameObject().GetComponent<Platform::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject().AddComponent<Platform::CanvasGroup>();
    Hide();
}

void BaseElement::Show(const Payload&) {
    gameObject().SetActive(true);
    isHide = false;
    SetActiveGroupCanvas(true);
}

void BaseElement::Hide() {
    isHide = true;
    SetActiveGroupCanvas(false);
}

void BaseElement::SetActiveGroupCanvas(bool isAct) {
    if (!canvasGroup) return;
    canvasGroup->blocksRaycasts = isAct;
    canvasGroup->alpha = isAct ? 1.0f : 0.0f;
}
