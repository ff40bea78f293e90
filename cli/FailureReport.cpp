#include "FailureReport.h"

#include "FileNames.h"
#include "Translations.h"

#include "errors/FailureText.h"

#include <cstdio>

namespace kolvarin::cli {

namespace {

// "MESSAGE: CAUSE", each part passed through `words`.
std::string WithoutPath(const Exception& failure, std::string (*words)(const std::string&)) {
    std::string line = words(failure.Path().empty() ? failure.Message() : failure.Summary());
    if (!failure.Cause().empty()) {
        line += ": " + words(failure.Cause());
    }
    return line;
}

std::string AsItIs(const std::string& text) { return text; }

} // namespace

void ReportFailure(const Exception& failure) {
    std::string line = "kolvarin-cli: ";
    if (!failure.Path().empty()) {
        line += Readable(failure.Path()) + ": ";
    }
    line += WithoutPath(failure, Translated);
    std::fprintf(stderr, "%s\n", FailureText(line).c_str());
}

// In English whatever the locale: a script reads it.
std::string FailureLine(const Exception& failure) {
    return FailureText(WithoutPath(failure, AsItIs));
}

} // namespace kolvarin::cli
