#include "RewriteRun.h"

#include "FailureReport.h"
#include "FileCollector.h"
#include "GroupCommit.h"
#include "InOrderAhead.h"
#include "Interruption.h"
#include "Progress.h"
#include "Report.h"
#include "StreamRewrite.h"
#include "Translations.h"

#include "platform/DecimalSeparator.h"
#include "textfile/FileIdentities.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace kolvarin::cli {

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

// Files per group, and files prepared ahead of it. Each file holds three descriptors while its
// group is gathered and flushed, as many while the group waits for its names, as many while it
// waits prepared, and as many once more while it waits to be closed (with what is left of the
// group before); the soft limit is raised as far as allowed first. On a file system with a
// journal every group costs two commits of it, which small files feel most.
std::size_t FilesPerGroup() {
    constexpr std::size_t kMostFiles = 1024;
    constexpr std::size_t kPerFile = 3 * 4;
    constexpr std::size_t kReserved =
        64 + 3 * (BackgroundCloser::kMostWaiting + BackgroundCloser::kMostThreads);
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return 1;
    }
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= kReserved + kPerFile * kMostFiles) {
        return kMostFiles;
    }
    return limit.rlim_cur > kReserved + kPerFile ? (limit.rlim_cur - kReserved) / kPerFile : 1;
}

// Every file named for the run, so that no file's backup takes the place of one of them.
textfile::FileIdentities IdentitiesOf(const std::vector<CollectedFile>& files) {
    textfile::FileIdentities identities;
    for (const CollectedFile& file : files) {
        struct stat status {};
        if (file.place) {
            status.st_dev = file.place->device;
            status.st_ino = file.place->inode;
            identities.Add(status);
        } else if (::stat(file.path.c_str(), &status) == 0) {
            identities.Add(status);
        }
    }
    return identities;
}

// The Polish words are the window's own; English is their translation.
TableWords TableWordsHere() {
    TableWords words;
    const char* headings[] = {QT_TRANSLATE_NOOP("KolvarinCli", "File"),
                              QT_TRANSLATE_NOOP("KolvarinCli", "Path"),
                              QT_TRANSLATE_NOOP("KolvarinCli", "Size before"),
                              QT_TRANSLATE_NOOP("KolvarinCli", "Size after"),
                              QT_TRANSLATE_NOOP("KolvarinCli", "Space freed"),
                              QT_TRANSLATE_NOOP("KolvarinCli", "Compression")};
    for (std::size_t i = 0; i < words.headings.size(); ++i) {
        words.headings[i] = Tr(headings[i]).toStdString();
    }
    words.total = KolvarinCli::tr("Total").toStdString();
    return words;
}

using Identity = std::pair<dev_t, ino_t>;

Identity IdentityOf(const struct stat& status) { return {status.st_dev, status.st_ino}; }

bool OutOfSpace(const Rewrite& rewrite) {
    return rewrite.failure && rewrite.failure->ErrorNumber() == ENOSPC;
}

class Batch {
public:
    Batch(const CliOptions& options, const std::vector<CollectedFile>& files)
        : options_(options), progress_(static_cast<long long>(files.size())) {
        if (!options.backupSuffix.empty()) {
            keep_ = IdentitiesOf(files);
        }
        group_.emplace(
            filesPerGroup_, [this](Rewrite& rewrite) { Finished(rewrite); }, options.backupSuffix,
            &keep_, &namesGate_);
    }

    // Takes the files in order until the last or until a signal asks to stop; then the group in
    // hand is committed, or dropped after a signal. Returns how many files were done. The files are
    // read, stripped and written on every core, up to a group ahead of the one taken, while this
    // thread gives the new files their names a group at a time and waits for their flush.
    std::size_t Run(const std::vector<CollectedFile>& files) {
        auto ahead = std::make_unique<InOrderAhead<Rewrite>>(
            files.size(), filesPerGroup_, [&](std::size_t index) { return Prepare(files[index]); });
        for (std::size_t i = 0; i < files.size() && Interruption::Signal() == 0; ++i) {
            progress_.Show(static_cast<long long>(done_), bytes_, files[i].path);
            Rewrite rewrite = ahead ? ahead->Take(i) : Prepare(files[i]);
            if (ahead && OutOfSpace(rewrite)) {
                // The files prepared ahead hold space as well: they are dropped, and the rest are
                // taken one at a time, as the room that each group frees allows.
                ahead.reset();
            }
            Take(files[i], std::move(rewrite));
        }
        ahead.reset();
        if (Interruption::Signal() != 0) {
            group_->Drop();
        }
        group_.reset();
        progress_.Clear();
        return done_;
    }

    void Failed(const Exception& failure) {
        progress_.Clear();
        ReportFailure(failure);
        anyFailed_ = true;
    }

