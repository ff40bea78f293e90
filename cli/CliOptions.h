#pragma once

#include <QStringList>

#include <optional>

namespace kolvarin::cli {

struct CliOptions {
    QStringList files; // empty: filter standard input to standard output
    bool tsv = false;
    bool dryRun = false;
    bool quiet = false;
    bool recursive = false;
    bool check = false; // report what stripping would change, write nothing
};

enum class ParseOutcome { Run, Exit, UsageError };

struct ParseResult {
    ParseOutcome outcome = ParseOutcome::Run;
    CliOptions options;
    int exitCode = 0;
};

// Parses the arguments of the running QCoreApplication. --help and --version print and ask for
// an exit with status 0; a usage error prints its reason and asks for status 2.
ParseResult ParseArguments();

} // namespace kolvarin::cli
