#include "CheckRun.h"

#include "CheckReport.h"
#include "FileCollector.h"
#include "InOrderAhead.h"
#include "Progress.h"
#include "StandardInput.h"

#include "FailureReport.h"
#include "FileNames.h"

#include "engine/AsciiBytes.h"
#include "errors/FailureMessage.h"
#include "textfile/NamedFile.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace kolvarin::cli {

namespace {

// What reading and checking one file gave: its findings and size, or why it could not be read.
struct Examined {
    check::Changes changes;
    std::int64_t bytes = 0;
    std::exception_ptr failure;
};

check::Language LanguageOf(const std::string& path) {
    return EndsWithNoCase(path, ".css") ? check::Language::Style : check::Language::Markup;
}

// The findings, with their excerpts unless none is printed.
check::Changes FindChanges(std::string_view text, check::Language language,
                           const CliOptions& options) {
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

// A thread keeps the storage of the file it read last for the next, unless it grew larger.
constexpr std::size_t kKeptBuffer = std::size_t{64} << 20;

// Reads and checks one file, on any thread.
Examined Examine(const CollectedFile& file, const CliOptions& options, const KindSet& kinds) {
    thread_local Text buffer;
    const bool standardInput = file.path.empty();
    if (buffer.size() > kKeptBuffer) {
        Text().swap(buffer);
    }
    std::string_view text;
    if (standardInput) {
        buffer = StandardInput().ReadAll();
        text = buffer;
    } else {
        text = OpenCollected(file).ReadAllInto(buffer);
    }
    Examined examined;
    examined.changes =
        FindChanges(text, standardInput ? check::Language::Markup : LanguageOf(file.path), options);
    KeepOnly(kinds, examined.changes);
    examined.bytes = static_cast<std::int64_t>(text.size());
    return examined;
}

// Files read and checked ahead of the one printed: each waiting file is held whole in memory.
constexpr std::size_t kCheckedAhead = 16;

Examined TakeExamined(InOrderAhead<Examined>& ahead, std::size_t index) {
    try {
        return ahead.Take(index);
    } catch (...) {
        Examined examined;
        examined.failure = std::current_exception();
        return examined;
    }
}

// Prints what one file gave, in its turn; false when it could not be read.
bool Report(const CollectedFile& file, const Examined& examined, const CliOptions& options,
            const CheckStyle& style, Progress& progress, CheckTotals& totals) {
    if (examined.failure) {
        if (const auto failure = FailureMessage(examined.failure, file.path)) {
            progress.Clear();
            ReportFailure(*failure);
        }
        return false;
    }
    if (!options.quiet) {
        progress.Clear();
        PrintCheckedFile(stdout, file.path.empty() ? Text("(standard input)") : file.path,
                         examined.changes, style);
    }
    totals.Add(examined.changes.findings);
    totals.bytes += examined.bytes;
    return true;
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
    InOrderAhead<Examined> ahead(files.size(), kCheckedAhead, [&](std::size_t index) {
        return Examine(files[index], options, style.kinds);
    });
    for (std::size_t i = 0; i < files.size(); ++i) {
        progress.Show(static_cast<long long>(i), totals.bytes, files[i].path);
        if (!Report(files[i], TakeExamined(ahead, i), options, style, progress, totals)) {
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
