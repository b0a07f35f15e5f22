#include "platform/ui/LayoutSystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/LayoutGroup.h"

namespace Platform {
namespace {

int afterUpdateHook = 0;
int renderHook = 0;

// The enabled groups; a group disabled during a pass leaves a null slot, dropped before the next.
struct Tracked {
    LayoutGroup* group;
    int depth; // ancestors above it, for the parents-first order
};
std::vector<Tracked>& Groups() {
    static auto* groups = new std::vector<Tracked>; // never destroyed: groups may go after the statics
    return *groups;
}
bool hasGaps = false;

int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* o = object.Parent(); o; o = o->Parent()) ++depth;
    return depth;
}

// A parent's layout sets its children's sizes, which their own layouts then use,
// so callers go parents first.
// On request the tree is laid out even when an ancestor is inactive (a screen built
// before it is shown); inactive objects inside it are still skipped.
void ApplyRequested(GameObject& object) {
    if (object.IsDestroying()) return;
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>())
        if (group->Enabled()) group->ApplyLayout();
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (object.Child(i)->ActiveSelf()) ApplyRequested(*object.Child(i));
}

} // namespace

void LayoutSystem::Install() {
    if (afterUpdateHook != 0) return;
    afterUpdateHook = Engine::Instance().AddHook(FramePhase::AfterUpdate, [] { ApplyAll(); });
    renderHook = Engine::Instance().AddHook(FramePhase::Render, [] { ApplyAll(); });
}

void LayoutSystem::Uninstall() {
    if (afterUpdateHook == 0) return;
    Engine::Instance().RemoveHook(afterUpdateHook);
    Engine::Instance().RemoveHook(renderHook);
    afterUpdateHook = renderHook = 0;
}

void LayoutSystem::ApplyAll() {
    std::vector<Tracked>& groups = Groups();
    if (hasGaps) {
        std::erase_if(groups, [](const Tracked& t) { return t.group == nullptr; });
        hasGaps = false;
    }
    // A parent's layout sets its children's sizes, which their own layouts then use.
    for (Tracked& t : groups) t.depth = Depth(t.group->gameObject());
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Tracked& a, const Tracked& b) { return a.depth < b.depth; });
    // Groups enabled by a layout join at the end (they laid out when enabled).
    for (std::size_t i = 0; i < groups.size(); ++i) {
        LayoutGroup* group = groups[i].group;
        if (group && group->IsActiveAndEnabled() && !group->gameObject().IsDestroying()) group->ApplyLayout();
    }
}

void LayoutSystem::Track(LayoutGroup& group) {
    Untrack(group);
    Groups().push_back({&group, 0});
}

void LayoutSystem::Untrack(LayoutGroup& group) {
    for (Tracked& t : Groups())
        if (t.group == &group) {
            t.group = nullptr;
            hasGaps = true;
        }
}

void LayoutSystem::ForceRebuild(GameObject& root) { ApplyRequested(root); }

} // namespace Platform
