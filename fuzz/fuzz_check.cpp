// The --check scan on any input, read as a page and as a style sheet: every finding lies inside
// the text, in text order, with a line and column that agree with the line breaks before it,
// and its excerpt can be made.

#include "check/FindChanges.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The line and column of `offset`, counted the slow way.
std::pair<std::size_t, std::size_t> PositionOf(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        const bool lone = text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
        if (text[i] == '\n' || lone) {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, offset - lineStart + 1};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto language :
         {kolvarin::check::Language::Markup, kolvarin::check::Language::Style}) {
        std::size_t previous = 0;
        const auto findings = kolvarin::check::FindChanges(text, language);
        for (const auto& finding : findings) {
            Require(finding.offset < size && finding.offset >= previous);
            previous = finding.offset;
            const auto [line, column] = PositionOf(text, finding.offset);
            Require(finding.line == line && finding.column == column);
            Require(!kolvarin::check::ExcerptOf(text, finding).empty());
        }
        // The excerpts made during the scan are those made afterwards.
        const auto changes = kolvarin::check::FindChangesWithExcerpts(text, language);
        Require(changes.findings.size() == findings.size());
        for (std::size_t i = 0; i < findings.size(); ++i) {
            const auto& finding = changes.findings[i];
            Require(finding.offset == findings[i].offset && finding.line == findings[i].line &&
                    finding.column == findings[i].column);
            Require(changes.ExcerptOf(finding) == kolvarin::check::ExcerptOf(text, findings[i]));
        }
    }
    return 0;
}
