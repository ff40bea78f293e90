#include "CheckReport.h"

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

Text EscapeField(std::string_view field) {
    static constexpr char kHex[] = "0123456789abcdef";
    Text escaped;
    escaped.reserve(field.size() + 8);
    for (const char c : field) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\t') {
            escaped += "\\t";
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else if (c == '\\') {
            escaped += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            escaped += "\\x";
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xF];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

void PrintFinding(std::FILE* out, const Text& path, const Finding& finding,
                  std::string_view excerpt, bool tsv) {
    const std::string_view kind = check::KindName(finding.kind);
    const Text line = std::to_string(finding.line);
    const Text column = std::to_string(finding.column);
    Text row = EscapeField(path);
    if (tsv) {
        row += '\t' + line + '\t' + column + '\t';
        row += kind;
        row += '\t';
    } else {
        row += ':' + line + ':' + column + ": ";
        row += kind;
        row += ": ";
    }
    row += EscapeField(excerpt);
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
