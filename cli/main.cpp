// kolvarin-cli: the stripping of the desktop program, for scripts and build pipelines.

#include "CheckRun.h"
#include "CliOptions.h"
#include "FileCollector.h"
#include "Progress.h"
#include "Report.h"

#include "engine/CompressText.h"
#include "engine/FailureText.h"
#include "engine/MeasureSize.h"
#include "engine/StripBytes.h"
#include "errors/Exceptions.h"
#include "platform/DecimalSeparator.h"
#include "textfile/TextFile.h"

#include <QCoreApplication>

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

void ReportFailure(const Text& message) {
    std::fprintf(stderr, "kolvarin-cli: %s\n", FailureText(message).c_str());
}

FileResult ProcessFile(const QString& path, bool dryRun) {
    // The raw bytes are measured as if their line breaks were CR LF and then stripped in their
    // own buffer: the filter drops every CR and LF, so the rewritten copy is never needed.
    Text text = textfile::LoadRaw(path);
    const std::int64_t before = MeasureSizeAfterLineBreaks(text);
    text = CompressText(std::move(text));
    const std::int64_t after = MeasureSize(text);
    if (!dryRun) {
        textfile::Save(path, text);
    }
    return {path, before, after};
}

int RunFiles(const CliOptions& options) {
    const QStringList files = CollectFiles(options.files, options.recursive);
    const bool printRows = !options.quiet;
    std::vector<FileResult> results;
    bool anyFailed = false;
    Progress progress(files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        progress.Show(i);
        try {
            FileResult result = ProcessFile(files[i], options.dryRun);
            if (printRows && options.tsv) {
                PrintTsvRow(stdout, result);
            } else {
                results.push_back(std::move(result));
            }
        } catch (const Exception& e) {
            progress.Clear();
            ReportFailure(e.Message());
            anyFailed = true;
        } catch (const std::bad_alloc&) {
            progress.Clear();
            ReportFailure(EOutOfMemory().Message());
            anyFailed = true;
        }
    }
    progress.Clear();
    if (printRows && !options.tsv && !results.empty()) {
        PrintTable(stdout, results, DecimalSeparator());
    }
    return anyFailed ? 1 : 0;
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

void StripStandardInput() {
    std::vector<char> buffer(kBlock + 3);
    std::size_t held = 0;
    bool inComment = false;
    bool wroteAny = false;
    for (bool atEnd = false; !atEnd;) {
        const std::size_t got = std::fread(buffer.data() + held, 1, kBlock, stdin);
        if (std::ferror(stdin)) {
            throw EReadError();
        }
        atEnd = got < kBlock;
        if (std::memchr(buffer.data() + held, '\0', got) != nullptr) {
            ThrowNul(wroteAny);
        }
        const std::size_t size = held + got;
        const StripProgress done = StripBytes(buffer.data(), size, buffer.data(), inComment, atEnd);
        if (std::fwrite(buffer.data(), 1, done.written, stdout) != done.written) {
            throw EWriteError();
        }
        wroteAny = wroteAny || done.written > 0;
        held = size - done.read;
        std::memmove(buffer.data(), buffer.data() + done.read, held);
    }
    if (std::fflush(stdout) != 0) {
        throw EWriteError();
    }
}

int RunFilter() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    try {
        StripStandardInput();
        return 0;
    } catch (const Exception& e) {
        ReportFailure(e.Message());
    } catch (const std::bad_alloc&) {
        ReportFailure(EOutOfMemory().Message());
    }
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kolvarin-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KOLVARIN_VERSION));

    const ParseResult parsed = ParseArguments();
    if (parsed.outcome != ParseOutcome::Run) {
        return parsed.exitCode;
    }
    if (parsed.options.check) {
        return RunCheck(parsed.options);
    }
    return parsed.options.files.isEmpty() ? RunFilter() : RunFiles(parsed.options);
}
