#pragma once
// Text from outside (a command line, a script line, a file name) made safe to quote inside a
// one-line message: control bytes are shown escaped (\n, \r, \t, \xHH for the other C0 bytes, DEL
// and the C1 controls U+0080..U+009F), so a message stays one line and cannot steer a terminal.
// Everything else, other UTF-8 included, stays as it is.
#include <string>
#include <string_view>

namespace Platform {

std::string EscapeControl(std::string_view text);

} // namespace Platform
