// fourinrow-analyse [--exact] [--first 1|2] MOVES: the `analyse` command as an executable of its own,
// linked against the rules and the command line alone, so that it starts as fast as the search
// it runs.
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/AnalyseCommand.h"

int main(int argc, char** argv) {
    return RunAnalyseCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                             "fourinrow-analyse");
}
