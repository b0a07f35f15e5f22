#pragma once
// Reading a component's property values in a template loader.
//
// Each Read sets `out` when the key is present and returns whether it was; an
// absent key leaves `out` as it was. A value of the wrong kind throws TemplateError
// naming the key; the template reports it with its path and goes on.
// Value forms: numbers; true/false; strings; vectors as [x, y] ([x, y, z] or [x, y]
// for Vector3); colours as "#RRGGBB" / "#RRGGBBAA" (Color::ParseHex, the one colour form);
// enums as the value's name ("LeftToRight").
//
// Every component loader reads through here, the drawing components' and the widgets' alike,
// so a bad value always throws the same TemplateError, which the template reports with its
// path and the object.
//
// Every number lies within +-kNumberLimit (whole numbers too): far beyond any size,
// position, spacing or count a screen of the 1080 x 1920 reference needs, and small
// enough that the layout's sums and products stay exact in float and far inside int.
// A number outside it (or not finite) throws TemplateError naming the key and the range.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/ui/TemplateError.h"

namespace Platform {

class TemplateProperties {
public:
    static constexpr int kNumberLimit = 10000;

    // A number of the template as float / int, checked as above; `key` names it in errors
    // (null: the caller names it).
    static float Number(const nlohmann::json& value, const char* key);
    static int WholeNumber(const nlohmann::json& value, const char* key);

    static bool Read(const nlohmann::json& properties, const char* key, float& out);
    static bool Read(const nlohmann::json& properties, const char* key, int& out);
    static bool Read(const nlohmann::json& properties, const char* key, bool& out);
    static bool Read(const nlohmann::json& properties, const char* key, std::string& out);
    static bool Read(const nlohmann::json& properties, const char* key, Vector2& out);
    static bool Read(const nlohmann::json& properties, const char* key, Vector3& out);
    static bool Read(const nlohmann::json& properties, const char* key, Color& out);
    static bool Read(const nlohmann::json& properties, const char* key, std::vector<std::string>& out);

    template <class E>
    static bool ReadEnum(const nlohmann::json& properties, const char* key, E& out,
                         std::initializer_list<std::pair<std::string_view, E>> names) {
        std::string name;
        if (!Read(properties, key, name)) return false;
        for (auto& [candidate, value] : names)
            if (candidate == name) {
                out = value;
                return true;
            }
        std::string known;
        for (auto& entry : names) known += (known.empty() ? "" : ", ") + std::string(entry.first);
        throw TemplateError("\"" + std::string(key) + "\" must be one of " + known + ", not \"" + name + "\"");
    }

    static Vector2 ToVector2(const nlohmann::json& value, const char* key);
    static Color ToColor(const nlohmann::json& value, const char* key);

    // The value under `key`, or nullptr when absent.
    static const nlohmann::json* Find(const nlohmann::json& properties, const char* key);
};

} // namespace Platform
