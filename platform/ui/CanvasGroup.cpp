#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace Platform {
namespace {

// Visits the enabled groups from `object` upwards until one ignores its parents.
template <class Visit>
void WalkGroups(const GameObject& object, Visit&& visit) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        bool stop = false, done = false;
        o->ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
            if (done || !group.Enabled()) return;
            done = !visit(group);
            stop = stop || group.ignoreParentGroups;
        });
        if (stop || done) return;
    }
}

} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    WalkGroups(object, [&](const CanvasGroup& g) {
        // Alpha 0.5 on the object and 0.5 on its parent give 0.25; without groups it stays 1.
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        blocks = blocks && g.blocksRaycasts;
        // False ends the walk, since no further group could turn the answer back.
        return blocks;
    });
    return blocks;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool interactable = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        interactable = interactable && g.interactable;
        return interactable;
    });
    return interactable;
}

} // namespace Platform
