// kolvarin-cli: the stripping of the desktop program, for scripts and build pipelines.

#include "CheckRun.h"
#include "CliOptions.h"
#include "ContentFilter.h"
#include "FailureReport.h"
#include "RewriteRun.h"
#include "Translations.h"

#include "errors/FailureMessage.h"
#include "errors/FailureText.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

using namespace kolvarin;
using namespace kolvarin::cli;

namespace {

// Standard input is stripped a block at a time through one small buffer that stays in the cache:
// holding the whole input would cost a page fault for every page of it, which takes longer than
// the stripping itself. Up to three bytes at a block's end wait for the next block, in case a
// marker begins there.
constexpr std::size_t kBlock = std::size_t{256} << 10;

void ThrowNul(bool wroteAny) {
    throw ENotTextInput(wroteAny ? "the output stops before the block that holds the first one"
                                 : "nothing was written");
}

void StripStandardInput(Filter filter) {
    std::vector<char> buffer(kBlock + ContentFilter::kCarried);
    std::size_t held = 0;
    ContentFilter content(filter, {});
    bool wroteAny = false;
    for (bool atEnd = false; !atEnd;) {
        const std::size_t got = std::fread(buffer.data() + held, 1, kBlock, stdin);
        if (std::ferror(stdin)) {
            throw EReadError({}, CauseOf(errno));
        }
        atEnd = got < kBlock;
        if (std::memchr(buffer.data() + held, '\0', got) != nullptr) {
            ThrowNul(wroteAny);
        }
        const std::size_t size = held + got;
        std::size_t decided = 0;
        const std::string_view kept = content.Apply(buffer.data(), size, atEnd, decided);
        if (std::fwrite(kept.data(), 1, kept.size(), stdout) != kept.size()) {
            throw EWriteError({}, CauseOf(errno));
        }
        wroteAny = wroteAny || !kept.empty();
        held = size - decided;
        std::memmove(buffer.data(), buffer.data() + decided, held);
    }
    if (std::fflush(stdout) != 0) {
        throw EWriteError({}, CauseOf(errno));
    }
}

int RunFilter(Filter filter) {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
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

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kolvarin-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KOLVARIN_VERSION));
    InstallTranslations(app);

    const ParseResult parsed = ParseArguments(argc, argv);
    if (parsed.outcome != ParseOutcome::Run) {
        return parsed.exitCode;
    }
    if (parsed.options.check) {
        return RunCheck(parsed.options);
    }
    return parsed.options.files.empty()
               ? RunFilter(parsed.options.keepMeaning ? Filter::KeepMeaning : Filter::Strip)
               : RunRewrite(parsed.options);
}
