/*
 * Builds UI elements from templates and tracks them in one layer per kind. GetNew turns a kind and
 * key into a path, instantiates the template under that kind's layer object and runs Init, or
 * throws MissingReferenceException. HideAll and Release then work on the layers. ResolveReferences
 * supplies the layer objects, so it has to come before any of this.
 */
#include "framework/ui/UIManager.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Template.h"
#include "platform/ui/TemplateScope.h"

BaseElement* UIManager::Layer::Find(const std::string& key) const {
    // An entry whose element was destroyed counts as absent.
    for (auto& [name, ref] : list)
        if (name == key)
            if (BaseElement* element = ref.Get()) return element;
    return nullptr;
}

void UIManager::Layer::Add(const std::string& key, BaseElement* element) {
    // Clears only dead entries for the key. A live one stays ahead of the new entry, and Find
    // would keep returning it.
    std::erase_if(list, [&key](const auto& entry) { return entry.first == key && !entry.second; });
    list.emplace_back(key, element);
}

// Starts with empty layers: children already placed under the layer objects are destroyed too.
void UIManager::OnInited() { Release(); }

const char* UIManager::NotExistSuffix(Kind kind) {
    switch (kind) {
    case Kind::Screen: return " screen not exist !!";
    case Kind::Popup: return " popup not exist !!";
    default: return " notify not exist !!";
    }
}

BaseElement* UIManager::GetNew(Kind kind, const std::string& key) {
    const char* folder = kind == Kind::Screen  ? SCREEN_RESOURCES_PATH
                         : kind == Kind::Popup ? POPUP_RESOURCES_PATH
                                               : NOTIFY_RESOURCES_PATH;
    const char* what = kind == Kind::Screen ? " screen. !!!" : kind == Kind::Popup ? " popup. !!!" : " notify. !!!";
    Platform::GameObject* layerObject = kind == Kind::Screen ? cScreen : kind == Kind::Popup ? cPopup : cNotify;
    const std::string path = folder + key;
    // Built up front because each failure below throws this same text; popup key "Shop" gives
    // "Cant found Shop popup. !!!" followed by the path.
    const std::string error = "Cant found " + key + what + path;

    auto asset = Platform::Template::Load(path);
    if (!asset) throw MissingReferenceException(error);
    Platform::ObjectRef<Platform::GameObject> copy;
    try {
        copy = asset->Instantiate(layerObject);
    } catch (const std::exception& e) {
        // The copy is gone already; the cause goes to the log, the caller gets the
        // manager's one error.
        Platform::Debug::LogError("Template '" + path + "' could not be built: " + e.what());
        throw MissingReferenceException(error);
    }
    if (!copy) throw MissingReferenceException(error);
    BaseElement* element = nullptr;
    if (kind == Kind::Screen)
        element = copy->GetComponent<BaseScreen>();
    else if (kind == Kind::Popup)
        element = copy->GetComponent<BasePopup>();
    else
        element = copy->GetComponent<BaseNotify>();
    // Also reached when the template carries another kind, such as a BasePopup requested as a
    // screen. The copy is destroyed before the throw so that no orphan stays under the layer.
    if (!element) {
        Platform::GameObject::DestroyImmediate(copy.Get());
        throw MissingReferenceException(error);
    }
    // Placement is reset before Init, so set-up starts from unit scale and the origin whatever the
    // template stored.
    copy->Rect().localScale = {1, 1, 1};
    copy->Rect().SetLocalPosition({0, 0, 0});
    try {
        element->Init();
    } catch (const std::exception& e) {
        // An element that cannot set itself up is not kept under the layer.
        Platform::Debug::LogError("Template '" + path + "': " + key + " could not be set up: " + e.what());
        Platform::GameObject::DestroyImmediate(copy.Get());
        throw MissingReferenceException(error);
    }
    // The element is not yet in its layer's list; Find cannot see it until Add is called.
    return element;
}

void UIManager::HideAll(Layer& layer) {
    // A Hide may show (and so create) another element of the same kind: walk a copy.
    std::vector<Platform::ObjectRef<BaseElement>> elements;
    // References rather than raw pointers: an element destroyed by an earlier Hide in the loop
    // reads as null and is skipped.
    for (auto& entry : layer.list) elements.push_back(entry.second);
    for (auto& ref : elements) {
        BaseElement* element = ref.Get();
        if (element && !element->IsHide()) element->Hide();
    }
}

void UIManager::ReleaseLayer(Layer& layer, Platform::GameObject* layerObject) {
    // Cleared before the null check, so a layer without an object still forgets its elements.
    layer.list.clear();
    if (!layerObject) return;
    for (auto& child : layerObject->Children()) Platform::GameObject::Destroy(child.get());
}

void UIManager::Release() {
    ReleaseLayer(screens, cScreen);
    ReleaseLayer(popups, cPopup);
    ReleaseLayer(notifies, cNotify);
}

void UIManager::ResolveReferences(const nlohmann::json& properties, const Platform::TemplateScope& scope) {
    // The reference starts from the current field, so a key that Resolve leaves untouched keeps
    // its present object.
    auto object = [&](const char* key, Platform::GameObject*& field) {
        Platform::ObjectRef<Platform::GameObject> ref(field);
        scope.Resolve(properties, key, ref);
        field = ref.Get();
    };
    object("cScreen", cScreen);
    object("cPopup", cPopup);
    object("cNotify", cNotify);
    object("cOverlap", cOverlap);
    object("container", container);
    Platform::ObjectRef<Platform::Canvas> canvas(MyCanvas);
    scope.Resolve(properties, "MyCanvas", canvas);
    MyCanvas = canvas.Get();
}
