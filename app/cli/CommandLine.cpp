#include "app/cli/CommandLine.h"

#include <getopt.h>

#include <algorithm>

#include "platform/escape/EscapeControl.h"

namespace {

// getopt_long's answers for long options: a value of their own above every character.
constexpr int LONG_BASE = 256;

// Messages are built by appending: GCC 12's optimiser reports false overlaps (-Wrestrict) for
// a literal added in front of a temporary string.
template <typename... Parts>
std::string Cat(const Parts&... parts) {
    std::string text;
    ((text += parts), ...);
    return text;
}

// The word that named the option getopt_long has just refused, with any "=value" cut off.
std::string RefusedWord(const std::vector<char*>& argv, int index) {
    if (index <= 0 || index >= static_cast<int>(argv.size()) || argv[static_cast<std::size_t>(index)] == nullptr)
        return "";
    std::string word = argv[static_cast<std::size_t>(index)];
    if (word.starts_with("--")) word = word.substr(0, word.find('='));
    return word;
}

std::string UnknownLong(std::span<const CommandLine::Option> table, const std::string& word) {
    const std::string prefix = word.substr(2);
    std::vector<std::string> matches;
    for (const CommandLine::Option& option : table) {
        if (!prefix.empty() && option.name && std::string_view(option.name).starts_with(prefix))
            matches.push_back(Cat("--", option.name));
    }
    const std::string shown = Cat("'", Platform::EscapeControl(word), "'");
    if (matches.size() < 2) return Cat("unknown option ", shown);
    std::string list;
    for (const std::string& match : matches) list += (list.empty() ? "" : ", ") + match;
    return Cat("ambiguous option ", shown, " (", list, ")");
}

} // namespace

std::string CommandLine::Display(const Option& option) {
    if (option.name && *option.name) return Cat("--", option.name);
    return Cat("-", std::string(1, option.shortName));
}

CommandLine::Parsed CommandLine::Parse(std::span<const Option> table, const std::vector<std::string>& args) {
    Parsed parsed;
    // '-': operands come back in place (value 1), whatever POSIXLY_CORRECT says; ':': a missing
    // value is told apart from an unknown option.
    std::string shortForms = "-:";
    std::vector<option> longs;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Option& o = table[i];
        if (o.shortName) {
            shortForms += o.shortName;
            if (o.valueName) shortForms += ':';
        }
        if (o.name && *o.name)
            longs.push_back(
                {o.name, o.valueName ? required_argument : no_argument, nullptr, LONG_BASE + static_cast<int>(i)});
    }
    longs.push_back({nullptr, 0, nullptr, 0});

    // getopt_long reorders its argv: it works on copies.
    std::vector<std::string> words;
    words.reserve(args.size() + 1);
    words.emplace_back("fourinrow");
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    auto shortIndex = [&](int c) -> std::size_t {
        for (std::size_t i = 0; i < table.size(); ++i)
            if (table[i].shortName == c) return i;
        return table.size();
    };
    auto named = [&](int code) -> std::string {
        if (code >= LONG_BASE) return Display(table[static_cast<std::size_t>(code - LONG_BASE)]);
        const std::size_t i = shortIndex(code);
        if (i < table.size()) return Cat("-", std::string(1, table[i].shortName));
        return Cat("-", Platform::EscapeControl(std::string(1, static_cast<char>(code))));
    };

    optind = 0; // glibc: start afresh, as for a new argv
    opterr = 0; // the messages are ours
    int c = 0;
    while ((c = getopt_long(argc, argv.data(), shortForms.c_str(), longs.data(), nullptr)) != -1) {
        if (c == 1) {
            parsed.operands.emplace_back(optarg);
        } else if (c >= LONG_BASE) {
            parsed.options.push_back({static_cast<std::size_t>(c - LONG_BASE), optarg ? optarg : ""});
        } else if (c == ':') {
            parsed.error = Cat(named(optopt), " needs a value");
            break;
        } else if (c == '?') {
            if (optopt >= LONG_BASE) {
                parsed.error = Cat(named(optopt), " takes no value");
            } else if (optopt != 0) {
                parsed.error = Cat("unknown option '", named(optopt), "'");
            } else {
                const std::string word = RefusedWord(argv, optind - 1);
                parsed.error = word.starts_with("--") ? UnknownLong(table, word)
                                                      : Cat("unknown option '", Platform::EscapeControl(word), "'");
            }
            break;
        } else {
            parsed.options.push_back({shortIndex(c), optarg ? optarg : ""});
        }
    }
    if (parsed.error.empty()) {
        for (int i = optind; i < argc; ++i) parsed.operands.emplace_back(argv[static_cast<std::size_t>(i)]);
    }
    return parsed;
}

std::string CommandLine::Describe(std::span<const Option> table) {
    std::vector<std::string> forms;
    std::size_t width = 0;
    for (const Option& o : table) {
        std::string form;
        if (o.shortName) form += std::string("-") + o.shortName + (o.name && *o.name ? ", " : "");
        if (o.name && *o.name) form += std::string("--") + o.name;
        if (o.valueName) form += std::string(" ") + o.valueName;
        width = std::max(width, form.size());
        forms.push_back(std::move(form));
    }
    std::string text;
    for (std::size_t i = 0; i < table.size(); ++i) {
        text += "  " + forms[i] + std::string(width - forms[i].size() + 2, ' ') + table[i].help + "\n";
    }
    return text;
}
