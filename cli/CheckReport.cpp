/*
 * Turns what one checked file gave into output text, and adds up what all files gave for the
 * closing summary. AppendCheckedFile picks one of three layouts by style.what, each able to write
 * JSON or plain text, and appends to the caller's buffer. Counts travel apart from that text:
 * CountKinds makes one array per file, CheckTotals::Add sums them and PrintCheckTotals prints the
 * sums. These arrays are indexed by the numeric value of a FindingKind, so the values have to run
 * from 0 to kFindingKinds - 1.
 */
#include "CheckReport.h"

#include "FileNames.h"
#include "Translations.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <string>

namespace kolvarin::cli {

using check::Finding;

KindCounts CountKinds(const std::vector<Finding>& findings) {
    // The braces start every count at zero, so a file without findings gives all zeros.
    KindCounts counts{};
    for (const Finding& finding : findings) {
        ++counts[static_cast<std::size_t>(finding.kind)];
    }
    return counts;
}

// A file adds one to filesWithFindings however much it holds: counts of 2, 0 and 3 add five
// findings but one file. A file with only zeros still counts in `files`. RunCheck takes its exit
// status 1 from this through Any().
void CheckTotals::Add(const KindCounts& counts) {
    ++files;
    bool any = false;
    for (std::size_t kind = 0; kind < counts.size(); ++kind) {
        perKind[kind] += counts[kind];
        any = any || counts[kind] > 0;
    }
    filesWithFindings += any ? 1 : 0;
}

namespace {

constexpr std::string_view kColourOn = "\033[1;35m";
constexpr std::string_view kColourOff = "\033[0m";

void AppendNumber(std::size_t number, Text& out) {
    char digits[24];
    // The largest 64-bit number has 20 digits, so 24 characters are enough. to_chars writes no
    // closing NUL, hence the append by range.
    const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    out.append(digits, end);
}

// The most that the findings of `changes` take, in any style: a name or excerpt byte takes six
// at most ("\\udcff"), a row fewer than 100 more. Set aside at once, since growing the text a
// step at a time copies it at each step and writes fresh memory; only what is written is used.
std::size_t MostFindingBytes(const Text& path, const check::Changes& changes) {
    constexpr std::size_t kMostPerByte = 6;
    constexpr std::size_t kMostRest = 100;
    // Ten findings, a 20-byte path and 300 bytes of excerpts give 10 * (6 * 20 + 100) + 6 * 300 =
    // 4000.
    return changes.findings.size() * (kMostPerByte * path.size() + kMostRest) +
           kMostPerByte * changes.excerpts.size();
}

// "LINE<sep>COLUMN<after>" of a finding in `room`; returns its end.
char* WritePlace(const Finding& finding, std::string_view separator, std::string_view after,
                 char* room, char* roomEnd) {
    // The copies do not look at roomEnd, so `room` must hold both numbers and both separators. Two
    // numbers of 20 digits with ":" and ": " take 43 of the 64 bytes that AppendFindings gives.
    char* at = std::to_chars(room, roomEnd, finding.line).ptr;
    at = std::copy(separator.begin(), separator.end(), at);
    at = std::to_chars(at, roomEnd, finding.column).ptr;
    return std::copy(after.begin(), after.end(), at);
}

void AppendFindings(Text& out, const Text& path, const check::Changes& changes,
                    const CheckStyle& style) {
    const std::string_view afterName = style.tsv ? "\t" : ":";
    const std::string_view afterPlace = style.tsv ? "\t" : ": ";
    const Text name = Escaped(path) + Text(afterName);
    // What follows the place for each kind: the same for every row of the file.
    std::array<Text, check::kFindingKinds> kindFields;
    for (std::size_t kind = 0; kind < kindFields.size(); ++kind) {
        // Only the kind's name stands between the colour codes, so the separator and the excerpt
        // keep the terminal's own colour.
        kindFields[kind] = Text(style.colour ? kColourOn : "") +
                           Text(check::KindName(static_cast<check::FindingKind>(kind))) +
                           Text(style.colour ? kColourOff : "") + Text(afterPlace);
    }
    for (const Finding& finding : changes.findings) {
        out += name;
        char place[64];
        out.append(place, WritePlace(finding, afterName, afterPlace, place, std::end(place)));
        out += kindFields[static_cast<std::size_t>(finding.kind)];
        AppendEscaped(changes.ExcerptOf(finding), out);
        out += '\n';
    }
}

void AppendJsonFindings(Text& out, const Text& path, const check::Changes& changes) {
    Text name;
    AppendJsonString(path, name);
    for (const Finding& finding : changes.findings) {
        out += "{\"path\":";
        out += name;
        out += ",\"line\":";
        AppendNumber(finding.line, out);
        out += ",\"column\":";
        AppendNumber(finding.column, out);
        out += ",\"kind\":\"";
        // The name goes between the quotes unescaped, so the names of kinds must hold no quote,
        // backslash or control character.
        out += check::KindName(finding.kind);
        out += "\",\"excerpt\":";
        AppendJsonString(changes.ExcerptOf(finding), out);
        out += "}\n";
    }
}

void AppendCounts(Text& out, const Text& path, const check::Changes& changes,
                  const CheckStyle& style) {
    const KindCounts counts = CountKinds(changes.findings);
    if (style.json) {
        out += "{\"path\":";
        AppendJsonString(path, out);
        out += ",\"counts\":{";
    } else {
        out += Escaped(path);
        out += style.tsv ? "" : ":";
    }
    bool first = true;
    for (std::size_t kind = 0; kind < counts.size(); ++kind) {
        if (!style.kinds[kind]) {
            continue;
        }
        const std::string_view name = check::KindName(static_cast<check::FindingKind>(kind));
        const std::string number = std::to_string(counts[kind]);
        if (style.json) {
            out += (first ? "\"" : ",\"") + Text(name) + "\":" + number;
        } else if (style.tsv) {
            // These rows do not name the kinds: a column is known by its place among the reported
            // kinds, so a zero has to be written too.
            out += "\t" + number;
        } else {
            out += " " + Text(name) + "=" + number;
        }
        first = false;
    }
    out += style.json ? "}}\n" : "\n";
}

void AppendName(Text& out, const Text& path, const CheckStyle& style) {
    if (style.json) {
        out += "{\"path\":";
        AppendJsonString(path, out);
        out += "}";
    } else {
        out += Escaped(path);
    }
    out += '\n';
}

} // namespace

// An estimate, not a limit: ten findings, a 20-byte path and 300 bytes of excerpts give 10 * (20 +
// 40) + 300 = 900, where MostFindingBytes gives 4000.
std::size_t UsualCheckedFileBytes(const Text& path, const check::Changes& changes) {
    constexpr std::size_t kUsualRest = 40;
    return changes.findings.size() * (path.size() + kUsualRest) + changes.excerpts.size();
}

void AppendCheckedFile(Text& out, const Text& path, const check::Changes& changes,
                       const CheckStyle& style) {
    if (style.what == CheckStyle::What::Findings) {
        // reserve takes the whole size, so what `out` already holds is added. The other layouts
        // write at most one line for a file and need no such room.
        out.reserve(out.size() + MostFindingBytes(path, changes));
    }
    switch (style.what) {
    case CheckStyle::What::Findings:
        style.json ? AppendJsonFindings(out, path, changes)
                   : AppendFindings(out, path, changes, style);
        break;
    case CheckStyle::What::Counts:
        AppendCounts(out, path, changes, style);
        break;
    case CheckStyle::What::Names:
        // A file without findings leaves `out` as it was here, while Counts writes its row of
        // zeros.
        if (!changes.findings.empty()) {
            AppendName(out, path, style);
        }
        break;
    }
}

void PrintCheckTotals(std::FILE* out, const CheckTotals& totals, const KindSet& kinds) {
    for (const check::KindText& row : check::kKinds) {
        // The table sets the order of the lines and row.kind the index, so the two orders need not
        // agree.
        const auto kind = static_cast<std::size_t>(row.kind);
        if (kinds[kind]) {
            // A string_view need not end in a NUL, which %s requires; the Text copy lives until
            // fprintf returns.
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
