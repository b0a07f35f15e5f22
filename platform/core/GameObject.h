#pragma once
// A scene object: a name, a place in the hierarchy, a rectangle and components.
//
// Ownership: a parent owns its children and an object owns its components;
// root objects are owned by their scene. Create() and AddComponent() return
// observers. Destroy() takes effect after the current frame's updates, before
// drawing; DestroyImmediate() at once.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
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
    // Kept up to date on every change of activity or parent, so asking costs nothing.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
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
    // Lookups by type: the components that are a T, in the order they were added. The answer
    // per type is remembered until a component is added or removed, so the walks of every
    // frame do not search the type tree again.
    template <class T>
    T* GetComponent() const {
        const std::vector<void*>& found = Matching<T>();
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&](T& t) { out.push_back(&t); });
        return out;
    }
    // Calls `visit(T&)` for each component that is a T, without a copy of the list. The list is
    // looked up again at each step, so a visit may make other lookups of this object.
    template <class T, class Visit>
    void ForEachComponent(Visit&& visit) const {
        if (absent & AbsentBit<T>()) return; // the common case, asked of every object of a walk
        for (std::size_t i = 0;; ++i) {
            const std::vector<void*>& found = Matching<T>();
            if (i >= found.size()) return;
            visit(*static_cast<T*>(found[i]));
        }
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
    void RefreshActiveInHierarchy();
    // Runs creation and enable hooks as far as the component's state allows.
    static void ActivateComponent(Component& component);
    void RunDestroyHooks();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        ForEachComponent<T>([&](T& t) { out.push_back(&t); });
        for (auto& child : children) child->CollectInChildren<T>(out, includeInactive);
    }
    // The components that are a T (as T*, stored without their type), searched once per type.
    // Types none of the components is are one bit each (the first 64 types asked for).
    template <class T>
    static std::uint64_t AbsentBit() {
        const int slot = LookupSlot<T>();
        return slot < 64 ? std::uint64_t{1} << slot : 0;
    }
    template <class T>
    const std::vector<void*>& Matching() const {
        const int slot = LookupSlot<T>();
        const std::uint64_t bit = AbsentBit<T>();
        static const std::vector<void*> none;
        if (absent & bit) return none;
        // A walk asks the same type of an object twice in a row (ForEachComponent's steps).
        if (lastSlot == slot) return lookups[lastIndex].found;
        for (std::size_t i = 0; i < lookups.size(); ++i)
            if (lookups[i].slot == slot) {
                lastSlot = slot;
                lastIndex = i;
                return lookups[i].found;
            }
        std::vector<void*> found;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(const_cast<std::remove_const_t<T>*>(t));
        if (found.empty() && bit) {
            absent |= bit;
            return none;
        }
        lookups.push_back({slot, std::move(found)});
        lastSlot = slot;
        lastIndex = lookups.size() - 1;
        return lookups.back().found;
    }
    static int NextLookupSlot();
    // The type's number, given at its first lookup (a function's static: never read before
    // it is set, whatever the order the program's statics are made in).
    template <class T>
    static int LookupSlot() {
        static const int slot = NextLookupSlot();
        return slot;
    }
    void ForgetLookups() {
        lookups.clear();
        absent = 0;
        lastSlot = -1;
    }

    std::string name;
    GameObject* parent = nullptr;
    Scene* scene = nullptr; // set on roots; children ask their root
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    struct Lookup {
        int slot;                 // the type's number (NextLookupSlot)
        std::vector<void*> found; // each a T*
    };
    // The lookups' answers, forgotten whenever `components` changes.
    mutable std::vector<Lookup> lookups;
    mutable std::uint64_t absent = 0;
    mutable int lastSlot = -1; // the lookup answered last: lookups[lastIndex]
    mutable std::size_t lastIndex = 0;
    RectTransform rect{*this};
    bool activeSelf = true;
    bool activeInHierarchy = true; // activeSelf of this object and of every ancestor
    bool destroying = false;
};

} // namespace Platform
