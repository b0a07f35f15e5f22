#include "platform/ui/TemplateOverlay.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RegisterRenderComponents.h"
#include "platform/ui/Template.h"
#include "platform/ui/TemplateInstance.h"
#include "platform/ui/Text.h"

namespace Platform {

GameObject* TemplateOverlay::Open(const std::string& templatePath) {
    // An overlay draws in any program that links the engine, whether the game's runtime
    // registered the drawing components or not (a stand-in's own tests, a tool).
    RegisterRenderComponents();
    auto overlay = Template::Load(templatePath);
    if (!overlay) {
        Debug::LogError("The stand-in overlay " + templatePath + " is missing from the assets.");
        return nullptr;
    }
    GameObject* root = overlay->Instantiate(nullptr);
    if (root) SceneManager::DontDestroyOnLoad(root);
    return root;
}

GameObject* TemplateOverlay::Find(GameObject& root, const std::string& name) {
    GameObject* child = root.FindChild(name);
    if (!child)
        Debug::LogError("The stand-in overlay " + TemplateInstance::PathOf(root) + " has no child " + name + ".");
    return child;
}

Text* TemplateOverlay::FindText(GameObject& root, const std::string& name) {
    GameObject* child = Find(root, name);
    return child ? child->GetComponentInChildren<Text>(true) : nullptr;
}

Button* TemplateOverlay::FindButton(GameObject& root, const std::string& name) {
    GameObject* child = Find(root, name);
    return child ? child->GetComponent<Button>() : nullptr;
}

} // namespace Platform
