// Throughput of the --check scan on real pages in memory, and what it finds there: the findings
// with their lines and columns alone (as with -q), and with the excerpt of every finding made as
// the tool prints them (a second scan, timed on its own).
//   kolvarin-bench-check [corpus folder] [runs]
// The pages are found as for kolvarin-bench; the median of the runs (default 9) is printed, in
// wall time and in processor time (which other work on a busy machine does not inflate).

#include "Corpus.h"

#include "check/FindChanges.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using kolvarin::check::Changes;
using kolvarin::check::FindChanges;
using kolvarin::check::FindChangesWithExcerpts;
using kolvarin::check::Finding;
using kolvarin::check::FindingKind;
using kolvarin::check::Language;

namespace {

using Clock = std::chrono::steady_clock;

struct Moment {
    Clock::time_point wall = Clock::now();
    std::clock_t processor = std::clock();
};

struct Spent {
    double wall;
    double processor;
};

Spent Between(const Moment& start, const Moment& stop) {
    return {std::chrono::duration<double>(stop.wall - start.wall).count(),
            static_cast<double>(stop.processor - start.processor) / CLOCKS_PER_SEC};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void PrintRate(const char* what, const std::vector<Spent>& runs, std::size_t bytes) {
    std::vector<double> wall;
    std::vector<double> processor;
    for (const Spent& run : runs) {
        wall.push_back(run.wall);
        processor.push_back(run.processor);
    }
    const double megabytes = static_cast<double>(bytes) / 1e6;
    std::printf("%s: wall %.1f ms, %.0f MB/s; processor %.1f ms, %.0f MB/s\n", what,
                Median(wall) * 1e3, megabytes / Median(wall), Median(processor) * 1e3,
                megabytes / Median(processor));
}

} // namespace

int main(int argc, char* argv[]) {
    const kolvarin::bench::Corpus corpus = kolvarin::bench::LoadCorpus(argc > 1 ? argv[1] : "");
    std::printf("%s\n", corpus.description.c_str());
    if (corpus.pages.empty()) {
        return 1;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    std::vector<Spent> scan;
    std::vector<Spent> scanAndExcerpts;
    std::vector<Finding> findings;
    std::size_t excerptBytes = 0;
    for (int run = 0; run < runs; ++run) {
        const Moment start;
        findings = FindChanges(corpus.pages, Language::Markup);
        const Moment scanned;
        const Changes changes = FindChangesWithExcerpts(corpus.pages, Language::Markup);
        const Moment stop;
        excerptBytes = changes.excerpts.size();
        scan.push_back(Between(start, scanned));
        scanAndExcerpts.push_back(Between(scanned, stop));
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
    PrintRate("findings, lines and columns", scan, corpus.pages.size());
    PrintRate("findings with their excerpts", scanAndExcerpts, corpus.pages.size());
    return 0;
}
