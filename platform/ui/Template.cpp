/*
 * Turns JSON into an unchanging tree of nodes, and that tree into live objects as often as asked.
 * Load finds and reads the file, Parse reads the JSON, and FromJson checks it through ParseNode,
 * which calls Load again for nested templates. The cache and the stack of paths being parsed are
 * shared by the whole process. Mistakes in the shape of the JSON travel as TemplateError up to
 * FromJson, which logs them and returns null. Instantiate runs BuildNode, resolves the references
 * it collected, and then releases the creation hooks.
 */
#include "platform/ui/Template.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Resources.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/ITemplateReferences.h"
#include "platform/ui/TemplateError.h"
#include "platform/ui/TemplateInstance.h"
#include "platform/ui/TemplateProperties.h"
#include "platform/ui/TemplateScope.h"
#include "platform/ui/WidgetComponents.h"

namespace Platform {
namespace {

using nlohmann::json;

// Rectangle values a node sets; absent ones keep the object's (or nested root's) own.
struct RectValues {
    bool stretch = false;
    std::optional<Vector2> anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition, offsetMin, offsetMax;
    std::optional<Vector3> scale;

    // Order matters: stretch is laid down first so that explicit values can override it, and the
    // offsets are applied after the anchors, pivot, size and position they are given along with.
    void ApplyTo(RectTransform& r) const {
        if (stretch) r.Stretch();
        if (anchorMin) r.anchorMin = *anchorMin;
        if (anchorMax) r.anchorMax = *anchorMax;
        if (pivot) r.pivot = *pivot;
        if (sizeDelta) r.sizeDelta = *sizeDelta;
        if (anchoredPosition) r.anchoredPosition = *anchoredPosition;
        if (offsetMin) r.SetOffsetMin(*offsetMin);
        if (offsetMax) r.SetOffsetMax(*offsetMax);
        if (scale) r.localScale = *scale;
    }
};

struct ComponentEntry {
    std::string type;
    json properties;
};

// Keyed by the path exactly as passed to Load. Entries are shared pointers, so a template still
// held by a caller or by a node that nests it outlives ClearCache.
std::map<std::string, std::shared_ptr<const Template>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Template>> cache;
    return cache;
}

// Paths of the templates being parsed, outermost first: a nested entry naming one of
// them would never end.
std::vector<std::string>& LoadingStack() {
    static std::vector<std::string> stack;
    return stack;
}

std::string LastSegment(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// `where` is the slash-separated trail of names down to the faulty node, such as Panel/Row.
[[noreturn]] void Malformed(const std::string& where, const std::string& problem) {
    throw TemplateError(where + ": " + problem);
}

} // namespace

// One parsed element. A nested entry uses only its name, active flag and rect, as changes laid
// over the nested template's root, so hasName and the optional active record whether the JSON gave
// them at all.
struct Template::Node {
    std::string name = "GameObject";
    bool hasName = false;
    std::optional<bool> active;
    RectValues rect;
    std::vector<ComponentEntry> components;
    std::vector<Node> children;
    std::shared_ptr<const Template> nested; // set for a {"template": ...} entry
};

namespace {

// Reads just the keys that are present, leaving the others unset so that ApplyTo does not touch
// them. A bad value is rethrown with its location in front, for example: Panel/Row: rect "pivot"
// must be [x, y].
RectValues ParseRect(const json& j, const std::string& where) {
    RectValues values;
    if (!j.is_object()) Malformed(where, "\"rect\" must be an object");
    try {
        bool stretch = false;
        if (TemplateProperties::Read(j, "stretch", stretch)) values.stretch = stretch;
        Vector2 v;
        if (TemplateProperties::Read(j, "anchorMin", v)) values.anchorMin = v;
        if (TemplateProperties::Read(j, "anchorMax", v)) values.anchorMax = v;
        if (TemplateProperties::Read(j, "pivot", v)) values.pivot = v;
        if (TemplateProperties::Read(j, "sizeDelta", v)) values.sizeDelta = v;
        if (TemplateProperties::Read(j, "anchoredPosition", v)) values.anchoredPosition = v;
        if (TemplateProperties::Read(j, "offsetMin", v)) values.offsetMin = v;
        if (TemplateProperties::Read(j, "offsetMax", v)) values.offsetMax = v;
        Vector3 s;
        if (TemplateProperties::Read(j, "scale", s)) values.scale = s;
    } catch (const TemplateError& e) {
        Malformed(where, std::string("rect ") + e.what());
    }
    return values;
}

// Checks one element and, by recursion, its children, throwing TemplateError at the first mistake.
// The default name is the last part of the path for a root and "GameObject" for a child. Errors
// found before the name is known are reported against the parent.
Template::Node ParseNode(const json& j, const std::string& parentWhere, const std::string& defaultName) {
    Template::Node node;
    if (!j.is_object()) Malformed(parentWhere, "an element must be an object");
    std::string where = parentWhere;
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) Malformed(parentWhere, "\"name\" must be a string");
        node.name = it->get<std::string>();
        node.hasName = true;
    } else {
        node.name = defaultName;
    }
    where = parentWhere.empty() ? node.name : parentWhere + "/" + node.name;
    if (auto it = j.find("active"); it != j.end()) {
        if (!it->is_boolean()) Malformed(where, "\"active\" must be true or false");
        node.active = it->get<bool>();
    }
    if (auto it = j.find("rect"); it != j.end()) node.rect = ParseRect(*it, where);

