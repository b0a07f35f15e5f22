#pragma once
// Group visibility of an object and everything below it.
//
// Alpha multiplies through nested groups and each element's own colour alpha.
// A group with blocksRaycasts off hides all its elements from hit tests (alpha
// alone does not); a group with interactable off makes the controls below it
// non-interactable. A group with ignoreParentGroups stops the walk upwards.
#include "platform/core/Component.h"

namespace Platform {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool ignoreParentGroups = false;

    // The product of the alphas of the groups on `object` and its ancestors.
    static float EffectiveAlpha(const GameObject& object);
    // False when a group on `object` or an ancestor blocks no raycasts.
    static bool EffectiveBlocksRaycasts(const GameObject& object);
    // False when a group on `object` or an ancestor is not interactable.
    static bool EffectiveInteractable(const GameObject& object);
};

} // namespace Platform
