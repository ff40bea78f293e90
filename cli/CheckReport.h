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

// Tab, LF, CR and backslash as \t, \n, \r and \\, and any other control byte as \xHH, so that a
// field stays on its line and in its column.
Text EscapeField(std::string_view field);

// "PATH:LINE:COLUMN: KIND: EXCERPT", or with `tsv` the five fields tab-separated.
void PrintFinding(std::FILE* out, const Text& path, const check::Finding& finding,
                  std::string_view excerpt, bool tsv);

// One line per kind with its count, then how many files had any.
void PrintCheckTotals(std::FILE* out, const CheckTotals& totals);

} // namespace kolvarin::cli
