#pragma once
// The `analyse` command: fourinrow analyse [--exact] [--first 1|2] MOVES (also `fourinrow-analyse`).
//
// Reads its options with the game's own parser (CommandLine) and scores the position with
// AnalysePosition (game/search/Analyse.h): one line on `out` and status 0; --help prints the
// command's help on `out`, status 0. A bad option, a second MOVES string, a second --first or a
// position that cannot be scored writes one line on `err` starting with "analyse: " (control
// bytes escaped), nothing on `out`, and returns 2.
#include <iosfwd>
#include <string>
#include <vector>

// `args` are the words after "analyse"; `program` is how the help names the command
// ("fourinrow analyse" or "fourinrow-analyse").
int RunAnalyseCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const std::string& program = "fourinrow analyse");

// The command's --help text.
std::string AnalyseHelpText(const std::string& program);
