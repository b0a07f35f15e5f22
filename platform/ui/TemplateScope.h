#pragma once
// Finds objects named by a template's reference properties.
//
// A reference is looked up from the object that carries the component first, then
// from the root of the template the component was declared in (a nested template's
// root for its own components). So a slider's "Fill" is its own fill even when the
// template holds several sliders, and a screen's "BtnPlay" is found anywhere below it.
// Forms: "" or "." is the component's own object; "A/B" walks direct children by name;
// a plain name is the first descendant with that name, depth-first in sibling order,
// inactive ones included (the start object itself when no descendant has it).
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/TypeName.h"

namespace Platform {

class TemplateScope {
public:
    // `self` carries the component resolving; `owner` describes it for reports
    // ("Slider on 'Volume'").
    TemplateScope(GameObject& self, GameObject& root, std::string path, std::string owner = "")
        : self(self), root(root), path(std::move(path)), owner(std::move(owner)) {}

    GameObject& Self() const { return self; }
    GameObject& Root() const { return root; }
    const std::string& Path() const { return path; }

    // `reference` looked up from `start` only.
    static GameObject* Find(GameObject& start, std::string_view reference);
    // From the component's object, then from the template root.
    GameObject* FindObject(std::string_view reference) const;

    // Sets `field` from properties[key] when the key is present: a string names the
    // object (or the object whose component T it takes), null clears the field. A
    // reference that finds nothing is reported through Debug::LogError, naming the
    // template path, and leaves the field as it was.
    void Resolve(const nlohmann::json& properties, const char* key, ObjectRef<GameObject>& field) const;
    template <class T>
    void Resolve(const nlohmann::json& properties, const char* key, ObjectRef<T>& field) const {
        GameObject* object = nullptr;
        if (!Lookup(properties, key, object)) return;
        if (!object) {
            field = ObjectRef<T>();
            return;
        }
        if (T* component = object->GetComponent<T>())
            field = component;
        else
            Report(key, "'" + object->Name() + "' has no " + QualifiedNameOf<T>());
    }

private:
    // True with `out` set when the reference finds an object, and with `out` null for a
    // JSON null; false when the key is absent or the reference is bad (reported).
    bool Lookup(const nlohmann::json& properties, const char* key, GameObject*& out) const;
    void Report(const char* key, const std::string& problem) const;

    GameObject& self;
    GameObject& root;
    std::string path;
    std::string owner;
};

} // namespace Platform
