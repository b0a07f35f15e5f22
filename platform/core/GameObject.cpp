#include "platform/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

namespace Platform {
GameObject::GameObject(std::string name) : name(std::move(name)) {}

GameObject::~GameObject() {
    // Children before components, so a child never outlives the object it hangs from.
    children.clear();
    ForgetLookups();
    components.clear();
}

int GameObject::NextLookupSlot() {
    static int next = 0; // main thread only, as every lookup
    return next++;
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GameObject> object(new GameObject(name));
    GameObject* raw = object.get();
    if (parent) {
        parent->Adopt(std::move(object), parent->children.size());
    } else {
        Scene& scene = SceneManager::ActiveScene();
        raw->scene = &scene;
        scene.roots.push_back(std::move(object));
    }
    return raw;
}

Scene* GameObject::GetScene() const {
    const GameObject* root = this;
    while (root->parent) root = root->parent;
    return root->scene;
}

void GameObject::RefreshActiveInHierarchy() {
    const bool now = activeSelf && (!parent || parent->activeInHierarchy);
    if (now == activeInHierarchy) return; // the children's follow this object's alone
    activeInHierarchy = now;
    for (auto& child : children) child->RefreshActiveInHierarchy();
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent; o; o = o->parent)
        if (o == ancestor) return true;
    return false;
}

GameObject* GameObject::FindChild(const std::string& childName, bool includeInactive) const {
    for (auto& child : children) {
        // Skipping an inactive child hides its whole subtree, whatever the flags of the objects
        // below it.
        if (!includeInactive && !child->activeSelf) continue;
        if (child->name == childName) return child.get();
        if (GameObject* found = child->FindChild(childName, includeInactive)) return found;
    }
    return nullptr;
}

std::unique_ptr<GameObject> GameObject::Detach() {
    std::vector<std::unique_ptr<GameObject>>& siblings = parent ? parent->children : scene->roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    assert(it != siblings.end() && "a scene object is always listed by its parent or scene");
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    parent = nullptr;
    scene = nullptr;
    RefreshActiveInHierarchy();
    return owned;
}

void GameObject::Adopt(std::unique_ptr<GameObject> child, std::size_t index) {
    child->parent = this;
    child->scene = nullptr;
    index = std::min(index, children.size());
    GameObject& adopted = *child;
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    adopted.RefreshActiveInHierarchy();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent && (newParent || scene)) return;
    // Moving an object under itself or a descendant would cut the branch off as a cycle owning
    // itself, so the call is ignored.
    if (newParent == this || (newParent && newParent->IsDescendantOf(this))) return;
    // Position, scale, activity and scene are read before Detach, which clears the links they are
    // worked out from.
    const Vector3 worldPosition = rect.Position();
    const Vector2 worldScale = rect.LossyScale();
    const bool wasActive = ActiveInHierarchy();
    Scene* home = GetScene();
    std::unique_ptr<GameObject> owned = Detach();
    if (newParent) {
        newParent->Adopt(std::move(owned), newParent->children.size());
    } else {
        Scene& target = home ? *home : SceneManager::ActiveScene();
        scene = &target;
        target.roots.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        const Vector2 parentScale = newParent ? newParent->rect.LossyScale() : Vector2{1, 1};
        // A world scale of 2 under a parent scale of 4 gives a local scale of 0.5. On an axis
        // where the parent's scale is 0 no quotient exists, so the local value stays.
        if (parentScale.x != 0) rect.localScale.x = worldScale.x / parentScale.x;
        if (parentScale.y != 0) rect.localScale.y = worldScale.y / parentScale.y;
        rect.SetPosition(worldPosition);
    }
    const bool isActive = ActiveInHierarchy();
    if (wasActive != isActive) PropagateActivation(isActive);
}

