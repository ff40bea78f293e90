// Many small files: the time per file of the window's step (load, measure, strip, measure, replace
// over the file) and of kolvarin-cli's grouped batch, next to a plain read and atomic rewrite of
// the same files, with and without the flush to disk that makes a rewrite safe. Run:
// kolvarin-bench-files [count] [bytes] [folder] (defaults 10000 files of 5120 bytes, in a new
// folder under $TMPDIR or /tmp, removed at the end).

#include "Corpus.h"

#include "cli/GroupCommit.h"
#include "cli/StreamRewrite.h"
#include "engine/CompressText.h"
#include "engine/MeasureSize.h"
#include "textfile/TextFile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The buffer is sized from the file system and filled by a single read, so a file that yields
// fewer bytes than its size counts as a failure.
std::string ReadWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::string text(static_cast<std::size_t>(fs::file_size(path)), '\0');
    if (fd < 0 || ::read(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        throw std::runtime_error("cannot read " + path);
    }
    ::close(fd);
    return text;
}

// The new file lies beside the old one, which keeps the rename within one folder; a reader of the
// path finds either the old text or the new, whole.
void WriteAtomically(const std::string& path, const std::string& text, bool flush) {
    const std::string temporary = path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The order of this chain matters: the data is written, flushed if asked and closed before the
    // rename, and the first failing step stops the rest, so a short write never replaces the old
    // file.
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        (flush && ::fdatasync(fd) != 0) || ::close(fd) != 0 ||
        ::rename(temporary.c_str(), path.c_str()) != 0) {
        throw std::runtime_error("cannot write " + path);
    }
}

// The two lists run in parallel: contents[i] is the original text of paths[i].
struct Batch {
    std::vector<std::string> paths;
    std::vector<std::string> contents;

    // Puts the original bytes back, since the measured steps may leave shorter files. The closing
    // sync pushes these unflushed writes out before the next measurement starts, so that it does
    // not pay for them.
    void Restore() const {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            WriteAtomically(paths[i], contents[i], false);
        }
        ::sync();
    }
};

Batch MakeBatch(const std::string& folder, std::size_t count, std::size_t bytes) {
    const std::string pages = kolvarin::bench::LoadCorpus("").pages;
    // Falling back to a run of 'x' keeps the source at least as long as one file, which the offset
    // calculation below relies on.
    const std::string source = pages.size() >= bytes ? pages : std::string(bytes, 'x');
    Batch batch;
    for (std::size_t i = 0; i < count; ++i) {
        // Spreads the files over the source while keeping each slice inside it. With 5120 bytes
        // from a source of 1,000,000, file 1 starts at 40,545,280 % 994,881 = 750,040 and ends at
        // 755,160. A source of exactly 5120 bytes gives a modulus of 1, so each file starts at 0.
        const std::size_t start = (i * 7919 * bytes) % (source.size() - bytes + 1);
        batch.paths.push_back(folder + "/page" + std::to_string(i) + ".html");
        batch.contents.push_back(source.substr(start, bytes));
    }
    batch.Restore();
    return batch;
}

// Restoring comes before the clock starts, so each way of rewriting begins with the same files and
// is charged for its own work alone.
template <typename Step> double MicrosecondsPerFile(const Batch& batch, Step step) {
    batch.Restore();
    const auto start = Clock::now();
    for (const std::string& path : batch.paths) {
        step(path);
    }
    const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
    return spent.count() / static_cast<double>(batch.paths.size());
}

// Hands over all the paths in one call, for work that spans files. The clock stops after the call
// returns, so what the destructors of its local objects do is timed too.
template <typename Run> double MicrosecondsPerFileOfBatch(const Batch& batch, Run run) {
    batch.Restore();
    const auto start = Clock::now();
    run(batch.paths);
    const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
    return spent.count() / static_cast<double>(batch.paths.size());
}

// What kolvarin-cli runs for a batch: each file streamed into its new file, a group at a time.
void CliBatch(const std::vector<std::string>& paths) {
    // One buffer serves all the files, and being declared before the group it is destroyed after
    // it.
    kolvarin::cli::StreamBuffer buffer;
    // A rewrite that reports a failure ends the program, so no time is printed for a batch that
    // did not complete.
    kolvarin::cli::GroupCommit group(256, [](kolvarin::cli::Rewrite& rewrite) {
        if (rewrite.failure) {
            std::abort();
        }
    });
    for (const std::string& path : paths) {
        kolvarin::cli::Rewrite rewrite = kolvarin::cli::OpenForRewrite({path, std::nullopt});
        kolvarin::cli::StripIntoReplacement(rewrite, false, buffer);
        group.Add(std::move(rewrite));
    }
}

// What the window runs for each file: load, measure, strip, measure, replace on its own.
void WindowStep(const std::string& path) {
    kolvarin::textfile::NamedFile file = kolvarin::textfile::NamedFile::Open(path);
    kolvarin::Text text = file.ReadAll();
    const std::int64_t before = kolvarin::MeasureSizeAfterLineBreaks(text);
    text = kolvarin::CompressText(std::move(text));
    const std::int64_t after = kolvarin::MeasureSize(text);
    // Stripping must not make the measured size grow; if it does, the run is stopped rather than
    // timed.
    if (before < after) {
        std::abort();
    }
    kolvarin::textfile::Replace(file, text);
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t count = argc > 1 ? std::stoul(argv[1]) : 10000;
    const std::size_t bytes = argc > 2 ? std::stoul(argv[2]) : 5120;
    std::string base = argc > 3 ? argv[3] : "";
    // An empty TMPDIR counts as unset. mkdtemp overwrites the six X in the string itself, so
    // afterwards base holds the real folder name.
    if (base.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        base = std::string(tmp && *tmp ? tmp : "/tmp") + "/kolvarin-files-XXXXXX";
        if (::mkdtemp(base.data()) == nullptr) {
            std::perror("mkdtemp");
            return 1;
        }
    }
    // Nothing here creates a folder named by the caller, so it must exist already; files in it
    // called page0.html and so on are overwritten.
    const Batch batch = MakeBatch(base, count, bytes);
    // This flushed rewrite is the divisor of both ratios printed below: 300 us for the window's
    // step against 200 here shows as 1.50x.
    const double flushed = MicrosecondsPerFile(
        batch, [](const std::string& p) { WriteAtomically(p, ReadWhole(p), true); });
    const double unflushed = MicrosecondsPerFile(
        batch, [](const std::string& p) { WriteAtomically(p, ReadWhole(p), false); });
    const double window = MicrosecondsPerFile(batch, WindowStep);
    const double cli = MicrosecondsPerFileOfBatch(batch, CliBatch);
    std::printf("%zu files of %zu bytes in %s\n", count, bytes, base.c_str());
    std::printf("read + atomic rewrite, flushed:    %9.1f us/file\n", flushed);
    std::printf("read + atomic rewrite, no flush:   %9.1f us/file\n", unflushed);
    std::printf("window's step (load..replace):     %9.1f us/file  (%.2fx the flushed rewrite)\n",
                window, window / flushed);
    std::printf("kolvarin-cli's batch (groups):     %9.1f us/file  (%.2fx the flushed rewrite)\n",
                cli, cli / flushed);
    // With a third argument, the folder and the files made in it stay on disk.
    if (argc <= 3) {
        fs::remove_all(base);
    }
    return 0;
}
