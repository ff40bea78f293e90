#include "CheckReport.h"

#include "FileNames.h"
#include "Translations.h"

#include <string>

namespace kolvarin::cli {

using check::Finding;

void CheckTotals::Add(const std::vector<Finding>& findings) {
    ++files;
    filesWithFindings += findings.empty() ? 0 : 1;
    for (const Finding& finding : findings) {
        ++perKind[static_cast<std::size_t>(finding.kind)];
    }
}

namespace {

constexpr std::string_view kColourOn = "\033[1;35m";
constexpr std::string_view kColourOff = "\033[0m";

void Write(std::FILE* out, const Text& text) { std::fwrite(text.data(), 1, text.size(), out); }

void PrintFindings(std::FILE* out, const Text& path, const check::Changes& changes,
                   const CheckStyle& style) {
    const Text name = Escaped(path);
    const std::string_view afterName = style.tsv ? "\t" : ":";
    const std::string_view afterPlace = style.tsv ? "\t" : ": ";
    Text row; // one string for every row
    for (const Finding& finding : changes.findings) {
        row.assign(name);
        row += afterName;
        row += std::to_string(finding.line);
        row += afterName;
        row += std::to_string(finding.column);
        row += afterPlace;
        row += style.colour ? kColourOn : "";
        row += check::KindName(finding.kind);
        row += style.colour ? kColourOff : "";
        row += afterPlace;
        AppendEscaped(changes.ExcerptOf(finding), row);
        row += '\n';
        Write(out, row);
    }
}

void PrintJsonFindings(std::FILE* out, const Text& path, const check::Changes& changes) {
    Text row;
    for (const Finding& finding : changes.findings) {
        row = "{\"path\":";
        AppendJsonString(path, row);
        row += ",\"line\":" + std::to_string(finding.line);
        row += ",\"column\":" + std::to_string(finding.column);
        row += ",\"kind\":\"";
        row += check::KindName(finding.kind);
        row += "\",\"excerpt\":";
        AppendJsonString(changes.ExcerptOf(finding), row);
        row += "}\n";
        Write(out, row);
    }
}

void PrintCounts(std::FILE* out, const Text& path, const check::Changes& changes,
                 const CheckStyle& style) {
    std::array<std::int64_t, check::kFindingKinds> counts{};
    for (const Finding& finding : changes.findings) {
        ++counts[static_cast<std::size_t>(finding.kind)];
    }
    Text row;
    if (style.json) {
        row = "{\"path\":";
        AppendJsonString(path, row);
        row += ",\"counts\":{";
    } else {
        row = Escaped(path) + (style.tsv ? "" : ":");
    }
    bool first = true;
    for (std::size_t kind = 0; kind < counts.size(); ++kind) {
        if (!style.kinds[kind]) {
            continue;
        }
        const std::string_view name = check::KindName(static_cast<check::FindingKind>(kind));
        const std::string number = std::to_string(counts[kind]);
        if (style.json) {
            row += (first ? "\"" : ",\"") + Text(name) + "\":" + number;
        } else if (style.tsv) {
            row += "\t" + number;
        } else {
            row += " " + Text(name) + "=" + number;
        }
        first = false;
    }
    row += style.json ? "}}\n" : "\n";
    Write(out, row);
}

} // namespace

void PrintCheckedFile(std::FILE* out, const Text& path, const check::Changes& changes,
                      const CheckStyle& style) {
    switch (style.what) {
    case CheckStyle::What::Findings:
        style.json ? PrintJsonFindings(out, path, changes)
                   : PrintFindings(out, path, changes, style);
        break;
    case CheckStyle::What::Counts:
        PrintCounts(out, path, changes, style);
        break;
    case CheckStyle::What::Names:
        if (!changes.findings.empty()) {
            Text row;
            if (style.json) {
                row = "{\"path\":";
                AppendJsonString(path, row);
                row += "}";
            } else {
                row = Escaped(path);
            }
            Write(out, row + '\n');
        }
        break;
    }
}

void PrintCheckTotals(std::FILE* out, const CheckTotals& totals, const KindSet& kinds) {
    for (const check::KindText& row : check::kKinds) {
        const auto kind = static_cast<std::size_t>(row.kind);
        if (kinds[kind]) {
            std::fprintf(out, "%10lld  %s\n", static_cast<long long>(totals.perKind[kind]),
                         Text(row.name).c_str());
        }
    }
    std::fprintf(out, "%s\n",
                 KolvarinCli::tr("found in %1 of %2 files")
                     .arg(totals.filesWithFindings)
                     .arg(totals.files)
                     .toUtf8()
                     .constData());
}

} // namespace kolvarin::cli
