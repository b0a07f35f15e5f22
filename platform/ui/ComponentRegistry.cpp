/*
 * Keeps one process-wide table from class name to loader, filled by registration and read when
 * components are created from data.
 */
#include "platform/ui/ComponentRegistry.h"

#include <map>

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

} // namespace Platform
