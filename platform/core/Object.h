#pragma once
// Base of everything that lives in a scene (objects and their components).
//
// Every Object gets a unique id at construction and is listed in a registry
// until it is destroyed, so an ObjectRef (a checked handle) can tell whether
// what it points at still exists. Cross-frame references (a tween's target, a
// delayed task's owner) hold ObjectRefs, never raw pointers.
#include <cstdint>

namespace Platform {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const { return instanceId; }

    // The live object with this id, or nullptr.
    static Object* Find(std::uint64_t id);

private:
    std::uint64_t instanceId;
};

// A checked handle: Get() returns nullptr once the object is gone. Ids are never reused, so
// while the registry lists the id, the pointer kept beside it is the live object.
template <class T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(T* object) : id(object ? object->InstanceId() : 0), pointer(object) {} // NOLINT: implicit by design

    T* Get() const {
        if (id == 0) return nullptr;
        return Object::Find(id) ? pointer : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    std::uint64_t Id() const { return id; }
    bool operator==(const ObjectRef& other) const { return id == other.id; }

private:
    std::uint64_t id = 0;
    T* pointer = nullptr;
};

} // namespace Platform
