// Throughput of the --check scan (FindChanges) on real pages in memory, and what it finds there.
//   kolvarin-bench-check [corpus folder] [runs]
// The pages are found as for kolvarin-bench; the median of the runs (default 9) is printed.

#include "Corpus.h"

#include "check/Findings.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using kolvarin::check::FindChanges;
using kolvarin::check::FindingKind;
using kolvarin::check::Language;

int main(int argc, char* argv[]) {
    const kolvarin::bench::Corpus corpus = kolvarin::bench::LoadCorpus(argc > 1 ? argv[1] : "");
    std::printf("%s\n", corpus.description.c_str());
    if (corpus.pages.empty()) {
        return 1;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    std::vector<double> seconds;
    std::size_t found = 0;
    std::array<std::size_t, kolvarin::check::kFindingKinds> perKind{};
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const auto findings = FindChanges(corpus.pages, Language::Markup);
        const auto stop = std::chrono::steady_clock::now();
        seconds.push_back(std::chrono::duration<double>(stop - start).count());
        found = findings.size();
        perKind.fill(0);
        for (const auto& finding : findings) {
            ++perKind[static_cast<std::size_t>(finding.kind)];
        }
    }
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    for (std::size_t kind = 0; kind < perKind.size(); ++kind) {
        std::printf("%10zu  %s\n", perKind[kind],
                    std::string(kolvarin::check::KindName(static_cast<FindingKind>(kind))).c_str());
    }
    std::printf("%zu findings in %zu bytes; median of %d runs %.1f ms: %.0f MB/s "
                "(fastest %.1f ms, slowest %.1f ms)\n",
                found, corpus.pages.size(), runs, median * 1e3,
                static_cast<double>(corpus.pages.size()) / median / 1e6, seconds.front() * 1e3,
                seconds.back() * 1e3);
    return 0;
}