    int Finish() {
        if (!options_.quiet && !options_.tsv && !options_.json && !results_.empty()) {
            PrintTable(stdout, results_, SystemDecimalSeparator(), TableWordsHere());
        }
        // The blunt rule's cost, said once where a person can act on it.
        if (!options_.quiet && meaningChanged_ > 0) {
            std::fflush(stdout);
            std::fprintf(stderr, "kolvarin-cli: %s\n",
                         (options_.dryRun
                              ? KolvarinCli::tr("stripping would change what a browser shows in "
                                                "%1 of %2 files (--check lists where; "
                                                "--keep-meaning strips without that)")
                              : KolvarinCli::tr("stripping changed what a browser shows in %1 of "
                                                "%2 files (--check lists where; --keep-meaning "
                                                "strips without that)"))
                             .arg(meaningChanged_)
                             .arg(rewritten_)
                             .toUtf8()
                             .constData());
        }
        if (options_.dryRun) {
            std::fflush(stdout);
            std::fprintf(stderr, "kolvarin-cli: %s\n",
                         KolvarinCli::tr("dry run: nothing was written").toUtf8().constData());
        }
        return StandardOutputWritten() && !anyFailed_ ? 0 : 1;
    }

private:
    void Take(const CollectedFile& file, Rewrite rewrite) {
        if (Interruption::Signal() != 0) {
            return;
        }
        SkipIfSeen(rewrite);
        if (!OutOfSpace(rewrite)) {
            Add(std::move(rewrite), file.path);
            return;
        }
        // A group keeps the originals it replaces until it is committed: on a nearly full disk,
        // the file may fit once they are gone, in a group of its own.
        group_->CommitAndRelease();
        Rewrite again = Prepare(file);
        SkipIfSeen(again);
        Add(std::move(again), file.path);
        group_->Commit();
    }

    void Add(Rewrite rewrite, const std::string& path) {
        if (rewrite.original) {
            Remember(rewrite, path);
        }
        group_->Add(std::move(rewrite));
    }

    // On any thread.
    Rewrite Prepare(const CollectedFile& file) {
        const textfile::NamesGate::Pass pass(namesGate_);
        thread_local StreamBuffer buffer;
        Rewrite rewrite = OpenForRewrite(file);
        if (!rewrite.failure) {
            // Only a run that will say so pays for the scan that tells.
            StripIntoReplacement(rewrite, options_.dryRun, buffer,
                                 options_.keepMeaning ? Filter::KeepMeaning : Filter::Strip,
                                 !options_.quiet);
        }
        return rewrite;
    }

    // A file reached again, by another path or another hard link, or as a file this run wrote,
    // is rewritten once only: what was prepared for it again is dropped.
    void SkipIfSeen(Rewrite& rewrite) {
        if (rewrite.failure) {
            return;
        }
        const auto first = taken_.find(IdentityOf(rewrite.original->Identity()));
        if (first == taken_.end()) {
            return;
        }
        const std::string path = rewrite.result.path;
        rewrite.failure =
            ESkipped(path, first->second == path
                               ? "Named twice, taken once in this run"
                               : "The same file as " + first->second + ", taken in this run");
        rewrite.skipped = true;
        rewrite.replacement.reset();
        rewrite.original.reset();
        rewrite.result = FileResult{.path = path};
    }

    void Remember(const Rewrite& rewrite, const std::string& path) {
        taken_.try_emplace(IdentityOf(rewrite.original->Identity()), path);
        if (rewrite.replacement) {
            taken_.try_emplace(IdentityOf(rewrite.written), path);
            keep_.Add(rewrite.written);
        }
    }

    void Finished(Rewrite& rewrite) {
        ++done_;
        if (!rewrite.failure) {
            ++rewritten_;
            meaningChanged_ += rewrite.result.meaningChanged ? 1 : 0;
        }
        bytes_ += rewrite.result.bytesBefore;
        progress_.Clear();
        if (rewrite.failure) {
            ReportFailure(*rewrite.failure);
            anyFailed_ = anyFailed_ || !rewrite.skipped;
            if (options_.json && !options_.quiet) {
                PrintJsonFailure(stdout, rewrite.result.path, rewrite.skipped ? "skipped" : "error",
                                 FailureLine(*rewrite.failure));
            }
        } else if (!options_.quiet && options_.json) {
            PrintJsonRow(stdout, rewrite.result);
        } else if (!options_.quiet && options_.tsv) {
            PrintTsvRow(stdout, rewrite.result);
        } else if (!options_.quiet) {
            results_.push_back(rewrite.result);
        }
    }

    const CliOptions& options_;
    const std::size_t filesPerGroup_ = FilesPerGroup();
    Progress progress_;
    textfile::FileIdentities keep_;
    std::map<Identity, std::string> taken_;
    textfile::NamesGate namesGate_;
    std::optional<GroupCommit> group_;
    std::vector<FileResult> results_;
    std::size_t done_ = 0;
    std::size_t rewritten_ = 0;
    std::size_t meaningChanged_ = 0;
    std::int64_t bytes_ = 0;
    bool anyFailed_ = false;
};

} // namespace

int RunRewrite(const CliOptions& options) {
    const Interruption interruption;
    std::optional<Batch> batch;
    std::vector<Exception> early;
    const std::vector<CollectedFile> files = CollectFiles(
        options.files, {options.recursive, options.hidden, options.include, options.exclude},
        [&](const Exception& failure) { early.push_back(failure); });
    batch.emplace(options, files);
    for (const Exception& failure : early) {
        batch->Failed(failure);
    }
    const std::size_t done = batch->Run(files);
    const int status = batch->Finish();
    if (const int signal = Interruption::Signal(); signal != 0) {
        std::fprintf(stderr, "kolvarin-cli: %s\n",
                     KolvarinCli::tr("interrupted after %1 of %2 files")
                         .arg(done)
                         .arg(files.size())
                         .toUtf8()
                         .constData());
        return 128 + signal;
    }
    return status;
}

} // namespace kolvarin::cli
