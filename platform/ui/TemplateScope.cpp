/*
 * Turns a property's reference string into an object and stores it in a component's field. Resolve
 * asks Lookup to sort out absent, null and malformed values; Lookup passes a string to FindObject,
 * which runs Find from the component's object and then from the template root. Problems are logged
 * rather than thrown, so a bad reference does not stop the next one from being resolved.
 */
#include "platform/ui/TemplateScope.h"

#include "platform/core/Debug.h"

namespace Platform {

GameObject* TemplateScope::Find(GameObject& start, std::string_view reference) {
    if (reference.empty() || reference == ".") return &start;
    if (reference.find('/') == std::string_view::npos) {
        const std::string name(reference);
        if (GameObject* found = start.FindChild(name, true)) return found;
        // Descendants go first, so an object holding a child of its own name yields the child.
        return start.Name() == name ? &start : nullptr;
    }
    GameObject* current = &start;
    while (!reference.empty()) {
        const std::size_t slash = reference.find('/');
        const std::string_view segment = reference.substr(0, slash);
        reference = slash == std::string_view::npos ? std::string_view() : reference.substr(slash + 1);
        // Empty segments are skipped: "A//B" and "/A/B" both walk A then B, and "/" alone gives
        // the start object.
        if (segment.empty()) continue;
        GameObject* next = nullptr;
        for (auto& child : current->Children())
            if (child->Name() == segment) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return current;
}

GameObject* TemplateScope::FindObject(std::string_view reference) const {
    // An empty reference matches self at once, so it never reaches root.
    if (GameObject* found = Find(self, reference)) return found;
    return Find(root, reference);
}

bool TemplateScope::Lookup(const nlohmann::json& properties, const char* key, GameObject*& out) const {
    out = nullptr;
    if (!properties.is_object()) return false;
    auto it = properties.find(key);
    if (it == properties.end()) return false;
    // Null succeeds with `out` null, which lets the caller clear the field instead of keeping it.
    if (it->is_null()) return true;
    if (!it->is_string()) {
        Report(key, "the reference must be a name or a path");
        return false;
    }
    const std::string reference = it->get<std::string>();
    out = FindObject(reference);
    if (!out) Report(key, "no object '" + reference + "' under '" + root.Name() + "'");
    return out != nullptr;
}

void TemplateScope::Resolve(const nlohmann::json& properties, const char* key, ObjectRef<GameObject>& field) const {
    GameObject* object = nullptr;
    if (Lookup(properties, key, object)) field = object;
}

void TemplateScope::Report(const char* key, const std::string& problem) const {
    // Appended piece by piece: GCC 12 misreports chained string additions here (-Wrestrict).
    std::string message = "Template '";
    message.append(path).append("': ");
    if (!owner.empty()) message.append(owner).append(", ");
    message.append("'").append(key).append("': ").append(problem);
    Debug::LogError(message);
}

} // namespace Platform
