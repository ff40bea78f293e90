#pragma once

#include "engine/Text.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace kolvarin::cli {

struct FileResult {
    std::string path;            // bytes, as the system names the file
    std::int64_t sizeBefore = 0; // measures, as the result list counts them
    std::int64_t sizeAfter = 0;
    std::int64_t bytesBefore = 0; // the file's bytes before and after stripping
    std::int64_t bytesAfter = 0;
    bool meaningChanged = false; // stripping changed what a browser shows or runs
};

// One file's six cells, tab-separated, with "." as the decimal separator; names Escaped.
void PrintTsvRow(std::FILE* out, const FileResult& result);

// One JSON object on a line: the path, the bytes before and after, and the six cells with "."
// as the decimal separator.
void PrintJsonRow(std::FILE* out, const FileResult& result);

// One JSON object on a line for a file that failed or was left out: its path and why.
void PrintJsonFailure(std::FILE* out, const std::string& path, const std::string& field,
                      const std::string& message);

// The six column headings and the total line's label, in the user's language.
struct TableWords {
    std::array<Text, 6> headings{"Plik",       "Ścieżka",           "Rozmiar przed",
                                 "Rozmiar po", "Zwolnione miejsce", "Procent kompresji"};
    Text total = "Razem";
};

// The headings, one aligned row per file and a total line.
void PrintTable(std::FILE* out, const std::vector<FileResult>& results,
                const Text& decimalSeparator, const TableWords& words = {});

} // namespace kolvarin::cli
