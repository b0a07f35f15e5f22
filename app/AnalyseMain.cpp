// fourinrow-analyse [--first 1|2] MOVES: the `analyse` sub-command as an executable of its own,
// linked against the rules alone, so that it starts as fast as the search it runs.
#include <iostream>
#include <string>
#include <vector>

#include "game/rules/Analyse.h"

int main(int argc, char** argv) {
    return RunAnalyse(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
