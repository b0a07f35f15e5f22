/*
 * Converts JSON values to plain types, refusing wrong ones with a TemplateError that names the
 * key. The Read overloads share one pattern: Find the key, return false if it is absent, otherwise
 * check, convert and return true. The output is assigned only after conversion succeeds, so a
 * caller's default survives both an absent key and a wrong value.
 */
#include "platform/ui/TemplateProperties.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace Platform {
namespace {

// `key` may be null when the caller names the key itself.
[[noreturn]] void Wrong(const char* key, const char* expected) {
    // With key "pivot" this reads: "pivot" must be [x, y]. With a null key it is just: must be [x,
    // y].
    throw TemplateError((key ? "\"" + std::string(key) + "\" " : std::string()) + "must be " + expected);
}

// Built once and kept, so the reference stays valid for later messages.
const std::string& RangeText() {
    static const std::string text = "from -" + std::to_string(TemplateProperties::kNumberLimit) + " to " +
                                    std::to_string(TemplateProperties::kNumberLimit);
    return text;
}

} // namespace

float TemplateProperties::Number(const nlohmann::json& value, const char* key) {
    if (!value.is_number()) Wrong(key, "a number");
    // Read as double: a huge value must be refused, not converted to float first.
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::abs(number) > kNumberLimit) Wrong(key, ("a number " + RangeText()).c_str());
    return static_cast<float>(number);
}

int TemplateProperties::WholeNumber(const nlohmann::json& value, const char* key) {
    // Goes by how the number is written: 5 is accepted, while 5.0 is stored as floating point and
    // refused.
    if (!value.is_number_integer()) Wrong(key, "a whole number");
    // Unsigned values are compared as unsigned, because one above the signed 64-bit maximum would
    // turn negative if read as signed and could slip under the limit.
    const bool inRange = value.is_number_unsigned() ? value.get<std::uint64_t>() <= kNumberLimit
                                                    : std::abs(value.get<std::int64_t>()) <= kNumberLimit;
    if (!inRange) Wrong(key, ("a whole number " + RangeText()).c_str());
    return static_cast<int>(value.get<std::int64_t>());
}

// Gives null both for an absent key and for properties that are not an object. A key present with
// a JSON null is found, and then fails the type check of the reader.
const nlohmann::json* TemplateProperties::Find(const nlohmann::json& properties, const char* key) {
    if (!properties.is_object()) return nullptr;
    auto it = properties.find(key);
    return it == properties.end() ? nullptr : &*it;
}

bool TemplateProperties::Read(const nlohmann::json& properties, const char* key, float& out) {
    const nlohmann::json* v = Find(properties, key);
    if (!v) return false;
    out = Number(*v, key);
    return true;
}

bool TemplateProperties::Read(const nlohmann::json& properties, const char* key, int& out) {
    const nlohmann::json* v = Find(properties, key);
    if (!v) return false;
    out = WholeNumber(*v, key);
    return true;
}

bool TemplateProperties::Read(const nlohmann::json& properties, const char* key, bool& out) {
    const nlohmann::json* v = Find(properties, key);
    if (!v) return false;
    // Numbers such as 0 and 1 are not taken as booleans.
    if (!v->is_boolean()) Wrong(key, "true or false");
    out = v->get<bool>();
    return true;
}

bool TemplateProperties::Read(const nlohmann::json& properties, const char* key, std::string& out) {
    const nlohmann::json* v = Find(properties, key);
    if (!v) return false;
    if (!v->is_string()) Wrong(key, "a string");
    out = v->get<std::string>();
    return true;
}

Vector2 TemplateProperties::ToVector2(const nlohmann::json& value, const char* key) {
    if (!value.is_array() || value.size() != 2) Wrong(key, "[x, y]");
    return {Number(value[0], key), Number(value[1], key)};
}

bool TemplateProperties::Read(const nlohmann::json& properties, const char* key, Vector2& out) {
    const nlohmann::json* v = Find(properties, key);
    if (!v) return false;
    out = ToVector2(*v, key);
    return true;
}

bool TemplateProperties::Read(const nlohmann::json& properties, const char* key, Vector3& out) {
    const nlohmann::json* v = Find(properties, key);
    if (!v) return false;
    if (!v->is_array() || v->size() < 2 || v->size() > 3) Wrong(key, "[x, y, z] or [x, y]");
    // A missing third number becomes 1, not 0, so a template's scale of [2, 3] reads as (2, 3, 1)
    // and leaves depth unscaled.
    out = {Number((*v)[0], key), Number((*v)[1], key), v->size() == 3 ? Number((*v)[2], key) : 1.0f};
    return true;
}

Color TemplateProperties::ToColor(const nlohmann::json& value, const char* key) {
    if (value.is_string())
        if (const std::optional<Color> colour = Color::ParseHex(value.get<std::string>())) return *colour;
    // Reached both by values that are not strings and by strings that ParseHex rejects. Wrong does
    // not return, so no value is needed after it.
    Wrong(key, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
}

bool TemplateProperties::Read(const nlohmann::json& properties, const char* key, Color& out) {
    const nlohmann::json* v = Find(properties, key);
    if (!v) return false;
    out = ToColor(*v, key);
    return true;
}

bool TemplateProperties::Read(const nlohmann::json& properties, const char* key, std::vector<std::string>& out) {
    const nlohmann::json* v = Find(properties, key);
    if (!v) return false;
    if (!v->is_array()) Wrong(key, "a list of strings");
    // Gathered separately so that a bad item late in the list leaves `out` as it was. On success
    // the old contents are replaced, not added to, and an empty list empties it.
    std::vector<std::string> items;
    for (auto& item : *v) {
        if (!item.is_string()) Wrong(key, "a list of strings");
        items.push_back(item.get<std::string>());
    }
    out = std::move(items);
    return true;
}

} // namespace Platform
