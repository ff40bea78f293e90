#pragma once

#include "engine/Text.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace kolvarin::check {

enum class FindingKind {
    WordsRunTogether,      // a line break or tab that showed as a space, removed
    PreFlattened,          // line breaks, tabs or runs of spaces of preformatted text
    CodeCommentedOut,      // a line comment that swallows the code after it
    StatementsRunTogether, // a line break where JavaScript ends a statement
    MarkupRemoved,         // a comment that does something, or a "-->" that is not one
};

inline constexpr std::size_t kFindingKinds = 5;

// The kind's name as printed: lower case, words joined by '-'.
std::string_view KindName(FindingKind kind);

struct Finding {
    FindingKind kind = FindingKind::WordsRunTogether;
    std::size_t offset = 0; // from the start of the text
    std::size_t line = 0;   // from 1; LF, CR LF and a lone CR each end a line
    std::size_t column = 0; // in bytes, from 1
    Text excerpt; // "BEFORE → AFTER", the bytes as they are and as stripping leaves them
};

// What the text is as a whole: a page (HTML, PHP, XML and the like) or a style sheet.
enum class Language { Markup, Style };

// Where stripping would change what a browser shows or runs, in the order of the text.
// A heuristic in one pass, not a parser: it follows the stripping filter's own rules for
// comments, spaces and line breaks, and a light reading of tags, scripts, styles and PHP.
std::vector<Finding> FindChanges(std::string_view text, Language language);

} // namespace kolvarin::check
