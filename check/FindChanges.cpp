#include "FindChanges.h"

#include "LinePositions.h"
#include "Scanner.h"

#include <algorithm>

namespace kolvarin::check {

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
    FindChangesWithExcerpts(text, language, changes);
    return changes;
}

void FindChangesWithExcerpts(std::string_view text, Language language, Changes& changes) {
    changes.excerpts.clear();
    Scanner(text, language, &changes.excerpts).RunInto(changes.findings);
    PutInOrder(text, changes.findings);
}

void FindChanges(std::string_view text, Language language, Changes& changes) {
    changes.excerpts.clear();
    Scanner(text, language, nullptr).RunInto(changes.findings);
    PutInOrder(text, changes.findings);
}

} // namespace kolvarin::check
