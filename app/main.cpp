#include <iostream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"
#include "game/rules/Analyse.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "analyse") {
        args.erase(args.begin());
        return RunAnalyse(args, std::cout, std::cerr);
    }
    ParsedOptions parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "fourinrow: " << parsed.error << '\n' << UsageText();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << UsageText();
        return 0;
    }
    return RunGame(parsed.options);
}
