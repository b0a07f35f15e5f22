#pragma once
// Starts a desktop program with an argument list, never through a shell: each argument
// reaches the program as it stands, whatever characters it holds. The program is looked up
// on PATH; the child is reaped in the background. Spawn answers whether the program started
// (false, with the reason logged, when it is missing or cannot run). Safe from any thread.
#include <string>
#include <vector>

namespace Platform {

class ProcessLauncher {
public:
    // argv[0] is the program. An empty list starts nothing.
    static bool Spawn(const std::vector<std::string>& argv);
};

} // namespace Platform
