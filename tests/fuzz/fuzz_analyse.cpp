// The `analyse` command's move reader: the words after "analyse", as a person types them.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/AnalyseCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Words are separated by NUL bytes, so a word may hold spaces, as an argument can.
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    std::ostringstream out, err;
    const int status = RunAnalyseCommand(args, out, err);
    // One line on exactly one of the two streams, as the command promises.
    if (status == 0 && (out.str().empty() || !err.str().empty())) __builtin_trap();
    if (status != 0 && (!out.str().empty() || err.str().empty())) __builtin_trap();
    return 0;
}
