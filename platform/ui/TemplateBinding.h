#pragma once
// Binding code to the children of an instantiated template, once, at creation.
//
// The element classes look their children up by name (TemplateScope::Find rules:
// a plain name is the first descendant so named, "A/B" a path of children) and fail
// loudly: a missing child or component throws TemplateError whose message names the
// template path and the child.
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/TypeName.h"
#include "platform/ui/TemplateError.h"
#include "platform/ui/TemplateInstance.h"

namespace Platform {

class Button;

// The named descendant of `root`; throws TemplateError when there is none.
GameObject& BindObject(GameObject& root, const std::string& childName, const std::string& templatePath);

[[noreturn]] void ThrowMissingComponent(const std::string& templatePath, const std::string& childName,
                                        const std::string& typeName);

// Component T of the named descendant of `root`.
template <class T>
T& Bind(GameObject& root, const std::string& childName, const std::string& templatePath) {
    GameObject& child = BindObject(root, childName, templatePath);
    T* component = child.GetComponent<T>();
    if (!component) ThrowMissingComponent(templatePath, childName, QualifiedNameOf<T>());
    return *component;
}

// The same, naming the template recorded on `root` (TemplateInstance).
template <class T>
T& Bind(GameObject& root, const std::string& childName) {
    return Bind<T>(root, childName, TemplateInstance::PathOf(root));
}

// Adds `handler` to the onClick of the named descendant's Button, and returns the button.
Button& BindButton(GameObject& root, const std::string& childName, const std::string& templatePath,
                   std::function<void()> handler);

} // namespace Platform
