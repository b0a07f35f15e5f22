/*
 * Builds new URL strings: one method percent-encodes text byte by byte, the other puts a new
 * origin before an existing URL's path, query and fragment.
 */
#include "platform/net/Url.h"

namespace Platform {

std::string Url::EncodeComponent(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            // The high four bits come first, so a space (0x20) becomes %20.
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        }
    }
    return out;
}

std::string Url::ReplaceOrigin(std::string_view url, std::string_view origin) {
    if (origin.empty()) return std::string(url);
    while (!origin.empty() && origin.back() == '/') origin.remove_suffix(1);
    std::string_view rest = url;
    if (const std::size_t scheme = url.find("://"); scheme != std::string_view::npos) {
        // Starting past "://" keeps its slashes from being taken for the path; a URL that ends
        // with the host leaves rest empty.
        const std::size_t path = url.find_first_of("/?#", scheme + 3);
        rest = path == std::string_view::npos ? std::string_view() : url.substr(path);
    }
    std::string out(origin);
    // A rest of "?q=1" becomes "/?q=1", and an empty one becomes "/".
    if (rest.empty() || rest.front() != '/') out += '/';
    out += rest;
    return out;
}

} // namespace Platform
