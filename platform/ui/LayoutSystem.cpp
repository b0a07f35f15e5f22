#include "platform/ui/LayoutSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/LayoutGroup.h"

namespace Platform {
namespace {

int afterUpdateHook = 0;
int renderHook = 0;

// A parent's layout sets its children's sizes, which their own layouts then use,
// so callers go parents first.
void ApplyOn(GameObject& object) {
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>())
        if (group->IsActiveAndEnabled()) group->ApplyLayout();
}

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
    SceneManager::Walk([](GameObject& object) {
        ApplyOn(object);
        return true;
    });
}

void LayoutSystem::ForceRebuild(GameObject& root) { ApplyRequested(root); }

} // namespace Platform
