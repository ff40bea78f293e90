#pragma once

// Where raw text ends (a script, a style sheet, a textarea, a title): at "</" and the element's
// name, in any case, followed by white space, '/' or '>' (or the end of the page). "</scripts>"
// or "</style-x>" is text. Both readers end raw text here, whatever it holds.

#include "engine/AsciiBytes.h"

#include <cstddef>
#include <string_view>

namespace kolvarin::check {

// Whether `c` after "</name" makes it the end tag.
constexpr bool EndsEndTagName(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f' || c == '/' || c == '>';
}

// Whether text[pos] begins the end tag of the element `lower` (given in lower case).
constexpr bool EndTagBeginsAt(std::string_view text, std::size_t pos, std::string_view lower) {
    if (lower.empty() || pos > text.size() || text.size() - pos < lower.size() + 2 ||
        text[pos] != '<' || text[pos + 1] != '/' ||
        !EqualsNoCase(text.substr(pos + 2, lower.size()), lower)) {
        return false;
    }
    const std::size_t after = pos + 2 + lower.size();
    return after == text.size() || EndsEndTagName(text[after]);
}

} // namespace kolvarin::check
