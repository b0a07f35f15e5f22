#pragma once
// Small UTF-8 text helpers shared by the layers above: trimming by the Unicode white-space
// set, culture-independent lower-casing of identifiers, and cutting at character boundaries.
//
// Text that is not valid UTF-8 is handled byte-wise where a sequence is broken: a stray byte
// counts as one character, so no helper ever reads past the end or throws.
#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

class UnicodeText {
public:
    // Strips white space at both ends: tab through carriage return, space, U+0085, U+00A0,
    // U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000 (not U+200B or U+FEFF).
    static std::string Trim(std::string_view text);
    // True when the text is empty or holds white space only.
    static bool IsBlank(std::string_view text);
    // A-Z to a-z; every other byte is kept, so the result never depends on the locale.
    static std::string ToLowerAscii(std::string_view text);
    // Number of characters (code points).
    static std::size_t Length(std::string_view text);
    // The last `count` characters; never cuts inside a multi-byte sequence.
    static std::string LastCharacters(std::string_view text, std::size_t count);
};

} // namespace Platform
