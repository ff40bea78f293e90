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

void PrintFinding(std::FILE* out, const Text& path, const Finding& finding,
                  std::string_view excerpt, bool tsv) {
    const std::string_view kind = check::KindName(finding.kind);
    const Text line = std::to_string(finding.line);
    const Text column = std::to_string(finding.column);
    Text row = tsv ? Escaped(path) : Readable(path);
    if (tsv) {
        row += '\t' + line + '\t' + column + '\t';
        row += kind;
        row += '\t';
    } else {
        row += ':' + line + ':' + column + ": ";
        row += kind;
        row += ": ";
    }
    row += Escaped(std::string(excerpt));
    row += '\n';
    std::fwrite(row.data(), 1, row.size(), out);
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
