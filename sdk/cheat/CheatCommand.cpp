/*
 * Builds the one-line signature that the popup shows for a selected command: the result kind and
 * each parameter give a full type name, and ShortTypeName then cuts these names down by plain text
 * replacement.
 */
#include "sdk/cheat/CheatCommand.h"

#include <utility>

namespace InHouseSDK {
namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so the loop ends even when `to` contains
    // `from`. `from` must not be empty: it would match at every position without end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

std::string CheatCommand::ResultTypeName() const {
    switch (result) {
    case CheatResultKind::YesNo: return "System.Boolean";
    case CheatResultKind::Text: return "System.String";
    default: return "System.Void";
    }
}

std::string CheatCommand::ShortTypeName(std::string typeName) {
    // With the prefix gone first, System.Int32 becomes Int32 and then int.
    ReplaceAll(typeName, "System.", "");
    for (const auto& [from, to] : {std::pair<const char*, const char*>{"Boolean", "bool"},
                                   {"Int32", "int"},
                                   {"Single", "float"},
                                   {"String", "string"},
                                   {"Void", "void"}})
        ReplaceAll(typeName, from, to);
    return typeName;
}

std::string CheatCommand::Signature() const {
    std::string list;
    for (const CheatParameter& parameter : parameters) {
        if (!list.empty()) list += ", ";
        list += ShortTypeName(parameter.TypeName()) + " " + parameter.name;
    }
    // Only the type names are shortened: a command or parameter name keeps its letters.
    return ShortTypeName(ResultTypeName()) + " " + name + " (" + list + ")";
}

} // namespace InHouseSDK
