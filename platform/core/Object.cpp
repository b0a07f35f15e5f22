#include "platform/core/Object.h"

#include <unordered_map>

namespace Platform {
namespace {

// Scene objects are made and destroyed on the main thread only.
std::unordered_map<std::uint64_t, Object*>& Registry() {
    static std::unordered_map<std::uint64_t, Object*> registry;
    return registry;
}
std::uint64_t nextId = 1;

} // namespace

Object::Object() : instanceId(nextId++) { Registry().emplace(instanceId, this); }

Object::~Object() { Registry().erase(instanceId); }

Object* Object::Find(std::uint64_t id) {
    auto& registry = Registry();
    auto it = registry.find(id);
    return it == registry.end() ? nullptr : it->second;
}

} // namespace Platform