    if (auto it = j.find("template"); it != j.end()) {
        if (!it->is_string()) Malformed(where, "\"template\" must be a path");
        const std::string nestedPath = it->get<std::string>();
        const auto& stack = LoadingStack();
        // Must come before Load: a template enters the cache only once fully parsed, so loading
        // one still on the stack would recurse without end. If A nests B and B nests A, the stack
        // holds A and B when B's entry is read, B is refused, and A then fails for lack of B.
        if (std::find(stack.begin(), stack.end(), nestedPath) != stack.end())
            Malformed(where, "the nested template \"" + nestedPath + "\" includes itself");
        node.nested = Template::Load(nestedPath);
        if (!node.nested) Malformed(where, "the nested template \"" + nestedPath + "\" is missing or malformed");
        // A nested entry brings its own components and children, so listing more here is an error
        // rather than being silently ignored.
        if (j.contains("components") || j.contains("children"))
            Malformed(where, "a nested template entry takes only name, active and rect");
        return node;
    }

    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) Malformed(where, "\"components\" must be a list");
        for (const json& c : *it) {
            // The class is named by "component" when present (so a component may have a
            // "type" property of its own, as Image does), else by "type".
            const char* classKey = c.is_object() && c.contains("component") ? "component" : "type";
            if (!c.is_object() || !c.contains(classKey) || !c[classKey].is_string())
                Malformed(where, "every component needs a \"type\" (or \"component\") class name");
            // The loader gets the properties without the class name. With "component" naming the
            // class, a "type" entry survives as an ordinary property. The name itself is read
            // below from the untouched original.
            json properties = c;
            properties.erase(classKey);
            node.components.push_back({c[classKey].get<std::string>(), std::move(properties)});
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) Malformed(where, "\"children\" must be a list");
        for (const json& child : *it) node.children.push_back(ParseNode(child, where, "GameObject"));
    }
    return node;
}

// What the second pass needs: a component, its properties and the root its references
// are relative to.
struct PendingReferences {
    ObjectRef<Component> component;
    const json* properties;
    ObjectRef<GameObject> scopeRoot;
    const std::string* path;
};

// Builds `node` under `parent`; with no scope root yet, the node is a template's root.
// `created` learns the node's object as soon as it exists, so a build that throws half-way
// can still be taken down whole.
GameObject* BuildNode(const Template::Node& node, const std::string& path, GameObject* parent, GameObject* scopeRoot,
                      std::vector<PendingReferences>& pending, ObjectRef<GameObject>* created = nullptr) {
    if (node.nested) {
        // The nested template builds itself with its own scope root and resolves its own
        // references, so nothing from it is added to `pending`. The entry's name, active flag and
        // rect are then laid over the result.
        GameObject* object = node.nested->Instantiate(parent);
        if (created) *created = object;
        if (node.hasName) object->SetName(node.name);
        if (node.active) object->SetActive(*node.active);
        node.rect.ApplyTo(object->Rect());
        return object;
    }
    GameObject* object = GameObject::Create(node.name, parent);
    if (created) *created = object;
    // Done before components are added, so they are created on an object that is already switched
    // off.
    if (node.active && !*node.active) object->SetActive(false);
    node.rect.ApplyTo(object->Rect());
    // The first node built becomes the scope root handed down to all its descendants, and it alone
    // is marked with the template's path.
    if (!scopeRoot) {
        scopeRoot = object;
        object->AddComponent<TemplateInstance>()->templatePath = path;
    }
    for (const ComponentEntry& entry : node.components) {
        if (!ComponentRegistry::Has(entry.type)) {
            Debug::LogError("Template '" + path + "': unknown component type '" + entry.type + "' on '" +
                            object->Name() + "'");
            continue;
        }
        // A loader that throws costs only its own component: the failure is logged, no references
        // are queued for it, and the remaining components and children are still built.
        try {
            if (Component* component = ComponentRegistry::Create(entry.type, *object, entry.properties))
                pending.push_back({component, &entry.properties, scopeRoot, &path});
        } catch (const std::exception& e) {
            Debug::LogError("Template '" + path + "': " + entry.type + " on '" + object->Name() + "': " + e.what());
        }
    }
    for (const Template::Node& child : node.children) BuildNode(child, path, object, scopeRoot, pending);
    return object;
}

} // namespace

