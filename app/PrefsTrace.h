#pragma once
// A trace of what the preference store writes, for crash-safety checks: with
// FOURINROW_PREFS_TRACE=FILE every Save appends one JSON line to FILE as its transaction begins
// and another once it has committed:
//
//   {"prefs":"begin","clearsAll":false,"set":{"NUM_MATCH":{"i":3}},"deleted":[]}
//   {"prefs":"commit","clearsAll":false,"set":{"NUM_MATCH":{"i":3}},"deleted":[]}
//
// Values carry their type: {"i": int}, {"f": float}, {"s": string}. Each line is one write to a
// file opened for appending, so a process killed at any moment leaves whole lines (and at most
// an unfinished last one): every "commit" line is a save that was on disk before the kill.
#include <string>

class PrefsTrace {
public:
    // Starts the trace into the file named by FOURINROW_PREFS_TRACE, if it is set. "" when it is
    // not set or the trace runs, else one line saying why the file cannot be opened.
    static std::string InstallFromEnvironment();
    // Starts the trace into the file (appending). "" or, when it cannot be opened, why.
    static std::string Install(const std::string& path);
    // Stops the trace and closes its file.
    static void Uninstall();
};
