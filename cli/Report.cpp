/*
 * Formats file results as tab-separated rows, JSON lines or an aligned table. All three build
 * their rows through CellsOf, so the same six cells come in the same order everywhere. The row
 * formats write each result at once, whereas the table needs the whole list first to measure its
 * columns. Nothing here checks whether a write succeeded; RunRewrite's batch looks at the stream's
 * error state at the end.
 */
#include "Report.h"

#include "FileNames.h"

#include "engine/AsciiBytes.h"
#include "engine/Figures.h"
#include "engine/FileNamePart.h"

#include <algorithm>
#include <array>

namespace kolvarin::cli {

namespace {

using Row = std::array<Text, 6>;

// Indexed like Row: name and path to the left, the four figures to the right. A change in the
// order of cells has to be made here, in CellsOf and in TableWords::headings together.
constexpr std::array<bool, 6> kRightAligned{false, false, true, true, true, true};

Row CellsOf(const Text& name, const Text& path, std::int64_t before, std::int64_t after,
            const Text& decimalSeparator) {
    const FigureCells figures = MakeFigureCells(before, after, decimalSeparator);
    return {name, path, figures.sizeBefore, figures.sizeAfter, figures.spaceFreed, figures.percent};
}

// `written` turns a raw name into its output form. The name part is cut from the raw path first,
// so that conversion cannot affect where the cut falls.
Row CellsOf(const FileResult& result, const Text& decimalSeparator,
            std::string (*written)(const std::string&)) {
    return CellsOf(written(FileNamePart(result.path)), written(result.path), result.sizeBefore,
                   result.sizeAfter, decimalSeparator);
}

// Columns line up by characters, not bytes: every cell is UTF-8.
std::size_t DisplayWidth(const Text& cell) {
    // "Ścieżka" takes 9 bytes but counts as 7.
    return static_cast<std::size_t>(
        std::count_if(cell.begin(), cell.end(), [](char c) { return !IsUtf8Continuation(c); }));
}

// No cell may be wider than its entry in `widths`, or the unsigned subtraction for the padding
// wraps; PrintTable ensures this by measuring the very rows it prints.
void PrintAligned(std::FILE* out, const Row& row, const std::array<std::size_t, 6>& widths) {
    Text line;
    for (std::size_t column = 0; column < row.size(); ++column) {
        const Text padding(widths[column] - DisplayWidth(row[column]), ' ');
        if (column > 0) {
            line += "  ";
        }
        line += kRightAligned[column] ? padding + row[column] : row[column] + padding;
    }
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    line += '\n';
    std::fputs(line.c_str(), out);
}

} // namespace

void PrintTsvRow(std::FILE* out, const FileResult& result) {
    const Row cells = CellsOf(result, ".", Escaped);
    Text line;
    for (const Text& cell : cells) {
        line += line.empty() ? cell : '\t' + cell;
    }
    line += '\n';
    std::fputs(line.c_str(), out);
}

void PrintJsonRow(std::FILE* out, const FileResult& result) {
    Text line = "{\"path\":";
    AppendJsonString(result.path, line);
    // The byte counts are JSON numbers from bytesBefore and bytesAfter; the cells are strings made
    // from sizeBefore and sizeAfter, so the two need not agree.
    line += ",\"bytes_before\":" + std::to_string(result.bytesBefore);
    line += ",\"bytes_after\":" + std::to_string(result.bytesAfter);
    line += ",\"cells\":[";
    // Names pass through unchanged, since AppendJsonString does the encoding below; using Escaped
    // as well would encode them twice.
    const Row cells = CellsOf(result, ".", [](const std::string& name) { return name; });
    for (std::size_t i = 0; i < cells.size(); ++i) {
        line += i == 0 ? "" : ",";
        AppendJsonString(cells[i], line);
    }
    line += "]}\n";
    std::fputs(line.c_str(), out);
}

// `field` becomes a key as it stands, without escaping, so it must be a plain word such as "error"
// or "skipped".
void PrintJsonFailure(std::FILE* out, const std::string& path, const std::string& field,
                      const std::string& message) {
    Text line = "{\"path\":";
    AppendJsonString(path, line);
    line += ",\"" + field + "\":";
    AppendJsonString(message, line);
    line += "}\n";
    std::fputs(line.c_str(), out);
}

void PrintTable(std::FILE* out, const std::vector<FileResult>& results,
                const Text& decimalSeparator, const TableWords& words) {
    std::vector<Row> rows{words.headings};
    std::int64_t totalBefore = 0;
    std::int64_t totalAfter = 0;
    for (const FileResult& result : results) {
        rows.push_back(CellsOf(result, decimalSeparator, Readable));
        totalBefore += result.sizeBefore;
        totalAfter += result.sizeAfter;
    }
    // At least 1 is passed as the size before, even when there are no results or all their sizes
    // are zero.
    rows.push_back(CellsOf(words.total, "", std::max<std::int64_t>(totalBefore, 1), totalAfter,
                           decimalSeparator));

    // Headings and the total line are measured too: with "File" above "index.html" the column is
    // 10 wide and the heading gets 6 spaces.
    std::array<std::size_t, 6> widths{};
    for (const Row& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            widths[column] = std::max(widths[column], DisplayWidth(row[column]));
        }
    }
    for (const Row& row : rows) {
        PrintAligned(out, row, widths);
    }
}

} // namespace kolvarin::cli
