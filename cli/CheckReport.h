#pragma once

#include "check/Findings.h"
#include "engine/Text.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace kolvarin::cli {

// What --check found over all files, for the summary.
struct CheckTotals {
    std::array<std::int64_t, check::kFindingKinds> perKind{};
    std::int64_t files = 0;
    std::int64_t filesWithFindings = 0;

    void Add(const std::vector<check::Finding>& findings);
    bool Any() const { return filesWithFindings > 0; }
};

// For each finding "PATH:LINE:COLUMN: KIND: EXCERPT", or with `tsv` the five fields
// tab-separated; the path and the excerpt are written as file names are (FileNames.h), so that
// every finding is one line.
void PrintFindings(std::FILE* out, const Text& path, const check::Changes& changes, bool tsv);

// One line per kind with its count, then how many files had any.
void PrintCheckTotals(std::FILE* out, const CheckTotals& totals);

} // namespace kolvarin::cli
