/*
 * Looks up children and their components by name and throws TemplateError when one is absent.
 * BindButton goes through Bind, which uses BindObject and ThrowMissingComponent, and both word
 * their messages with Named.
 */
#include "platform/ui/TemplateBinding.h"

#include "platform/ui/Button.h"
#include "platform/ui/TemplateScope.h"

namespace Platform {
namespace {

std::string Named(const std::string& templatePath) {
    return templatePath.empty() ? "The object tree (made from no template)" : "Template \"" + templatePath + "\"";
}

} // namespace

GameObject& BindObject(GameObject& root, const std::string& childName, const std::string& templatePath) {
    // An empty name is never searched for; it is reported as a missing child.
    GameObject* child = childName.empty() ? nullptr : TemplateScope::Find(root, childName);
    if (!child) throw TemplateError(Named(templatePath) + " has no child \"" + childName + "\"");
    return *child;
}

void ThrowMissingComponent(const std::string& templatePath, const std::string& childName, const std::string& typeName) {
    throw TemplateError(Named(templatePath) + ": the child \"" + childName + "\" has no " + typeName);
}

Button& BindButton(GameObject& root, const std::string& childName, const std::string& templatePath,
                   std::function<void()> handler) {
    // Throws before the handler is attached if the child or its Button is missing.
    Button& button = Bind<Button>(root, childName, templatePath);
    button.onClick.AddListener(std::move(handler));
    return button;
}

} // namespace Platform
