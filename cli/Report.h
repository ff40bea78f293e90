#pragma once

#include "engine/Text.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace kolvarin::cli {

struct FileResult {
    std::string path;            // bytes, as the system names the file
    std::int64_t sizeBefore = 0; // measures, as the result list counts them
    std::int64_t sizeAfter = 0;
    bool meaningChanged = false; // stripping changed what a browser shows or runs
};

// One file's six cells, tab-separated, with "." as the decimal separator; names Escaped.
void PrintTsvRow(std::FILE* out, const FileResult& result);

// The six Polish headings, one aligned row per file and a total line.
void PrintTable(std::FILE* out, const std::vector<FileResult>& results,
                const Text& decimalSeparator);

} // namespace kolvarin::cli
