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

void AppendExcerptOf(std::string_view text, const Finding& finding, Text& out) {
    if (finding.neverClosed) {
        AppendUnclosedCommentExcerpt(text, finding.offset, out);
    } else {
        AppendExcerpt(text, finding.spot, finding.spotEnd, out);
    }
}

Text ExcerptOf(std::string_view text, const Finding& finding) {
    Text excerpt;
    AppendExcerptOf(text, finding, excerpt);
    return excerpt;
}

namespace {

// The scan counts lines as it goes; findings it made too late for that (a line comment is
// reported at its end, after anything found inside it) are sorted and placed in a second pass.
void PutInOrder(std::string_view text, std::vector<Finding>& findings) {
    const auto byOffset = [](const Finding& a, const Finding& b) { return a.offset < b.offset; };
    if (!std::is_sorted(findings.begin(), findings.end(), byOffset)) {
        std::stable_sort(findings.begin(), findings.end(), byOffset);
        AssignLines(text, findings);
    }
}

} // namespace

std::vector<Finding> FindChanges(std::string_view text, Language language) {
    std::vector<Finding> findings = Scanner(text, language, nullptr).Run();
    PutInOrder(text, findings);
    return findings;
}

Changes FindChangesWithExcerpts(std::string_view text, Language language) {
    Changes changes;
    changes.findings = Scanner(text, language, &changes.excerpts).Run();
    PutInOrder(text, changes.findings);
    return changes;
}

} // namespace kolvarin::check
