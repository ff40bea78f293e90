#include "CheckReport.h"

#include "FileNames.h"

#include <string>

namespace kolvarin::cli {

using check::Finding;
using check::FindingKind;

void CheckTotals::Add(const std::vector<Finding>& findings) {
    ++files;
    filesWithFindings += findings.empty() ? 0 : 1;
    for (const Finding& finding : findings) {
        ++perKind[static_cast<std::size_t>(finding.kind)];
    }
}

void PrintFindings(std::FILE* out, const Text& path, const check::Changes& changes, bool tsv) {
    const Text name = tsv ? Escaped(path) : Readable(path);
    const std::string_view afterName = tsv ? "\t" : ":";
    const std::string_view afterPlace = tsv ? "\t" : ": ";
    Text row; // one string for every row
    for (const Finding& finding : changes.findings) {
        row.assign(name);
        row += afterName;
        row += std::to_string(finding.line);
        row += afterName;
        row += std::to_string(finding.column);
        row += afterPlace;
        row += check::KindName(finding.kind);
        row += afterPlace;
        AppendEscaped(changes.ExcerptOf(finding), row);
        row += '\n';
        std::fwrite(row.data(), 1, row.size(), out);
    }
}

void PrintCheckTotals(std::FILE* out, const CheckTotals& totals) {
    for (std::size_t kind = 0; kind < check::kFindingKinds; ++kind) {
        std::fprintf(out, "%10lld  %s\n", static_cast<long long>(totals.perKind[kind]),
                     Text(check::KindName(static_cast<FindingKind>(kind))).c_str());
    }
    std::fprintf(out, "found in %lld of %lld files\n",
                 static_cast<long long>(totals.filesWithFindings),
                 static_cast<long long>(totals.files));
}

} // namespace kolvarin::cli
