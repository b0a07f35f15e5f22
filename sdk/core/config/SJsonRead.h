#pragma once
// Reads configuration fields from a parsed JSON object, one key at a time.
//
// The rule for every field: a key that is missing, or whose value has the wrong JSON type
// (a string where a number belongs, a number beyond 32 bits, an array where an object
// belongs), leaves the field as it was, that is at its default; the other keys are still
// read. In a list, an element of the wrong type is skipped and the rest are kept. Keys are
// compared exactly, case included. Nothing here throws.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace InHouseSDK {

class SJsonRead {
public:
    using Json = nlohmann::json;

    // A JSON integer within 32 bits, or a whole floating number within 32 bits (1.0).
    static bool ToInt(const Json& value, int& out) {
        if (value.is_number_integer()) {
            if (value.is_number_unsigned()) {
                const auto u = value.get<std::uint64_t>();
                if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
                out = static_cast<int>(u);
                return true;
            }
            const auto i = value.get<std::int64_t>();
            if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
            out = static_cast<int>(i);
            return true;
        }
        if (value.is_number_float()) {
            const double d = value.get<double>();
            if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
                d > std::numeric_limits<int>::max())
                return false;
            out = static_cast<int>(d);
            return true;
        }
        return false;
    }

    static void Int(const Json& object, const char* key, int& field) {
        const auto it = object.find(key);
        if (it != object.end()) ToInt(*it, field);
    }

    static void String(const Json& object, const char* key, std::string& field) {
        const auto it = object.find(key);
        if (it != object.end() && it->is_string()) field = it->get<std::string>();
    }

    static void Strings(const Json& object, const char* key, std::vector<std::string>& field) {
        const auto it = object.find(key);
        if (it == object.end() || !it->is_array()) return;
        field.clear();
        for (const Json& element : *it)
            if (element.is_string()) field.push_back(element.get<std::string>());
    }

    // A sub-record: T has `void Read(const Json& object)`.
    template <class T>
    static void Object(const Json& object, const char* key, T& field) {
        const auto it = object.find(key);
        if (it != object.end() && it->is_object()) field.Read(*it);
    }

    // A list of records; elements that are not objects are skipped.
    template <class T>
    static void Objects(const Json& object, const char* key, std::vector<T>& field) {
        const auto it = object.find(key);
        if (it == object.end() || !it->is_array()) return;
        field.clear();
        for (const Json& element : *it) {
            if (!element.is_object()) continue;
            T item;
            item.Read(element);
            field.push_back(std::move(item));
        }
    }
};

} // namespace InHouseSDK
