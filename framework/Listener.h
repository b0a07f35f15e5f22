#pragma once
// A bus listener: a callable taking one Payload, compared by identity.
//
// Identity is (receiver, member function). Two listeners built separately from the
// same receiver and method compare equal, which is how callers unregister: they
// build the listener again and pass it.
//
// "The same method" means the same call: the function a call through the member
// pointer runs on that receiver, and the part of the receiver it runs on. So a
// base-class pointer to a virtual handler and the derived class's override are one
// listener for an object of the derived class (bound once, called once, removed by
// either). The function is read from the receiver's virtual table when the listener
// is built, so bind a fully constructed receiver (not from its base's constructor).
// One case stays apart: an override reached through a secondary base of multiple
// inheritance runs through an adjusting thunk, which is a function of its own.
//
//   bus.Register(ListenType::SWITCH_TURN, Listener::Bind(this, &GameScreen::OnSwitchTurn));
//   bus.Unregister(ListenType::SWITCH_TURN, Listener::Bind(this, &GameScreen::OnSwitchTurn));
//
// Lambdas have no usable identity, so FromFunction takes an explicit key (an owner
// pointer and a tag); listeners with the same key are equal whatever their callable.
//
// Lifetime: a receiver must unregister before it dies. When the receiver is a scene
// object (Platform::Object) the listener also holds its checked id, so a forgotten
// listener of a destroyed object is skipped instead of calling into freed memory,
// and a new object at the same address is never taken for the old one.
//
// Copies are cheap (no allocation for bound methods), so the bus copies a listener
// before calling it and the list may change during the call.
#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/Payload.h"
#include "platform/core/Object.h"

#if !defined(__GXX_ABI_VERSION)
#error "Listener reads member function pointers as the Itanium C++ ABI lays them out (GCC, Clang)"
#endif

class Listener {
public:
    using Function = std::function<void(const Payload&)>;

    template <class R, class C>
    requires std::derived_from<R, C>
    static Listener Bind(R* receiver, void (C::*method)(const Payload&)) { return BindMember<C>(receiver, method); }
    template <class R, class C>
    requires std::derived_from<R, C>
    static Listener Bind(const R* receiver, void (C::*method)(const Payload&) const) {
        return BindMember<const C>(receiver, method);
    }

    // `owner` and `tag` form the identity; `owner` is only compared, never called.
    static Listener FromFunction(const void* owner, std::uintptr_t tag, Function function) {
        Listener listener;
        listener.key.kind = Kind::Function;
        listener.key.receiver = reinterpret_cast<std::uintptr_t>(owner);
        listener.key.function = tag;
        listener.function = std::make_shared<const Function>(std::move(function));
        listener.invoke = &CallFunction;
        return listener;
    }

    void operator()(const Payload& value) const { invoke(*this, value); }

    // False once a scene-object receiver has been destroyed; such a listener does nothing.
    bool IsAlive() const { return objectId == 0 || Platform::Object::Find(objectId) != nullptr; }

    friend bool operator==(const Listener& a, const Listener& b) {
        return a.key.kind == b.key.kind && a.key.receiver == b.key.receiver && a.key.function == b.key.function &&
               a.key.self == b.key.self;
    }

private:
    enum class Kind : std::uint8_t { Method, ObjectMethod, Function };
    // Large enough for a member function pointer on every ABI we build for
    // (two words on the Itanium ABI, up to three with virtual bases elsewhere).
    using MethodBytes = std::array<unsigned char, 3 * sizeof(void*)>;

    struct Key {
        Kind kind = Kind::Function;
        // Object id for ObjectMethod, the most-derived address for Method, the owner for Function.
        std::uintptr_t receiver = 0;
        // The address of the code a call runs (the tag of a function listener).
        std::uintptr_t function = 0;
        // Where the call's `this` sits, from the start of the most-derived receiver.
        std::ptrdiff_t self = 0;
    };

    // The code a call through `method` on `object` runs, and the `this` it gets, read as
    // the Itanium C++ ABI lays a member function pointer out: {ptr, adj}; a virtual
    // function has ptr = 1 + its offset in the virtual table of the object at this + adj
    // (on ARM the virtual flag is bit 0 of adj instead, and adj is doubled).
    struct Call {
        std::uintptr_t function;
        const char* self;
    };
    template <class M>
    static Call Resolve(const void* object, M method) {
        static_assert(sizeof(M) == 2 * sizeof(std::uintptr_t), "member function pointers are {ptr, adj}");
        std::uintptr_t ptr = 0;
        std::ptrdiff_t adj = 0;
        std::memcpy(&ptr, &method, sizeof(ptr));
        std::memcpy(&adj, reinterpret_cast<const unsigned char*>(&method) + sizeof(ptr), sizeof(adj));
#if defined(__arm__) || defined(__aarch64__)
        const bool isVirtual = (adj & 1) != 0;
        const std::uintptr_t slot = ptr;
        adj >>= 1;
#else
        const bool isVirtual = (ptr & 1) != 0;
        const std::uintptr_t slot = ptr - 1;
#endif
        const char* self = static_cast<const char*>(object) + adj;
        if (!isVirtual) return {ptr, self};
        const char* table = nullptr;
        std::memcpy(&table, self, sizeof(table));
        std::uintptr_t function = 0;
        std::memcpy(&function, table + slot, sizeof(function));
        return {function, self};
    }

    template <class C, class R, class M>
    static Listener BindMember(R* receiver, M method) {
        static_assert(sizeof(M) <= sizeof(MethodBytes), "member function pointer larger than expected");
        Listener listener;
        listener.key.kind = Kind::Method;
        std::memcpy(listener.method.data(), &method, sizeof(M));
        const void* mostDerived = static_cast<const void*>(receiver);
        if constexpr (std::is_polymorphic_v<R>) {
            // Same object reached through different bases must give one identity.
            mostDerived = dynamic_cast<const void*>(receiver);
        }
        if constexpr (std::is_base_of_v<Platform::Object, std::remove_const_t<R>>) {
            listener.key.kind = Kind::ObjectMethod;
            listener.objectId = receiver->InstanceId();
            listener.key.receiver = static_cast<std::uintptr_t>(listener.objectId);
        } else {
            listener.key.receiver = reinterpret_cast<std::uintptr_t>(mostDerived);
        }
        // Kept as C* (converted once from R*), so the call needs no further adjustment.
        listener.target = const_cast<void*>(static_cast<const void*>(static_cast<C*>(receiver)));
        const Call call = Resolve(listener.target, method);
        listener.key.function = call.function;
        listener.key.self = call.self - static_cast<const char*>(mostDerived);
        listener.invoke = &CallMember<C, M>;
        return listener;
    }

    template <class C, class M>
    static void CallMember(const Listener& self, const Payload& value) {
        if (!self.IsAlive()) return;
        M method;
        std::memcpy(&method, self.method.data(), sizeof(M));
        (static_cast<C*>(self.target)->*method)(value);
    }

    static void CallFunction(const Listener& self, const Payload& value) { (*self.function)(value); }

    Listener() = default;

    Key key;
    MethodBytes method{}; // the member function pointer a call goes through
    void (*invoke)(const Listener&, const Payload&) = nullptr;
    void* target = nullptr;
    std::uint64_t objectId = 0;
    std::shared_ptr<const Function> function;
};
