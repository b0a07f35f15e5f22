#pragma once
// What the system share sheet is asked to share: an optional picture file, a subject, a
// title, a text and a link. Empty fields are left out.
#include <string>

namespace Platform {

struct ShareRequest {
    std::string filePath;
    std::string subject;
    std::string title;
    std::string text;
    std::string url;
};

} // namespace Platform
