#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"

namespace Platform {
namespace {

bool HasLiveCanvas(const GameObject& object) {
    bool live = false;
    object.ForEachComponent<Canvas>([&](const Canvas& canvas) { live = live || canvas.Enabled(); });
    return live;
}

// Group alpha of `object` given its parent's, the way CanvasGroup::EffectiveAlpha
// computes it, without walking up again for every object.
float GroupAlpha(const GameObject& object, float parentAlpha) {
    float own = 1;
    bool ignoreParents = false;
    object.ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
        if (!group.Enabled()) return;
        own *= group.alpha;
        ignoreParents = ignoreParents || group.ignoreParentGroups;
    });
    return ignoreParents ? own : parentAlpha * own;
}

void VisitTree(GameObject& object, float parentAlpha, const std::function<void(Graphic&, float)>& visit) {
    if (!object.ActiveSelf() || object.IsDestroying()) return;
    const float alpha = GroupAlpha(object, parentAlpha);
    object.ForEachComponent<Graphic>([&](Graphic& graphic) {
        if (graphic.Enabled()) visit(graphic, alpha);
    });
    // Children are walked by index: a visitor must not reorder the tree, but a copy
    // of the list would cost more than the walk on every frame.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) VisitTree(*object.Child(i), alpha, visit);
}

void CollectRoots(GameObject& object, std::vector<Canvas*>& out) {
    if (!object.ActiveSelf() || object.IsDestroying()) return;
    Canvas* live = nullptr;
    object.ForEachComponent<Canvas>([&](Canvas& canvas) {
        if (!live && canvas.Enabled()) live = &canvas;
    });
    if (live) {
        out.push_back(live);
        return; // inner canvases are drawn with this one
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectRoots(*object.Child(i), out);
}

} // namespace

bool Canvas::IsRootCanvas() const {
    for (const GameObject* o = gameObject().Parent(); o; o = o->Parent())
        if (o->ActiveInHierarchy() && HasLiveCanvas(*o)) return false;
    return true;
}

float Canvas::ScaleFactor() const { return Rect().localScale.x; }

Vector2 Canvas::Size() const { return Rect().Size(); }

void Canvas::Fit(Vector2 screen, float scale) {
    // A scale of 0 would divide by zero below, so the rectangle is left as it was.
    if (scale <= 0 || gameObject().Parent() != nullptr) return; // nested canvases follow their parent's layout
    RectTransform& rect = Rect();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.pivot = {0.5f, 0.5f};
    // For a 1920 x 1080 screen at scale 2 the size is 960 x 540 units and the centre sits at pixel
    // (960, 540).
    rect.sizeDelta = screen / scale;
    rect.anchoredPosition = screen / 2;
    rect.localScale = {scale, scale, 1};
}

void Canvas::FitToScreen(const CanvasScaler* scaler) {
    const Vector2 screen = Screen::Size();
    const bool scaled = scaler && scaler->Enabled();
    if (!scaled || !scaler->fitSafeArea) {
        Fit(screen, scaled ? scaler->ScaleFor(screen) : 1.0f);
        return;
    }
    const float bottom = Screen::ReservedBottom();
    const Vector2 safe{screen.x, screen.y - Screen::ReservedTop() - bottom};
    Fit(safe, scaler->ScaleFor(safe));
    // Must follow Fit, which centres on the safe size as if it began at the bottom edge. On a 1000
    // x 2000 screen with 100 reserved above and 60 below, the safe height is 1840 and the centre
    // moves from y = 920 to 980.
    Rect().anchoredPosition = {screen.x / 2, bottom + safe.y / 2};
}

void Canvas::FitAll() {
    for (Canvas* canvas : RootCanvases()) canvas->FitToScreen(canvas->gameObject().GetComponent<CanvasScaler>());
}

void Canvas::Awake() { FitToScreen(gameObject().GetComponent<CanvasScaler>()); }

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (std::size_t i = 0; i < scene->Roots().size(); ++i) CollectRoots(*scene->Roots()[i], out);
    // Stability keeps scene and hierarchy order among equals: canvases A, B, C with orders 1, 0, 1
    // come out as B, A, C.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::ForEachGraphic(const std::function<void(Graphic&, float)>& visit) {
    for (Canvas* canvas : RootCanvases()) {
        const GameObject& root = canvas->gameObject();
        // Groups above the canvas still count.
        const float above = root.Parent() ? CanvasGroup::EffectiveAlpha(*root.Parent()) : 1.0f;
        // The walk starts at the canvas's own object, so groups on that object are applied there
        // and `above` must not include them.
        VisitTree(canvas->gameObject(), above, visit);
    }
}

} // namespace Platform
