#include "CliOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace kolvarin::cli {

namespace {

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

const std::string kBackup = "--backup";

// The operands and the backup suffix among the raw arguments, as bytes, by the rules Qt's parser
// follows: "--" ends the options, a lone "-" is an operand, and --backup takes its value after
// "=" or as the next argument.
std::vector<std::string> RawOperands(int argc, char* argv[], std::string& backupSuffix) {
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            operands.push_back(argument);
        } else if (argument == kBackup && i + 1 < argc) {
            backupSuffix = argv[++i];
        } else if (argument.rfind(kBackup + "=", 0) == 0) {
            backupSuffix = argument.substr(kBackup.size() + 1);
        }
    }
    return operands;
}

// Qt names the program by the path it was started from; the help names it as it is called.
QString HelpText(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    const QString started = QCoreApplication::arguments().value(0);
    const qsizetype at = started.isEmpty() ? -1 : text.indexOf(started);
    return at < 0 ? text : text.replace(at, started.size(), QStringLiteral("kolvarin-cli"));
}

ParseResult UsageError(const QString& reason) {
    Print(stderr,
          QStringLiteral("kolvarin-cli: %1\nTry 'kolvarin-cli --help' for more.\n").arg(reason));
    return {ParseOutcome::UsageError, {}, 2};
}

} // namespace

ParseResult ParseArguments(int argc, char* argv[]) {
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
                       "web-page file type; files and folders whose names begin with '.' are "
                       "left out."));
    const QCommandLineOption hidden(QStringLiteral("hidden"),
                                    QStringLiteral("With -r, also take in files and folders whose "
                                                   "names begin with '.'."));
    const QCommandLineOption backup(
        QStringLiteral("backup"),
        QStringLiteral("Keep each file's former content, with all its attributes, under its name "
                       "followed by SUFFIX (a hard link where it can be, else a copy); a file "
                       "whose backup cannot be made is not rewritten."),
        QStringLiteral("SUFFIX"));
    const QCommandLineOption check(
        QStringLiteral("check"),
        QStringLiteral("Write nothing; list where stripping would change what a browser shows or "
                       "runs (words run together, preformatted text flattened, code commented "
                       "out, statements run together, markup removed), one line each as "
                       "FILE:LINE:COLUMN: KIND: EXCERPT, then the count of each kind on standard "
                       "error. With --tsv the five fields are tab-separated."));
    const QCommandLineOption keepMeaning(
        QStringLiteral("keep-meaning"),
        QStringLiteral("Strip only what a browser never sees: white space that shows as one space "
                       "becomes one space or line feed, white space that shows nowhere goes, "
                       "comments that do nothing go. Preformatted text, attribute values, "
                       "strings, server code and conditional comments stay as they are; scripts "
                       "keep their line breaks. Plain text files stay as they are; XML changes "
                       "only inside tags and loses its comments."));
    parser.addOptions(
        {help, version, tsv, dryRun, quiet, recursive, hidden, backup, check, keepMeaning});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Files to strip."),
                                 QStringLiteral("[FILE...]"));

    if (!parser.parse(QCoreApplication::arguments())) {
        return UsageError(parser.errorText());
    }
    if (parser.isSet(help)) {
        Print(stdout, HelpText(parser));
        return {ParseOutcome::Exit, {}, 0};
    }
    if (parser.isSet(version)) {
        Print(stdout,
              QStringLiteral("kolvarin-cli %1\n").arg(QCoreApplication::applicationVersion()));
        return {ParseOutcome::Exit, {}, 0};
    }

    CliOptions options;
    options.files = RawOperands(argc, argv, options.backupSuffix);
    if (options.files.size() != static_cast<std::size_t>(parser.positionalArguments().size())) {
        return UsageError(QStringLiteral("cannot tell the files from the options"));
    }
    options.tsv = parser.isSet(tsv);
    options.dryRun = parser.isSet(dryRun);
    options.quiet = parser.isSet(quiet);
    options.recursive = parser.isSet(recursive);
    options.hidden = parser.isSet(hidden);
    options.check = parser.isSet(check);
    options.keepMeaning = parser.isSet(keepMeaning);
    if (options.check && options.keepMeaning) {
        return UsageError(QStringLiteral("--check writes nothing; --keep-meaning is for writing"));
    }
    if (std::find(options.files.begin(), options.files.end(), "-") != options.files.end()) {
        if (options.files.size() > 1) {
            return UsageError(QStringLiteral("'-' (standard input) cannot be mixed with files"));
        }
        options.files.clear();
    }
    if (parser.isSet(backup)) {
        if (options.backupSuffix.empty() || options.backupSuffix.find('/') != std::string::npos) {
            return UsageError(QStringLiteral("--backup needs a SUFFIX, without '/'"));
        }
        if (options.dryRun || options.check || options.files.empty()) {
            return UsageError(QStringLiteral("--backup is for files rewritten in place, not with "
                                             "--dry-run, --check or standard input"));
        }
    }
    return {ParseOutcome::Run, options, 0};
}

} // namespace kolvarin::cli
