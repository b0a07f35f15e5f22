#include "platform/ui/ComponentRegistry.h"

#include <map>

#include "platform/core/Debug.h"

namespace Platform {
namespace {

std::map<std::string, ComponentRegistry::Loader>& Loaders() {
    // Built on first use, so registrars that run during static initialisation find it ready
    // whatever the order of the source files.
    static std::map<std::string, ComponentRegistry::Loader> loaders;
    return loaders;
}

} // namespace

void ComponentRegistry::Register(const std::string& className, Loader loader) {
    // A second registration under the same name replaces the first.
    Loaders()[className] = std::move(loader);
}

bool ComponentRegistry::Has(const std::string& className) { return Loaders().count(className) > 0; }

Component* ComponentRegistry::Create(const std::string& className, GameObject& object,
                                     const nlohmann::json& properties) {
    auto it = Loaders().find(className);
    return it == Loaders().end() ? nullptr : it->second(object, properties);
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, loader] : Loaders()) out.push_back(name);
    return out;
}

void ComponentRegistry::WarnUnknownKeys(std::string_view className, const nlohmann::json& properties,
                                        std::initializer_list<std::initializer_list<std::string_view>> keySets) {
    WarnUnknownKeysBy(className, properties, [keySets](std::string_view key) {
        for (const auto& keys : keySets)
            for (std::string_view known : keys)
                if (key == known) return true;
        return false;
    });
}

void ComponentRegistry::WarnUnknownKeysBy(std::string_view className, const nlohmann::json& properties,
                                          const std::function<bool(std::string_view key)>& isKnown) {
    if (!properties.is_object()) return;
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        if (it.key() == "enabled" || isKnown(it.key())) continue;
        Debug::LogWarning(std::string(className) + ": unknown property \"" + it.key() + "\"");
    }
}

} // namespace Platform