std::size_t GameObject::SiblingIndex() const {
    const std::vector<std::unique_ptr<GameObject>>& siblings = parent ? parent->children : scene->roots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    std::vector<std::unique_ptr<GameObject>>& siblings = parent ? parent->children : scene->roots;
    const std::size_t current = SiblingIndex();
    // The index is the final position, because the object is taken out before it is put back:
    // moving A to 2 in A B C D gives B C A D.
    index = std::min(index, siblings.size() - 1);
    if (index == current) return;
    std::unique_ptr<GameObject> owned = std::move(siblings[current]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void GameObject::SetAsLastSibling() {
    const std::vector<std::unique_ptr<GameObject>>& siblings = parent ? parent->children : scene->roots;
    SetSiblingIndex(siblings.size() - 1);
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    const bool wasActive = ActiveInHierarchy();
    activeSelf = value;
    RefreshActiveInHierarchy(); // the whole subtree's, before any hook runs
    const bool isActive = ActiveInHierarchy();
    if (wasActive != isActive) PropagateActivation(isActive);
}

void GameObject::PropagateActivation(bool becameActive) {
    ObjectRef<GameObject> self(this);
    std::vector<ObjectRef<Component>> snapshot;
    for (auto& c : components) snapshot.emplace_back(c.get());
    for (auto& ref : snapshot) {
        Component* c = ref.Get();
        // An earlier hook may have destroyed this object or switched it back. The nested call has
        // then run its own propagation, so this one must not act on the outdated state.
        if (!c || !self || ActiveInHierarchy() != becameActive) continue;
        if (becameActive) {
            ActivateComponent(*c);
        } else {
            Engine::Instance().StopRoutines(*c);
            if (c->enableCalled) {
                // Cleared before the call, so a nested deactivation from inside OnDisable cannot
                // run it a second time.
                c->enableCalled = false;
                c->OnDisable();
            }
        }
    }
    if (!self) return;
    std::vector<ObjectRef<GameObject>> kids;
    for (auto& child : children) kids.emplace_back(child.get());
    for (auto& ref : kids) {
        GameObject* child = ref.Get();
        // A child that is itself switched off was inactive before and still is, so its branch is
        // left out, as is a child that a hook moved elsewhere.
        if (child && child->parent == this && child->activeSelf) child->PropagateActivation(becameActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner = this;
    components.push_back(std::move(component));
    ForgetLookups();
    Engine& engine = Engine::Instance();
    engine.Register(c);
    if (engine.Constructing()) {
        engine.QueueAwake(c);
    } else if (ActiveInHierarchy()) {
        ActivateComponent(c);
    }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components.begin(), components.end(), [component](auto& p) { return p.get() == component; });
    if (it == components.end()) return;
    ObjectRef<Component> ref(component);
    Engine::Instance().StopRoutines(*component);
    if (component->enableCalled) {
        component->enableCalled = false;
        component->OnDisable();
    }
    if (ref && component->awoken) component->OnDestroy();
    it = std::find_if(components.begin(), components.end(), [component](auto& p) { return p.get() == component; });
    if (it != components.end()) components.erase(it);
    ForgetLookups();
}

void GameObject::RunDestroyHooks() {
    // Disable everything in the subtree first, then destroy, as the platform does.
    std::vector<ObjectRef<Component>> all;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroying = true;
        for (auto& c : o->components) all.emplace_back(c.get());
        // Pushed in reverse so that children pop in sibling order. Raw pointers are enough on this
        // stack, as no hook runs until the walk is over.
        for (auto it = o->children.rbegin(); it != o->children.rend(); ++it) stack.push_back(it->get());
    }
    for (auto& ref : all) {
        if (Component* c = ref.Get()) {
            Engine::Instance().StopRoutines(*c);
            if (c->enableCalled) {
                c->enableCalled = false;
                c->OnDisable();
            }
        }
    }
    for (auto& ref : all)
        if (Component* c = ref.Get(); c && c->awoken) c->OnDestroy();
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroying) return;
    Engine::Instance().QueueDestroy(*object);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (!object || object->destroying) return;
    ObjectRef<GameObject> ref(object);
    // The hooks run while the object is still in its place, so they can see its parent and scene.
    // One of them may destroy an ancestor and this object with it, hence the check that follows.
    object->RunDestroyHooks();
    if (!ref) return;
    std::unique_ptr<GameObject> owned = object->Detach();
    owned.reset();
}

void GameObject::ActivateComponent(Component& component) {
    if (component.awaitingConstruction) return;
    ObjectRef<Component> ref(&component);
    if (!component.awoken) {
        // Set before Awake, so an activation triggered from inside it does not run it again.
        component.awoken = true;
        component.Awake();
        if (!ref) return;
    }
    // Tested after Awake, which may have disabled the component or deactivated its object. Without
    // OnEnable the component is not queued for Start either.
    if (component.enabled && !component.enableCalled && component.gameObject().ActiveInHierarchy()) {
        component.enableCalled = true;
        component.OnEnable();
        if (!ref) return;
    }
    if (component.enableCalled && !component.started && !component.startQueued)
        Engine::Instance().QueueStart(component);
}

} // namespace Platform
