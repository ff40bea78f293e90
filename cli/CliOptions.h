#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kolvarin::cli {

struct CliOptions {
    std::vector<std::string> files; // bytes, as given; empty: filter standard input
    bool tsv = false;
    bool dryRun = false;
    bool quiet = false;
    bool recursive = false;
    bool hidden = false;
    std::string backupSuffix; // empty: no backup
    bool check = false;       // report what stripping would change, write nothing
    bool json = false;        // one JSON object per line instead of rows
    // With `recursive`: the walk takes files whose names match one of `include` (the known
    // markup and style-sheet types when it is empty) and none of `exclude`; fnmatch(3) globs.
    std::vector<std::string> include;
    std::vector<std::string> exclude;
    // --check: the kinds reported (all when empty, else their names), and what is printed.
    std::vector<std::string> kinds;
    bool count = false;             // each file's count per kind, as grep -c
    bool filesWithFindings = false; // the names of files with findings only, as grep -l
    bool keepMeaning = false;       // strip only what changes nothing a browser shows or runs
};

enum class ParseOutcome { Run, Exit, UsageError };

struct ParseResult {
    ParseOutcome outcome = ParseOutcome::Run;
    CliOptions options;
    int exitCode = 0;
};

// Parses the arguments. --help and --version print and ask for an exit with status 0; a usage
// error prints its reason and asks for status 2. File names, globs and the backup suffix are the
// bytes of `argv`: a name that is not valid text in the locale stays the name it is. --help calls
// `makeApplication` first, since Qt's help names the program from the application object.
ParseResult ParseArguments(int argc, char* argv[], const std::function<void()>& makeApplication);

} // namespace kolvarin::cli
