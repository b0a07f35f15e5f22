/*
 * Climbs from the object through its parents to the first recorded path, so inside a nested
 * template the nested path wins.
 */
#include "platform/ui/TemplateInstance.h"

#include "platform/core/GameObject.h"

namespace Platform {

std::string TemplateInstance::PathOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (const auto* instance = o->GetComponent<TemplateInstance>()) return instance->templatePath;
    return "";
}

} // namespace Platform