Template::Template(std::string path, std::unique_ptr<Node> root, std::string rootType)
    : path(std::move(path)), root(std::move(root)), rootType(std::move(rootType)) {}

// Defined here rather than in the header because destroying the root pointer needs the complete
// Node type.
Template::~Template() = default;

// A path with no file returns null without a log entry, while an unreadable file is logged. Nested
// templates are loaded during Parse, so they are in the cache before the template that nests them.
std::shared_ptr<const Template> Template::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const std::optional<std::string> file = Resources::FindFile(path, {".json"});
    if (!file) return nullptr;
    const std::optional<std::string> text = FileSystem::ReadAllText(*file);
    if (!text) {
        Debug::LogError("Template '" + path + "' could not be read from " + *file);
        return nullptr;
    }
    std::shared_ptr<const Template> parsed = Parse(*text, path);
    if (parsed) cache[path] = parsed;
    return parsed;
}

// Only syntax errors are caught here; wrong types and missing entries are found later by FromJson.
std::shared_ptr<const Template> Template::Parse(const std::string& jsonText, const std::string& path) {
    json document;
    try {
        document = json::parse(jsonText);
    } catch (const json::exception& e) {
        Debug::LogError("Template '" + path + "' is malformed: " + e.what());
        return nullptr;
    }
    return FromJson(document, path);
}

std::shared_ptr<const Template> Template::FromJson(const json& document, const std::string& path) {
    auto& stack = LoadingStack();
    // Pushed before ParseNode so that nested entries can see this path. Success and TemplateError
    // both pop it; a path left behind would make a later template that nests it look as if it
    // included itself.
    stack.push_back(path);
    try {
        auto root = std::make_unique<Node>(ParseNode(document, "", LastSegment(path)));
        // BuildNode returns early for a nested node, so such a root would never be marked with
        // this template's own path.
        if (root->nested) Malformed(root->name, "the root cannot be a nested template");
        std::string rootType;
        if (auto it = document.find("root"); it != document.end()) {
            if (!it->is_string()) Malformed(root->name, "\"root\" must be a class name");
            rootType = it->get<std::string>();
        } else if (!root->nested && !root->components.empty()) {
            rootType = root->components.front().type;
        }
        stack.pop_back();
        return std::shared_ptr<const Template>(new Template(path, std::move(root), std::move(rootType)));
    } catch (const TemplateError& e) {
        stack.pop_back();
        Debug::LogError("Template '" + path + "' is malformed: " + e.what());
        return nullptr;
    }
}

void Template::ClearCache() { Cache().clear(); }

GameObject* Template::Instantiate(GameObject* parent) const {
    // Comes before the build because BuildNode looks component classes up by name in the registry.
    RegisterWidgetComponents();
    std::vector<PendingReferences> pending;
    ObjectRef<GameObject> made;
    try {
        // Nested templates built inside open their own scopes; the hooks of the whole
        // copy wait for this outermost one.
        ConstructionScope scope;
        BuildNode(*root, path, parent, nullptr, pending, &made);
        // Runs only after the whole tree exists, so a reference may point to an object built later
        // than the component holding it. Components that take no references are skipped, and a
        // failure is logged without stopping the others.
        for (const PendingReferences& p : pending) {
            Component* component = p.component.Get();
            GameObject* scopeRoot = p.scopeRoot.Get();
            auto* user = dynamic_cast<ITemplateReferences*>(component);
            if (!user || !scopeRoot) continue;
            try {
                GameObject& self = component->gameObject();
                user->ResolveReferences(
                    *p.properties,
                    TemplateScope(self, *scopeRoot, *p.path, component->TypeName() + " on '" + self.Name() + "'"));
            } catch (const std::exception& e) {
                Debug::LogError("Template '" + *p.path + "': " + component->TypeName() + " on '" +
                                component->gameObject().Name() + "': " + e.what());
            }
        }
        // Must follow the reference pass, since hooks rely on it: Selectable's Awake picks a
        // default graphic only if targetGraphic is still unset, and Slider's OnEnable lays out the
        // fill and handle it refers to.
        scope.Complete();
    } catch (...) {
        // A creation hook (or the build itself) failed: no half-built copy stays behind.
        GameObject::DestroyImmediate(made.Get());
        throw;
    }
    return made.Get();
}

} // namespace Platform
