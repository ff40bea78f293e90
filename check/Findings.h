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
    std::size_t spot = 0;   // the bytes [spot, spotEnd) are what the excerpt shows the change of
    std::size_t spotEnd = 0;
    bool neverClosed = false; // a "<!--" that takes everything after it
    // Where FindChangesWithExcerpts put the excerpt, in Changes::excerpts: [excerptStart,
    // excerptEnd).
    std::size_t excerptStart = 0;
    std::size_t excerptEnd = 0;
};

// What the text is as a whole: a page (HTML, PHP, XML and the like) or a style sheet.
enum class Language { Markup, Style };

// Where stripping would change what a browser shows or runs, in the order of the text.
// A heuristic in one pass, not a parser: it follows the stripping filter's own rules for
// comments, spaces and line breaks, and a light reading of tags, scripts, styles and PHP.
std::vector<Finding> FindChanges(std::string_view text, Language language);

// The findings of a text with the excerpt of each, all in one string.
struct Changes {
    std::vector<Finding> findings;
    Text excerpts;

    std::string_view ExcerptOf(const Finding& finding) const {
        return std::string_view(excerpts).substr(finding.excerptStart,
                                                 finding.excerptEnd - finding.excerptStart);
    }
};

// FindChanges with the excerpts, each made as its finding is found: the bytes around it are still
// in the processor's cache then, where after the whole text they would be read from memory again.
Changes FindChangesWithExcerpts(std::string_view text, Language language);

// "BEFORE → AFTER": the bytes around the finding as they are and as stripping leaves them.
// Made only when it is shown; `text` is the text the finding was found in.
Text ExcerptOf(std::string_view text, const Finding& finding);

// The same, appended to `out`: a caller that reuses one string for every finding allocates none.
void AppendExcerptOf(std::string_view text, const Finding& finding, Text& out);

} // namespace kolvarin::check
