#pragma once

// What a finding is, with no scanning: the bottom of check/, which the scanner, the line
// counting and every front (--check's report, its options, the tests) build on.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace kolvarin::check {

enum class FindingKind {
    WordsRunTogether,      // a line break or tab that showed as a space, removed
    PreFlattened,          // line breaks, tabs or runs of spaces of preformatted text
    CodeCommentedOut,      // a line comment that swallows the code after it
    StatementsRunTogether, // a line break where JavaScript ends a statement
    MarkupRemoved,         // a comment that does something, or a "-->" that is not one
};

struct KindText {
    FindingKind kind;
    std::string_view name;        // as printed and as --kinds takes it: lower case, joined by '-'
    std::string_view description; // a few words for --help; the tool's translation carries them
};

// Every kind once, in the order of FindingKind, which is the order of every count and summary.
// A new kind is a row here, an entry in the enum above and the scan that reports it.
inline constexpr std::array kKinds{
    KindText{FindingKind::WordsRunTogether, "words-run-together", "words run together"},
    KindText{FindingKind::PreFlattened, "pre-flattened", "preformatted text flattened"},
    KindText{FindingKind::CodeCommentedOut, "code-commented-out", "code commented out"},
    KindText{FindingKind::StatementsRunTogether, "statements-run-together",
             "statements run together"},
    KindText{FindingKind::MarkupRemoved, "markup-removed", "markup removed"},
};

inline constexpr std::size_t kFindingKinds = kKinds.size();

// Counts are kept in arrays indexed by the kind: a row out of place would count under the
// wrong name.
consteval bool RowsInKindOrder() {
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        if (static_cast<std::size_t>(kKinds[i].kind) != i) {
            return false;
        }
    }
    return true;
}
static_assert(RowsInKindOrder(), "kKinds must list every FindingKind once, in order");

constexpr std::string_view KindName(FindingKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < kKinds.size() ? kKinds[index].name : "unknown";
}

constexpr std::optional<FindingKind> KindNamed(std::string_view name) {
    for (const KindText& row : kKinds) {
        if (row.name == name) {
            return row.kind;
        }
    }
    return std::nullopt;
}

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

} // namespace kolvarin::check
