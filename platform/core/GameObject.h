#pragma once
// A scene object: a name, a place in the hierarchy, a rectangle and components.
//
// Ownership: a parent owns its children and an object owns its components;
// root objects are owned by their scene. Create() and AddComponent() return
// observers. Destroy() takes effect after the current frame's updates, before
// drawing; DestroyImmediate() at once.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"

namespace Platform {

class Scene;

class GameObject : public Object {
public:
    // A new active object: a root of the active scene, or the last child of `parent`.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(const std::string& value) { name = value; }

    RectTransform& Rect() { return rect; }
    const RectTransform& Rect() const { return rect; }

    // --- hierarchy ---
    GameObject* Parent() const { return parent; }
    Scene* GetScene() const;
    std::size_t ChildCount() const { return children.size(); }
    GameObject* Child(std::size_t index) const { return children[index].get(); }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }
    // Moves under `newParent` (nullptr: a root of this object's scene) as its last child.
    // With worldPositionStays the object keeps its screen position.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Depth-first search of the descendants (not this object) by name.
    GameObject* FindChild(const std::string& childName, bool includeInactive = true) const;
    bool IsDescendantOf(const GameObject* ancestor) const;

    // --- activity ---
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    // The first component that is a T. The answer per type is remembered until a component
    // is added or removed, so the walks of every frame do not search the type tree again.
    template <class T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const Lookup& known : lookups)
            if (known.type == type) return static_cast<T*>(const_cast<void*>(known.found));
        T* found = nullptr;
        for (auto& c : components)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        lookups.push_back({type, found});
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    void RemoveComponent(Component* component); // destroys it at once, with its hooks

    // --- destruction ---
    static void Destroy(GameObject* object);
    static void DestroyImmediate(GameObject* object);
    bool IsDestroying() const { return destroying; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend class Component;

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> Detach();
    void Adopt(std::unique_ptr<GameObject> child, std::size_t index);
    void PropagateActivation(bool becameActive);
    // Runs creation and enable hooks as far as the component's state allows.
    static void ActivateComponent(Component& component);
    void RunDestroyHooks();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children) child->CollectInChildren<T>(out, includeInactive);
    }

    std::string name;
    GameObject* parent = nullptr;
    Scene* scene = nullptr; // set on roots; children ask their root
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    struct Lookup {
        const std::type_info* type;
        const void* found; // a T*, or nullptr when none is a T
    };
    mutable std::vector<Lookup> lookups; // GetComponent's answers; cleared when `components` changes
    RectTransform rect{*this};
    bool activeSelf = true;
    bool destroying = false;
};

} // namespace Platform
