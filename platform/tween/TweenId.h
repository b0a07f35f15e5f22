#pragma once
// What a tween can be tagged with: a number, a text, or a scene object.
//
// Object ids hold the object's instance id, never a pointer, so an id stays valid
// (and simply matches nothing) after the object is gone. A null object gives the
// empty id, which matches nothing.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/core/Object.h"

namespace Platform {

class TweenId {
public:
    TweenId() = default;
    template <class N>
    requires(std::integral<N> && !std::same_as<N, bool>) || std::is_enum_v<N> TweenId(N number)
        : value(static_cast<std::int64_t>(number)) {}                   // NOLINT: implicit by design
    TweenId(std::string text) : value(std::move(text)) {}               // NOLINT
    TweenId(const char* text) : value(std::string(text ? text : "")) {} // NOLINT
    TweenId(const Object* object) {                                     // NOLINT
        if (object) value = ObjectKey{object->InstanceId()};
    }
    TweenId(const Object& object) : value(ObjectKey{object.InstanceId()}) {} // NOLINT

    static TweenId ForInstance(std::uint64_t instanceId) {
        TweenId id;
        if (instanceId != 0) id.value = ObjectKey{instanceId};
        return id;
    }

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value); }
    // The instance id when this id names an object.
    std::optional<std::uint64_t> Instance() const {
        if (auto* key = std::get_if<ObjectKey>(&value)) return key->instanceId;
        return std::nullopt;
    }
    bool operator==(const TweenId& other) const = default;

private:
    struct ObjectKey {
        std::uint64_t instanceId;
        bool operator==(const ObjectKey&) const = default;
    };
    std::variant<std::monostate, std::int64_t, std::string, ObjectKey> value;
};

} // namespace Platform
