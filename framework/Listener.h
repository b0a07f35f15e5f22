#pragma once
// A bus listener: a callable taking one Payload, compared by identity.
//
// Identity is (receiver, member function). Two listeners built separately from the
// same receiver and method compare equal, which is how callers unregister: they
// build the listener again and pass it.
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
#include <typeinfo>
#include <utility>

#include "framework/Payload.h"
#include "platform/core/Object.h"

class Listener {
public:
    using Function = std::function<void(const Payload&)>;

    template <class R, class C>
        requires std::derived_from<R, C>
    static Listener Bind(R* receiver, void (C::*method)(const Payload&)) {
        return BindMember<C>(receiver, method);
    }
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
        std::memcpy(listener.key.method.data(), &tag, sizeof(tag));
        listener.function = std::make_shared<const Function>(std::move(function));
        listener.invoke = &CallFunction;
        return listener;
    }

    void operator()(const Payload& value) const { invoke(*this, value); }

    // False once a scene-object receiver has been destroyed; such a listener does nothing.
    bool IsAlive() const { return objectId == 0 || Platform::Object::Find(objectId) != nullptr; }

    friend bool operator==(const Listener& a, const Listener& b) {
        return a.key.kind == b.key.kind && a.key.receiver == b.key.receiver && a.key.method == b.key.method &&
               (a.key.methodType == b.key.methodType ||
                (a.key.methodType && b.key.methodType && *a.key.methodType == *b.key.methodType));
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
        // The member function pointer's bytes (or the tag of a function listener).
        MethodBytes method{};
        // The member pointer's type, so equal bytes from two classes never match.
        const std::type_info* methodType = nullptr;
    };

    template <class C, class R, class M>
    static Listener BindMember(R* receiver, M method) {
        static_assert(sizeof(M) <= sizeof(MethodBytes), "member function pointer larger than expected");
        Listener listener;
        listener.key.kind = Kind::Method;
        std::memcpy(listener.key.method.data(), &method, sizeof(M));
        listener.key.methodType = &typeid(M);
        if constexpr (std::is_base_of_v<Platform::Object, std::remove_const_t<R>>) {
            listener.key.kind = Kind::ObjectMethod;
            listener.objectId = receiver->InstanceId();
            listener.key.receiver = static_cast<std::uintptr_t>(listener.objectId);
        } else if constexpr (std::is_polymorphic_v<R>) {
            // Same object reached through different bases must give one identity.
            listener.key.receiver = reinterpret_cast<std::uintptr_t>(dynamic_cast<const void*>(receiver));
        } else {
            listener.key.receiver = reinterpret_cast<std::uintptr_t>(static_cast<const void*>(receiver));
        }
        // Kept as C* (converted once from R*), so the call needs no further adjustment.
        listener.target = const_cast<void*>(static_cast<const void*>(static_cast<C*>(receiver)));
        listener.invoke = &CallMember<C, M>;
        return listener;
    }

    template <class C, class M>
    static void CallMember(const Listener& self, const Payload& value) {
        if (!self.IsAlive()) return;
        M method;
        std::memcpy(&method, self.key.method.data(), sizeof(M));
        (static_cast<C*>(self.target)->*method)(value);
    }

    static void CallFunction(const Listener& self, const Payload& value) { (*self.function)(value); }

    Listener() = default;

    Key key;
    void (*invoke)(const Listener&, const Payload&) = nullptr;
    void* target = nullptr;
    std::uint64_t objectId = 0;
    std::shared_ptr<const Function> function;
};
