#include <iostream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/cli/AnalyseCommand.h"
#include "app/cli/Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "analyse") {
        args.erase(args.begin());
        return RunAnalyseCommand(args, std::cout, std::cerr);
    }
    ParsedOptions parsed = ParseOptions(args);
    // Tested before help and version, so a command line that was not understood ends with status 2
    // and its message on stderr.
    if (!parsed.error.empty()) {
        std::cerr << "fourinrow: " << parsed.error << '\n' << UsageText() << "Try 'fourinrow --help' for more.\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << HelpText();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << VersionText();
        return 0;
    }
    return RunGame(parsed.options);
}
