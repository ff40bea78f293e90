/*
 * Keeps the normal console output while noting the speed of each run by name, then prints those
 * speeds as percentages of the matching copy. PrintRatios reads only what ReportRuns has stored,
 * so it belongs after the benchmarks.
 */
#include "RatioReporter.h"

#include <cstdio>

namespace kolvarin::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const auto rate = run.counters.find("bytes_per_second");
        // Aggregates such as a mean are left out; a repeated name keeps its latest speed.
        if (run.run_type == Run::RT_Iteration && rate != run.counters.end()) {
            bytesPerSecond_[run.benchmark_name()] = rate->second.value;
        }
    }
}

void RatioReporter::PrintRatios() const {
    std::printf("\n%-36s %12s %12s %8s\n", "run", "GB/s", "copy GB/s", "ratio");
    for (const auto& [name, rate] : bytesPerSecond_) {
        const std::size_t slash = name.find('/');
        if (slash == std::string::npos || name.compare(0, slash, "copy") == 0) {
            continue;
        }
        // "strip/all-spaces" looks up "copy/all-spaces"; 4 GB/s against 10 gives 40.0%.
        const auto copy = bytesPerSecond_.find("copy" + name.substr(slash));
        if (copy != bytesPerSecond_.end() && copy->second > 0) {
            std::printf("%-36s %12.2f %12.2f %7.1f%%\n", name.c_str(), rate / 1e9,
                        copy->second / 1e9, 100.0 * rate / copy->second);
        }
    }
}

} // namespace kolvarin::bench
