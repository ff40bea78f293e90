#include "CliOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace kolvarin::cli {

namespace {

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

ParseResult UsageError(const QString& reason) {
    Print(stderr,
          QStringLiteral("kolvarin-cli: %1\nTry 'kolvarin-cli --help' for more.\n").arg(reason));
    return {ParseOutcome::UsageError, {}, 2};
}

} // namespace

ParseResult ParseArguments() {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Strips web-page source files in place: markup comments, surplus spaces, line feeds,\n"
        "tabs and carriage returns. Prints the sizes before and after of every file.\n"
        "With no FILE, or FILE '-', filters standard input to standard output.\n"
        "\n"
        "\n"
        "Exit status: 0 when every file was done, 1 when any failed, 2 for a usage error.\n"
        "With --check: 0 when nothing was found, 1 when something was, 2 when a file could\n"
        "not be read or for a usage error.\n"
        "\n"
        "Example: kolvarin-cli --check -r site/   (what stripping site/ would change)"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption tsv(
        QStringLiteral("tsv"),
        QStringLiteral("Print the six cells of every file tab-separated, with no heading and no "
                       "total, always with '.' as the decimal separator."));
    const QCommandLineOption dryRun({QStringLiteral("n"), QStringLiteral("dry-run")},
                                    QStringLiteral("Read and measure, write nothing."));
    const QCommandLineOption quiet({QStringLiteral("q"), QStringLiteral("quiet")},
                                   QStringLiteral("Print no rows."));
    const QCommandLineOption recursive(
        {QStringLiteral("r"), QStringLiteral("recursive")},
        QStringLiteral("Walk directory arguments (not following symbolic links) for every known "
                       "web-page file type."));
    const QCommandLineOption check(
        QStringLiteral("check"),
        QStringLiteral("Write nothing; list where stripping would change what a browser shows or "
                       "runs (words run together, preformatted text flattened, code commented "
                       "out, statements run together, markup removed), one line each as "
                       "FILE:LINE:COLUMN: KIND: EXCERPT, then the count of each kind on standard "
                       "error. With --tsv the five fields are tab-separated."));
    parser.addOptions({help, version, tsv, dryRun, quiet, recursive, check});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Files to strip."),
                                 QStringLiteral("[FILE...]"));

    if (!parser.parse(QCoreApplication::arguments())) {
        return UsageError(parser.errorText());
    }
    if (parser.isSet(help)) {
        Print(stdout, parser.helpText());
        return {ParseOutcome::Exit, {}, 0};
    }
    if (parser.isSet(version)) {
        Print(stdout,
              QStringLiteral("kolvarin-cli %1\n").arg(QCoreApplication::applicationVersion()));
        return {ParseOutcome::Exit, {}, 0};
    }

    CliOptions options;
    options.files = parser.positionalArguments();
    options.tsv = parser.isSet(tsv);
    options.dryRun = parser.isSet(dryRun);
    options.quiet = parser.isSet(quiet);
    options.recursive = parser.isSet(recursive);
    options.check = parser.isSet(check);
    if (options.files.contains(QStringLiteral("-"))) {
        if (options.files.size() > 1) {
            return UsageError(QStringLiteral("'-' (standard input) cannot be mixed with files"));
        }
        options.files.clear();
    }
    return {ParseOutcome::Run, options, 0};
}

} // namespace kolvarin::cli
