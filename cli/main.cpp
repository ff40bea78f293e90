// kolvarin-cli: the stripping of the desktop program, for scripts and build pipelines.

#include "CliOptions.h"
#include "FileCollector.h"
#include "Progress.h"
#include "Report.h"

#include "engine/CompressText.h"
#include "engine/FailureText.h"
#include "engine/MeasureSize.h"
#include "errors/Exceptions.h"
#include "platform/DecimalSeparator.h"
#include "textfile/TextFile.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <new>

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
    Text text = textfile::Load(path);
    const std::int64_t before = MeasureSize(text);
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

Text ReadAllStandardInput() {
    Text input;
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        input.append(buffer, got);
    }
    if (std::ferror(stdin)) {
        throw EReadError();
    }
    return input;
}

int RunFilter() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    try {
        Text text = ReadAllStandardInput();
        if (std::memchr(text.data(), '\0', text.size()) != nullptr) {
            throw Exception("Standard input holds NUL bytes (UTF-16, UTF-32 or binary data); "
                            "nothing was written");
        }
        text = CompressText(std::move(text));
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
            std::fflush(stdout) != 0) {
            throw EWriteError();
        }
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
    return parsed.options.files.isEmpty() ? RunFilter() : RunFiles(parsed.options);
}
