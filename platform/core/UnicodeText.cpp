#include "platform/core/UnicodeText.h"

namespace Platform {

namespace {

// Length of the UTF-8 sequence starting with `lead`, or 1 for a byte that cannot start one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// Decodes the character at `pos`; sets `length` to its byte count (1 for a broken sequence,
// whose value is then the byte itself, never a white-space code point).
char32_t Decode(std::string_view text, std::size_t pos, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    length = SequenceLength(lead);
    if (length == 1 || pos + length > text.size()) {
        length = 1;
        return lead < 0x80 ? lead : 0xFFFD;
    }
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            length = 1;
            return 0xFFFD;
        }
        value = (value << 6) | (next & 0x3F);
    }
    return value;
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

} // namespace

std::string UnicodeText::Trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t length = 0;
        if (!IsWhiteSpace(Decode(text, begin, length))) break;
        begin += length;
    }
    // Walk forward from `begin`, remembering where the last non-space character ended.
    std::size_t end = begin;
    for (std::size_t pos = begin; pos < text.size();) {
        std::size_t length = 0;
        const bool space = IsWhiteSpace(Decode(text, pos, length));
        pos += length;
        if (!space) end = pos;
    }
    return std::string(text.substr(begin, end - begin));
}

bool UnicodeText::IsBlank(std::string_view text) { return Trim(text).empty(); }

std::string UnicodeText::ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::size_t UnicodeText::Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        std::size_t length = 0;
        Decode(text, pos, length);
        pos += length;
    }
    return count;
}

std::string UnicodeText::LastCharacters(std::string_view text, std::size_t count) {
    const std::size_t total = Length(text);
    if (total <= count) return std::string(text);
    std::size_t skip = total - count;
    std::size_t pos = 0;
    while (skip > 0) {
        std::size_t length = 0;
        Decode(text, pos, length);
        pos += length;
        --skip;
    }
    return std::string(text.substr(pos));
}

} // namespace Platform
