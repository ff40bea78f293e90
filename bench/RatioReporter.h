#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace kolvarin::bench {

// The console report, followed by the speed of every filter run as a share of the copy of the
// same input: runs are named "<kind>/<input>", and "copy/<input>" is the yardstick.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void PrintRatios() const;

private:
    std::map<std::string, double> bytesPerSecond_;
};

} // namespace kolvarin::bench
