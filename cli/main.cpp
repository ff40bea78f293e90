// kolvarin-cli: the stripping of the desktop program, for scripts and build pipelines.

#include "CheckRun.h"
#include "CliOptions.h"
#include "FailureReport.h"
#include "FileCollector.h"
#include "FileNames.h"
#include "GroupCommit.h"
#include "Progress.h"
#include "Report.h"
#include "StreamRewrite.h"

#include "engine/FailureText.h"
#include "errors/FailureMessage.h"
#include "platform/DecimalSeparator.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <sys/resource.h>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

using namespace kolvarin;
using namespace kolvarin::cli;

namespace {

// The rows are the only record of the former sizes: losing them is a failure, as in sed and ls.
bool StandardOutputWritten() {
    const bool flushed = std::fflush(stdout) == 0;
    const int cause = errno;
    if (flushed && !std::ferror(stdout)) {
        return true;
    }
    ReportFailure(EWriteError("standard output", flushed ? std::string() : CauseOf(cause)));
    return false;
}

// Files per group: each holds three descriptors until its group is committed, and the replaced
// originals wait with two each to be closed (up to two groups of them). The soft limit is raised as
// far as allowed first.
std::size_t FilesPerGroup() {
    constexpr std::size_t kMostFiles = 256;
    constexpr std::size_t kReserved = 64 + 2 * 2 * 256;
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return 1;
    }
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= kReserved + 3 * kMostFiles) {
        return kMostFiles;
    }
    return limit.rlim_cur > kReserved + 3 ? (limit.rlim_cur - kReserved) / 3 : 1;
}

Filter FilterOf(const CliOptions& options) {
    return options.keepMeaning ? Filter::KeepMeaning : Filter::Strip;
}

int RunFiles(const CliOptions& options) {
    bool anyFailed = false;
    const auto failed = [&](const Exception& failure) {
        ReportFailure(failure);
        anyFailed = true;
    };
    const std::vector<std::string> files =
        CollectFiles(options.files, {options.recursive, options.hidden}, failed);
    const bool printRows = !options.quiet;
    std::vector<FileResult> results;
    std::size_t done = 0;
    std::size_t changed = 0;
    Progress progress(static_cast<long long>(files.size()));
    const auto finished = [&](Rewrite& rewrite) {
        if (!rewrite.failure) {
            ++done;
            changed += rewrite.result.meaningChanged ? 1 : 0;
        }
        if (rewrite.failure) {
            progress.Clear();
            failed(*rewrite.failure);
        } else if (printRows && options.tsv) {
            PrintTsvRow(stdout, rewrite.result);
        } else {
            results.push_back(rewrite.result);
        }
    };
    {
        StreamBuffer buffer;
        GroupCommit group(FilesPerGroup(), finished, options.backupSuffix);
        for (std::size_t i = 0; i < files.size(); ++i) {
            progress.Show(static_cast<long long>(i));
            group.Add(StripIntoReplacement(files[i], options.dryRun, buffer, FilterOf(options)));
        }
    }
    progress.Clear();
    if (printRows && !options.tsv && !results.empty()) {
        PrintTable(stdout, results, SystemDecimalSeparator());
    }
    if (!options.quiet && changed > 0) {
        std::fflush(stdout);
        std::fprintf(stderr,
                     "kolvarin-cli: stripping %s what a browser shows in %zu of %zu files "
                     "(--check lists where; --keep-meaning strips without that)\n",
                     options.dryRun ? "would change" : "changed", changed, done);
    }
    return StandardOutputWritten() && !anyFailed ? 0 : 1;
}

// Standard input is stripped a block at a time through one small buffer that stays in the cache:
// holding the whole input would cost a page fault for every page of it, which takes longer than
// the stripping itself. Up to three bytes at a block's end wait for the next block, in case a
// marker begins there.
constexpr std::size_t kBlock = std::size_t{256} << 10;

void ThrowNul(bool wroteAny) {
    throw Exception(wroteAny ? "Standard input holds NUL bytes (UTF-16, UTF-32 or binary data); "
                               "the output stops before the block that holds the first one"
                             : "Standard input holds NUL bytes (UTF-16, UTF-32 or binary data); "
                               "nothing was written");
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

    const ParseResult parsed = ParseArguments(argc, argv);
    if (parsed.outcome != ParseOutcome::Run) {
        return parsed.exitCode;
    }
    if (parsed.options.check) {
        return RunCheck(parsed.options);
    }
    return parsed.options.files.empty() ? RunFilter(FilterOf(parsed.options))
                                        : RunFiles(parsed.options);
}
