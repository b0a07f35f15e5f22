#pragma once
// One parameter of a console command: its name, its type and an optional default value.
// Types are named as the console's signatures first write them ("System.Int32"), before the
// shortening to "int" (CheatCommand::ShortTypeName); an enumeration carries its value names
// in declaration order and its values travel as the index of the chosen name.
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace InHouseSDK {

enum class CheatType { Bool, Int, Float, String, Enum };

// A parameter's value as the console passes it: bool, int (also an enumeration's index),
// float or string.
using CheatValue = std::variant<bool, int, float, std::string>;

struct CheatParameter {
    std::string name;
    CheatType type = CheatType::String;
    std::optional<CheatValue> defaultValue;
    // Enumerations only.
    std::string enumTypeName;
    std::vector<std::string> enumNames;

    // "System.Boolean", "System.Int32", "System.Single", "System.String" or the enumeration's name.
    std::string TypeName() const {
        switch (type) {
        case CheatType::Bool: return "System.Boolean";
        case CheatType::Int: return "System.Int32";
        case CheatType::Float: return "System.Single";
        case CheatType::String: return "System.String";
        case CheatType::Enum: return enumTypeName;
        }
        return "System.String";
    }
};

} // namespace InHouseSDK
