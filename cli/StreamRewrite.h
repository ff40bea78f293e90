#pragma once

#include "ContentFilter.h"
#include "FileCollector.h"
#include "Report.h"
#include "StripStream.h"

#include "errors/Exceptions.h"
#include "textfile/NamedFile.h"
#include "textfile/Replacement.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kolvarin::cli {

// One file on its way through a batch: read, measured and stripped into its replacement, which
// is sealed (written, with the file's attributes) but is not yet durable and has no name: the
// group it joins publishes it.
struct Rewrite {
    std::unique_ptr<textfile::NamedFile> original;
    std::optional<textfile::Replacement> replacement; // none on a dry run or after a failure
    struct stat written {};                           // the new file, once it has its attributes
    FileResult result;
    std::optional<Exception> failure; // the file failed; it is reported in its turn
    bool skipped = false;             // `failure` says why the file was left out, which is no fault
};

// Opens the file; a failure is in `failure`.
Rewrite OpenForRewrite(const CollectedFile& file);

// Reads the opened file a block at a time, counting its size before on the way (a CR at the end
// of one block meets its LF in the next), strips each block and, unless `dryRun`, writes it to a
// new file beside the original, which then gets the original's attributes. A file with a NUL
// byte, or any failure, drops the new file and leaves the original untouched; the failure is in
// `failure`. An interruption (see Interruption) drops the new file too, with no failure.
// With `noteMeaning`, `result.meaningChanged` says whether stripping changed what a browser shows.
void StripIntoReplacement(Rewrite& rewrite, bool dryRun, StreamBuffer& buffer,
                          Filter filter = Filter::Strip, bool noteMeaning = false);

} // namespace kolvarin::cli
