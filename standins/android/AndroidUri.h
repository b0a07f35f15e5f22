#pragma once
// android.net.Uri on the desktop: the address as given (Uri.parse keeps it as it stands).
#include <string>

namespace Platform {

class AndroidUri {
public:
    static AndroidUri Parse(std::string text) { return AndroidUri(std::move(text)); }
    const std::string& ToString() const { return text; }
    // The part before the first ':' ("mailto"), or "" without one.
    std::string Scheme() const {
        const auto colon = text.find(':');
        return colon == std::string::npos ? "" : text.substr(0, colon);
    }

private:
    explicit AndroidUri(std::string value) : text(std::move(value)) {}
    std::string text;
};

} // namespace Platform
