#pragma once
// A UI template: a tree of objects with their rectangles and components, described
// as JSON under assets/ and instantiated as often as needed (docs/TEMPLATES.md has
// the format).
//
// Load() parses a file once and caches the parsed tree; every Instantiate() builds
// a new, independent copy. Building runs inside a construction scope in two passes:
// all objects and components first (registry loaders apply plain values), then the
// references between them (ITemplateReferences), and only then the creation hooks
// of the whole copy. The root of each copy, and of each nested template in it,
// carries a TemplateInstance with the template's path. Main thread only.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Platform {

class GameObject;

class Template {
public:
    // The template at resource `path` (".json" appended), cached after the first load.
    // nullptr when there is no such file, or when it is malformed, which is reported
    // through Debug::LogError naming the path; failures are not cached.
    static std::shared_ptr<const Template> Load(const std::string& path);
    // A template from JSON text, not cached; `path` names it in reports. The templates
    // it nests are loaded by path.
    static std::shared_ptr<const Template> Parse(const std::string& jsonText, const std::string& path);
    // Forgets the cached templates (tests, asset reloads); instances already made stay.
    static void ClearCache();

    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& Path() const { return path; }
    // The element class of the root: the "root" entry, else the type of the root's
    // first component; "" when neither is given.
    const std::string& RootType() const { return rootType; }

    // A new copy: the last child of `parent`, or a root of the active scene. Unknown
    // component types and loader failures are reported naming the path; the rest of
    // the copy is built all the same. A creation hook that throws (a binding error in
    // an Awake) ends the build: the copy is destroyed at once and the exception reaches
    // the caller.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

    struct Node;

private:
    Template(std::string path, std::unique_ptr<Node> root, std::string rootType);
    static std::shared_ptr<const Template> FromJson(const nlohmann::json& document, const std::string& path);

    std::string path;
    std::unique_ptr<Node> root;
    std::string rootType;
};

} // namespace Platform
