#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The "analyse" sub-command: fourinrow analyse [--first 1|2] MOVES
//
// MOVES is a string of 1-based column digits, the discs alternating from User1 (from User2 with
// --first 2); it may be empty or left out for the empty board. Prints one line on `out`: the side
// to move (1 or 2), then the root candidate score of the computer opponent's search for that side
// in each column, "x" for a full column, separated by single spaces. For example the empty board
// with --first 2 gives "2 -39 -39 -37 -40 -37 -39 -39".
//
// `args` are the words after "analyse". Returns 0 on success; on a column outside 1..7, a move into
// a full column, a position already won, a move after the match was won or drawn, or bad usage, writes one line on `err` (control bytes escaped), nothing on `out`, and
// returns 2.
int RunAnalyse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
