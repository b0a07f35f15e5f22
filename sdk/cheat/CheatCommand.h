#pragma once
// A console command: name, result kind, parameters in order, and the call that runs it with
// one value per parameter. The commands of the console are the operations SCheatTool declares
// (SCheatTool::GetMethods).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/cheat/CheatParameter.h"

namespace InHouseSDK {

enum class CheatResultKind { None, YesNo, Text };

// What a command answered: nothing, yes/no or a text, by its result kind.
struct CheatAnswer {
    std::optional<bool> yesNo;
    std::optional<std::string> text;
};

struct CheatCommand {
    std::string name;
    CheatResultKind result = CheatResultKind::None;
    std::vector<CheatParameter> parameters;
    // Null for operations that are declared but never offered (the excluded ones).
    std::function<CheatAnswer(const std::vector<CheatValue>&)> invoke;

    // "System.Void", "System.Boolean" or "System.String".
    std::string ResultTypeName() const;
    // "{result} {name} ({type name, ...})" with the type names shortened, e.g.
    // "void SetNotify (string title, string content, int min)".
    std::string Signature() const;
    // Removes every "System." and writes Boolean, Int32, Single, String and Void as bool,
    // int, float, string and void.
    static std::string ShortTypeName(std::string typeName);
};

} // namespace InHouseSDK
