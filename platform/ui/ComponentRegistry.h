#pragma once
// Makes components by class name, for templates and scenes described as data.
//
// Each component class that can appear in a template registers a loader that adds
// the component to an object and applies the template's property values to it.
// Registration happens once, at start-up, through a static Registrar in the
// class's .cpp file (see FIAR_REGISTER_COMPONENT).
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"

namespace Platform {

class ComponentRegistry {
public:
    // Adds the component to `object`, applies `properties`, returns it.
    using Loader = std::function<Component*(GameObject& object, const nlohmann::json& properties)>;

    static void Register(const std::string& className, Loader loader);
    static bool Has(const std::string& className);
    // nullptr when the class is unknown.
    static Component* Create(const std::string& className, GameObject& object, const nlohmann::json& properties);
    static std::vector<std::string> Names();

    // Warns once for each key of `properties` that is not "enabled" and is in none of
    // `keySets`, naming `className`: a key no loader reads is most likely a typo. Loaders call
    // it with every key they or the component's reference resolving read.
    static void WarnUnknownKeys(std::string_view className, const nlohmann::json& properties,
                                std::initializer_list<std::initializer_list<std::string_view>> keySets);
    // The same, for a loader whose keys are in a table: `isKnown` says whether it reads a key.
    static void WarnUnknownKeysBy(std::string_view className, const nlohmann::json& properties,
                                  const std::function<bool(std::string_view key)>& isKnown);

    // A component whose template properties are only references, which the component
    // resolves itself: the loader just adds it, warning of keys that are none of `references`.
    template <class T>
    static void RegisterPlain(const std::string& className, std::initializer_list<std::string_view> references = {}) {
        Register(className, [className, keys = std::vector<std::string_view>(references)](
                                GameObject& object, const nlohmann::json& properties) {
            WarnUnknownKeysBy(className, properties, [&keys](std::string_view key) {
                for (std::string_view known : keys)
                    if (key == known) return true;
                return false;
            });
            return static_cast<Component*>(object.AddComponent<T>());
        });
    }
};

struct ComponentRegistrar {
    ComponentRegistrar(const std::string& className, ComponentRegistry::Loader loader) {
        ComponentRegistry::Register(className, std::move(loader));
    }
};

} // namespace Platform

// Static libraries drop object files nobody references; registrars therefore live in
// files that the layer's own code references, or the app calls the layer's
// Register...Components() function at start. Keep both in mind when adding one.
#define FIAR_REGISTER_COMPONENT(ClassName, LoaderFn) \
    static const ::Platform::ComponentRegistrar fiarRegistrar_##ClassName { #ClassName, LoaderFn }
