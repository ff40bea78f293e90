#include "FailureReport.h"

#include "FileNames.h"
#include "Translations.h"

#include "engine/FailureText.h"

#include <cstdio>

namespace kolvarin::cli {

void ReportFailure(const Exception& failure) {
    Text line = "kolvarin-cli: ";
    if (failure.Path().empty()) {
        line += Translated(failure.Message());
    } else {
        line += Readable(failure.Path()) + ": " + Translated(failure.Summary());
    }
    if (!failure.Cause().empty()) {
        line += ": " + Translated(failure.Cause());
    }
    std::fprintf(stderr, "%s\n", FailureText(line).c_str());
}

// In English whatever the locale: a script reads it.
std::string FailureLine(const Exception& failure) {
    std::string line = failure.Path().empty() ? failure.Message() : failure.Summary();
    if (!failure.Cause().empty()) {
        line += ": " + failure.Cause();
    }
    return FailureText(line);
}

} // namespace kolvarin::cli
