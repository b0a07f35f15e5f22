#pragma once
// One command-line parser for the game and its `analyse` command, on glibc's getopt_long:
// "--opt value" and "--opt=value" both work, a unique prefix of a long name stands for it
// ("--see 5"), options and operands may come in any order, and "--" ends the options.
// The same table writes the help's option lines, so an option is described where it is parsed.
//
// getopt_long keeps its state in globals: main thread only, one parse at a time.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

class CommandLine {
public:
    struct Option {
        const char* name;      // the long name, without "--"
        char shortName;        // a one-letter form ("-h"), or 0
        const char* valueName; // the value's placeholder in the help ("DIR"); nullptr for a switch
        const char* help;      // one line
    };

    struct Given {
        std::size_t option; // index into the table
        std::string value;  // "" for a switch
    };

    struct Parsed {
        std::vector<Given> options;        // in the order given
        std::vector<std::string> operands; // the words that are not options, in order
        std::string error;                 // one line, control bytes escaped; empty when understood
    };

    // `args` are the words after the program name (or after the sub-command's name).
    static Parsed Parse(std::span<const Option> table, const std::vector<std::string>& args);

    // One line per option: its forms and value, then its help, the helps aligned in a column.
    static std::string Describe(std::span<const Option> table);

    // "--name", or "-x" for an option with only a short form.
    static std::string Display(const Option& option);
};
