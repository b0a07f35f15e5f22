#pragma once
// Small address helpers for downloads and store links. Pure functions; safe on any thread.
#include <string>
#include <string_view>

namespace Platform {

class Url {
public:
    // Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~), so the
    // text stays one query value or path segment whatever it holds ("a&b=c" -> "a%26b%3Dc").
    static std::string EncodeComponent(std::string_view text);

    // The address with its scheme, host and port replaced by `origin` ("http://127.0.0.1:8080",
    // optionally with a path prefix): "https://cdn.example.com/a/b.png?x=1" becomes
    // "http://127.0.0.1:8080/a/b.png?x=1". An address without "://" is taken as a path.
    // An empty origin returns the address unchanged.
    static std::string ReplaceOrigin(std::string_view url, std::string_view origin);
};

} // namespace Platform
