#include "Findings.h"

#include "Excerpt.h"
#include "LinePositions.h"
#include "Scanner.h"

#include <algorithm>

namespace kolvarin::check {

std::string_view KindName(FindingKind kind) {
    switch (kind) {
    case FindingKind::WordsRunTogether:
        return "words-run-together";
    case FindingKind::PreFlattened:
        return "pre-flattened";
    case FindingKind::CodeCommentedOut:
        return "code-commented-out";
    case FindingKind::StatementsRunTogether:
        return "statements-run-together";
    case FindingKind::MarkupRemoved:
        return "markup-removed";
    }
    return "unknown";
}

Text ExcerptOf(std::string_view text, const Finding& finding) {
    return finding.neverClosed ? UnclosedCommentExcerpt(text, finding.offset)
                               : Excerpt(text, finding.spot, finding.spotEnd);
}

std::vector<Finding> FindChanges(std::string_view text, Language language) {
    std::vector<Finding> findings = Scanner(text, language).Run();
    // A line comment is reported at its end, after anything found inside it.
    const auto byOffset = [](const Finding& a, const Finding& b) { return a.offset < b.offset; };
    if (!std::is_sorted(findings.begin(), findings.end(), byOffset)) {
        std::stable_sort(findings.begin(), findings.end(), byOffset);
    }
    AssignLines(text, findings);
    return findings;
}

} // namespace kolvarin::check
