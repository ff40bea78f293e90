#pragma once

#include "check/FindChanges.h"
#include "engine/Text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace kolvarin::cli {

using KindCounts = std::array<std::int64_t, check::kFindingKinds>;

// How many findings of each kind.
KindCounts CountKinds(const std::vector<check::Finding>& findings);

// What --check found over all files, for the summary.
struct CheckTotals {
    KindCounts perKind{};
    std::int64_t files = 0;
    std::int64_t filesWithFindings = 0;
    std::int64_t bytes = 0; // read so far

    // One file's counts.
    void Add(const KindCounts& counts);
    bool Any() const { return filesWithFindings > 0; }
};

using KindSet = std::array<bool, check::kFindingKinds>;

// How --check writes what it found.
struct CheckStyle {
    enum class What { Findings, Counts, Names } what = What::Findings;
    bool tsv = false;
    bool json = false;
    bool colour = false; // the kind coloured, for a terminal
    KindSet kinds{};     // the kinds reported
};

// About how many bytes AppendCheckedFile writes for a file's findings, as their rows usually
// are: a line of some 40 bytes besides the path and the excerpt.
std::size_t UsualCheckedFileBytes(const Text& path, const check::Changes& changes);

// What one file gave: for each finding "PATH:LINE:COLUMN: KIND: EXCERPT" (with `tsv` the five
// fields tab-separated, with `json` one object a line); or "PATH: KIND=N ..." for each kind (as
// grep -c); or the path alone when anything was found (as grep -l). Paths and excerpts are
// written as file names are (FileNames.h), so that every finding is one line. Appended to `out`,
// so that a thread can make it while another prints what was made before.
void AppendCheckedFile(Text& out, const Text& path, const check::Changes& changes,
                       const CheckStyle& style);

// One line per reported kind with its count, then how many files had any.
void PrintCheckTotals(std::FILE* out, const CheckTotals& totals, const KindSet& kinds);

} // namespace kolvarin::cli
