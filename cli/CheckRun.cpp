#include "CheckRun.h"

#include "CheckReport.h"
#include "FileCollector.h"
#include "Progress.h"

#include "FailureReport.h"
#include "FileNames.h"

#include "errors/FailureMessage.h"
#include "textfile/NamedFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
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
        throw ENotTextInput();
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

void KeepOnly(const KindSet& kinds, check::Changes& changes) {
    std::erase_if(changes.findings, [&](const check::Finding& finding) {
        return !kinds[static_cast<std::size_t>(finding.kind)];
    });
}

// Colour for a person at a terminal, unless NO_COLOR asks otherwise (no-color.org).
bool Colour() {
    const char* noColour = std::getenv("NO_COLOR");
    const char* terminal = std::getenv("TERM");
    return isatty(fileno(stdout)) && (noColour == nullptr || *noColour == '\0') &&
           (terminal == nullptr || std::strcmp(terminal, "dumb") != 0);
}

CheckStyle StyleOf(const CliOptions& options) {
    CheckStyle style;
    style.what = options.count               ? CheckStyle::What::Counts
                 : options.filesWithFindings ? CheckStyle::What::Names
                                             : CheckStyle::What::Findings;
    style.tsv = options.tsv;
    style.json = options.json;
    style.colour = !options.tsv && !options.json && Colour();
    for (std::size_t kind = 0; kind < check::kFindingKinds; ++kind) {
        const std::string_view name = check::KindName(static_cast<check::FindingKind>(kind));
        style.kinds[kind] =
            options.kinds.empty() ||
            std::find(options.kinds.begin(), options.kinds.end(), name) != options.kinds.end();
    }
    return style;
}

// Reads and checks one file; false when it could not be read.
bool CheckOne(const CollectedFile& file, const CliOptions& options, const CheckStyle& style,
              Progress& progress, CheckTotals& totals) {
    const std::string& path = file.path;
    try {
        const bool standardInput = path.empty();
        const Text text = standardInput ? ReadStandardInput() : OpenCollected(file).ReadAll();
        check::Changes changes =
            FindChanges(text, standardInput ? check::Language::Markup : LanguageOf(path), options);
        KeepOnly(style.kinds, changes);
        if (!options.quiet) {
            progress.Clear();
            PrintCheckedFile(stdout, standardInput ? Text("(standard input)") : path, changes,
                             style);
        }
        totals.Add(changes.findings);
        totals.bytes += static_cast<std::int64_t>(text.size());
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
        options.files.empty()
            ? std::vector<CollectedFile>{CollectedFile{}}
            : CollectFiles(options.files,
                           {options.recursive, options.hidden, options.include, options.exclude},
                           [&](const Exception& failure) {
                               ReportFailure(failure);
                               anyFailed = true;
                           });
    const CheckStyle style = StyleOf(options);
    CheckTotals totals;
    Progress progress(static_cast<long long>(files.size()));
    for (std::size_t i = 0; i < files.size(); ++i) {
        progress.Show(static_cast<long long>(i), totals.bytes, files[i].path);
        if (!CheckOne(files[i], options, style, progress, totals)) {
            progress.Clear();
            anyFailed = true;
        }
    }
    progress.Clear();
    std::fflush(stdout);
    PrintCheckTotals(stderr, totals, style.kinds);
    return anyFailed ? 2 : totals.Any() ? 1 : 0;
}

} // namespace kolvarin::cli
