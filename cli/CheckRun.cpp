#include "CheckRun.h"

#include "CheckReport.h"
#include "FileCollector.h"
#include "Progress.h"

#include "FailureReport.h"
#include "FileNames.h"

#include "errors/FailureMessage.h"
#include "textfile/NamedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace kolvarin::cli {

namespace {

check::Language LanguageOf(const std::string& path) {
    return EndsWithIgnoringCase(path, ".css") ? check::Language::Style : check::Language::Markup;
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
        throw EReadError({}, CauseOf(errno));
    }
    if (std::memchr(text.data(), '\0', text.size()) != nullptr) {
        throw Exception("Standard input holds NUL bytes (UTF-16, UTF-32 or binary data)");
    }
    return text;
}

// The findings, with their excerpts unless none is printed.
check::Changes FindChanges(const Text& text, check::Language language, const CliOptions& options) {
    if (options.quiet) {
        return {check::FindChanges(text, language), {}};
    }
    return check::FindChangesWithExcerpts(text, language);
}

// Reads and checks one file; false when it could not be read.
bool CheckOne(const CollectedFile& file, const CliOptions& options, CheckTotals& totals) {
    const std::string& path = file.path;
    try {
        const bool standardInput = path.empty();
        const Text text = standardInput ? ReadStandardInput() : OpenCollected(file).ReadAll();
        const check::Changes changes =
            FindChanges(text, standardInput ? check::Language::Markup : LanguageOf(path), options);
        if (!options.quiet) {
            PrintFindings(stdout, standardInput ? Text("(standard input)") : path, changes,
                          options.tsv);
        }
        totals.Add(changes.findings);
        return true;
    } catch (...) {
        if (const auto failure = FailureMessage(std::current_exception(), path)) {
            ReportFailure(*failure);
        }
    }
    return false;
}

} // namespace

int RunCheck(const CliOptions& options) {
    bool anyFailed = false;
    const std::vector<CollectedFile> files =
        options.files.empty() ? std::vector<CollectedFile>{CollectedFile{}}
                              : CollectFiles(options.files, {options.recursive, options.hidden},
                                             [&](const Exception& failure) {
                                                 ReportFailure(failure);
                                                 anyFailed = true;
                                             });
    CheckTotals totals;
    Progress progress(static_cast<long long>(files.size()));
    for (std::size_t i = 0; i < files.size(); ++i) {
        progress.Show(static_cast<long long>(i));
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
