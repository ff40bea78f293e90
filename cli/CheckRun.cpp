#include "CheckRun.h"

#include "CheckReport.h"
#include "FileCollector.h"
#include "GatheredOutput.h"
#include "InOrderAhead.h"
#include "Progress.h"
#include "StandardInput.h"
#include "TextPool.h"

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

// What reading and checking one file gave: what to print for it, its counts and size, or why it
// could not be read.
struct Examined {
    PooledText report;
    KindCounts counts{};
    std::int64_t bytes = 0;
    std::exception_ptr failure;
};

check::Language LanguageOf(const std::string& path) {
    return EndsWithNoCase(path, ".css") ? check::Language::Style : check::Language::Markup;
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

// A thread keeps the storage of the file it read last, and of its findings, for the next, unless
// they grew larger than this.
constexpr std::size_t kKeptBytes = std::size_t{64} << 20;

void KeepSmall(textfile::ReadBuffer& buffer, check::Changes& changes) {
    if (buffer.Capacity() > kKeptBytes) {
        buffer.Release();
    }
    if (changes.findings.capacity() * sizeof(check::Finding) > kKeptBytes ||
        changes.excerpts.capacity() > kKeptBytes) {
        changes = check::Changes();
    }
}

// Room for the findings of nearly any page, set aside once a thread: grown a step at a time,
// they were copied into fresh memory at each step, every page of it a fault. Only what is
// written becomes memory.
constexpr std::size_t kFindingsRoom = std::size_t{16} << 10;
constexpr std::size_t kExcerptsRoom = std::size_t{2} << 20;

void SetAsideRoom(check::Changes& changes) {
    changes.findings.reserve(kFindingsRoom);
    changes.excerpts.reserve(kExcerptsRoom);
}

// What the file has to say, on any thread: the findings with their excerpts, unless nothing of
// them but their number is printed.
void FindChanges(std::string_view text, check::Language language, const CliOptions& options,
                 const CheckStyle& style, check::Changes& changes) {
    if (options.quiet || style.what != CheckStyle::What::Findings) {
        check::FindChanges(text, language, changes);
    } else {
        check::FindChangesWithExcerpts(text, language, changes);
    }
    KeepOnly(style.kinds, changes);
}

// Reads and checks one file, on any thread.
Examined Examine(const CollectedFile& file, const CliOptions& options, const CheckStyle& style,
                 TextPool& reports) {
    thread_local textfile::ReadBuffer buffer;
    thread_local check::Changes changes;
    KeepSmall(buffer, changes);
    SetAsideRoom(changes);
    const bool standardInput = file.path.empty();
    Text input;
    std::string_view text;
    if (standardInput) {
        input = StandardInput().ReadAll();
        text = input;
    } else {
        text = OpenCollected(file).ReadAllInto(buffer);
    }
    FindChanges(text, standardInput ? check::Language::Markup : LanguageOf(file.path), options,
                style, changes);
    Examined examined;
    examined.counts = CountKinds(changes.findings);
    examined.bytes = static_cast<std::int64_t>(text.size());
    if (!options.quiet) {
        const Text& path = standardInput ? Text("(standard input)") : file.path;
        examined.report = reports.Take(UsualCheckedFileBytes(path, changes));
        AppendCheckedFile(examined.report.text, path, changes, style);
    }
    return examined;
}

// Files read and checked ahead of the one printed; what each waiting file prints is held in
// memory. A page of a few megabytes takes one thread as long as dozens of usual pages take the
// other, which goes on past it only as far as this lets it: sixteen left it waiting.
constexpr std::size_t kCheckedAhead = 48;

Examined TakeExamined(InOrderAhead<Examined>& ahead, std::size_t index) {
    try {
        return ahead.Take(index);
    } catch (...) {
        Examined examined;
        examined.failure = std::current_exception();
        return examined;
    }
}

// Writes what the files before gave, clearing the status line first.
void FlushOutput(GatheredOutput& output, Progress& progress) {
    if (!output.Empty()) {
        progress.Clear();
        output.Flush();
    }
}

// Prints what one file gave, in its turn; false when it could not be read.
bool Report(const CollectedFile& file, Examined& examined, Progress& progress,
            GatheredOutput& output, CheckTotals& totals) {
    if (examined.failure) {
        FlushOutput(output, progress);
        if (const auto failure = FailureMessage(examined.failure, file.path)) {
            progress.Clear();
            ReportFailure(*failure);
        }
        return false;
    }
    output.Add(std::move(examined.report));
    totals.Add(examined.counts);
    totals.bytes += examined.bytes;
    return true;
}

// Checks the files in order; false when any could not be read. Throws EWriteError when the
// findings cannot be written.
bool CheckFiles(const std::vector<CollectedFile>& files, const CliOptions& options,
                const CheckStyle& style, CheckTotals& totals) {
    bool allRead = true;
    Progress progress(static_cast<long long>(files.size()));
    // Left to the end of the process, which takes its memory back whole: giving back each text
    // it keeps, one by one, cost about a millisecond at the end of every run.
    static TextPool reports;
    GatheredOutput output(reports);
    InOrderAhead<Examined> ahead(files.size(), kCheckedAhead, [&](std::size_t index) {
        return Examine(files[index], options, style, reports);
    });
    for (std::size_t i = 0; i < files.size(); ++i) {
        // What is ready is written before a wait, never held back by a slow file.
        if (!ahead.Ready(i)) {
            FlushOutput(output, progress);
        }
        progress.Show(static_cast<long long>(i), totals.bytes, files[i].path);
        Examined examined = TakeExamined(ahead, i);
        if (!Report(files[i], examined, progress, output, totals)) {
            progress.Clear();
            allRead = false;
        }
    }
    FlushOutput(output, progress);
    progress.Clear();
    return allRead;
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
    try {
        anyFailed = !CheckFiles(files, options, style, totals) || anyFailed;
    } catch (const EWriteError& failure) {
        ReportFailure(failure);
        anyFailed = true;
    }
    PrintCheckTotals(stderr, totals, style.kinds);
    return anyFailed ? 2 : totals.Any() ? 1 : 0;
}

} // namespace kolvarin::cli
