// Throughput of the --check scan on real pages in memory, and what it finds there: the findings
// with their lines and columns alone (as with -q), and with the excerpt of every finding made as
// the tool prints them.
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

using kolvarin::check::ExcerptOf;
using kolvarin::check::FindChanges;
using kolvarin::check::Finding;
using kolvarin::check::FindingKind;
using kolvarin::check::Language;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start, Clock::time_point stop) {
    return std::chrono::duration<double>(stop - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void PrintRate(const char* what, double seconds, std::size_t bytes) {
    std::printf("%s: %.1f ms, %.0f MB/s\n", what, seconds * 1e3,
                static_cast<double>(bytes) / seconds / 1e6);
}

} // namespace

int main(int argc, char* argv[]) {
    const kolvarin::bench::Corpus corpus = kolvarin::bench::LoadCorpus(argc > 1 ? argv[1] : "");
    std::printf("%s\n", corpus.description.c_str());
    if (corpus.pages.empty()) {
        return 1;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    std::vector<double> scan;
    std::vector<double> scanAndExcerpts;
    std::vector<Finding> findings;
    std::size_t excerptBytes = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        findings = FindChanges(corpus.pages, Language::Markup);
        const auto scanned = Clock::now();
        excerptBytes = 0;
        for (const Finding& finding : findings) {
            excerptBytes += ExcerptOf(corpus.pages, finding).size();
        }
        const auto stop = Clock::now();
        scan.push_back(Seconds(start, scanned));
        scanAndExcerpts.push_back(Seconds(start, stop));
    }
    std::array<std::size_t, kolvarin::check::kFindingKinds> perKind{};
    for (const Finding& finding : findings) {
        ++perKind[static_cast<std::size_t>(finding.kind)];
    }
    for (std::size_t kind = 0; kind < perKind.size(); ++kind) {
        std::printf("%10zu  %s\n", perKind[kind],
                    std::string(kolvarin::check::KindName(static_cast<FindingKind>(kind))).c_str());
    }
    std::printf("%zu findings (%zu bytes of excerpts) in %zu bytes; median of %d runs\n",
                findings.size(), excerptBytes, corpus.pages.size(), runs);
    PrintRate("findings, lines and columns", Median(scan), corpus.pages.size());
    PrintRate("findings with their excerpts", Median(scanAndExcerpts), corpus.pages.size());
    return 0;
}
