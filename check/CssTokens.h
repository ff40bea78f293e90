#pragma once

// Where white space in a style sheet matters, for --check (which reports a line break or tab
// whose removal runs two tokens together) and --keep-meaning (which writes one space wherever a
// run of white space may matter, and none where it never does).

#include "engine/AsciiBytes.h"

namespace kolvarin::check {

constexpr bool IsCssSpace(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f';
}

// White space next to these never matters: they end or separate rules, declarations and values.
constexpr bool IsCssSeparator(char c) { return c == '{' || c == '}' || c == ';' || c == ','; }

// Whether two bytes that white space kept apart read as one token, or as another selector, when
// they meet: "0\nauto" is "0auto", "div\n.note" is "div.note", "a\n:hover" is "a:hover",
// "and\n(" is "and(". Never the separators above, nor '+', '-' or '>' between values.
constexpr bool RunsTogether(char left, char right) {
    const auto isWordByte = [](char c) {
        return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '"' ||
               c == '\'' || static_cast<unsigned char>(c) >= 0x80;
    };
    const bool endsWord =
        isWordByte(left) || left == '%' || left == ')' || left == ']' || left == '*';
    const bool startsWord = isWordByte(right) || right == '.' || right == '#' || right == '(' ||
                            right == '[' || right == ':' || right == '*';
    return endsWord && startsWord;
}

} // namespace kolvarin::check
