/*
 * Owns its root objects and shows the list read-only; only the friends GameObject and SceneManager
 * can change it.
 */
#pragma once
// A loaded scene: an ordered list of root objects.
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name(std::move(name)) {}
    ~Scene();

    const std::string& Name() const { return name; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }
    bool IsLoaded() const { return loaded; }

private:
    friend class GameObject;
    friend class SceneManager;

    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
    // Already true while the builder runs; a replacing load clears it before the unloaded
    // listeners are called.
    bool loaded = true;
};

} // namespace Platform
