#pragma once
// The untyped value carried by a bus event or handed to a UI element's Show.
//
// A Payload holds one of: nothing, a bool, a 32-bit int, a string, a map from string
// to Payload, or any other copyable object. The bus never looks inside; each event
// id fixes what its senders put there and the receiver reads it back by type.
//
// Enumerations travel as their int32 value (CellState, GameMode, ...), so a
// receiver can read such a value both as the enum (Get<CellState>) and as an int
// (As<std::int32_t>). Integers of other widths do not convert implicitly: cast them
// to std::int32_t, so a size_t column never turns into an unreadable payload.
//
// Maps are immutable once built and shared between copies, so passing the
// finished-match map along (board -> controller -> result popup) copies no entries.
//
//   Payload none;                                   // !none.HasValue()
//   Payload column = 3;                             // column.Get<std::int32_t>() == 3
//   Payload finished = Payload::Map{{"win", false}, {"state", CellState::None}};
//   finished.Field("win").GetOr(true)               // false
//   finished.Field("state").Get<CellState>()        // CellState::None
#include <any>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

class Payload {
public:
    using Map = std::map<std::string, Payload>;

    Payload() noexcept = default;
    Payload(std::nullptr_t) noexcept {} // NOLINT: implicit by design, like every constructor here
    Payload(bool value) : value(value) {}
    Payload(std::int32_t value) : value(value) {}
    Payload(std::string value) : value(std::move(value)) {}
    Payload(const char* value) : value(std::string(value)) {}
    Payload(std::string_view value) : value(std::string(value)) {}
    Payload(Map map) : value(std::make_shared<const Map>(std::move(map))) {}

    template <class E>
    requires std::is_enum_v<E> Payload(E enumValue) : value(static_cast<std::int32_t>(enumValue)) {
        static_assert(sizeof(E) <= sizeof(std::int32_t), "an enum payload must fit in 32 bits");
    }

    // Integers other than int32 must be cast explicitly (see the header comment).
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, std::int32_t>) Payload(I)
    = delete;

    // Any other copyable object (a record for a popup, a float, ...); read it back
    // with As<T> of exactly that type.
    template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, Payload> && !std::is_arithmetic_v<std::remove_cvref_t<T>> &&
             !std::is_enum_v<std::remove_cvref_t<T>> && !std::is_same_v<std::remove_cvref_t<T>, Map> &&
             !std::is_same_v<std::remove_cvref_t<T>, std::nullptr_t> && !std::is_convertible_v<T, std::string_view> &&
             std::copy_constructible<std::remove_cvref_t<T>>) Payload(T&& object)
        : value(std::any(std::forward<T>(object))) {}

    template <class F>
    requires std::is_floating_point_v<F> Payload(F number) : value(std::any(number)) {}

    bool HasValue() const noexcept { return !std::holds_alternative<std::monostate>(value); }

    // The stored value if it is exactly a T, else nullptr. Enums are stored as
    // int32, so ask As<std::int32_t> or Get<E> for them.
    template <class T>
    const T* As() const noexcept {
        static_assert(!std::is_enum_v<T>, "enums travel as int32: use Get<E>() or As<std::int32_t>()");
        if constexpr (std::is_same_v<T, Map>) {
            const auto* map = std::get_if<std::shared_ptr<const Map>>(&value);
            return map ? map->get() : nullptr;
        } else if constexpr (IsDirect<T>) {
            return std::get_if<T>(&value);
        } else {
            const auto* object = std::get_if<std::any>(&value);
            return object ? std::any_cast<T>(object) : nullptr;
        }
    }

    // A copy of the stored value as T (an enum is read from its int32), or nullopt
    // when absent or of another type.
    template <class T>
    std::optional<T> Get() const {
        if constexpr (std::is_enum_v<T>) {
            const auto* number = std::get_if<std::int32_t>(&value);
            if (!number) return std::nullopt;
            return static_cast<T>(*number);
        } else {
            const T* stored = As<T>();
            if (!stored) return std::nullopt;
            return *stored;
        }
    }

    template <class T>
    T GetOr(T fallback) const {
        return Get<T>().value_or(std::move(fallback));
    }

    // The entry `key` of a map payload; an empty payload when this is not a map or
    // has no such entry, so a receiver can apply its own default.
    const Payload& Field(const std::string& key) const {
        static const Payload absent;
        const Map* map = As<Map>();
        if (!map) return absent;
        const auto it = map->find(key);
        return it == map->end() ? absent : it->second;
    }

private:
    template <class T>
    static constexpr bool IsDirect =
        std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::string>;

    std::variant<std::monostate, bool, std::int32_t, std::string, std::shared_ptr<const Map>, std::any> value;
};
