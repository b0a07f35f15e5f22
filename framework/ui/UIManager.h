#pragma once
// Creates the game's screens, popups and notices from their templates on first use,
// caches them, and afterwards only shows and hides them.
//
// Each kind has a layer object of its own (set in the start scene); within a layer
// the element shown last moves to the last sibling position and draws on top.
// An element is keyed by its class's full name; its template is the kind's folder
// followed by that name. Missing templates, templates that fail to build and elements
// never created raise MissingReferenceException with the fixed messages below.
#include <string>
#include <utility>
#include <vector>

#include "framework/SSingleton.h"
#include "framework/ui/BaseElement.h"
#include "framework/ui/BasePopup.h"
#include "framework/ui/MissingReferenceException.h"
#include "platform/core/TypeName.h"
#include "platform/ui/ITemplateReferences.h"

namespace Platform {
class Canvas;
}

class UIManager : public InHouseSDK::SSingleton<UIManager>, public Platform::ITemplateReferences {
public:
    static constexpr const char* SCREEN_RESOURCES_PATH = "Prefabs/UI/Screen/";
    static constexpr const char* POPUP_RESOURCES_PATH = "Prefabs/UI/Popup/";
    static constexpr const char* NOTIFY_RESOURCES_PATH = "Prefabs/UI/Notify/";
    static constexpr const char* NAME_UI_CONTAINER = "UI_CONTAINER";
    static constexpr const char* NAME_SCREEN_CONTAINER = "CONTAINER_SCREEN";
    static constexpr const char* NAME_POPUP_CONTAINER = "CONTAINER_POPUP";
    static constexpr const char* NAME_NOTIFY_CONTAINER = "CONTAINER_NOTIFY";
    static constexpr const char* NAME_OVERLAP_CONTAINER = "CONTAINER_OVERLAP";

    // Set in the scene.
    Platform::GameObject* cScreen = nullptr;
    Platform::GameObject* cPopup = nullptr;
    Platform::GameObject* cNotify = nullptr;
    Platform::GameObject* cOverlap = nullptr;
    Platform::GameObject* container = nullptr;
    Platform::Canvas* MyCanvas = nullptr;

    template <class T>
    void ShowScreen(const Payload& data = {}) {
        Show<T>(screens, data);
    }
    template <class T>
    void ShowPopup(const Payload& data = {}) {
        Show<T>(popups, data);
    }
    template <class T>
    void ShowNotify(const Payload& data = {}) {
        Show<T>(notifies, data);
    }

    template <class T>
    T* GetExistScreen() {
        return GetExist<T>(screens);
    }
    template <class T>
    T* GetExistPopup() {
        return GetExist<T>(popups);
    }
    // The popup if one was made, else nullptr (GetExistPopup throws then).
    template <class T>
    T* FindExistPopup() {
        return dynamic_cast<T*>(popups.Find(Platform::QualifiedNameOf<T>()));
    }
    template <class T>
    T* GetExistNotify() {
        return GetExist<T>(notifies);
    }

    template <class T>
    void HideNotify() {
        if (BaseElement* element = notifies.Find(Platform::QualifiedNameOf<T>())) element->Hide();
    }

    void HideAllScreens() { HideAll(screens); }
    void ClearPopup() { HideAll(popups); }
    void HideAllNotifys() { HideAll(notifies); }

    // Empties the three caches and destroys every element (at the end of the frame).
    void Release();

    // The element of each kind that was shown last, or nullptr.
    BaseElement* CurScreen() const { return screens.current.Get(); }
    BaseElement* CurPopup() const { return popups.current.Get(); }
    BaseElement* CurNotify() const { return notifies.current.Get(); }

    // The scene names the layers, the root and the canvas by object name.
    void ResolveReferences(const nlohmann::json& properties, const Platform::TemplateScope& scope) override;

protected:
    void OnInited() override;

private:
    enum class Kind { Screen, Popup, Notify };

    // One cache: class name -> element, in order of creation. An entry whose element
    // was destroyed counts as absent and is replaced by the next one made for its key.
    struct Layer {
        Kind kind;
        std::vector<std::pair<std::string, Platform::ObjectRef<BaseElement>>> list;
        Platform::ObjectRef<BaseElement> current;
        std::string currentKey; // the class name of `current`
        BaseElement* Find(const std::string& key) const;
        void Add(const std::string& key, BaseElement* element);
    };

    template <class T>
    void Show(Layer& layer, const Payload& data) {
        const std::string& key = Platform::QualifiedNameOf<T>();
        BaseElement* element = layer.current.Get();
        if (!element || layer.currentKey != key) {
            if (!layer.Find(key)) {
                if (BaseElement* made = GetNew(layer.kind, key)) layer.Add(key, made);
            }
            element = layer.Find(key);
        }
        if (!element || !element->IsHide()) return;
        layer.current = element;
        layer.currentKey = key;
        if (layer.kind == Kind::Screen) {
            HideAllNotifys();
            ClearPopup();
            HideAllScreens();
        } else if (layer.kind == Kind::Popup) {
            ClearPopup();
        }
        element->gameObject().SetAsLastSibling();
        element->Show(data);
    }

    template <class T>
    T* GetExist(const Layer& layer) {
        const std::string& key = Platform::QualifiedNameOf<T>();
        BaseElement* element = layer.Find(key);
        if (!element) throw MissingReferenceException(key + NotExistSuffix(layer.kind));
        return dynamic_cast<T*>(element);
    }

    // Loads the template of `key` for the kind, instantiates it under the kind's layer
    // and initialises its element; raises the "Cant found" error when that fails: no
    // template, no element class on its root, or a creation hook or the element's Init
    // that throws (the cause is logged; the half-made copy is destroyed at once).
    BaseElement* GetNew(Kind kind, const std::string& key);
    void HideAll(Layer& layer);
    void ReleaseLayer(Layer& layer, Platform::GameObject* layerObject);
    static const char* NotExistSuffix(Kind kind);

    Layer screens{Kind::Screen, {}, {}, {}};
    Layer popups{Kind::Popup, {}, {}, {}};
    Layer notifies{Kind::Notify, {}, {}, {}};
};
