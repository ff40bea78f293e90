/*
 * Runs standard input through the chosen filter to standard output and turns the outcome into an
 * exit status. StripStream is handed a reader, a writer and the filter; what any of them throws
 * ends in RunFilter, which reports it if FailureMessage yields something and returns 1 either way.
 */
#include "FilterRun.h"

#include "FailureReport.h"
#include "StandardInput.h"
#include "StripStream.h"

#include "errors/FailureMessage.h"

#include <cerrno>
#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace kolvarin::cli {

namespace {

void StripStandardInput(Filter filter) {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    StandardInput input;
    const BlockReader read = [&input](char* into, std::size_t room, bool& atEnd) {
        return input.Read(into, room, atEnd);
    };
    const BlockWriter write = [](std::string_view kept) {
        if (std::fwrite(kept.data(), 1, kept.size(), stdout) != kept.size()) {
            throw EWriteError({}, CauseOf(errno));
        }
    };
    ContentFilter content(filter, {});
    StreamBuffer buffer;
    StripStream({}, content, buffer, read, write);
    // fwrite may only have filled stdio's buffer, so a failed write can first show here.
    if (std::fflush(stdout) != 0) {
        throw EWriteError({}, CauseOf(errno));
    }
}

} // namespace

int RunFilter(Filter filter) {
    try {
        StripStandardInput(filter);
        return 0;
    } catch (...) {
        if (const auto failure = FailureMessage(std::current_exception())) {
            ReportFailure(*failure);
        }
    }
    return 1;
}

} // namespace kolvarin::cli
