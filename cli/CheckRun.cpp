#include "CheckRun.h"

#include "CheckReport.h"
#include "FileCollector.h"
#include "Progress.h"

#include "engine/FailureText.h"
#include "errors/Exceptions.h"
#include "textfile/TextFile.h"

#include <QFile>

#include <cstdio>
#include <cstring>
#include <new>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace kolvarin::cli {

namespace {

check::Language LanguageOf(const QString& path) {
    return path.endsWith(QStringLiteral(".css"), Qt::CaseInsensitive) ? check::Language::Style
                                                                      : check::Language::Markup;
}

Text ReadStandardInput() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    Text text;
    char block[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, stdin)) > 0) {
        text.append(block, got);
    }
    if (std::ferror(stdin)) {
        throw EReadError();
    }
    if (std::memchr(text.data(), '\0', text.size()) != nullptr) {
        throw Exception("Standard input holds NUL bytes (UTF-16, UTF-32 or binary data)");
    }
    return text;
}

void PrintFindings(const Text& name, const Text& text, const std::vector<check::Finding>& findings,
                   const CliOptions& options) {
    if (options.quiet) {
        return;
    }
    for (const check::Finding& finding : findings) {
        PrintFinding(stdout, name, finding, check::ExcerptOf(text, finding), options.tsv);
    }
}

// Reads and checks one file; false when it could not be read.
bool CheckOne(const QString& path, const CliOptions& options, CheckTotals& totals) {
    try {
        const bool standardInput = path.isEmpty();
        const Text text = standardInput ? ReadStandardInput() : textfile::LoadRaw(path);
        const auto findings =
            check::FindChanges(text, standardInput ? check::Language::Markup : LanguageOf(path));
        PrintFindings(standardInput ? Text("(standard input)")
                                    : QFile::encodeName(path).toStdString(),
                      text, findings, options);
        totals.Add(findings);
        return true;
    } catch (const Exception& e) {
        std::fprintf(stderr, "kolvarin-cli: %s\n", FailureText(e.Message()).c_str());
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "kolvarin-cli: %s\n", FailureText(EOutOfMemory().Message()).c_str());
    }
    return false;
}

} // namespace

int RunCheck(const CliOptions& options) {
    const QStringList files = options.files.isEmpty()
                                  ? QStringList{QString()}
                                  : CollectFiles(options.files, options.recursive);
    CheckTotals totals;
    bool anyFailed = false;
    Progress progress(files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        progress.Show(i);
        if (!CheckOne(files[i], options, totals)) {
            progress.Clear();
            anyFailed = true;
        }
    }
    progress.Clear();
    std::fflush(stdout);
    PrintCheckTotals(stderr, totals);
    return anyFailed ? 2 : totals.Any() ? 1 : 0;
}

} // namespace kolvarin::cli
