#pragma once

// Bytes read as ASCII, whatever the rest of the text is: names of tags, types and files compare
// without regard to letter case only in the ASCII range, as browsers and file systems do.

#include <algorithm>
#include <string_view>

namespace kolvarin {

inline constexpr bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Whether `bytes` are `lower`, given in lower case, in any letter case.
inline constexpr bool EqualsNoCase(std::string_view bytes, std::string_view lower) {
    return bytes.size() == lower.size() &&
           std::equal(bytes.begin(), bytes.end(), lower.begin(),
                      [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
}

inline constexpr bool EndsWithNoCase(std::string_view bytes, std::string_view suffix) {
    return bytes.size() >= suffix.size() &&
           EqualsNoCase(bytes.substr(bytes.size() - suffix.size()), suffix);
}

// Whether `c` continues a UTF-8 sequence rather than starting a character.
inline constexpr bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace kolvarin
