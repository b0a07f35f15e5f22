#pragma once
// A stand-in for the desktop's opener programs (mail handler, launcher) in tests: a script that
// writes its argument count and arguments, one per line, to a file.
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/TempFolder.h"

class RecordingProgram {
public:
    RecordingProgram() {
        std::ofstream(script()) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << output() << ".tmp' && mv '"
                                << output() << ".tmp' '" << output() << "'\n";
        ::chmod(script().c_str(), 0755);
    }
    std::string script() const { return folder / "record.sh"; }
    std::string output() const { return folder / "args.txt"; }
    // The recorded arguments (count first), waiting for the program to finish.
    std::vector<std::string> Arguments() const {
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(output());
            if (in) {
                std::vector<std::string> lines;
                for (std::string line; std::getline(in, line);) lines.push_back(line);
                return lines;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }
    TempFolder folder;
};
