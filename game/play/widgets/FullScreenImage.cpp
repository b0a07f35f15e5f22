#include "game/play/widgets/FullScreenImage.h"

#include "framework/ui/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"

namespace {

Platform::Canvas* MainCanvas() { return UIManager::Instance().MyCanvas; }

} // namespace

void FullScreenImage::Start() {
    auto* image = gameObject().GetComponent<Platform::Image>();
    if (image && image->sprite) {
        image->preserveAspect = true;
        image->aspectMode = Platform::Image::AspectMode::Cover;
    }
    templateSize = Rect().sizeDelta;
    templatePosition = Rect().anchoredPosition;

    if (Fit() && OnChangedSize.ListenerCount() > 0) {
        OnChangedSize.Invoke(Rect().Size());
        OnChangedSize.RemoveAllListeners();
    }
}

void FullScreenImage::Update() {
    const Platform::Canvas* canvas = MainCanvas();
    if (!canvas || !fittedCanvas || canvas->Size() == *fittedCanvas) return;
    // The window changed shape since the last fit.
    Rect().sizeDelta = templateSize;
    Rect().anchoredPosition = templatePosition;
    Fit();
}

bool FullScreenImage::Fit() {
    Platform::Canvas* canvas = MainCanvas();
    if (canvas) fittedCanvas = canvas->Size();
    if (!canvas) return false;
    // The canvas's shape, not the screen's: a banner may keep an edge of the screen for itself.
    // Compared in single precision, as the reference aspect is stored.
    const float aspect = canvas->Size().y / canvas->Size().x;
    if (aspect == 16.0f / 9.0f) return false;
    const auto* scaler = canvas->gameObject().GetComponent<Platform::CanvasScaler>();
    if (!scaler) return false;

    const auto* image = gameObject().GetComponent<Platform::Image>();
    const Platform::Sprite* picture = image ? image->sprite.get() : nullptr;
    const Platform::Vector2 canvasSize = canvas->Size();
    // Width over height of what the image shows. Sized to the reference shape, a picture
    // of another shape would have to lose more of itself to keep its aspect.
    const Platform::Vector2 shape =
        picture && picture->Width() > 0 && picture->Height() > 0 ? picture->Size() : scaler->referenceResolution;
    Platform::Vector2 size{canvasSize.y * shape.x / shape.y, canvasSize.y};
    if (size.x < canvasSize.x) size = {canvasSize.x, canvasSize.x / size.x * size.y};
    Rect().SetSize(size);
    if (const UIManager& ui = UIManager::Instance(); ui.container) Rect().SetPosition(ui.container->Rect().Position());
    return true;
}
