#pragma once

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
    bool keepMeaning = false; // strip only what changes nothing a browser shows or runs
};

enum class ParseOutcome { Run, Exit, UsageError };

struct ParseResult {
    ParseOutcome outcome = ParseOutcome::Run;
    CliOptions options;
    int exitCode = 0;
};

// Parses the arguments of the running QCoreApplication. --help and --version print and ask for
// an exit with status 0; a usage error prints its reason and asks for status 2. The file
// operands are taken from `argv` itself, as bytes: Qt's decoded arguments would turn a name that
// is not UTF-8 into another name.
ParseResult ParseArguments(int argc, char* argv[]);

} // namespace kolvarin::cli
