#pragma once
// Applies the layout groups of the loaded scenes.
//
// Install() runs ApplyAll() every frame twice: in the engine's AfterUpdate phase,
// which always comes before drawing, and in the Render phase, which catches objects
// made by the frame's scene loads when it is installed before the UI drawing
// (UIRenderSystem::Install). ApplyAll() is idempotent, so a renderer may also call it.
// Code that reads children's positions right after building or changing a layout
// calls ForceRebuild().
// The enabled groups are listed as they are enabled and disabled (Track, Untrack), so a
// frame's pass touches the groups alone, never the whole tree.
namespace Platform {

class GameObject;
class LayoutGroup;

class LayoutSystem {
public:
    static void Install();
    static void Uninstall();

    // Every active, enabled layout group, parents before their children.
    static void ApplyAll();
    // The enabled layout groups on `root` and its descendants that are active themselves,
    // parents first, even below an inactive ancestor.
    static void ForceRebuild(GameObject& root);

    // LayoutGroup's enable and disable hooks.
    static void Track(LayoutGroup& group);
    static void Untrack(LayoutGroup& group);
};

} // namespace Platform
